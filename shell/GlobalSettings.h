#pragma once
// The application's process-wide settings: its key, names, version and languages.
#include <string>
#include <vector>

#include "engine/core/Type.h"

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
    static inline std::string appDisplayName;
    static constexpr int macroVersion = 2;
    static constexpr int microVersion = 91;
    static inline const std::string miniVersion = "a7";
    static inline int languageIndex = 1;
    static inline std::vector<int> supportedLanguages{1};

    static GlobalSettingsSS SaveState();
    // Forgets the cached key so that it is read again (after a content context switch).
    static void Reset();
    // Restores every value to its start (tests).
    static void ResetForTests();
};

}  // namespace tomo
