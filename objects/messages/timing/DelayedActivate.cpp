/*
 * Switches a list of objects at once or through delayed calls by method name, skipping targets
 * that no longer resolve.
 */
#include "objects/messages/timing/DelayedActivate.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(DelayedActivate, eng::Behaviour, fields(targets), methods(On, Off, TurnOn, TurnOff))

namespace {

void SetAll(const std::vector<eng::Ref<eng::SceneObject>>& objects, bool active) {
    for (const auto& t : objects)
        if (auto* o = t.get()) o->SetActive(active);
}

}  // namespace

void DelayedActivate::On() { SetAll(targets, true); }

void DelayedActivate::Off() { SetAll(targets, false); }

void DelayedActivate::TurnOn(float delay) { Invoke("On", delay); }

void DelayedActivate::TurnOff(float delay) {
    // Otherwise TurnOn(5) followed at once by TurnOff(1) would end with the objects on again.
    CancelInvoke("On");
    Invoke("Off", delay);
}

}  // namespace tomo
