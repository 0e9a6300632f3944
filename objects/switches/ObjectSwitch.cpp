/*
 * Keeps the wanted state, activateA, apart from the applied one, wasA, and lets Update call Apply
 * when they differ. Switch and SetA only change these flags, while SetEverything acts on the
 * objects directly.
 */
#include "objects/switches/ObjectSwitch.h"

#include <algorithm>

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_DESCRIBE(ObjectSwitch, eng::Behaviour) {
    using S = ObjectSwitch;
    b.Field("listA", &S::listA);
    b.Field("listB", &S::listB);
    b.Field("activateA", &S::activateA);
    b.Field("resetOnEnable", &S::resetOnEnable);
    b.Field("unsetOnDisable", &S::unsetOnDisable);
    b.Method("Switch", &S::Switch);
    // By name, "SetA" takes the wanted state.
    b.Method("SetA", static_cast<void (S::*)(bool)>(&S::SetA));
    b.Method("SetB", &S::SetB);
    b.Method("SetAllActive", &S::SetAllActive);
    b.Method("SetAllDeactive", &S::SetAllDeactive);
}

namespace {

bool Contains(const ObjectList& group, const eng::SceneObject* o) {
    return std::find(group.begin(), group.end(), o) != group.end();
}

}  // namespace

void ObjectSwitch::SetAside() {
    for (const auto& ref : listA) {
        eng::SceneObject* o = ref.get();
        // The second test keeps an object repeated in listA from entering listBoth twice.
        if (o && Contains(listB, o) && !Contains(listBoth, o)) listBoth.emplace_back(o);
    }
    auto shared = [this](const eng::Ref<eng::SceneObject>& ref) { return ref.get() && Contains(listBoth, ref.get()); };
    // Erased only after the loop, which needs both lists whole to find the shared objects.
    std::erase_if(listA, shared);
    std::erase_if(listB, shared);
}

void ObjectSwitch::OnEnable() {
    if (!initialized) {
        SetAside();
        initialized = true;
        startA = activateA;
    }
    if (resetOnEnable) {
        activateA = startA;
        Apply();
    }
}

void ObjectSwitch::Update() {
    if (activateA != wasA) Apply();
}

void ObjectSwitch::OnDisable() {
    if (!initialized || !unsetOnDisable) return;
    // If A was on at first, B is left on; without resetOnEnable that state remains on the next
    // enabling.
    activateA = !startA;
    Apply();
}

void ObjectSwitch::Apply() {
    SetListActive(listA, activateA);
    SetListActive(listB, !activateA);
    wasA = activateA;
}

void ObjectSwitch::Switch() { activateA = !activateA; }

void ObjectSwitch::SetA(bool a) {
    activateA = a;
    // Forces a difference for Update to act on, which matters after SetEverything has left both
    // groups alike.
    wasA = !a;
}

// Leaves activateA and wasA alone, so Update does not undo this until the wanted state changes.
void ObjectSwitch::SetEverything(bool active) {
    SetListActive(listA, active);
    SetListActive(listB, active);
    SetListActive(listBoth, active);
}

}  // namespace tomo
