#include "engine/io/Prefs.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Folder.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefsFile.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using prefs::Value;
using prefs::ValueMap;

constexpr const char* kFileName = "prefs.json";
// Players that share the data folder take turns on this file's lock to save.
constexpr const char* kLockName = "prefs.json.lock";
// A save holds the lock for a read and a synced write; a holder that keeps it through every
// attempt is taken as hung.
constexpr int kLockAttempts = 50;
constexpr std::chrono::milliseconds kLockPause{40};
// Far beyond any preferences: a larger file is refused rather than held whole.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// What this engine changed since it read the file: a key set to a value, or deleted (nullopt).
using Changes = std::map<std::string, std::optional<Value>, std::less<>>;

// The engine's view of the values, read from the file on first use, and the changes Save()
// writes over what the file holds then.
struct Store {
    std::mutex mutex;
    ValueMap values;
    Changes changes;
    bool cleared = false;  // DeleteAll: the save starts from no keys rather than the file's
    bool loaded = false;
    // The file's text last read here and its values, so the same text is neither parsed nor
    // reported as damaged again.
    std::optional<std::string> seenText;
    ValueMap seenValues;
};

Store& TheStore() { return Subsystem<Store>(); }

// The file as read: not there, its text, or why it could not be read.
struct FileRead {
    enum class Status { Missing, Read, Failed };
    Status status = Status::Missing;
    std::string text;  // the text when Read, the reason when Failed
};

FileRead ReadResult(std::optional<std::vector<uint8_t>> bytes, std::string why) {
    if (!bytes) return {why == "missing" ? FileRead::Status::Missing : FileRead::Status::Failed, std::move(why)};
    std::string text(bytes->begin(), bytes->end());
    if (text.starts_with(kBom)) text.erase(0, kBom.size());
    return {FileRead::Status::Read, std::move(text)};
}

const ValueMap& ValuesOf(Store& store, const std::string& text, const fs::path& path) {
    if (store.seenText != text) {
        store.seenValues = prefs::Parse(text, path);
        store.seenText = text;
    }
    return store.seenValues;
}

// Takes values as the view, with no change pending.
void Settle(Store& store, ValueMap values) {
    store.values = std::move(values);
    store.changes.clear();
    store.cleared = false;
    store.loaded = true;
}

// Replaces the view by the file's values; none when it is missing or cannot be read (then it is
// left alone, and saves fail until it reads).
void LoadInto(Store& store) {
    const fs::path path = Prefs::filePath();
    std::string why;
    auto bytes = Files::ReadRegularFileNoFollow(path, kMaxFileBytes, &why);
    const FileRead read = ReadResult(std::move(bytes), std::move(why));
    if (read.status == FileRead::Status::Failed)
        Log::Warning("Cannot read preferences " + path.string() + " (" + read.text + "); it is left as it is");
    Settle(store, read.status == FileRead::Status::Read ? ValuesOf(store, read.text, path) : ValueMap{});
}

// The data folder for a save, made when missing.
Folder OpenDataFolder(const fs::path& dir, std::error_code& error) {
    std::error_code made;
    fs::create_directories(dir, made);
    Folder folder = Folder::Open(dir, error);
    if (!folder.IsOpen() && made && error == std::errc::no_such_file_or_directory) error = made;
    return folder;
}

std::string LockFailure(const fs::path& dir, std::error_code error) {
    const std::string lockFile = (dir / kLockName).string();
    if (error != std::errc::resource_unavailable_try_again) return "cannot lock " + lockFile + ": " + error.message();
    return lockFile + " is still held by another program after " +
           std::to_string(kLockAttempts * kLockPause.count()) + " ms";
}

// The file's values with this engine's changes over them.
ValueMap Merged(Store& store, const FileRead& read, const fs::path& path) {
    ValueMap merged;
    if (read.status == FileRead::Status::Read) merged = ValuesOf(store, read.text, path);
    if (store.cleared) merged.clear();
    for (const auto& [key, change] : store.changes) {
        if (change)
            merged.insert_or_assign(key, *change);
        else if (const auto it = merged.find(key); it != merged.end())
            merged.erase(it);
    }
    return merged;
}

// Writes this engine's changes over what the file holds now, under the lock, so the keys another
// player saved meanwhile stay. The reason when that fails; the view and the changes then stay.
std::optional<std::string> SaveChanges(Store& store, const fs::path& path) {
    std::error_code error;
    const Folder folder = OpenDataFolder(path.parent_path(), error);
    if (!folder.IsOpen()) return error.message();
    const Folder::Lock lock = folder.LockFile(kLockName, kLockAttempts, kLockPause, error);
    if (!lock.IsHeld()) return LockFailure(path.parent_path(), error);
    std::string why;
    auto bytes = folder.Read(kFileName, kMaxFileBytes, &why);
    const FileRead read = ReadResult(std::move(bytes), std::move(why));
    if (read.status == FileRead::Status::Failed) return "it cannot be read (" + read.text + "); it is left as it is";
    ValueMap merged = Merged(store, read, path);
    if (!folder.Write(kFileName, prefs::Serialise(merged), error)) return error.message();
    store.seenText.reset();  // what the text reads as may differ (broken UTF-8 is replaced)
    Settle(store, std::move(merged));
    return std::nullopt;
}

// Runs fn on the store, reading the file first if that has not happened yet.
template <typename Fn>
auto WithStore(Fn&& fn) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.loaded) LoadInto(store);
    return fn(store);
}

template <typename T>
void Set(std::string_view key, T value) {
    WithStore([&](Store& store) {
        store.values.insert_or_assign(std::string(key), Value(value));
        store.changes.insert_or_assign(std::string(key), Value(std::move(value)));
    });
}

template <typename T>
std::optional<T> Get(std::string_view key) {
    return WithStore([&](Store& store) -> std::optional<T> {
        const auto it = store.values.find(key);
        if (it == store.values.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
        return std::get<T>(it->second);
    });
}

}  // namespace

std::filesystem::path Prefs::filePath() { return Paths::persistentDataPath() / kFileName; }

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

int Prefs::GetInt(std::string_view key, int fallback) { return Get<int>(key).value_or(fallback); }
float Prefs::GetFloat(std::string_view key, float fallback) { return Get<float>(key).value_or(fallback); }
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    return Get<std::string>(key).value_or(std::string(fallback));
}

bool Prefs::HasKey(std::string_view key) {
    return WithStore([&](Store& store) { return store.values.find(key) != store.values.end(); });
}

void Prefs::DeleteKey(std::string_view key) {
    WithStore([&](Store& store) {
        if (const auto it = store.values.find(key); it != store.values.end()) store.values.erase(it);
        store.changes.insert_or_assign(std::string(key), std::nullopt);
    });
}

void Prefs::DeleteAll() {
    WithStore([](Store& store) {
        store.values.clear();
        store.changes.clear();
        store.cleared = true;
    });
}

bool Prefs::Save() {
    const auto path = filePath();
    const auto failure = WithStore([&](Store& store) { return SaveChanges(store, path); });
    if (!failure) return true;
    Log::Error("Cannot save preferences to " + path.string() + ": " + *failure);
    return false;
}

void Prefs::Load() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    LoadInto(store);
}

void Prefs::Reload() { Load(); }

}  // namespace eng
