/*
 * Runs the set-up components of lesson steps as the selection moves from step to step. sceneSetup
 * holds the definitions and holdersByID maps a step id to an index in it; Initialize builds that
 * map once, before either is extended. SelectStep goes through a run queue to RunChange, which
 * compares the holders of the old and new step to decide which callbacks they get. toInterrupt and
 * lastSelected carry state from one change to the next.
 */
#include "lessons/StepSetupManager.h"

#include <algorithm>
#include <locale>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/types/TypeBuilder.h"
#include "lessons/StepSetupObj.h"
#include "lessons/TrackManager.h"
#include "shell/files/BookWarnings.h"

namespace tomo {

TOMO_REGISTER(StepSetupObjs, void, fields(stepID, setupObjs))
TOMO_REGISTER(StepSetupManager, eng::Behaviour, fields(initialStepID, sceneSetup, lastSelected))

namespace {

using Holders = std::vector<eng::Ref<eng::SceneObject>>;
using Op = void (StepSetupObj::*)();

// Calls op on every set-up of each holder, in holder then component order. The set-ups are
// collected first, so one that destroys or adds components does not disturb the walk.
void Call(const Holders& holders, Op op) {
    for (const auto& h : holders) {
        eng::SceneObject* holder = h.get();
        if (!holder) continue;
        std::vector<eng::Ref<StepSetupObj>> setups;
        for (StepSetupObj* s : holder->GetComponents<StepSetupObj>()) setups.emplace_back(s);
        for (auto& s : setups)
            if (StepSetupObj* live = s.get()) (live->*op)();
    }
}

bool Contains(const Holders& list, const eng::Ref<eng::SceneObject>& h) {
    return std::find(list.begin(), list.end(), h) != list.end();
}

}  // namespace

StepSetupManager& StepSetupManager::Instance() {
    auto [m, origin] = eng::FindOrCreateInstance<StepSetupManager>({.objectName = objectName, .create = true});
    if (origin == eng::InstanceOrigin::CreatedObject)
        eng::Log::Warning("No StepSetupManager object in scene, created empty");
    else if (origin == eng::InstanceOrigin::AddedComponent)
        eng::Log::Warning("No StepSetupManager script in object StepSetupManager, created empty");
    m->Initialize();
    return *m;
}

void StepSetupManager::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    holdersByID.clear();
    toInterrupt.clear();
    for (size_t i = 0; i < sceneSetup.size(); ++i) MapEntry(i);
}

void StepSetupManager::MapEntry(size_t i) {
    // emplace leaves an existing key alone, so the first definition of an id wins and a later one
    // stays in sceneSetup without being mapped.
    auto [it, added] = holdersByID.emplace(sceneSetup[i].stepID, i);
    if (added) return;
    const eng::Scene* scene = gameObject()->scene();
    const std::string file = scene && !scene->file().empty() ? scene->file() + ": " : "";
    eng::Log::Warning(file + gameObject()->name + " sceneSetup/" + std::to_string(i) +
                      ": Step setup defined twice for ID: " + sceneSetup[i].stepID + ". Ignoring all but first (sceneSetup/" +
                      std::to_string(it->second) + ")");
}

void StepSetupManager::Start() {
    WarnStepsOfNoTrack();
    if (!initialStepID.empty()) StartRoutine(EnterInitialStep());
}

void StepSetupManager::OnRead(const eng::ReadContext& ctx) {
    read_ = eng::ReadPlace::Of(ctx);
    entriesRead_ = sceneSetup.size();
}

void StepSetupManager::WarnStepsOfNoTrack() const {
    if (!read_) return;
    const TrackManager& tracks = TrackManager::instance();
    // Entries past entriesRead_ were not read from the file and so have no place in it to name;
    // the min covers a list that has shrunk since.
    for (size_t i = 0; i < std::min(entriesRead_, sceneSetup.size()); ++i) {
        const std::string& id = sceneSetup[i].stepID;
        if (tracks.HasStepInAnyTrack(id)) continue;
        bookwarnings::Once(read_.At("/sceneSetup/" + std::to_string(i) + "/stepID") + ": the step \"" + id +
                           "\" is in no track, so its set-ups never run: use a step id of the track file");
    }
}

