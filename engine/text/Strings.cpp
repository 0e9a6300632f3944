/*
 * Splits, trims, searches and replaces text byte by byte, and converts colours to and from
 * hexadecimal digits. Text results are new strings, except for TrimView, which returns a part of
 * its argument. Both Split overloads end in the list version, which passes its pieces through
 * Push, and the white-space trims share the two SpaceAt helpers, which report how many bytes to
 * drop at an end.
 */
#include "engine/text/Strings.h"

#include <algorithm>

#include "engine/text/Ascii.h"

namespace eng::strings {
namespace {

constexpr std::string_view kNbsp = "\xC2\xA0";

// Length of the white space at the front (0 when none).
size_t SpaceAtFront(std::string_view s) {
    if (!s.empty() && IsAsciiSpace(s.front())) return 1;
    return s.substr(0, 2) == kNbsp ? 2 : 0;
}
size_t SpaceAtBack(std::string_view s) {
    if (!s.empty() && IsAsciiSpace(s.back())) return 1;
    // In UTF-8 the byte C2 only ever leads a character, so this pair is never the tail of a longer
    // one.
    return s.size() >= 2 && s.substr(s.size() - 2) == kNbsp ? 2 : 0;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void Push(std::vector<std::string>& out, std::string_view part, bool removeEmpty) {
    if (!removeEmpty || !part.empty()) out.emplace_back(part);
}

}  // namespace

std::vector<std::string> Split(std::string_view text, std::string_view separator, bool removeEmpty) {
    return Split(text, std::vector<std::string>{std::string(separator)}, removeEmpty);
}

std::vector<std::string> Split(std::string_view text, const std::vector<std::string>& separators, bool removeEmpty) {
    std::vector<std::string> seps;
    // An empty separator would match everywhere without moving forward. With none left, `firsts`
    // is empty, nothing is found and the text stays whole.
    for (const auto& s : separators)
        if (!s.empty()) seps.push_back(s);
    // find_if takes the first match, so a longer separator must precede its own prefix: with "-"
    // and "->", "a->b" gives "a" and "b", not "a" and ">b".
    std::sort(seps.begin(), seps.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    // Only a position holding a separator's first character can start one.
    std::string firsts;
    for (const auto& s : seps) firsts += s.front();
    std::vector<std::string> out;
    size_t last = 0, i = 0;
    while (i < text.size()) {
        i = text.find_first_of(firsts, i);
        if (i == std::string_view::npos) break;
        auto hit = std::find_if(seps.begin(), seps.end(), [&](const auto& s) { return text.substr(i, s.size()) == s; });
        if (hit == seps.end()) {
            ++i;
            continue;
        }
        Push(out, text.substr(last, i - last), removeEmpty);
        i += hit->size();
        last = i;
    }
    // A separator at the very end leaves an empty last part: "a," gives "a" and "" unless
    // removeEmpty is set.
    Push(out, text.substr(last), removeEmpty);
    return out;
}

std::string TrimStart(std::string_view text) {
    while (size_t n = SpaceAtFront(text)) text.remove_prefix(n);
    return std::string(text);
}

std::string TrimEnd(std::string_view text) {
    while (size_t n = SpaceAtBack(text)) text.remove_suffix(n);
    return std::string(text);
}

// The result points into the caller's text and must not outlive it.
std::string_view TrimView(std::string_view text) {
    while (size_t n = SpaceAtFront(text)) text.remove_prefix(n);
    while (size_t n = SpaceAtBack(text)) text.remove_suffix(n);
    return text;
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::string Trim(std::string_view text, std::string_view characters) {
    return std::string(AsciiTrim(text, characters));
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test comes first, or the subtraction would wrap around and substr would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` would match without advancing, and the loop would not end.
    if (from.empty()) return std::string(text);
    std::string out;
    size_t last = 0;
    // The search resumes behind the match in the source, so inserted text is never searched again.
    for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, last)) {
        out.append(text.substr(last, at - last));
        out.append(to);
        last = at + from.size();
    }
    out.append(text.substr(last));
    return out;
}

std::optional<Color> ParseHexColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    std::string digits;
    if (text.size() == 3) {
        // Each digit is doubled, so "FA0" reads as "FFAA00", which is 255, 170, 0.
        for (char c : text) digits += std::string(2, c);
    } else if (text.size() == 6 || text.size() == 8) {
        digits = std::string(text);
    } else {
        return std::nullopt;
    }
    // Alpha stays 255 unless eight digits are given.
    uint8_t channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < digits.size(); i += 2) {
        int hi = HexDigit(digits[i]), lo = HexDigit(digits[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color(Color32{channels[0], channels[1], channels[2], channels[3]});
}

std::string ToHexColor(const Color& c, bool withAlpha) {
    Color32 c32 = c;
    const char* digits = "0123456789ABCDEF";
    std::string out;
    uint8_t channels[4] = {c32.r, c32.g, c32.b, c32.a};
    for (int i = 0; i < (withAlpha ? 4 : 3); ++i) {
        out += digits[channels[i] >> 4];
        out += digits[channels[i] & 15];
    }
    return out;
}

}  // namespace eng::strings
