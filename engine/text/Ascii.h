#pragma once
// ASCII case and white space, the same in every locale: only 'A'-'Z' and 'a'-'z' change case and
// every other byte (UTF-8 sequences included) is left as it is. Header only, with no library
// behind it, so any module may use it. For Unicode case see Utf8.h; for trimming that also takes
// U+00A0 see strings::Trim in Strings.h.
#include <string>
#include <string_view>

namespace eng::strings {

// What std::isspace takes for white space in the "C" locale.
inline constexpr std::string_view kAsciiSpace = " \t\n\v\f\r";

constexpr bool IsAsciiSpace(char c) { return c != '\0' && kAsciiSpace.find(c) != std::string_view::npos; }
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

inline std::string AsciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiUpper(c);
    return out;
}

constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// The text without any of `characters` (ASCII white space by default) at its start, end or both.
constexpr std::string_view AsciiTrimStart(std::string_view text, std::string_view characters = kAsciiSpace) {
    size_t first = text.find_first_not_of(characters);
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

constexpr std::string_view AsciiTrimEnd(std::string_view text, std::string_view characters = kAsciiSpace) {
    size_t last = text.find_last_not_of(characters);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

constexpr std::string_view AsciiTrim(std::string_view text, std::string_view characters = kAsciiSpace) {
    return AsciiTrimEnd(AsciiTrimStart(text, characters), characters);
}

}  // namespace eng::strings
