#pragma once
// The environment of the process: current folder, the user's well-known folders and the
// program folder the platform names.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tomo {

class XEnvironment {
public:
    static std::filesystem::path currentDirectory();
    // $XDG_DESKTOP_DIR, else ~/Desktop.
    static std::filesystem::path desktopPath();
    // The user's application menu folder: $XDG_DATA_HOME/applications, else
    // ~/.local/share/applications.
    static std::filesystem::path startMenuPath();
    // "ProgramFiles(x86)" in a 64-bit process or when "PROCESSOR_ARCHITEW6432" is set and not
    // empty, otherwise "ProgramFiles"; empty when the variable is unset.
    static std::string programFilesPath();
    // Always none: the command line is not handed to content.
    static std::optional<std::vector<std::string>> commandLineArguments() { return std::nullopt; }
};

}  // namespace tomo
