#pragma once
// Step set-ups of a history timeline: one focuses the timeline on an event's middle when its
// step is entered, the other writes a value into a slider (whose listeners then move the window).
#include "engine/core/objects/Object.h"
#include "engine/ui/controls/Slider.h"
#include "kits/science/history/Timeline.h"
#include "lessons/StepSetupObj.h"

namespace tomo {

class SSFocusEvent : public StepSetupObj {
    TOMO_COMPONENT(SSFocusEvent)

    eng::Ref<eng::SceneObject> eventHolder;

    void EnterStep() override;
    void ExitStep() override {}
    void RefreshStep() override { EnterStep(); }
    // Authoring aid: takes the event from the camera-target set-up on the same object.
    void GeFromCameraTarget();

    float time() const { return time_; }

protected:
    void Awake() override { FindParts(); }

private:
    void FindParts();
    eng::Ref<TimeToken> timeTokenHolder_;
    eng::Ref<Timeline> timeline_;
    float time_ = 0;
};

class SSSetHistoryTimeline : public StepSetupObj {
    TOMO_COMPONENT(SSSetHistoryTimeline)

    eng::Ref<eng::Slider> slider;
    float value = 0;

    void EnterStep() override;
    void ExitStep() override {}
    void RefreshStep() override { EnterStep(); }
};

}  // namespace tomo
