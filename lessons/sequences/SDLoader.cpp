/*
 * Keeps one loader alive across scenes and drives both the import of sequence files and the
 * opening of a sequence. A check runs at start and when the application regains focus: it copies
 * files, re-reads the tracks, then takes the hook, and each stage relies on the one before.
 * Opening records the chosen track first and loads the scene after a delay, so the new scene finds
 * the choice waiting. Clicks are blocked from the question until it is declined or a loader in the
 * next scene starts.
 */
#include "lessons/sequences/SDLoader.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/device/Device.h"
#include "lessons/TrackManager.h"
#include "lessons/sequences/SDImport.h"
#include "lessons/sequences/iOS_URLSchemeLoader.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"
#include "shell/language/LanguageManager.h"
#include "shell/messages/UIMessager.h"
#include "shell/scenes/QorSceneManager.h"

namespace tomo {

TOMO_REGISTER(SDLoader, eng::Behaviour, fields(lastCheckTime, blockingClick), methods(ImportCheck))

namespace {

// The engine's persistent loader.
struct SDLoaderState {
    eng::Ref<SDLoader> persistent;
};

SDLoaderState& State() { return eng::Subsystem<SDLoaderState>(); }

std::string Term(const char* id) { return LanguageManager::GetMessage("SDTerms", id, "Translation"); }

}  // namespace

SDLoader* SDLoader::myInstance() { return State().persistent.get(); }

SDLoader* SDLoader::Instance() {
    if (SDLoader* live = myInstance()) return live;
    eng::SceneObject* o = eng::SceneObject::CreateManager(objectName);
    if (!o) return nullptr;
    auto* loader = o->AddComponent<SDLoader>();
    // Start reads this flag to leave the pending scene load alone; resetting it there would drop
    // the track the caller is about to choose.
    loader->madeOnDemand_ = true;
    loader->BecomePersistent();
    return loader;
}

void SDLoader::BecomePersistent() {
    State().persistent = this;
    eng::DontDestroyOnLoad(gameObject());
}

// A second loader, such as one placed in a newly loaded scene, hands its work to the persistent
// one and removes itself. Its arrival is the sign that the scene has changed, so it also lifts the
// click block.
void SDLoader::Start() {
    SDLoader* persistent = myInstance();
    if (persistent && persistent != this) {
        persistent->blockingClick = false;
        // The routine is started on the persistent loader because this object is about to be
        // destroyed. Its body was created from this object, so it must not use members.
        persistent->StartRoutine(ResetAfterSceneStart(), "ResetAfterSceneStart");
        eng::Destroy(gameObject());
        return;
    }
    if (!persistent) BecomePersistent();
    if (!madeOnDemand_) TrackManager::ResetLoadScene();
    ImportCheck();
}

eng::Routine SDLoader::ResetAfterSceneStart() {
    co_await eng::EndOfFrame();
    TrackManager::ResetLoadScene();
}

void SDLoader::OnApplicationFocus(bool focus) {
    if (!focus || myInstance() != this) return;
    iOS_URLSchemeLoader::ParseURLSchemeArgs(false);
    ImportCheck();
}

void SDLoader::ImportCheck() {
    const float now = eng::Time::time();
    // A negative time means no check has run yet. After a check at 10.0 s, one at 10.3 s is
    // skipped and one at 10.5 s runs. The time is stored before the work, so a failed import is
    // throttled too.
    if (lastCheckTime >= 0 && now - lastCheckTime < checkInterval) return;
    lastCheckTime = now;
    eng::Log::Info("Sequence import check");
    if (eng::Device::platform() == "iOS") {
        iOS_URLSchemeLoader::ParseURLSchemeArgs(true);
        return;
    }
    auto folder = SDImport::ImportFolder();
    if (!folder) return;
    std::vector<SDImportEntry> imported;
    // After a failed import the hook is left in its folder, so it is not spent on a sequence whose
    // files have yet to arrive.
    if (!SDImport::ImportFiles(*folder, &imported)) return;
    // The tracks are read again before the hook is taken, so that an id defined in a file imported
    // just now can be found.
    TrackManager::instance().SetupTracks();
    for (const SDImportEntry& e : imported) SDImport::WarnIfNoTracks(e);
    if (auto hook = SDImport::TakeHook(*folder)) TryToOpenSD(*hook);
}

void SDLoader::TryToOpenSD(const std::string& sdId) {
    if (sdId.empty()) return;
    TrackPtr track = TrackManager::instance().GetTrackById(sdId);
    if (!track) {
        eng::Log::Error("Could not find track " + sdId);
        return;
    }
    const std::string scene = track->GetStartingScene();
    if (scene.empty()) {
        eng::Log::Error("Track " + sdId + " has no steps: nothing opens");
        return;
    }
    BlockClicks(true);
    UIMessager::ShowOkCancel(
        Term("LoadingSD"), Term("DoYouWannaLoadSD"), Term("LoadSDYes"), Term("LoadSDNo"),
        [scene, sdId] { OpenSD(scene, sdId); }, [] { BlockClicks(false); }, true);
}

void SDLoader::OpenSD(std::string sceneName, std::string sdID) {
    SDLoader* loader = Instance();
    if (!loader) {
        eng::Log::Error("Instance of SDLoader is null!");
        return;
    }
    if (sceneName.empty()) {
        eng::Log::Error("No scene to open the track " + sdID + " in: nothing opens");
        return;
    }
    if (!sdID.empty()) TrackManager::SetToLoad(sdID);
    loader->OpenScene(sceneName);
}

// The panel is optional: with no template the load still goes ahead after the same delay.
void SDLoader::OpenScene(const std::string& sceneName) {
    if (auto panel = StyleManager::GetTemplate("LoadingSD")) {
        if (eng::SceneObject* shown = eng::Instantiate(*panel)) {
            shown->name = "LoadingSD";
            shown->SetParent(CanvasManager::GetOverlayCanvasGO(), false);
        }
    } else {
        eng::Log::Warning("Missing template: LoadingSD");
    }
    StartRoutine(LoadLater(sceneName), "LoadLater");
}

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle across the wait.
eng::Routine SDLoader::LoadLater(std::string sceneName) {
    co_await eng::Seconds(loadDelay);
    co_await QorSceneManager::LoadSceneAsync(sceneName);
}

void SDLoader::BlockClicks(bool block) {
    if (SDLoader* loader = myInstance()) loader->blockingClick = block;
}

bool SDLoader::ShouldIgnoreClicksOnHtml() {
    SDLoader* loader = myInstance();
    return loader && loader->blockingClick;
}

}  // namespace tomo
