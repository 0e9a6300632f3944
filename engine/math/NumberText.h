#pragma once
// Numbers as text with '.' as the decimal point whatever locale the process runs in: the same
// texts as printf's "%.*f", "%.*g" and "%.*e" in the "C" locale, without the C library.
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

// "%.*f": `decimals` digits after the point.
std::string FixedText(double value, int decimals);
// "%.*g": `precision` significant digits, trailing zeros dropped.
std::string GeneralText(double value, int precision = 6);
// "%.*e": one digit, the point, `decimals` digits and the exponent ("1.50e+03").
std::string ScientificText(double value, int decimals);
// The values in FixedText, joined by `separator`.
std::string FixedList(std::initializer_list<double> values, int decimals, std::string_view separator = ", ");

}  // namespace eng
