#pragma once
// Flipbooks on a renderer's own material: TextureSwitcher shows its images at a frame rate of the
// game time (forward, or forward then backward with pingPong); TextureAnimator runs the same
// flipbook in step with the lesson's animation timeline, between two of its frame numbers.
#include <memory>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/scene3d/looks/Texture.h"

namespace tomo {

class AnimatorControl;

class TextureSwitcher : public eng::Behaviour {
    TOMO_COMPONENT(TextureSwitcher)

    std::vector<std::shared_ptr<eng::Texture2D>> textures;
    int framesPerSecond = 12;
    bool bumpMap = false;  // false: the images go into "_MainTex"; true: into "_BumpMap"
    bool pingPong = false;
    bool repeat = true;
    bool sortAutomatically = false;  // sorts the images by name on the first frame
    bool playing = true;

    // Shows the frame of the game time.
    virtual void Step();
    // Shows the frame of `time` seconds: nothing changes past the end without repeat.
    void Step(float time);
    // The image shown last (-1 before the first).
    int shownFrame() const { return shown_; }
    // The image index for `time` seconds, or -1 when nothing changes.
    int FrameAt(float time) const;

protected:
    void Start() override;
    void Update() override;

private:
    int shown_ = -1;
};

class TextureAnimator : public TextureSwitcher {
    TOMO_COMPONENT(TextureAnimator)

    eng::Ref<AnimatorControl> animatorControl;  // empty: the first on its object or its ancestors
    int startTime = 0;  // timeline frame numbers
    int endTime = 0;

    // Shows the frame of the timeline's time since startTime, from then until eTime later.
    void Step() override;
    float sTime() const { return sTime_; }
    float eTime() const { return eTime_; }

protected:
    void Start() override;

private:
    float sTime_ = 0;
    float eTime_ = 0;
};

}  // namespace tomo
