#pragma once
// Step set-up that shows a scrub slider for an animator state: entering plays the state from
// `normalizedInitTime` and shows the slider (made on the first entry from the style template
// "MOAnimationSlider"); while shown the slider follows the animation, dragging it scrubs, and
// its play/pause button stops or resumes the animation. Leaving hides the slider; it and the
// paused state stay for the next entry.
#include <string>

#include "engine/anim/Animator.h"
#include "lessons/StepSetupObj.h"

namespace eng {
class Slider;
}

namespace tomo {

class SliderClickHoldAndDragListener;

class SSShowAnimationSlider : public StepSetupObj {
    TOMO_COMPONENT(SSShowAnimationSlider)

    static constexpr const char* templateName = "MOAnimationSlider";

    eng::Ref<eng::Animator> animator;
    std::string animationToControl;
    float initAnimationSpeed = 1;
    float normalizedInitTime = 0;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    void RefreshStep() override { EnterStep(); }

    void AnimationSliderDragged(float value);
    void PlayPauseBtnPressed();
    // One frame of following: scrub while held, else play on and show the animation's time.
    void FollowFrame();

    eng::SceneObject* sliderObject() const { return mySliderGO.get(); }
    float pauseMultiplier() const { return pauseMultiplyer; }
    std::string DebugState() const override;

private:
    void MakeSlider();
    void PlayAt(float normalizedTime);
    void SetSpeed(float speed);
    void ShowIcons(bool playing);
    void StopFollowing();

    eng::Ref<eng::SceneObject> mySliderGO;
    eng::Ref<eng::Slider> mySlider;
    eng::Ref<eng::SceneObject> playIcon, pauseIcon;
    eng::Ref<SliderClickHoldAndDragListener> sliderListener;
    float pauseMultiplyer = 1;
    bool made_ = false;
    eng::RoutineHandle follow_;
};

}  // namespace tomo
