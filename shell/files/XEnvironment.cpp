/*
 * Answers questions about the process's surroundings from environment variables, falling back to
 * folders under HOME for the user's own locations.
 */
#include "shell/files/XEnvironment.h"

#include <cstdlib>

#include "shell/files/XDirectory.h"

namespace tomo {
namespace {

// An unset variable and an empty one both read as "", so callers treat them alike.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::filesystem::path Home() { return Env("HOME"); }

}  // namespace

std::filesystem::path XEnvironment::currentDirectory() { return XDirectory::current(); }

std::filesystem::path XEnvironment::desktopPath() {
    std::string dir = Env("XDG_DESKTOP_DIR");
    return dir.empty() ? Home() / "Desktop" : std::filesystem::path(dir);
}

std::filesystem::path XEnvironment::startMenuPath() {
    std::string data = Env("XDG_DATA_HOME");
    return (data.empty() ? Home() / ".local" / "share" : std::filesystem::path(data)) / "applications";
}

std::string XEnvironment::programFilesPath() {
    // The pointer size tells the width of this process; the variable is consulted only when that
    // is not 64-bit.
    bool wide = sizeof(void*) == 8 || !Env("PROCESSOR_ARCHITEW6432").empty();
    return Env(wide ? "ProgramFiles(x86)" : "ProgramFiles");
}

}  // namespace tomo
