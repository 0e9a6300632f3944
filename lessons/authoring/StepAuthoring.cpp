/*
 * Edits the step set-ups of a scene: it adds entries for steps, builds their holders, drops
 * entries with lost parts and moves the camera set-up to the end. The four commands share one
 * state, the manager's sceneSetup list, and report each change as a line of text. FillSteps comes
 * before MakeObjects when steps are new, since MakeObjects works only on entries that exist.
 * CheckCameraOrder relies on the order of holders within an entry, which the other commands leave
 * as they find it or append to.
 */
#include "lessons/authoring/StepAuthoring.h"

#include <set>
#include <utility>

#include "camera/selection/reactions/MCTGDefault.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Transform.h"
#include "lessons/StepSetupManager.h"
#include "lessons/UniqueLessonManager.h"
#include "lessons/setups/state/activation/SSActivateGOs.h"
#include "lessons/setups/view/SSSetCameraTarget.h"
#include "objects/legacy/SelectableObject.h"

namespace tomo {

// Searches one root's whole tree before the next root, so a match deep under the first root wins
// over a second root that bears the name itself. Null roots are skipped.
eng::SceneObject* AuthoringScene::Find(std::string_view name) const {
    for (eng::SceneObject* r : roots) {
        if (!r) continue;
        if (r->name == name) return r;
        if (eng::SceneObject* o = r->FindDescendant(name, true)) return o;
    }
    return nullptr;
}

// An object with the right name but without the component does not end the search: the trees are
// then scanned for the component itself, in root order.
StepSetupManager* AuthoringScene::Manager() const {
    if (eng::SceneObject* o = Find(StepSetupManager::objectName))
        if (auto* m = o->GetComponent<StepSetupManager>()) return m;
    for (eng::SceneObject* r : roots)
        if (r)
            if (auto* m = r->GetComponentInChildren<StepSetupManager>(true)) return m;
    return nullptr;
}

namespace {

// A new holder under parent that keeps a world placement at the origin. Under a tree that is not
// placed in a scene it stays detached (no callbacks run, as in an editor). Null when the engine
// makes no more objects.
eng::SceneObject* NewHolder(const std::string& name, eng::SceneObject& parent) {
    eng::SceneObject* o = nullptr;
    // A parent without a scene is part of a tree that was read but is not running, so the child
    // must be built detached and then handed over.
    if (parent.scene()) {
        o = eng::SceneObject::Create(name, &parent);
    } else if (auto detached = eng::SceneObjectFactory::Detached(name, nullptr)) {
        // The pointer is taken before the move, which leaves `detached` empty; the parent's tree
        // owns the object from then on.
        o = detached.get();
        eng::SceneObjectFactory::AdoptDetached(parent, std::move(detached));
    }
    if (!o) return nullptr;
    // Set after the parent is known, so that a moved or turned parent does not carry the holder
    // away from the world origin.
    o->transform()->SetPosition({0, 0, 0});
    o->transform()->SetRotation(eng::Quaternion::identity);
    return o;
}

// The target is set in any case. The snap position and centre come only from an MCTGDefault, and
// without one, or without a centre in it, those fields keep their defaults.
void AimAt(SSSetCameraTarget& camera, eng::SceneObject& target) {
    camera.target = &target;
    if (auto* tg = target.GetComponent<MCTGDefault>()) {
        camera.snapTo = tg->cameraPosition;
        if (eng::Transform* c = tg->center.get()) camera.centre = c->gameObject();
    }
}

// The lesson hook's records of a step that name a selectable.
std::vector<SelectableObject*> SelectablesOf(const UniqueLessonManager* hook, const std::string& step) {
    // Keeps the hook's record order and any repeats. A null hook gives an empty list, so callers
    // need no check of their own.
    std::vector<SelectableObject*> out;
    if (!hook) return out;
    for (const StepSetup& s : hook->stepsSetup)
        if (s.stepID == step)
            if (SelectableObject* sel = s.toSelect.get()) out.push_back(sel);
    return out;
}

std::string NameOf(const eng::SceneObject* o) { return o ? o->name : "(missing)"; }

}  // namespace

namespace StepAuthoring {

// One set answers two questions, as insert() fails both for ids the manager has and for ids
// already met in the track. With entries {A} and track A, B, B, only one B is added. New entries
// go to the end; existing ones are neither moved nor changed.
AuthoringChanges FillSteps(StepSetupManager& manager, const std::vector<std::string>& trackSteps) {
    AuthoringChanges out;
    std::set<std::string> known;
    for (const auto& e : manager.sceneSetup) known.insert(e.stepID);
    for (const std::string& step : trackSteps) {
        if (!known.insert(step).second) continue;
        StepSetupObjs entry;
        entry.stepID = step;
        manager.sceneSetup.push_back(std::move(entry));
        out.lines.push_back("added entry " + step);
    }
    return out;
}

// Each call makes a new holder for every entry, including entries that already have one, and
// appends it to the entry's list. Without the lesson hook the holders still get their
// SSActivateGOs, with nothing to activate.
AuthoringChanges MakeObjects(StepSetupManager& manager, const AuthoringScene& scene) {
    AuthoringChanges out;
    eng::SceneObject* hookObject = scene.Find(UniqueLessonManager::objectName);
    const UniqueLessonManager* hook = hookObject ? hookObject->GetComponent<UniqueLessonManager>() : nullptr;
    for (StepSetupObjs& entry : manager.sceneSetup) {
        eng::SceneObject* holder = NewHolder(entry.stepID, *manager.gameObject());
        // When no object could be made, the entry stays as it was and no line is reported for it.
        if (!holder) continue;
        auto* activate = holder->AddComponent<SSActivateGOs>();
        entry.setupObjs.emplace_back(holder);
        std::string line = "made holder " + entry.stepID + " (SSActivateGOs";
        for (SelectableObject* sel : SelectablesOf(hook, entry.stepID)) {
            eng::SceneObject* target = sel->gameObject();
            // This assigns the list and does not append to it: with records for A and then B in
            // one step, the list ends as B alone, while A and B each get a camera set-up.
            activate->objectsToActivate = {eng::Ref<eng::SceneObject>(target)};
            AimAt(*holder->AddComponent<SSSetCameraTarget>(), *target);
            line += ", SSSetCameraTarget on " + target->name;
        }
        out.lines.push_back(line + ")");
    }
    return out;
}

// Entries are sorted into kept and purged, and the kept ones replace the list at the end in their
// old order. One bad holder drops the whole entry. For holders [aimless X, missing, aimless Y], X
// is destroyed, the scan stops at the gap and Y is left in the scene.
AuthoringChanges PurgeEmptyCameraTarget(StepSetupManager& manager) {
    AuthoringChanges out;
    std::vector<StepSetupObjs> kept;
    for (StepSetupObjs& entry : manager.sceneSetup) {
        bool purge = false;
        std::string why;
        for (auto& ref : entry.setupObjs) {
            eng::SceneObject* holder = ref.get();
            if (!holder) {
                purge = true;
                why = why.empty() ? "a missing holder" : why + ", a missing holder";
                break;
            }
            auto* camera = holder->GetComponent<SSSetCameraTarget>();
            // A holder without any camera set-up is fine; only one that has the component but no
            // target counts as bad.
            if (camera && !camera->target.get()) {
                purge = true;
                // The text is built before the holder is destroyed, because it reads the holder's
                // name.
                why += (why.empty() ? "" : ", ") + std::string("holder ") + holder->name + " aims at nothing (destroyed)";
                eng::DestroyImmediate(holder);
            }
        }
        if (purge) out.lines.push_back("purged entry " + entry.stepID + ": " + why);
        else kept.push_back(std::move(entry));
    }
    // Needed even when nothing was purged, since the kept entries were moved out of the old list.
    manager.sceneSetup = std::move(kept);
    return out;
}

AuthoringChanges CheckCameraOrder(StepSetupManager& manager) {
    AuthoringChanges out;
    for (StepSetupObjs& entry : manager.sceneSetup) {
        auto& holders = entry.setupObjs;
        if (holders.size() < 2) continue;
        int found = -1;
        // The last holder is not scanned, as it is the place to swap with. With cameras at 0 and 2
        // of four holders, 0 is found first, 2 logs the warning and replaces it, and then 2 and 3
        // change places.
        for (size_t i = 0; i + 1 < holders.size(); ++i) {
            eng::SceneObject* h = holders[i].get();
            if (!h || !h->GetComponent<SSSetCameraTarget>()) continue;
            if (found >= 0) {
                eng::Log::Warning("Warnning! Multiple Camera Targets on " + h->name);
                out.lines.push_back("Warnning! Multiple Camera Targets on " + h->name);
            }
            found = static_cast<int>(i);
        }
        if (found < 0) continue;
        std::swap(holders[static_cast<size_t>(found)], holders.back());
        // After the swap the camera holder is at the back, so the line names it first and the
        // displaced holder second.
        out.lines.push_back("swapped holders " + NameOf(holders.back().get()) + " and " +
                            NameOf(holders[static_cast<size_t>(found)].get()) + " in " + entry.stepID);
    }
    return out;
}

}  // namespace StepAuthoring
}  // namespace tomo
