#include "engine/io/Prefs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace eng {
namespace {

using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;
using ValueMap = std::map<std::string, Value, std::less<>>;

constexpr const char* kFileName = "prefs.json";

// The file holds one object per type: {"int": {...}, "float": {...}, "string": {...}}.
struct Section {
    const char* name;
    std::optional<Value> (*read)(const Json&);
};

std::optional<Value> ReadInt(const Json& j) {
    if (!j.is_number_integer()) return std::nullopt;
    const auto v = j.get<int64_t>();
    if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max()))
        return std::nullopt;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return Value(static_cast<int>(v));
}

std::optional<Value> ReadFloat(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    return Value(j.get<float>());
}

std::optional<Value> ReadString(const Json& j) {
    if (!j.is_string()) return std::nullopt;
    return Value(j.get<std::string>());
}

// Indexed like the variant's alternatives.
constexpr Section kSections[] = {{"int", ReadInt}, {"float", ReadFloat}, {"string", ReadString}};

// The engine's values, read from the file on first use.
struct Store {
    std::mutex mutex;
    ValueMap values;
    bool loaded = false;
};

Store& TheStore() { return Subsystem<Store>(); }

// False when something in the section was ignored.
bool ReadSection(const Json& root, const Section& section, const std::string& file, ValueMap& out) {
    const auto it = root.find(section.name);
    if (it == root.end()) return true;
    if (!it->is_object()) {
        Log::Warning(file + ": \"" + section.name + "\" is not an object; ignored");
        return false;
    }
    bool whole = true;
    for (const auto& [key, json] : it->items()) {
        if (auto value = section.read(json)) {
            out.insert_or_assign(key, std::move(*value));
        } else {
            Log::Warning(file + ": value of \"" + key + "\" is not a valid " + section.name + "; ignored");
            whole = false;
        }
    }
    return whole;
}

// A file that does not parse is read line by line in the layout Save() writes (one section header
// `"int": {` per type, then one `"key": value` per line), so only the damaged lines are lost.
const Section* SectionHeader(const std::string& line) {
    for (const auto& section : kSections)
        if (line == "\"" + std::string(section.name) + "\": {") return &section;
    return nullptr;
}

std::string TrimmedEntry(std::string_view line) {
    constexpr std::string_view kBlank = " \t\r";
    const auto first = line.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    std::string out(line.substr(first, line.find_last_not_of(kBlank) - first + 1));
    if (out.ends_with(',')) out.pop_back();
    return out;
}

ValueMap Salvage(std::string_view text) {
    ValueMap out;
    const Section* section = nullptr;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = TrimmedEntry(text.substr(start, end - start));
        start = end + 1;
        if (line.ends_with('{') || line.starts_with('}')) {
            section = SectionHeader(line);
            continue;
        }
        if (!section) continue;
        const Json entry = Json::parse("{" + line + "}", nullptr, /*allow_exceptions=*/false);
        if (entry.is_discarded() || entry.size() != 1) continue;
        if (auto value = section->read(entry.begin().value())) out.insert_or_assign(entry.begin().key(), *value);
    }
    return out;
}

// Keeps the damaged file beside the new one, since the next Save() replaces it.
std::string KeepBadCopy(const std::filesystem::path& path) {
    std::filesystem::path bad = path;
    bad += ".bad";
    if (Files::Copy(path, bad, /*overwrite=*/true)) return "kept as " + bad.string();
    return "could not be kept as " + bad.string();
}

ValueMap ReadFile(const std::filesystem::path& path) {
    ValueMap values;
    if (!Files::Exists(path)) return values;
    const std::string file = path.string();
    const auto text = Files::ReadText(path);
    if (!text) {
        Log::Warning("Cannot read preferences " + file + " (" + KeepBadCopy(path) + "); starting empty");
        return values;
    }
    const Json root = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        values = Salvage(*text);
        Log::Warning("Malformed preferences " + file + " (" + KeepBadCopy(path) + "); " +
                     std::to_string(values.size()) + " entries still read");
        return values;
    }
    bool dropped = false;
    for (const auto& section : kSections) dropped |= !ReadSection(root, section, file, values);
    if (dropped) Log::Info(file + ": " + KeepBadCopy(path));
    return values;
}

std::string Serialise(const ValueMap& values) {
    Json root = Json::object();
    for (const auto& section : kSections) root[section.name] = Json::object();
    for (const auto& entry : values) {
        const auto& key = entry.first;
        const auto& value = entry.second;
        std::visit([&](const auto& v) { root[kSections[value.index()].name][key] = v; }, value);
    }
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Runs fn on the values, reading the file first if that has not happened yet.
template <typename Fn>
auto WithValues(Fn&& fn) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.loaded) {
        store.values = ReadFile(Prefs::filePath());
        store.loaded = true;
    }
    return fn(store.values);
}

template <typename T>
void Set(std::string_view key, T value) {
    WithValues([&](ValueMap& values) { values.insert_or_assign(std::string(key), Value(std::move(value))); });
}

template <typename T>
std::optional<T> Get(std::string_view key) {
    return WithValues([&](ValueMap& values) -> std::optional<T> {
        const auto it = values.find(key);
        if (it == values.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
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
    return WithValues([&](ValueMap& values) { return values.find(key) != values.end(); });
}

void Prefs::DeleteKey(std::string_view key) {
    WithValues([&](ValueMap& values) {
        if (const auto it = values.find(key); it != values.end()) values.erase(it);
    });
}

void Prefs::DeleteAll() {
    WithValues([](ValueMap& values) { values.clear(); });
}

bool Prefs::Save() {
    const auto path = filePath();
    const std::string text = WithValues([](ValueMap& values) { return Serialise(values); });
    std::error_code error;
    if (Files::WriteText(path, text, error)) return true;
    Log::Error("Cannot save preferences to " + path.string() + ": " + error.message());
    return false;
}

void Prefs::Load() {
    ValueMap values = ReadFile(filePath());
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values = std::move(values);
    store.loaded = true;
}

void Prefs::Reload() { Load(); }

}  // namespace eng
