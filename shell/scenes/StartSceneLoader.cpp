#include "shell/scenes/StartSceneLoader.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Prefs.h"
#include "engine/text/Utf8.h"
#include "services/QorGoogleAnalyticsHandler.h"
#include "shell/GlobalSettings.h"
#include "shell/language/LanguageManager.h"
#include "shell/scenes/QorSceneManager.h"

namespace tomo {

TOMO_REGISTER(StartSceneLoader, eng::Behaviour, fields(appNameAndVersionText))

std::string StartSceneLoader::GetAppDisplayName() {
    return LanguageManager::GetMessage("AppNames", "DISPLAY_" + GlobalSettings::rawAppName(), "Translation");
}

namespace {

// Whether the start scene has prepared the settings of this run.
struct StartSetUp {
    bool done = false;
};

}  // namespace

std::string StartSceneLoader::NameAndVersion() {
    return eng::utf8::ToUpper(GlobalSettings::appDisplayName()) + " - v" + std::to_string(GlobalSettings::macroVersion) +
           "." + std::to_string(GlobalSettings::microVersion);
}

void StartSceneLoader::Awake() {
    eng::Application::SetTargetFrameRate(60);
    bool& setUp = eng::Subsystem<StartSetUp>().done;
    if (setUp) return;
    setUp = true;
    GlobalSettings::appDisplayName() = GetAppDisplayName();
    if (eng::Prefs::HasKey("LangPref")) {
        int stored = eng::Prefs::GetInt("LangPref");
        auto& supported = GlobalSettings::supportedLanguages();
        if (std::find(supported.begin(), supported.end(), stored) != supported.end())
            GlobalSettings::languageIndex() = stored;
    }
}

void StartSceneLoader::Start() {
    try {
        QorGoogleAnalyticsHandler::StartGoogleAnalytics();
    } catch (const std::exception& e) {
        eng::Log::Info(std::string("Couldn't start google analytics: ") + e.what());
    }
    std::string text = NameAndVersion();
    if (auto* t = appNameAndVersionText.get()) t->SetText(text);
    StartRoutine(LoadFirstLevel(), "LoadFirstLevel");
}

eng::Routine StartSceneLoader::LoadFirstLevel() {
    async_ = QorSceneManager::LoadSceneAsync(1);
    co_await *async_;
}

}  // namespace tomo
