/*
 * Turns the text of the preferences file into a map of typed values and back. Parse() first tries
 * the text as one JSON object and reads it section by section; when that fails, Salvage() picks
 * out single lines instead. Both paths use the readers in kSections, whose order must match the
 * alternatives of Value, because Serialise() finds a value's section by its variant index. Damage
 * is logged and the file copied aside, but neither path throws for malformed JSON: the caller gets
 * whatever could be read, possibly an empty map.
 */
#include "engine/io/PrefsFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace eng::prefs {
namespace {

using Json = nlohmann::json;

// The file holds one object per type: {"int": {...}, "float": {...}, "string": {...}}.
struct Section {
    const char* name;
    // Gives no value when the JSON has the wrong type or range, which the callers treat as a
    // damaged entry.
    std::optional<Value> (*read)(const Json&);
};

std::optional<Value> ReadInt(const Json& j) {
    if (!j.is_number_integer()) return std::nullopt;
    const auto v = j.get<int64_t>();
    // Needed beside the signed test below: 18446744073709551615 turns into -1 as int64_t and would
    // pass that test as a valid int.
    if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max()))
        return std::nullopt;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return Value(static_cast<int>(v));
}

std::optional<Value> ReadFloat(const Json& j) {
    // Whole numbers count too, so a hand-written 1 in the float section reads as 1.0f.
    if (!j.is_number()) return std::nullopt;
    return Value(j.get<float>());
}

std::optional<Value> ReadString(const Json& j) {
    if (!j.is_string()) return std::nullopt;
    return Value(j.get<std::string>());
}

// Indexed like the variant's alternatives.
constexpr Section kSections[] = {{"int", ReadInt}, {"float", ReadFloat}, {"string", ReadString}};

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
            // All sections share one map, so a key present in two of them ends with the value of
            // the section read last.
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
        // The last line may lack a newline: find() then gives npos, the minimum makes it the
        // text's size, and start moves past the end to finish the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = TrimmedEntry(text.substr(start, end - start));
        start = end + 1;
        // Each brace line sets the section anew. The outer "{" and a closing "}" match no header
        // and give null, so entries after them are skipped until the next known header.
        if (line.ends_with('{') || line.starts_with('}')) {
            section = SectionHeader(line);
            continue;
        }
        if (!section) continue;
        // Braces make the line an object of its own: "volume": 3, loses its comma and parses as
        // {"volume": 3}. A blank line gives an empty object, which the size test drops.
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

}  // namespace

ValueMap Parse(std::string_view text, const std::filesystem::path& path) {
    const std::string file = path.string();
    ValueMap values;
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        values = Salvage(text);
        Log::Warning("Malformed preferences " + file + " (" + KeepBadCopy(path) + "); " +
                     std::to_string(values.size()) + " entries still read");
        return values;
    }
    bool dropped = false;
    // ReadSection() stands on the right of |= so that it runs for each section, even after one has
    // reported a loss.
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
    // The indent of 2 puts each entry on its own line, as Salvage() needs. With the replace
    // handler, invalid UTF-8 in a string becomes a replacement character instead of making dump()
    // throw.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace eng::prefs
