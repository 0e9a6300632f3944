#pragma once
// The centre of the lesson flow: every track of the book, the track of the current scene, step
// selection with next and previous, the hand-over to other scenes and the step exit and enter
// events. A plain object (not a scene object) that survives scene loads.
//
// TrackManager.cpp holds the track table, the file reading and merging and the queries;
// TrackManagerSelection.cpp holds the track choice, selection, navigation and hand-over.
// The manager and its values for the run belong to the engine: a new engine starts without them.
//
// Tracks and steps are held through shared pointers: replacing a track in the table (a file of
// a higher version) never leaves currentTrack, lastStep or enteringStep dangling; they keep the
// object they were given until the next SetupTrack or selection.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/routines/Event.h"
#include "lessons/Track.h"
#include "lessons/TrackFile.h"

namespace eng {
class SceneObject;
}

namespace tomo {

class TrackManager {
public:
    // ---- Values kept for the run (constants, and the engine's values through accessors).
    static inline const std::string defaultTrack = TrackFile::defaultTrack;
    static inline const std::string defaultTracksPath = "Tracks/DefaultSDs";
    static inline const std::string tutorialTracksPath = "Tracks/TracksTutorial";
    // "SDs/SDs_" + the raw application name.
    static std::string sceneTracksPath();
    // Track the next scene start uses; "" means "default_" + the scene's name.
    static std::string& trackToUse();
    // The pending hand-over, "" when none.
    static std::string& toLoadStep();
    static std::string& toLoadScene();
    // The shared indentation learner of the track file reader.
    static IdentationIndexor& identator();

    // The manager; made on first use, which reads every track file (SetupTracks).
    static TrackManager& instance();
    // The manager when it has been made, else null (does not make it).
    static TrackManager* TryInstance();

    // ---- Track files (TrackManager.cpp).
    // Reads the book's track files in order and merges them into the table.
    void SetupTracks();
    // Reads one packed resource (external false) or one file of the external content folder
    // (external true) and merges it by version; returns the tracks read from it (empty when the
    // file was skipped).
    std::vector<TrackPtr> AddTracks(const std::string& file, bool external);
    // Merges an already read file text (the rule of AddTracks); `file` names it in warnings.
    std::vector<TrackPtr> AddTracksFromText(std::string_view text, const std::string& file = "");
    // Parses a packed text resource into table; 0 when there is no resource.
    static int ReadFileResource(const std::string& resource, TrackTable& table);
    // Parses a file text into table; returns the file version. Its warnings begin with `file` and
    // the line; each is told once for the engine's run.
    static int ReadFile(std::string_view text, TrackTable& table, const std::string& file = "");
    // The scene of a step of a track of a resource (the track's first step when stepId is "");
    // "" when the resource, track or step is missing.
    static std::string FindScene(const std::string& resource, const std::string& trackId,
                                 const std::string& stepId);

    // ---- Track choice (TrackManagerSelection.cpp).
    static void SetupTrack();
    static void SetToLoad(const std::string& trackId);
    static void DoLoadTrack(const std::string& trackId, bool force);

    // ---- Selection and navigation (TrackManagerSelection.cpp).
    static void SelectStepById(const std::string& stepId, bool forceLoad = false);
    static void SelectNextStep();
    // Selects the current track's first step, whatever step an earlier visit of the scene left it on.
    static void SelectFirstStep();
    static void SelectPreviousStep();
    static void ShowIndex();
    static void HideIndex();

    // ---- Hand-over to another scene (TrackManagerSelection.cpp).
    static void LoadScene(const std::string& scene, const std::string& stepId, bool forceLoad);
    static void DoLoadScene();
    static void ResetLoadScene();
    static eng::SceneObject* CreateStepSelectionGO(const std::string& scene,
                                                   const std::string& stepId);
    // Loads the active scene again (for a new language, window size or orientation) and comes
    // back to the step the user was on: the track's current step, selected again by its id in
    // the new copy of the scene. Without a current step (the index before any step) the scene
    // starts as it always does. The scene's state comes back as a class file would bring it:
    // what leaving keeps on every scene change, as always, and the states of the participants
    // that leaving does not record (PersistenceManager::UnkeptStates), once the step has been
    // entered again (after its set-ups), or at once without a step.
    static void ReloadScene();

    // ---- Step change events (TrackManagerSelection.cpp).
    void CheckStepChange();
    void CheckEntreStep();

    // ---- Queries (TrackManager.cpp).
    static TrackPtr GetCurrentTrack();
    // The current step of the current track (the first step before any selection), its part and
    // its lesson; null without a current track or step.
    static TrackStepPtr GetSelectedStep();
    static TrackPartPtr GetSelectedPart();
    static TrackLessonPtr GetSelectedLesson();
    static std::vector<std::string> GetStepIds();
    static std::vector<TrackStepPtr> GetSteps();
    // Id of the step at these positions of the current track's tree; "" beyond a list.
    static std::string GetStepId(int lesson, int part, int step);
    // Id of the step after the given one in the current track; "" without a current track.
    static std::string PeekNextStep(const std::string& stepId);
    std::vector<std::string> GetAllSteps() const;
    bool HasTrackId(std::string_view id) const;
    // Whether some track of the table, current or not, has a step of that id.
    bool HasStepInAnyTrack(std::string_view stepId) const;
    TrackPtr GetTrackById(std::string_view id) const;
    const TrackTable& GetAllTracks() const { return tracks; }
    // Every track's current step back to -1.
    void ClearLoadedTracks();
    // Logs the current, entering and last step ids ("null" for a missing one).
    void DebugLogSteps() const;

    // ---- Events. Listeners bind to an owner (onEnterStep.AddListener(component, fn)) or to a
    // scoped connection (onEnterStep.Connect(fn)) and go with it; a listener may add or remove
    // listeners or select another step (see eng::Event).
    eng::Event<const TrackStepPtr&> onEnterStep;
    eng::Event<const TrackStepPtr&> onExitStep;
    bool HasEnterListeners() const { return onEnterStep.listenerCount() > 0; }
    bool HasExitListeners() const { return onExitStep.listenerCount() > 0; }
    void RaiseEnterStep(const TrackStepPtr& step) { onEnterStep.Invoke(step); }
    void RaiseExitStep(const TrackStepPtr& step) { onExitStep.Invoke(step); }

    // ---- State (the selection code works on these).
    TrackTable tracks;
    TrackPtr currentTrack;
    TrackStepPtr lastStep;
    TrackStepPtr enteringStep;
    // Frames between a selection and its enter event.
    int enterTime = 1;
    bool nextStepIsSameStep = false;

    // A manager with an empty table, without reading any file (instance() reads them).
    TrackManager() = default;
};

}  // namespace tomo
