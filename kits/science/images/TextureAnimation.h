#pragma once
// A flipbook with listed times: each step's image shows until its time (absolute, or a duration
// with relativeTime), then the next; with loop it starts over.
#include <memory>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

class TextureAnimation : public eng::Behaviour {
    TOMO_COMPONENT(TextureAnimation)

    struct TextureToken {
        TOMO_RECORD(TextureToken)
        std::shared_ptr<eng::Texture2D> image;
        float time = 0;
    };

    std::vector<TextureToken> steps;
    bool relativeTime = false;  // false: each time is when its image ends; true: its duration
    bool loop = false;
    bool autoPlay = false;
    eng::Ref<eng::Renderer> target;  // empty: the renderer on its own object

    void Play();
    // Shows the image of a step (clamped into the list).
    void SetState(int step);
    bool playing() const { return playing_; }
    float currTime() const { return currTime_; }
    float totalTime() const { return totalTime_; }
    int shownStep() const { return shown_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Show(int step);
    float EndOf(int step) const;

    bool playing_ = false;
    float currTime_ = 0;
    float totalTime_ = 0;
    int shown_ = -1;
};

}  // namespace tomo
