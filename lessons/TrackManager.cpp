/*
 * Builds the table of tracks from text files and answers questions about the current track's
 * lessons, parts and steps. The first instance() call makes the manager and reads its four sources
 * in a fixed order; AddTracksFromText parses each text into a table of its own and then merges
 * that into the shared one by version. The static queries reach currentTrack through instance(),
 * so the first of them may set off that reading. FindScene parses a resource by itself and leaves
 * the shared table alone.
 */
#include "lessons/TrackManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "shell/GlobalSettings.h"
#include "shell/files/BookWarnings.h"
#include "shell/files/FileHandler.h"
#include "shell/scenes/QorResources.h"

namespace tomo {

namespace {

// The manager and the values kept for the run, one set per engine.
struct TrackManagerState {
    std::unique_ptr<TrackManager> manager;
    std::string trackToUse;
    std::string toLoadStep;
    std::string toLoadScene;
    // One learner serves every reading; the widths of one file stay here until the next Read
    // resets them.
    IdentationIndexor indexor;
};

TrackManagerState& State() { return eng::Subsystem<TrackManagerState>(); }

}  // namespace

// ---- Instance and static values

std::string TrackManager::sceneTracksPath() { return "SDs/SDs_" + GlobalSettings::rawAppName(); }

// These three hand out references into the engine's state, so callers assign through them, as
// SetToLoad does; a kept reference must not outlive the engine.
std::string& TrackManager::trackToUse() { return State().trackToUse; }
std::string& TrackManager::toLoadStep() { return State().toLoadStep; }
std::string& TrackManager::toLoadScene() { return State().toLoadScene; }

IdentationIndexor& TrackManager::identator() { return State().indexor; }

TrackManager& TrackManager::instance() {
    auto& manager = State().manager;
    if (!manager) {
        // The pointer is set before the files are read, so a call to instance() during SetupTracks
        // gets this same object instead of starting a second reading.
        manager = std::make_unique<TrackManager>();
        manager->SetupTracks();
    }
    return *manager;
}

TrackManager* TrackManager::TryInstance() {
    // Looks without making the engine's state either.
    eng::Engine* engine = eng::Engine::Current();
    TrackManagerState* state = engine ? engine->FindSubsystem<TrackManagerState>() : nullptr;
    return state ? state->manager.get() : nullptr;
}

// ---- Track files

void TrackManager::SetupTracks() {
    // The order decides ties: at equal versions the track read first stays, so a later file needs
    // a higher version to replace an id.
    AddTracks(defaultTracksPath, false);
    AddTracks(sceneTracksPath(), false);
    AddTracks(tutorialTracksPath, false);
    AddTracks(sceneTracksPath() + ".txt", true);
}

std::vector<TrackPtr> TrackManager::AddTracks(const std::string& file, bool external) {
    if (external) return AddTracksFromText(FileHandler::ReadExtFile(file), "external " + file);
    auto text = QorResources::LoadText(file);
    if (!text) return {};
    return AddTracksFromText(*text, bookwarnings::TextFile(file, ".txt"));
}

std::vector<TrackPtr> TrackManager::AddTracksFromText(std::string_view text, const std::string& file) {
    // A table of its own keeps ids that are already loaded from being reported as repeated, and
    // lets both versions be compared below.
    TrackTable read;
    const int version = ReadFile(text, read, file);
    // A negative version skips the whole file; 0, the value without a version comment, is still
    // merged.
    if (version < 0) return {};
    std::vector<TrackPtr> result;
    for (auto& [id, track] : read) {
        track->version = version;
        // The result holds each track read, even one that loses the merge, so it can differ from
        // what GetTrackById returns.
        result.push_back(track);
        // With version 2 in the table, a file of version 2 changes nothing and one of version 3
        // replaces the track.
        auto known = tracks.find(id);
        if (known == tracks.end())
            tracks.emplace(id, track);
        else if (known->second->version < version)
            known->second = track;  // holders of the old track keep it alive
    }
    return result;
}

int TrackManager::ReadFileResource(const std::string& resource, TrackTable& table) {
    auto text = QorResources::LoadText(resource);
    // 0 can also mean a text without a version comment, so the result alone does not show that the
    // resource was found.
    return text ? ReadFile(*text, table, bookwarnings::TextFile(resource, ".txt")) : 0;
}

int TrackManager::ReadFile(std::string_view text, TrackTable& table, const std::string& file) {
    // A file read again says nothing new: each warning is told once in the run.
    return TrackFile::Read(text, table, identator(), {file, bookwarnings::Once});
}

std::string TrackManager::FindScene(const std::string& resource, const std::string& trackId,
                                    const std::string& stepId) {
    // The answer comes from this resource alone, even when the shared table holds a newer track of
    // the same id.
    TrackTable table;
    ReadFileResource(resource, table);
    auto it = table.find(trackId);
    if (it == table.end()) return "";
    if (stepId.empty()) return it->second->GetStartingScene();
    auto step = it->second->FindStep(stepId);
    return step ? step->SceneId() : "";
}

// ---- Queries

TrackPtr TrackManager::GetCurrentTrack() { return instance().currentTrack; }

TrackStepPtr TrackManager::GetSelectedStep() {
    auto track = GetCurrentTrack();
    return track ? track->Current() : nullptr;
}

TrackPartPtr TrackManager::GetSelectedPart() {
    auto step = GetSelectedStep();
    return step ? step->parent() : nullptr;
}

TrackLessonPtr TrackManager::GetSelectedLesson() {
    auto part = GetSelectedPart();
    return part ? part->parent() : nullptr;
}

std::vector<std::string> TrackManager::GetStepIds() { return instance().GetAllSteps(); }

std::vector<TrackStepPtr> TrackManager::GetSteps() {
    auto track = GetCurrentTrack();
    return track ? track->GetAllSteps() : std::vector<TrackStepPtr>{};
}

std::string TrackManager::GetStepId(int lesson, int part, int step) {
    auto track = GetCurrentTrack();
    // Each position is checked before it is used as an index: with two parts in lesson 0,
    // GetStepId(0, 2, 0) stops at the parts check and gives "".
    if (!track || lesson < 0 || part < 0 || step < 0) return "";
    auto lessons = track->lessons();
    if (lesson >= static_cast<int>(lessons.size())) return "";
    auto parts = lessons[lesson]->parts();
    if (part >= static_cast<int>(parts.size())) return "";
    auto steps = parts[part]->steps();
    if (step >= static_cast<int>(steps.size())) return "";
    return steps[step]->Id();
}

std::string TrackManager::PeekNextStep(const std::string& stepId) {
    auto track = GetCurrentTrack();
    auto next = track ? track->PeekNext(stepId) : nullptr;
    return next ? next->Id() : "";
}

std::vector<std::string> TrackManager::GetAllSteps() const {
    return currentTrack ? currentTrack->GetAllStepIds() : std::vector<std::string>{};
}

bool TrackManager::HasTrackId(std::string_view id) const { return tracks.find(id) != tracks.end(); }

bool TrackManager::HasStepInAnyTrack(std::string_view stepId) const {
    for (const auto& [id, track] : tracks) {
        if (!track) continue;
        const auto& steps = track->GetAllStepIds();
        if (std::find(steps.begin(), steps.end(), stepId) != steps.end()) return true;
    }
    return false;
}

TrackPtr TrackManager::GetTrackById(std::string_view id) const {
    auto it = tracks.find(id);
    return it == tracks.end() ? nullptr : it->second;
}

void TrackManager::ClearLoadedTracks() {
    for (auto& [id, track] : tracks) track->ResetCurrent();
    // The current track may have been replaced in the table by a higher version, in which case the
    // loop above does not reach it.
    if (currentTrack) currentTrack->ResetCurrent();
}

void TrackManager::DebugLogSteps() const {
    auto idOf = [](const TrackStepPtr& step) { return step ? step->Id() : std::string("null"); };
    eng::Log::Info("Id-current: " + idOf(currentTrack ? currentTrack->Current() : nullptr));
    eng::Log::Info("Id-entering: " + idOf(enteringStep));
    eng::Log::Info("Id-last: " + idOf(lastStep));
}

}  // namespace tomo
