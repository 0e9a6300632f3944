/*
 * Reads text files, either by full path or relative to the external content folder; the relative
 * read resolves the path against that folder first and stops if this fails.
 */
#include "shell/files/FileHandler.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "shell/files/XFile.h"

namespace tomo {

// Joining an empty last part makes the path end in a separator.
std::filesystem::path FileHandler::externalPath() { return eng::Paths::persistentDataPath() / "ext" / ""; }

std::string FileHandler::ReadFile(const std::filesystem::path& path) { return XFile::ReadAllText(path).value_or(""); }

std::string FileHandler::ReadExtFile(std::string_view path) {
    auto full = eng::Files::SafeJoinResolved(externalPath(), path);
    if (!full) {
        eng::Log::Warning("Refused to read \"" + std::string(path) + "\" outside the external content folder");
        return "";
    }
    return ReadFile(*full);
}

}  // namespace tomo
