#include "engine/text/Strings.h"
#include "shell/GlobalSettings.h"

#include <optional>

#include "engine/core/TypeBuilder.h"
#include "shell/QorResources.h"

namespace tomo {

TOMO_REGISTER(GlobalSettingsSS, void,
              fields(appName, appDisplayName, rawAppName, macroVersion, microVersion, miniVersion,
                     languageIndex, supportedLanguages))

namespace {
std::optional<std::string>& CachedKey() {
    static std::optional<std::string> key;
    return key;
}

}  // namespace

const std::string& GlobalSettings::rawAppName() {
    static const std::string empty;
    auto& key = CachedKey();
    if (!key) {
        auto text = QorResources::LoadText("Config/AppConfig");
        if (!text) return empty;
        key = eng::strings::Trim(*text);
    }
    return *key;
}

GlobalSettingsSS GlobalSettings::SaveState() {
    GlobalSettingsSS s;
    s.appName = appName();
    s.appDisplayName = appDisplayName;
    s.rawAppName = rawAppName();
    s.macroVersion = macroVersion;
    s.microVersion = microVersion;
    s.miniVersion = miniVersion;
    s.languageIndex = languageIndex;
    s.supportedLanguages = supportedLanguages;
    return s;
}

void GlobalSettings::Reset() { CachedKey().reset(); }

void GlobalSettings::ResetForTests() {
    Reset();
    appDisplayName.clear();
    languageIndex = 1;
    supportedLanguages = {1};
}

}  // namespace tomo
