/*
 * Turns the slider's pointer and value events into one held state and one filtered callback.
 * Pointer down and up both pass through SetHeld, which keeps the flag and the camera lock in step,
 * and value changes are passed on according to that flag. Disabling the behaviour also releases
 * the hold.
 */
#include "panels/widgets/controls/SliderClickHoldAndDragListener.h"

#include "camera/core/MCALockCamera.h"
#include "camera/input/DragByCollider.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/controls/Slider.h"

namespace tomo {

TOMO_REGISTER(SliderClickHoldAndDragListener, eng::Behaviour, fields(isHeldDown, locker))

eng::Slider* SliderClickHoldAndDragListener::slider() const { return GetComponent<eng::Slider>(); }

void SliderClickHoldAndDragListener::Awake() {
    if (eng::Slider* s = slider()) {
        s->onPointerDown.AddListener(this, [this] { SetHeld(true); });
        s->onPointerUp.AddListener(this, [this] { SetHeld(false); });
        s->onValueChanged.AddListener(this, [this](float v) { ValueChanged(v); });
    }
    locker = GetComponent<MCALockCamera>();
    if (!locker) locker = gameObject()->AddComponent<MCALockCamera>();
    if (auto* drag = GetComponent<DragByCollider>()) drag->messageTargets.emplace_back(gameObject());
    // The lock starts disabled, as nothing is held yet; SetHeld switches it from here on.
    if (MCALockCamera* l = locker.get()) l->SetEnabled(false);
}

void SliderClickHoldAndDragListener::SetHeld(bool held) {
    isHeldDown = held;
    if (MCALockCamera* l = locker.get()) l->SetEnabled(held);
}

void SliderClickHoldAndDragListener::RegisterListener(SliderValueListener callback, bool callIfNotBeingHeld,
                                                      const eng::Object* owner) {
    listener_ = std::move(callback);
    callAlways_ = callIfNotBeingHeld;
    owner_ = eng::Ref<eng::Object>(const_cast<eng::Object*>(owner));
    // Remembers that an owner was given, since an empty owner_ alone could mean either no owner or
    // one that has gone.
    owned_ = owner != nullptr;
}

void SliderClickHoldAndDragListener::ValueChanged(float value) {
    if (owned_ && !owner_) listener_ = nullptr;  // its owner is gone
    if (listener_ && (isHeldDown || callAlways_)) listener_(value);
}

}  // namespace tomo
