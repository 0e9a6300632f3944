/*
 * Shows or hides a group of marker objects according to one on/off state. A marker's Start finds
 * the manager's object and sends it an AddObject message; the manager records the object with its
 * marker component and applies the state through CheckStates, which the toggles use too. The list
 * markers tells whether there is anything to apply, and marquees holds the pairs that are
 * switched. Timed routines cover registrations made before the lists exist and states set before a
 * marker is there.
 */
#include "panels/help/DidaticHelpManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(DidaticHelpManager, eng::Behaviour, fields(isON),
              methods(AddObject, ToggleStateON, ToggleStateOFF, CheckStates))
TOMO_REGISTER(DidaticHelpMarker, eng::Behaviour, fields(type, manager))

void DidaticHelpManager::Start() {
    if (!markers) markers.emplace();
    if (!marquees) marquees.emplace();
}

void DidaticHelpManager::AddObject(eng::SceneObject* go) {
    if (!go) return;
    // RetryAdd creates the list itself after its wait, so the second attempt goes through even if
    // Start has not run by then.
    if (!markers) {
        StartRoutine(RetryAdd(eng::Ref<eng::SceneObject>(go)));
        return;
    }
    if (!marquees) marquees.emplace();
    markers->emplace_back(go);
    eng::Ref<DidaticHelpMarker> marker(go->GetComponent<DidaticHelpMarker>());
    auto it = std::find_if(marquees->begin(), marquees->end(), [go](const auto& e) { return e.first.get() == go; });
    if (it != marquees->end()) it->second = marker;
    else marquees->emplace_back(eng::Ref<eng::SceneObject>(go), marker);
    CheckStates();
}

eng::Routine DidaticHelpManager::RetryAdd(eng::Ref<eng::SceneObject> go) {
    co_await eng::Seconds(retryWait);
    if (!markers) markers.emplace();
    // The object may be destroyed during the wait, so the reference is read only after it.
    eng::SceneObject* o = go.get();
    if (!o) co_return;
    if (std::none_of(markers->begin(), markers->end(), [o](const auto& r) { return r.get() == o; })) AddObject(o);
}

void DidaticHelpManager::ToggleState() { ToggleState(!isON); }
void DidaticHelpManager::ToggleStateON() { ToggleState(true); }
void DidaticHelpManager::ToggleStateOFF() { ToggleState(false); }

void DidaticHelpManager::ToggleState(bool newState) {
    isON = newState;
    CheckStates();
}

void DidaticHelpManager::CheckStates() {
    // Dead references go first, so a list of destroyed markers counts as empty.
    if (markers) std::erase_if(*markers, [](const auto& r) { return !r; });
    if (!markers || markers->empty()) {
        // One re-check waits at a time, however often the state is set meanwhile.
        if (!recheckPending_) {
            recheckPending_ = true;
            StartRoutine(Recheck());
        }
        return;
    }
    // AddObject creates marquees before it fills markers, so marquees exists once markers has an
    // entry.
    for (const auto& [object, marker] : *marquees) {
        eng::SceneObject* o = object.get();
        const DidaticHelpMarker* m = marker.get();
        if (!o || !m) continue;
        bool shownWhenOn = m->type == DidaticHelpMarker::toggleType::Active;
        // With help off, an Active marker gets false == true and is hidden; an InverseActive one
        // gets false == false and is shown.
        o->SetActive(isON == shownWhenOn);
    }
}

eng::Routine DidaticHelpManager::Recheck() {
    co_await eng::Seconds(recheckWait);
    // Cleared before the check, so that CheckStates can start the next wait if there are still no
    // markers.
    recheckPending_ = false;
    CheckStates();
}

void DidaticHelpMarker::Start() {
    eng::SceneObject* target = manager ? manager.get() : eng::SceneObject::Find(DidaticHelpManager::objectName);
    if (!target) {
        eng::Log::Error("No \"DidaticHelpManager\" for the help marker " + gameObject()->name);
        return;
    }
    manager = target;
    target->SendMessage("AddObject", eng::Value(gameObject()), true);
}

}  // namespace tomo
