#pragma once
// Time tokens: components on the objects of a timeline that are told every change of the
// timeline's window. A plain token shows its target object exactly while its closed span
// [startTime, endTime] meets the closed window; its kinds grow and shrink instead, write a
// slider, or send a message.
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/controls/Slider.h"

namespace tomo {

class TimeToken : public eng::Behaviour {
    TOMO_COMPONENT(TimeToken)

    eng::Ref<eng::SceneObject> targetObject;  // empty: the token's own object
    float startTime = 0;
    float endTime = 0;

    // Once; sets the target to the token's own object when none is set.
    virtual void Initialize();
    virtual void CheckWindow(float start, float end, float focus);
    virtual void ToActivate(bool activate);

    bool Intersect(float start, float end) const { return IntervalIntersect(startTime, endTime, start, end); }
    static bool IntervalIntersect(float start1, float end1, float start2, float end2) {
        return !(start1 > end2 || end1 < start2);
    }
    bool initialized() const { return initialized_; }
    std::string DebugState() const override;

protected:
    void Start() override { Initialize(); }
    bool initialized_ = false;
};

// Grows its target transform from zero to its scale at initialisation when the span meets the
// window, and shrinks it back when it leaves, linearly over growthTime seconds.
class TTFadeIn : public TimeToken {
    TOMO_COMPONENT(TTFadeIn)

    eng::Ref<eng::Transform> targetTransform;  // empty: the target object's transform
    float growthTime = 0.3f;
    bool startExpanded = false;
    bool deactivateSelf = false;  // the token's own object goes off when collapsed

    void Initialize() override;
    void ToActivate(bool activate) override;

    float transition() const { return transition_; }
    int state() const { return state_; }
    eng::Vector3 defaultSize() const { return defaultSize_; }
    std::string DebugState() const override;

protected:
    void Update() override;

private:
    eng::Vector3 defaultSize_;
    float transition_ = 1;
    int state_ = 0;  // 1 growing, -1 shrinking, 0 still
    bool isInitialized_ = false;
};

enum class windowType { minimun = 0, focus = 1, maximun = 2 };
TOMO_ENUM(windowType, minimun, focus, maximun)

// Writes one side of the window into a slider; it never switches objects.
class TTUpdateSlider : public TimeToken {
    TOMO_COMPONENT(TTUpdateSlider)

    eng::Ref<eng::Slider> targetSlider;  // empty: the slider on its own object
    windowType type = windowType::focus;

    void Initialize() override;
    void CheckWindow(float start, float end, float focus) override;

private:
    bool wasInitialized_ = false;
};

// Sends `message` (no argument, no receiver required) to its target object on every window
// change, whether or not its span meets the window.
class TTUpdateMessage : public TimeToken {
    TOMO_COMPONENT(TTUpdateMessage)

    std::string message;

    void CheckWindow(float start, float end, float focus) override;
};

}  // namespace tomo
