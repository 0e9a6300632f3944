#pragma once
// The external content folder (replacement copies of packed files, imported sequences) and
// text reads that give an empty text for files that are missing.
#include <filesystem>
#include <string>
#include <string_view>

namespace tomo {

class FileHandler {
public:
    // The persistent data folder + "/ext/".
    static std::filesystem::path externalPath();
    // The whole text of the file (byte order marks honoured), or "" when it cannot be read.
    static std::string ReadFile(const std::filesystem::path& path);
    // ReadFile of a path relative to the external content folder. A path that would leave the
    // folder (absolute, "..") reads as "" with a warning.
    static std::string ReadExtFile(std::string_view path);
};

}  // namespace tomo
