/*
 * Forwards a slider's value changes to one callback, either each change or just those made while
 * the pointer holds the slider. Awake hooks the slider's events; pointer down and up set
 * isHeldDown, which ValueChanged and Update then read.
 */
#include "panels/widgets/SliderClickHoldAndDragListener.h"

#include "camera/core/MCam.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"

namespace tomo {

TOMO_REGISTER(SliderClickHoldAndDragListener, eng::Behaviour)

eng::Slider* SliderClickHoldAndDragListener::slider() const { return GetComponent<eng::Slider>(); }

void SliderClickHoldAndDragListener::Awake() {
    eng::Slider* s = slider();
    if (!s) return;
    s->onPointerDown.AddListener(this, [this] { isHeldDown = true; });
    s->onPointerUp.AddListener(this, [this] { isHeldDown = false; });
    s->onValueChanged.AddListener(this, [this](float v) { ValueChanged(v); });
}

void SliderClickHoldAndDragListener::RegisterListener(Listener callback, bool callIfNotBeingHeld,
                                                      const eng::Object* owner) {
    listener_ = std::move(callback);
    callAlways_ = callIfNotBeingHeld;
    owner_ = eng::Ref<eng::Object>(const_cast<eng::Object*>(owner));
    // Tells a callback registered without an owner from one whose owner has died, as owner_ is
    // empty in both cases. ValueChanged drops the callback only in the second.
    owned_ = owner != nullptr;
}

void SliderClickHoldAndDragListener::ValueChanged(float value) {
    if (owned_ && !owner_) listener_ = nullptr;  // its owner is gone
    if (listener_ && (isHeldDown || callAlways_)) listener_(value);
}

void SliderClickHoldAndDragListener::Update() {
    // The lock is asked for again each frame while the slider is held; nothing here releases it.
    if (isHeldDown) MCam::LockAll();
}

}  // namespace tomo
