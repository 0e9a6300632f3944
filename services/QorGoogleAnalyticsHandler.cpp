/*
 * Writes scene loads and events to the log while debugMode is on. instance() makes the component
 * on first use and runs Initialize, which loads the set-up text, builds the app key and has
 * FindAppSetup look for it. The result is kept in foundSetup, which the reports do not consult:
 * they test debugMode alone and pass a line to Write. The forced name and the debug flag sit in an
 * engine subsystem, so they can be set before a bridge exists.
 */
#include "services/QorGoogleAnalyticsHandler.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/device/Device.h"
#include "engine/xml/Xml.h"
#include "services/crypto/ServiceSettings.h"
#include "shell/GlobalSettings.h"
#include "shell/scenes/QorResources.h"

namespace tomo {

TOMO_REGISTER(QorGoogleAnalyticsHandler, eng::Behaviour, fields(foundSetup))

namespace {

struct BridgeSettings {
    std::string forcedAppName;
    bool debugModeRead = false;
    bool debugMode = false;
};

BridgeSettings& settings() { return eng::Subsystem<BridgeSettings>(); }

}  // namespace

std::string& QorGoogleAnalyticsHandler::forcedAppName() { return settings().forcedAppName; }

bool& QorGoogleAnalyticsHandler::debugMode() {
    BridgeSettings& s = settings();
    // The setting is read on the first call only. After that the flag belongs to the callers,
    // whose changes through the returned reference are not overwritten.
    if (!s.debugModeRead) {
        s.debugMode = ServiceSettings::Current().analyticsDebugMode;
        s.debugModeRead = true;
    }
    return s.debugMode;
}

bool QorGoogleAnalyticsHandler::HasInstance() { return eng::RememberedInstanceOf<QorGoogleAnalyticsHandler>(); }

QorGoogleAnalyticsHandler* QorGoogleAnalyticsHandler::instance() {
    if (auto* live = eng::RememberedInstanceOf<QorGoogleAnalyticsHandler>()) return live;
    auto* o = eng::SceneObject::CreateManager("QorGoogleAnalyticsHandler");
    if (!o) return nullptr;
    auto* bridge = o->AddComponent<QorGoogleAnalyticsHandler>();
    // Remembered before Initialize runs, so after a failure the next call returns this same bridge
    // and does not try the set-up again while it lives.
    eng::RememberInstance(bridge);
    bridge->Initialize();  // a failure leaves the object to end with its scene
    eng::DontDestroyOnLoad(o);
    return bridge;
}

void QorGoogleAnalyticsHandler::StartGoogleAnalytics() { instance(); }

bool QorGoogleAnalyticsHandler::QuietInEditor() {
    const std::string platform = eng::Device::platform();
    // debugMode is tested last, so the setting is read here only in a development build on a
    // desktop. When this returns true the bridge still exists, but its set-up is not loaded and
    // foundSetup stays false.
    return eng::Device::isDevelopmentBuild() && (platform == "Windows" || platform == "macOS") && !debugMode();
}

bool QorGoogleAnalyticsHandler::FindAppSetup(const std::string& setup, const std::string& appKey) {
    std::string why;
    auto doc = eng::XmlDocument::Parse(setup, &why);
    if (!doc) throw std::runtime_error(std::string(setupResource) + " is not XML: " + why);
    for (const eng::XmlElement& app : doc->Descendants("app")) {
        auto id = app.attribute("id");
        // An element without an id gives an empty optional, which must be tested before it is
        // compared.
        if (id && *id == appKey) return true;  // its children configure an outside service; none is used
    }
    return false;
}

void QorGoogleAnalyticsHandler::Initialize() {
    if (QuietInEditor()) return;
    auto text = QorResources::LoadText(setupResource);
    if (!text) throw std::runtime_error(std::string("no resource ") + setupResource);
    // A forced name replaces the whole key, so it must already contain any suffix.
    const std::string key =
        forcedAppName().empty() ? GlobalSettings::rawAppName() + GlobalSettings::posSufix : forcedAppName();
    foundSetup = FindAppSetup(*text, key);
}

void QorGoogleAnalyticsHandler::Write(std::string line) {
    // Logged before the line is moved away below. Without a live bridge the line still reaches the
    // log but is not kept in a list.
    eng::Log::Info(line);
    if (auto* bridge = eng::RememberedInstanceOf<QorGoogleAnalyticsHandler>()) bridge->logged.push_back(std::move(line));
}

void QorGoogleAnalyticsHandler::RegisterSceneLoad(const std::string& sceneName) {
    if (!debugMode()) return;
    Write("Logged screen " + sceneName);
}

void QorGoogleAnalyticsHandler::RegisterEvent(const std::string& category, const std::string& action,
                                              const std::string& label, int64_t value) {
    if (!debugMode()) return;
    // A tool use may read "Logged event ToolUse | scene/step | SaveScene | 42".
    Write("Logged event " + category + " | " + action + " | " + label + " | " + std::to_string(value));
}

}  // namespace tomo
