#pragma once
// Entering and leaving an ambient: plays the transition animation's states "Enter", "Exit" or
// "FadeOut", marks the user inside once the buffer time has passed, and (through the animation
// event "CheckState") turns the main camera's background tint on or off. Developer keys: Left
// Shift with E enters, with R leaves.
#include "camera/viewports/SetCameraBackgroundColor.h"
#include "engine/anim/Animator.h"
#include "engine/core/routines/Routine.h"

namespace tomo {

class AmbientTransition : public eng::Behaviour {
    TOMO_COMPONENT(AmbientTransition)

    eng::Ref<eng::Animator> transitionAnimation;
    eng::Ref<eng::SceneObject> target;  // selected on entering when it carries a camera controller
    float animationBufferTime = 0.2f;
    eng::Ref<SetCameraBackgroundColor> cam;
    bool inside = false;

    void Enter();
    void Exit();
    void CheckState();

    std::string DebugState() const override;

protected:
    void Update() override;

private:
    eng::Routine Buffer();
    void Play(const char* state);
};

}  // namespace tomo
