#pragma once
// Thin folder helpers over the platform's file system, for callers that hold full paths. Nothing
// throws: failures come back as false or an empty result.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tomo {

class XDirectory {
public:
    using Path = std::filesystem::path;

    // The process's current directory (empty when it cannot be read).
    static Path current();
    static bool Exists(const Path& path);
    // Moves or renames a folder; fails when newPath exists.
    static bool Move(const Path& oldPath, const Path& newPath);
    // Without recursive only an empty folder is deleted.
    static bool Delete(const Path& path, bool recursive);
    // Creates the folder and any missing parents (an existing one is left as it is) and gives its
    // absolute path; none for an empty path or when it cannot be made.
    static std::optional<Path> Create(const Path& path);
    // The absolute parent folder; one trailing "/" or "\" is ignored, and both separate names.
    // None for a root or an empty path.
    static std::optional<Path> GetParent(const std::string& path);
    // Paths of the files, or of the folders, directly inside, sorted by name.
    static std::vector<Path> GetFiles(const Path& path);
    static std::vector<Path> GetDirectories(const Path& path);
};

}  // namespace tomo
