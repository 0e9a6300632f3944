/*
 * Works out each folder anew on every call from the stored overrides and the environment, so a
 * setter or a changed variable counts from the next call. The setters only store into the engine's
 * settings. The getters build a default and let OrDefault choose between it and the override.
 */
#include "engine/io/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

constexpr const char* kDefaultBookId = "default";

// The engine's book id and folder overrides.
struct PathSettings {
    std::string bookId = kDefaultBookId;
    fs::path persistent;
    fs::path makerShared;
    fs::path documents;
    fs::path temporary;
};

PathSettings& Settings() { return Subsystem<PathSettings>(); }

// An environment variable holding an absolute path, or empty (relative values are ignored as
// the XDG rules ask).
fs::path EnvPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    fs::path path(value);
    return path.is_absolute() ? path : fs::path{};
}

// Tries HOME, then the user's password entry, then the system temporary folder; the error code
// form keeps that last step from throwing.
fs::path HomeFolder() {
    if (fs::path home = EnvPath("HOME"); !home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr)
        return pw->pw_dir;
    std::error_code ec;
    return fs::temp_directory_path(ec);
}

fs::path DataHome() {
    fs::path xdg = EnvPath("XDG_DATA_HOME");
    return xdg.empty() ? HomeFolder() / ".local" / "share" : xdg;
}

// The fallback is built before the call, so the environment is read even when an override wins.
fs::path OrDefault(const fs::path& override, fs::path fallback) {
    return override.empty() ? fallback : override;
}

}  // namespace

// An override replaces the whole path, book id included. Without one, XDG_DATA_HOME=/data and the
// id "default" give /data/tomo/default.
fs::path Paths::persistentDataPath() {
    const auto& s = Settings();
    return OrDefault(s.persistent, DataHome() / "tomo" / s.bookId);
}

fs::path Paths::makerSharedFolder() {
    return OrDefault(Settings().makerShared, DataHome() / "tomo-shared");
}

fs::path Paths::documentsFolder() {
    fs::path xdg = EnvPath("XDG_DOCUMENTS_DIR");
    return OrDefault(Settings().documents, xdg.empty() ? HomeFolder() / "Documents" : xdg);
}

fs::path Paths::temporaryFolder() {
    std::error_code ec;
    fs::path system = fs::temp_directory_path(ec);
    // On failure the path is empty, and appending to it would give the relative path "tomo".
    if (ec) system = "/tmp";
    return OrDefault(Settings().temporary, system / "tomo");
}

void Paths::SetBookId(std::string id) {
    Settings().bookId = id.empty() ? kDefaultBookId : Files::SafeFileName(id);
}

// The reference is to the stored string, so a later SetBookId changes what it reads.
const std::string& Paths::bookId() { return Settings().bookId; }

void Paths::SetPersistentDataPath(fs::path path) { Settings().persistent = std::move(path); }
void Paths::SetMakerSharedFolder(fs::path path) { Settings().makerShared = std::move(path); }
void Paths::SetDocumentsFolder(fs::path path) { Settings().documents = std::move(path); }
void Paths::SetTemporaryFolder(fs::path path) { Settings().temporary = std::move(path); }

}  // namespace eng
