#pragma once
// Colour codes of the annotation tools: hexadecimal pairs for red, green and blue, an optional
// fourth pair for alpha, "#" signs ignored, letters in either case.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace tomo {

// The colour of a code, or none (with the reason) when it is too short or not hexadecimal.
// Alpha is read only when `withAlpha` and the code has eight digits; otherwise it is 1.
std::optional<eng::Color> ParseHexColour(std::string_view code, bool withAlpha, std::string* why = nullptr);

// The same, with the reason logged as a warning and blue for a code that does not read.
eng::Color HexColourOrBlue(std::string_view code, bool withAlpha);

}  // namespace tomo
