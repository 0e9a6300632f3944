#pragma once
// Small text helpers: splitting on multi-character separators, trimming, hexadecimal colours.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace eng::strings {

// Splits at every occurrence of `separator` (any length; an empty one gives the whole text).
std::vector<std::string> Split(std::string_view text, std::string_view separator, bool removeEmpty = false);
// Splits at any of several separators, the longest matching first.
std::vector<std::string> Split(std::string_view text, const std::vector<std::string>& separators,
                               bool removeEmpty = false);

// White space is ASCII space, tab, CR, LF, VT, FF and U+00A0 by default.
std::string Trim(std::string_view text);
std::string_view TrimView(std::string_view text);  // the same, as a part of `text`
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);
std::string Trim(std::string_view text, std::string_view characters);  // ASCII characters

bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// "#RGB", "#RRGGBB" and "#RRGGBBAA", with or without "#", either case.
std::optional<Color> ParseHexColor(std::string_view text);
// "RRGGBB" (or "RRGGBBAA" with alpha) in upper case, without "#".
std::string ToHexColor(const Color& c, bool withAlpha = false);

}  // namespace eng::strings
