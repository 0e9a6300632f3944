#pragma once
// Watches the slider on its object: tells one listener the slider's value at each change made
// while the slider is held down (or at every change, when asked), knows whether it is held, and
// keeps the camera still through its own MCALockCamera, enabled only while held.
#include <functional>
#include <string>

#include "engine/core/Engine.h"

namespace eng {
class Slider;
}

namespace tomo {

class MCALockCamera;

class SliderClickHoldAndDragListener : public eng::Behaviour {
    TOMO_COMPONENT(SliderClickHoldAndDragListener)

    using SliderValueListener = std::function<void(float)>;
    using Listener = SliderValueListener;

    // From pointer down to pointer up on the slider.
    bool isHeldDown = false;
    eng::Ref<MCALockCamera> locker;

    // Keeps `callback` (replacing the one before), called with the value at each change while
    // held, or at every change with `callIfNotBeingHeld`; it goes with `owner` when one is given.
    void RegisterListener(SliderValueListener callback, bool callIfNotBeingHeld, const eng::Object* owner = nullptr);
    bool callbackWhenNotHeld() const { return callAlways_; }
    eng::Slider* slider() const;
    std::string DebugState() const override { return isHeldDown ? "held" : "released"; }

    void PointerPressed() { SetHeld(true); }
    void PointerReleased() { SetHeld(false); }

protected:
    void Awake() override;
    void OnDisable() override { SetHeld(false); }

private:
    void SetHeld(bool held);
    void ValueChanged(float value);

    SliderValueListener listener_;
    eng::Ref<eng::Object> owner_;
    bool owned_ = false;
    bool callAlways_ = false;
};

}  // namespace tomo
