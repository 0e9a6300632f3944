/*
 * Turns doubles into text through std::to_chars, which ignores the locale; the public functions
 * differ in format and share one conversion helper, on which FixedList builds through FixedText.
 */
#include "engine/math/NumberText.h"

#include <charconv>

namespace eng {
namespace {

std::string Chars(double value, std::chars_format format, int precision) {
    // Room for the longest fixed text of a double (309 whole digits) with a long fraction.
    char buf[1024];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, format, precision);
    // Reached when the text does not fit the buffer, for example with 1100 fixed decimals; the
    // caller then gets an empty string.
    if (ec != std::errc()) return {};
    return std::string(buf, end);
}

}  // namespace

std::string FixedText(double value, int decimals) {
    // A negative count means 6 digits, as printf treats a negative precision.
    return Chars(value, std::chars_format::fixed, decimals < 0 ? 6 : decimals);
}

std::string GeneralText(double value, int precision) {
    return Chars(value, std::chars_format::general, precision < 0 ? 6 : precision);
}

std::string ScientificText(double value, int decimals) {
    return Chars(value, std::chars_format::scientific, decimals < 0 ? 6 : decimals);
}

std::string FixedList(std::initializer_list<double> values, int decimals, std::string_view separator) {
    std::string out;
    bool first = true;
    for (double v : values) {
        if (!first) out += separator;
        first = false;
        out += FixedText(v, decimals);
    }
    return out;
}

}  // namespace eng
