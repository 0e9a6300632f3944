#pragma once
// The laser pointer dock: a button that switches a pointer image on and off. While the pointer is
// on, the image follows the finger (or the held mouse) and the camera stands still, so that a drag
// points instead of turning the view. The dock's animator hears whether the pointer is on and
// whether an annotation is being edited.
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/RectTransform.h"

namespace tomo {

class LaserPointerDock : public eng::Behaviour {
    TOMO_COMPONENT(LaserPointerDock)

    bool isActive = false;
    // The pointer image.
    eng::Ref<eng::RectTransform> laser;
    // The dock's state lamp: red while off, gray while on.
    eng::Ref<eng::Image> laserIndicator;
    eng::Ref<eng::Animator> myAnimator;

    static inline const eng::Color offLamp = eng::Color::red;
    static inline const eng::Color onLamp = eng::Color::gray;

    void ToggleActive();
    std::string DebugState() const override;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowLaser();
};

}  // namespace tomo
