#pragma once
// The application's settings for the run: its key, names, version and languages. The values
// that change belong to the engine (a new engine starts from the defaults).
#include <string>
#include <vector>

#include "engine/core/types/Type.h"

namespace tomo {

// A snapshot of the settings, stored in every saved state.
struct GlobalSettingsSS {
    TOMO_RECORD(GlobalSettingsSS)
    std::string appName;
    std::string appDisplayName;
    std::string rawAppName;
    int macroVersion = 0;
    int microVersion = 0;
    std::string miniVersion;
    int languageIndex = 0;
    std::vector<int> supportedLanguages;
};

class GlobalSettings {
public:
    // The trimmed text of "Config/AppConfig"; "" (and not cached) while the resource is missing.
    static const std::string& rawAppName();
    static std::string appName() { return rawAppName() + "Apk" + posSufix; }
    static inline const std::string posSufix;
    static std::string& appDisplayName();
    static constexpr int macroVersion = 2;
    static constexpr int microVersion = 91;
    static inline const std::string miniVersion = "a7";
    static int& languageIndex();  // 1 at start
    static std::vector<int>& supportedLanguages();  // {1} at start

    static GlobalSettingsSS SaveState();
    // Forgets the cached key so that it is read again (after a content context switch).
    static void Reset();
};

}  // namespace tomo
