/*
 * Prepares the run from the first scene. Awake sets the frame rate and, once per engine, fills the
 * display name and the language in GlobalSettings; Start then begins analytics, writes name and
 * version to the label and starts the routine that loads scene 1. Start reads the name that Awake
 * stored, so it depends on that order. Two small subsystem records hold the once-only flags, one
 * for this setup and one for the warning about a missing name.
 */
#include "shell/scenes/StartSceneLoader.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/text/Utf8.h"
#include "services/QorGoogleAnalyticsHandler.h"
#include "shell/GlobalSettings.h"
#include "shell/language/LanguageManager.h"
#include "shell/scenes/QorSceneManager.h"

namespace tomo {

TOMO_REGISTER(StartSceneLoader, eng::Behaviour, fields(appNameAndVersionText))

namespace {

// Whether the book was told, this run, that its display name is missing.
struct DisplayNameTold {
    bool told = false;
};

// When nothing resolves, the warning still names the file that was looked for, as in
// "Translation/AppNames.xml (no such file)".
std::string TextFileName(const std::string& resource) {
    return eng::Resources::ResolveFile(resource, "text").value_or(resource + ".xml (no such file)");
}

// Says once where the name a pupil sees comes from when it does not.
void CheckDisplayName(const std::string& key, const std::string& id) {
    // The flag is set only along with a warning: while the name is found the check runs on each
    // call, and after one warning neither case is reported again.
    bool& told = eng::Subsystem<DisplayNameTold>().told;
    if (told) return;
    // Tested first because an empty key would make the id a bare "DISPLAY_", and the warning would
    // then point at the translation file and not at the configuration.
    if (key.empty()) {
        told = true;
        eng::Log::Warning("Config/AppConfig.txt is missing or empty: it holds the key of the book's name, whose message "
                          "DISPLAY_<key> in Translation/AppNames.xml the start screen and the menu show");
    } else if (LanguageManager::CheckMessage("AppNames", id, "Translation") != LanguageManager::tokenStatus::tokenFound) {
        told = true;
        eng::Log::Warning(TextFileName("Translation/AppNames") + " has no message " + id +
                          ": the start screen and the menu show it as the book's name (" + key +
                          " is the key in Config/AppConfig.txt)");
    }
}

}  // namespace

std::string StartSceneLoader::GetAppDisplayName() {
    const std::string& key = GlobalSettings::rawAppName();
    // A key "Abc" asks for the message DISPLAY_Abc. The check below only logs; the message is
    // fetched whatever it finds.
    const std::string id = "DISPLAY_" + key;
    CheckDisplayName(key, id);
    return LanguageManager::GetMessage("AppNames", id, "Translation");
}

namespace {

// Whether the start scene has prepared the settings of this run.
struct StartSetUp {
    bool done = false;
};

}  // namespace

// The numbers are joined without padding: 2 and 5 give "v2.5".
std::string StartSceneLoader::NameAndVersion() {
    return eng::utf8::ToUpper(GlobalSettings::appDisplayName()) + " - v" + std::to_string(GlobalSettings::macroVersion) +
           "." + std::to_string(GlobalSettings::microVersion);
}

void StartSceneLoader::Awake() {
    eng::Application::SetTargetFrameRate(60);
    bool& setUp = eng::Subsystem<StartSetUp>().done;
    // On a later visit to the start scene Awake stops here, so the stored preference does not
    // overwrite a language set since.
    if (setUp) return;
    setUp = true;
    GlobalSettings::appDisplayName() = GetAppDisplayName();
    if (eng::Prefs::HasKey("LangPref")) {
        int stored = eng::Prefs::GetInt("LangPref");
        auto& supported = GlobalSettings::supportedLanguages();
        // The preference may hold a language that this book does not support; such a value is
        // ignored and the language index stays as it was.
        if (std::find(supported.begin(), supported.end(), stored) != supported.end())
            GlobalSettings::languageIndex() = stored;
    }
}

void StartSceneLoader::Start() {
    // Analytics is optional. Without the catch, an exception here would leave Start before the
    // routine that loads the main scene is started.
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
    // Kept in a member so that the operation the routine waits on lives as long as the component.
    async_ = QorSceneManager::LoadSceneAsync(1);
    co_await *async_;
}

}  // namespace tomo
