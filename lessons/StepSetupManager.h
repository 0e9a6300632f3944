#pragma once
// The scene's step set-up manager: the set-up holders of each step and the order in which their
// set-ups exit, are interrupted, enter and refresh when the step changes.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "lessons/RunQueue.h"

namespace tomo {

// The set-up holders of one step.
struct StepSetupObjs {
    TOMO_RECORD(StepSetupObjs)
    std::string stepID;
    std::vector<eng::Ref<eng::SceneObject>> setupObjs;

    StepSetupObjs() = default;
    StepSetupObjs(std::string id, eng::SceneObject* holder) : stepID(std::move(id)), setupObjs{eng::Ref(holder)} {}
};

class StepSetupManager : public eng::Behaviour {
    TOMO_COMPONENT(StepSetupManager)

    static constexpr const char* objectName = "StepSetupManager";

    // The step whose set-ups enter one frame after the scene starts ("" for none).
    std::string initialStepID;
    std::vector<StepSetupObjs> sceneSetup;
    // Holders whose interrupt waits for the next change.
    std::vector<eng::Ref<eng::SceneObject>> toInterrupt;
    // The step whose set-ups ran last.
    std::string lastSelected;

    // The scene's manager, found on "StepSetupManager" or made empty (with a warning).
    static StepSetupManager& Instance();
    static void SelectStep(const std::string& stepId);
    // Enters the step's set-ups only: nothing exits or refreshes and lastSelected stays.
    static void ExecuteSSEnterOutsideCycle(const std::string& stepId);
    static const std::string& GetLastSetupDone();

    // Adds an entry at run time; ignored (with a warning) when its step id is already known.
    void AddFreeStepSetup(const StepSetupObjs* entry);
    // Appends a definition as a scene file would hold it: a step defined before keeps its first
    // definition, with the warning for steps defined twice.
    void AppendDefinition(const StepSetupObjs& entry);
    // The holders of a step (a copy; empty when it has none).
    std::vector<eng::Ref<eng::SceneObject>> HoldersOf(const std::string& stepId) const;
    // A change requested while one runs starts right after it.
    void DoSelectStep(const std::string& newId);

    std::string DebugState() const override;
    // Where the scene file holds the manager (empty when it was not read from a file).
    const eng::ReadPlace& readPlace() const { return read_; }

protected:
    void Start() override;
    void OnRead(const eng::ReadContext& ctx) override;

private:
    void Initialize();
    // Warns of each entry read from the scene file whose step is in no track: it never runs.
    void WarnStepsOfNoTrack() const;
    // Maps entry `i` of sceneSetup by its step id, or warns (naming the scene file and both
    // entries) that the id was mapped already.
    void MapEntry(size_t i);
    void RunChange(const std::string& newId);
    eng::Routine EnterInitialStep();

    // Index into sceneSetup by step id, so entries added later keep earlier ones valid.
    std::map<std::string, size_t> holdersByID;
    bool initialized_ = false;
    RunQueue<std::string> changes_;  // a change asked for during a change runs after it
    eng::ReadPlace read_;      // where the scene file holds the manager
    size_t entriesRead_ = 0;   // the entries of sceneSetup that the file gave
};

}  // namespace tomo
