#include "engine/io/Prefs.h"

#include <nlohmann/json.hpp>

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

void ReadSection(const Json& root, const Section& section, const std::string& file, ValueMap& out) {
    const auto it = root.find(section.name);
    if (it == root.end()) return;
    if (!it->is_object()) {
        Log::Warning(file + ": \"" + section.name + "\" is not an object; ignored");
        return;
    }
    for (const auto& [key, json] : it->items()) {
        if (auto value = section.read(json)) {
            out.insert_or_assign(key, std::move(*value));
        } else {
            Log::Warning(file + ": value of \"" + key + "\" is not a valid " + section.name + "; ignored");
        }
    }
}

ValueMap ReadFile(const std::filesystem::path& path) {
    ValueMap values;
    if (!Files::Exists(path)) return values;
    const std::string file = path.string();
    const auto text = Files::ReadText(path);
    if (!text) {
        Log::Warning("Cannot read preferences " + file + "; starting empty");
        return values;
    }
    const Json root = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Warning("Malformed preferences " + file + "; starting empty");
        return values;
    }
    for (const auto& section : kSections) ReadSection(root, section, file, values);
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
    if (Files::WriteText(path, text)) return true;
    Log::Error("Cannot save preferences to " + path.string());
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
