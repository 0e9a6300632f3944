#pragma once
// The didactic-sequence loader: one persistent loader imports the sequence files another app
// leaves for the book, re-reads the track files, opens the sequence a hook file names after
// asking, and opens a sequence by making its track the one to use and loading its starting scene
// behind a loading panel. The track manager's scene change loads through it too.
//
// Start order: a loader that starts while another is the persistent one leaves the pending scene
// load to be reset at the end of that frame, after every start of the new scene, so the scene's
// track set-up has taken the chosen sequence first. A loader made on demand (Instance) becomes
// the persistent one at once and resets nothing: its caller is about to choose the track.
#include <string>

#include "engine/core/Engine.h"

namespace tomo {

class SDLoader : public eng::Behaviour {
    TOMO_COMPONENT(SDLoader)

    static constexpr const char* objectName = "SDLoader";
    static constexpr float checkInterval = 0.5f;  // seconds of game time between import checks
    static constexpr float loadDelay = 1.0f;      // seconds the loading panel shows before the load

    float lastCheckTime = -1;
    bool blockingClick = false;

    // The persistent loader, or null.
    static SDLoader* myInstance();
    // The loader, made on an object "SDLoader" when none exists.
    static SDLoader* Instance();
    static SDLoader* instance() { return Instance(); }

    // Asks, then opens the sequence at its starting scene. An empty id does nothing; an unknown
    // id logs "Could not find track " + id; a track without steps is not opened (logged).
    static void TryToOpenSD(const std::string& sdId);
    // Makes the track the one to use and loads the scene behind the loading panel, no question.
    static void OpenSD(std::string sceneName, std::string sdID);
    // Shows the loading panel and loads the scene after loadDelay seconds.
    void OpenScene(const std::string& sceneName);
    static void BlockClicks(bool block);
    static bool ShouldIgnoreClicksOnHtml();

    // The throttled import check: the copy of the import files, the re-reading of the track
    // files and the hook (on iOS the URL hand-off instead).
    void ImportCheck();

protected:
    void Start() override;
    void OnApplicationFocus(bool focus) override;

private:
    void BecomePersistent();
    eng::Routine LoadLater(std::string sceneName);
    eng::Routine ResetAfterSceneStart();
    bool madeOnDemand_ = false;
};

}  // namespace tomo
