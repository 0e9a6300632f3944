#pragma once
// Watches the slider on its object: tells one listener the slider's value at each change made
// while the slider is held down (or at every change, when asked), knows whether it is held, and
// keeps the cameras locked while it is.
#include <functional>

#include "engine/core/Engine.h"

namespace eng {
class Slider;
}

namespace tomo {

class SliderClickHoldAndDragListener : public eng::Behaviour {
    TOMO_COMPONENT(SliderClickHoldAndDragListener)

    using Listener = std::function<void(float)>;

    // From pointer down to pointer up on the slider.
    bool isHeldDown = false;

    // Keeps `callback` (replacing the one before), called with the value at each change while
    // held, or at every change with `callIfNotBeingHeld`; it goes with `owner` when one is given.
    void RegisterListener(Listener callback, bool callIfNotBeingHeld, const eng::Object* owner = nullptr);
    eng::Slider* slider() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override { isHeldDown = false; }

private:
    void ValueChanged(float value);

    Listener listener_;
    eng::Ref<eng::Object> owner_;
    bool owned_ = false;
    bool callAlways_ = false;
};

}  // namespace tomo
