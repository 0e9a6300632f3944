#include "shell/GlobalSettings.h"

#include <optional>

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

std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}
}  // namespace

const std::string& GlobalSettings::rawAppName() {
    static const std::string empty;
    auto& key = CachedKey();
    if (!key) {
        auto text = QorResources::LoadText("Config/AppConfig");
        if (!text) return empty;
        key = Trim(*text);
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