eng::Routine StepSetupManager::EnterInitialStep() {
    co_await eng::NextFrame();
    // Checked again because the id can be cleared during the wait, as StartSceneAtParticularStep
    // does to make its own selection instead.
    if (!initialStepID.empty()) SelectStep(initialStepID);
}

void StepSetupManager::SelectStep(const std::string& stepId) { Instance().DoSelectStep(stepId); }

const std::string& StepSetupManager::GetLastSetupDone() { return Instance().lastSelected; }

// Leaves lastSelected and toInterrupt untouched, so this call by itself leads to no later exit or
// interrupt.
void StepSetupManager::ExecuteSSEnterOutsideCycle(const std::string& stepId) {
    Call(Instance().HoldersOf(stepId), &StepSetupObj::EnterStep);
}

// Returns a copy, so a set-up that adds definitions while it runs, which may reallocate
// sceneSetup, does not disturb the caller's walk.
Holders StepSetupManager::HoldersOf(const std::string& stepId) const {
    auto it = holdersByID.find(stepId);
    return it == holdersByID.end() ? Holders{} : sceneSetup[it->second].setupObjs;
}

// Unlike in AppendDefinition, an entry whose id is already mapped is refused and the list stays as
// it is.
void StepSetupManager::AddFreeStepSetup(const StepSetupObjs* entry) {
    if (!entry) return;
    Initialize();
    if (holdersByID.count(entry->stepID)) {
        eng::Log::Warning("Free Step already contained on list " + entry->stepID);
        return;
    }
    sceneSetup.push_back(*entry);
    holdersByID.emplace(entry->stepID, sceneSetup.size() - 1);
}

void StepSetupManager::AppendDefinition(const StepSetupObjs& entry) {
    // Has to come before the push: run after it, Initialize would map the new entry itself and
    // MapEntry would then report it as its own duplicate.
    Initialize();
    sceneSetup.push_back(entry);
    MapEntry(sceneSetup.size() - 1);
}

void StepSetupManager::DoSelectStep(const std::string& newId) {
    Initialize();
    // A set-up that selects another step while running ends up here again; the queue holds that
    // request until the current change has finished, so changes do not nest.
    changes_.Submit(newId, [this](const std::string& id) { RunChange(id); }, "step set-up change");
}

void StepSetupManager::RunChange(const std::string& newId) {
    Holders deferred;
    deferred.swap(toInterrupt);
    Call(deferred, &StepSetupObj::InterruptStep);

    // If the old step has holders 1 and 2 and the new one 2 and 3, then 1 stays in oldOnly, 2 goes
    // to shared and 3 to entering. Selecting the same step again puts its holders in shared, so
    // they refresh. A holder listed twice in the new step is kept once.
    Holders oldOnly = lastSelected.empty() ? Holders{} : HoldersOf(lastSelected);
    Holders entering, shared;
    for (const auto& h : HoldersOf(newId)) {
        auto it = std::find(oldOnly.begin(), oldOnly.end(), h);
        if (it != oldOnly.end()) {
            oldOnly.erase(it);
            if (!Contains(shared, h)) shared.push_back(h);
        } else if (!Contains(shared, h) && !Contains(entering, h)) {
            entering.push_back(h);
        }
    }

    Call(oldOnly, &StepSetupObj::ExitStep);
    // When the new step is the one that follows the old, the exited holders are interrupted at the
    // start of the next change; on a jump elsewhere they are interrupted at once.
    if (!lastSelected.empty() && TrackManager::PeekNextStep(lastSelected) == newId)
        toInterrupt.insert(toInterrupt.end(), oldOnly.begin(), oldOnly.end());
    else
        Call(oldOnly, &StepSetupObj::InterruptStep);
    Call(entering, &StepSetupObj::EnterStep);
    Call(shared, &StepSetupObj::RefreshStep);
    // Set last, so a set-up that calls GetLastSetupDone during the change still gets the old step,
    // and a change that throws leaves the value as it was.
    lastSelected = newId;
}

std::string StepSetupManager::DebugState() const {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << "last=" << (lastSelected.empty() ? "-" : lastSelected) << " steps=" << sceneSetup.size()
      << " deferred=" << toInterrupt.size();
    return s.str();
}

}  // namespace tomo
