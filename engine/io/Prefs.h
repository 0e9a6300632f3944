#pragma once
// Stored preferences: keyed integers, floats and strings kept in "prefs.json" inside
// Paths::persistentDataPath(). Each key keeps the type it was last written with; reading it as
// another type gives the default. The file is read lazily on first access and written only by
// Save(), atomically. A damaged file is kept as "prefs.json.bad" (named in the log) before the
// next Save() can replace it; what still reads is kept: in a file that does not parse, every
// line of the layout Save() writes that parses alone. The values in memory are kept per engine.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class Prefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int fallback = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view fallback = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every value to the file; false (and an error line) when that fails.
    static bool Save();
    // Replaces the values in memory by those of the file.
    static void Load();
    // Forgets unsaved changes and reads the file again.
    static void Reload();

    static std::filesystem::path filePath();
};

}  // namespace eng
