#pragma once
// Stored preferences: keyed integers, floats and strings kept in "prefs.json" inside
// Paths::persistentDataPath(). Each key keeps the type it was last written with; reading it as
// another type gives the default. The file is read lazily on first access and written only by
// Save(), atomically. The values in memory are kept per engine, and players sharing the data
// folder each save only what they changed: Save() takes the lock of "prefs.json.lock", reads the
// file again and writes this engine's sets and deletions (DeleteAll included) over it, so keys
// another player saved meanwhile stay, and a key both changed ends with the later save. A damaged
// file is kept as "prefs.json.bad" (named in the log) before the next Save() can replace it; what
// still reads is kept: in a file that does not parse, every line of the layout Save() writes
// that parses alone. A file that is there but cannot be read is left alone: it gives no values,
// and Save() fails.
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

    // Writes this engine's changes over the file as it is now, and takes the result as this
    // engine's values. False (and an error line) when that fails: the file cannot be read, its
    // lock stays held by another program after a bounded wait, or the write fails; the values
    // and changes in memory then stay for a later Save().
    static bool Save();
    // Replaces the values in memory by those of the file, forgetting unsaved changes.
    static void Load();
    // Forgets unsaved changes and reads the file again.
    static void Reload();

    static std::filesystem::path filePath();
};

}  // namespace eng
