#pragma once
// The analytics bridge: the one point that screen views and events are reported to. It reads the
// app's set-up from the resource "GoogleAnalyticsAppSetup" when it starts and forwards nothing to
// an outside service: with debugMode on it writes each report to the log, otherwise it drops it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"

namespace tomo {

class QorGoogleAnalyticsHandler : public eng::Behaviour {
    TOMO_COMPONENT(QorGoogleAnalyticsHandler)

    static constexpr const char* setupResource = "GoogleAnalyticsAppSetup";

    // When not empty, the app key the set-up is searched by; kept for the run.
    static std::string& forcedAppName();
    // Reports go to the log; also lets the bridge start in a development build on a desktop.
    // Starts as the book's "analyticsDebugMode" setting.
    static bool& debugMode();

    // Makes the bridge when there is none. A missing or malformed set-up throws; the bridge then
    // exists but is not kept across scene loads.
    static void StartGoogleAnalytics();
    // The bridge, made on first use (a weak handle kept with the engine).
    static QorGoogleAnalyticsHandler* instance();
    static QorGoogleAnalyticsHandler* Instance() { return instance(); }
    static bool HasInstance();

    static void RegisterSceneLoad(const std::string& sceneName);
    static void RegisterEvent(const std::string& category, const std::string& action, const std::string& label,
                              int64_t value);
    static void TriggerBootUp() {}

    // Reads the set-up and finds this app's element; throws std::runtime_error when the resource is
    // missing or not XML.
    void Initialize();
    // Whether the set-up text has an "app" element whose "id" is the key (elements without one
    // are skipped); throws std::runtime_error when the text is not XML.
    static bool FindAppSetup(const std::string& setup, const std::string& appKey);
    // Whether an "app" element matched the app key.
    bool foundSetup = false;
    // The lines logged so far (the player's "analytics" command shows them).
    std::vector<std::string> logged;

private:
    static bool QuietInEditor();
    static void Write(std::string line);
};

}  // namespace tomo
