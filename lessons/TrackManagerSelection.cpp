// Track choice, step selection, next and previous, the step events' timing and the hand-over to
// another scene.
//
// A selection fans out to other managers and set-ups, which may themselves select a step or
// navigate. Such a nested request is queued and runs once the selection in progress has
// finished (RunQueue), so every selection sees a settled state and events keep their order.
#include <functional>
#include <memory>

#include "annotation/PersistenceManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "lessons/RunQueue.h"
#include "lessons/StepSetter.h"
#include "lessons/StepSelectionHooks.h"
#include "lessons/StepSetupManager.h"
#include "lessons/TrackManager.h"
#include "lessons/UniqueLessonManager.h"
#include "lessons/sequences/SDLoader.h"
#include "services/AnalyticsManager.h"
#include "shell/AnnotationState.h"
#include "shell/CoroutineHelper.h"
#include "shell/interface/InterfaceHooks.h"
#include "shell/language/LanguageManager.h"
#include "shell/messages/UIMessager.h"
#include "shell/scenes/QorSceneManager.h"

namespace tomo {

namespace {

// The engine's selection requests, run one at a time.
struct SelectionQueue {
    RunQueue<std::function<void()>> requests;
};

// Runs the request now, or after the selection in progress when one runs.
void Serialized(std::function<void()> request) {
    eng::Subsystem<SelectionQueue>().requests.Submit(
        std::move(request), [](const std::function<void()>& r) { r(); }, "step selection");
}

std::string LoadText(const char* id) { return LanguageManager::GetMessage("SDTerms", id, "Translation"); }

// Steps 5 to 13 of a selection of a step of the active scene.
void SelectInScene(const TrackPtr& track, const TrackStepPtr& step, const std::string& previousId) {
    const std::string& id = step->Id();
    track->SelectStep(id, true);
    step_selection_hooks::ShowStep(*step, id != previousId);
    if (UniqueLessonManager* hook = UniqueLessonManager::Instance()) hook->StepWasSelected(id);
    StepSetupManager::SelectStep(id);
    step_selection_hooks::StepSetUp(id);
    step_selection_hooks::RunAll(id);
    TrackManager::instance().CheckStepChange();
}

void RunSelection(const std::string& stepId, bool forceLoad) {
    TrackPtr track = TrackManager::instance().currentTrack;
    if (!track) {
        eng::Log::Warning("No track is set up: step " + stepId + " not selected");
        return;
    }
    std::string previousId = track->CurrentStepIDIncludingInit();
    TrackStepPtr step = track->SelectStep(stepId, false);
    if (!step) {
        eng::Log::Warning("No step found on track: " + stepId);
        return;
    }
    annotation_state::ShowStep(stepId);
    if (step->SceneId() != QorSceneManager::loadedLevelName()) {
        TrackManager::LoadScene(step->SceneId(), stepId, forceLoad);
        return;
    }
    SelectInScene(track, step, previousId);
}

// The current track when it has steps.
TrackPtr NavigableTrack() {
    TrackPtr track = TrackManager::instance().currentTrack;
    return track && !track->GetAllSteps().empty() ? track : nullptr;
}

// Whether the current step is the last of the track. Before any selection the current step is
// the first one, so on a single-step track that is already the last.
bool AtLastStep(const Track& track) {
    return track.Current() == track.GetAllSteps().back();
}

void RunNext() {
    TrackPtr track = NavigableTrack();
    if (!track) return;
    TrackManager& m = TrackManager::instance();
    TrackStepPtr next = track->SelectStep(track->currentStep + 1, false);
    TrackStepPtr reported = next;
    if (m.nextStepIsSameStep) {
        m.nextStepIsSameStep = false;
        reported = track->Current();
        TrackManager::SelectStepById(reported->Id());
    } else if (AtLastStep(*track)) {
        return;
    } else {
        TrackManager::SelectStepById(next->Id());
    }
    AnalyticsManager::OnSelectStep(reported->Id(), StepSelectType::Navigation);
}

void RunPrevious() {
    TrackPtr track = NavigableTrack();
    if (!track) return;
    TrackManager& m = TrackManager::instance();
    TrackStepPtr previous = track->SelectStep(track->currentStep - 1, false);
    if (m.lastStep && m.lastStep->Id() != previous->Id()) {
        if (m.nextStepIsSameStep) {
            m.nextStepIsSameStep = false;
            TrackManager::SelectStepById(track->Current()->Id());
        } else {
            TrackManager::SelectStepById(previous->Id());
        }
    } else {
        TrackManager::ShowIndex();
        m.nextStepIsSameStep = true;
    }
    AnalyticsManager::OnSelectStep(previous->Id(), StepSelectType::Navigation);
}

}  // namespace

// ---- Track choice.

void TrackManager::SetupTrack() {
    TrackManager& m = instance();
    std::string id = trackToUse().empty() ? "default_" + QorSceneManager::loadedLevelName() : trackToUse();
    m.currentTrack = m.GetTrackById(id);
    // The previous scene's step events end with it: its pending enter call was dropped with the
    // scene, and its step is not left again in this one.
    m.enteringStep = nullptr;
    m.lastStep = nullptr;
    if (!m.currentTrack) {
        eng::Log::Warning("No track " + id + " for scene " + QorSceneManager::loadedLevelName());
        return;
    }
    if (!interface_hooks::IsVertical()) step_selection_hooks::ShowTrack(*m.currentTrack);
}

void TrackManager::SetToLoad(const std::string& trackId) {
    if (instance().HasTrackId(trackId))
        trackToUse() = trackId;
    else
        eng::Log::Error("Track not found! " + trackId);
}

void TrackManager::DoLoadTrack(const std::string& trackId, bool force) {
    TrackManager& m = instance();
    if (!force && m.currentTrack && m.currentTrack->Id() == trackId) return;
    SetToLoad(trackId);
    SetupTrack();
    m.lastStep = nullptr;
}

// ---- Selection and navigation.

void TrackManager::SelectStepById(const std::string& stepId, bool forceLoad) {
    Serialized([stepId, forceLoad] { RunSelection(stepId, forceLoad); });
}

void TrackManager::SelectNextStep() { Serialized(RunNext); }

void TrackManager::SelectFirstStep() {
    Serialized([] {
        TrackManager& m = instance();
        if (m.currentTrack) m.currentTrack->ResetCurrent();
        m.nextStepIsSameStep = false;
        RunNext();
    });
}

void TrackManager::SelectPreviousStep() { Serialized(RunPrevious); }

void TrackManager::ShowIndex() { step_selection_hooks::ShowContent("index"); }

void TrackManager::HideIndex() {
    if (TrackStepPtr step = GetSelectedStep()) step_selection_hooks::ShowContent(step->Id());
}

// ---- Hand-over to another scene.

void TrackManager::LoadScene(const std::string& scene, const std::string& stepId, bool forceLoad) {
    toLoadStep() = stepId;
    toLoadScene() = scene;
    if (forceLoad) {
        DoLoadScene();
        return;
    }
    UIMessager::ShowOkCancel(LoadText("MLoadTitle"), LoadText("MLoadMessage"), LoadText("MLoadYes"),
                             LoadText("MLoadNo"), [] { DoLoadScene(); }, [] { ResetLoadScene(); }, true);
}

void TrackManager::DoLoadScene() {
    TrackManager& m = instance();
    CreateStepSelectionGO(toLoadScene(), toLoadStep());
    SDLoader::OpenSD(toLoadScene(), m.currentTrack ? m.currentTrack->Id() : "");
    m.CheckStepChange();
}

void TrackManager::ResetLoadScene() {
    toLoadStep().clear();
    toLoadScene().clear();
    trackToUse().clear();
    TrackManager& m = instance();
    m.lastStep = nullptr;
    if (m.currentTrack) m.currentTrack->ResetCurrent();
}

eng::SceneObject* TrackManager::CreateStepSelectionGO(const std::string& scene, const std::string& stepId) {
    eng::SceneObject* o = eng::SceneObject::Create(StartSceneAtParticularStep::objectName);
    if (!o) return nullptr;
    auto* setter = o->AddComponent<StartSceneAtParticularStep>();
    setter->stepName = stepId;
    setter->scene = scene;
    eng::DontDestroyOnLoad(o);
    return o;
}

// ---- Reload of the active scene.

namespace {

// The track's current step when it belongs to the scene, else null.
TrackStepPtr StepOfScene(const Track& track, const std::string& scene) {
    TrackStepPtr step = track.currentStep >= 0 ? track.Current() : nullptr;
    return step && step->SceneId() == scene ? step : nullptr;
}

// In the scene's new copy, once it is active: a step setter (made before the load, in the copy
// being left of the same name, it would make its selection there) that hands the carried states
// on once its step has been entered; without a step, the states at once.
void SelectAfterLoad(const std::string& scene, const std::string& stepId, std::vector<IdSerial> carried) {
    auto listener = std::make_shared<int>(0);
    auto states = std::make_shared<std::vector<IdSerial>>(std::move(carried));
    *listener = eng::SceneManager::AddSceneLoaded([listener, scene, stepId, states](const eng::Scene& loaded) {
        eng::SceneManager::RemoveSceneLoaded(*listener);
        if (loaded.name() != scene) return;
        if (stepId.empty()) {
            PersistenceManager::ApplyStates(*states);
            return;
        }
        eng::SceneObject* setter = TrackManager::CreateStepSelectionGO(scene, stepId);
        setter->GetComponent<StartSceneAtParticularStep>()->carried = std::move(*states);
    });
}

}  // namespace

void TrackManager::ReloadScene() {
    const std::string scene = QorSceneManager::loadedLevelName();
    // Leaving records the states kept on every scene change; the others (the camera, the
    // pupil's work in the kits) are carried by hand, as a class file would hold them.
    std::vector<IdSerial> carried = PersistenceManager::UnkeptStates();
    std::string stepId;
    TrackManager* m = TryInstance();
    if (TrackPtr track = m ? m->currentTrack : nullptr) {
        if (TrackStepPtr step = StepOfScene(*track, scene)) stepId = step->Id();
        // The new copy starts before any step, as a first visit does; the setter brings the step.
        track->ResetCurrent();
        m->nextStepIsSameStep = false;
    }
    SelectAfterLoad(scene, stepId, std::move(carried));
    QorSceneManager::LoadScene(scene);
}

// ---- Step change events.

void TrackManager::CheckStepChange() {
    TrackStepPtr current = currentTrack ? currentTrack->Current() : nullptr;
    if (!enteringStep) {
        if (lastStep && HasExitListeners()) RaiseExitStep(lastStep);
        lastStep = current;
    }
    enteringStep = current;
    CoroutineHelper::CallMethodLater(enterTime, [] { TrackManager::instance().CheckEntreStep(); });
}

void TrackManager::CheckEntreStep() {
    if (!enteringStep || !currentTrack || currentTrack->Current() != enteringStep) return;
    TrackStepPtr entered = std::move(enteringStep);
    enteringStep = nullptr;
    // The step entered is the one the next change leaves, also when several selections fell
    // into one frame.
    lastStep = entered;
    if (HasEnterListeners()) RaiseEnterStep(entered);
}

}  // namespace tomo
