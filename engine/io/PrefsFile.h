#pragma once
// The layout of the preferences file, for Prefs: one object per type,
// {"int": {...}, "float": {...}, "string": {...}}, written with one entry per line.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng::prefs {

using Value = std::variant<int, float, std::string>;
using ValueMap = std::map<std::string, Value, std::less<>>;

// The values of the file's text. A damaged text is reported (naming path) and copied beside path
// as "NAME.bad"; what still reads is kept: in a text that does not parse, every line of the
// layout Serialise() writes that parses alone.
ValueMap Parse(std::string_view text, const std::filesystem::path& path);
std::string Serialise(const ValueMap& values);

}  // namespace eng::prefs
