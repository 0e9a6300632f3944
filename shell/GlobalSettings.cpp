/*
 * Keeps the run's changing settings in one engine subsystem and hands out references into it, so a
 * caller that assigns through one changes the setting for everybody. The key is read from a
 * resource on demand and cached, while the supported languages are taken from the book when the
 * settings object is constructed.
 */
#include "engine/text/Strings.h"
#include "shell/GlobalSettings.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Book.h"
#include "shell/scenes/QorResources.h"

namespace tomo {

TOMO_REGISTER(GlobalSettingsSS, void,
              fields(appName, appDisplayName, rawAppName, macroVersion, microVersion, miniVersion,
                     languageIndex, supportedLanguages))

namespace {
// The book's language codes by language index.
constexpr const char* kLanguageCodes[] = {"en", "pt-BR", "es", "pt-PT"};

// The languages the running book declares, by index; Brazilian Portuguese alone without a book or
// when it names none of them.
std::vector<int> BookLanguages() {
    // The result follows the book's order, skips unknown codes and keeps the first of duplicates:
    // {"es", "en", "es"} gives {2, 0}.
    std::vector<int> indices;
    if (const eng::Book* book = eng::CurrentBook())
        for (const std::string& code : book->languages)
            for (int i = 0; i < static_cast<int>(std::size(kLanguageCodes)); ++i)
                if (code == kLanguageCodes[i] && std::find(indices.begin(), indices.end(), i) == indices.end())
                    indices.push_back(i);
    if (indices.empty()) indices.push_back(1);
    return indices;
}

struct Settings {
    std::optional<std::string> key;  // read once, until Reset
    std::string appDisplayName;
    int languageIndex = 1;
    std::vector<int> supportedLanguages = BookLanguages();
};

Settings& State() { return eng::Subsystem<Settings>(); }

}  // namespace

const std::string& GlobalSettings::rawAppName() {
    // Static, so that the returned reference stays valid after the call.
    static const std::string empty;
    auto& key = State().key;
    if (!key) {
        auto text = QorResources::LoadText("Config/AppConfig");
        if (!text) return empty;
        key = eng::strings::Trim(*text);
    }
    // The reference points into the cache; Reset destroys that string, so a caller that needs the
    // key beyond a Reset must copy it.
    return *key;
}

GlobalSettingsSS GlobalSettings::SaveState() {
    GlobalSettingsSS s;
    s.appName = appName();
    s.appDisplayName = appDisplayName();
    s.rawAppName = rawAppName();
    s.macroVersion = macroVersion;
    s.microVersion = microVersion;
    s.miniVersion = miniVersion;
    s.languageIndex = languageIndex();
    s.supportedLanguages = supportedLanguages();
    return s;
}

std::string& GlobalSettings::appDisplayName() { return State().appDisplayName; }
int& GlobalSettings::languageIndex() { return State().languageIndex; }
std::vector<int>& GlobalSettings::supportedLanguages() { return State().supportedLanguages; }

// Clears the key alone; the languages and the display name stay as they are.
void GlobalSettings::Reset() { State().key.reset(); }

}  // namespace tomo
