#pragma once
// Numbers in record XML: culture-independent, "." as decimal separator.
// Floats are written with 7 significant digits when that reads back to the same value, else 9
// (doubles: 15, else 17); exponent form "1E-05" / "1.5E+20" when the decimal exponent is -5 or
// less, or not below the digit count (0.0001 stays "0.0001"). Infinity and NaN are "INF", "-INF" and "NaN".
// Reading takes the nearest value: a number too small for the type reads as a zero of its sign;
// one too large for it is refused.
#include <optional>
#include <string>
#include <string_view>

namespace eng::xmlnum {

std::string FormatFloat(float v);
std::string FormatDouble(double v);
// The general numeric format with `digits` significant digits (trailing zeros dropped).
std::string FormatGeneral(double v, int digits);

std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<long long> ParseInteger(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);

}  // namespace eng::xmlnum
