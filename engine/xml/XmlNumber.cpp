/*
 * Turns numbers and booleans into record text and back, with no shared state. Both real parsers
 * run through ParseReal, which handles the special words itself and leaves digits to
 * std::from_chars; DecimalMagnitude is consulted only after a range error. The formatters depend
 * on the parsers: each writes a short form with FormatGeneral, reads it back, and takes the longer
 * form if the value changed. A refused text comes back as nullopt.
 */
#include "engine/xml/XmlNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/math/NumberText.h"
#include "engine/text/Ascii.h"

namespace eng::xmlnum {
namespace {

// XML white space.
std::string_view Trim(std::string_view s) { return strings::AsciiTrim(s, " \t\n\r"); }

std::optional<std::string> NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    return std::nullopt;
}

// The power of ten of the first nonzero digit of a decimal number text ("-0.05e3" gives 1),
// the exponent saturated far beyond any type's range; none for a zero.
std::optional<long long> DecimalMagnitude(std::string_view number) {
    // Capping after each digit keeps exponent * 10 + 9 far from overflow, however many exponent
    // digits the text has.
    constexpr long long kFar = 1'000'000;
    if (!number.empty() && number.front() == '-') number.remove_prefix(1);
    long long wholeDigits = 0, digitsBeforeFirst = 0;
    bool point = false, nonzero = false;
    size_t i = 0;
    for (; i < number.size() && (number[i] == '.' || (number[i] >= '0' && number[i] <= '9')); ++i) {
        if (number[i] == '.') {
            point = true;
            continue;
        }
        if (!point) ++wholeDigits;
        if (!nonzero && number[i] != '0') nonzero = true;
        if (!nonzero) ++digitsBeforeFirst;
    }
    if (!nonzero) return std::nullopt;
    long long exponent = 0;
    if (i < number.size()) {  // 'e' or 'E', then an optional sign and digits
        const bool negative = ++i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
        for (; i < number.size(); ++i) exponent = std::min(kFar, exponent * 10 + (number[i] - '0'));
        if (negative) exponent = -exponent;
    }
    // "250" gives 3 - 1 - 0 + 0 = 2; "0.05" gives 1 - 1 - 2 + 0 = -2, both zeros counting as
    // digits before the first.
    return wholeDigits - 1 - digitsBeforeFirst + exponent;
}

template <class T>
std::optional<T> ParseReal(std::string_view text) {
    text = Trim(text);
    if (text == "INF") return std::numeric_limits<T>::infinity();
    if (text == "-INF") return -std::numeric_limits<T>::infinity();
    if (text == "NaN") return std::numeric_limits<T>::quiet_NaN();
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // from_chars would itself read "inf" and "nan" in any letter case, so a text starting with
    // those letters stops here.
    if (text.empty() || text.front() == '+' || text.front() == 'i' || text.front() == 'n' ||
        text.front() == 'I' || text.front() == 'N')
        return std::nullopt;
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Checked before the error code: on a range error from_chars still ends after the whole
    // number, so DecimalMagnitude only gets complete number syntax.
    if (end != text.data() + text.size()) return std::nullopt;
    // Out of range below the smallest magnitude: the nearest value is a zero of that sign. A
    // number too large to hold stays an error.
    if (ec == std::errc::result_out_of_range) {
        // The error code is the same for too large and too small, so the magnitude decides:
        // "1e400" is refused, "-1e-400" becomes negative zero.
        auto magnitude = DecimalMagnitude(text);
        if (!magnitude || *magnitude >= 0) return std::nullopt;
        return text.front() == '-' ? -T(0) : T(0);
    }
    if (ec != std::errc()) return std::nullopt;
    return v;
}

}  // namespace

std::string FormatGeneral(double v, int digits) {
    if (auto s = NonFinite(v)) return *s;
    const std::string text = ScientificText(v, digits - 1);
    std::string_view s = text;
    bool negative = s.front() == '-';
    if (negative) s.remove_prefix(1);
    auto e = s.find('e');
    int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
    std::string mantissa;
    // Keeps the digits alone, and at least one of them, so zero still has a "0" to print.
    for (char c : s.substr(0, e))
        if (c != '.') mantissa += c;
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    std::string out = negative ? "-" : "";
    // With 7 digits, 1234567 has exponent 6 and stays plain, while 10000000 has exponent 7 and
    // becomes "1E+07".
    if (exponent <= -5 || exponent >= digits) {
        out += mantissa[0];
        if (mantissa.size() > 1) out += "." + mantissa.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + exp;
    }
    // 0.05 has exponent -2 and mantissa "5": one zero goes between the point and the 5.
    if (exponent < 0) return out + "0." + std::string(-exponent - 1, '0') + mantissa;
    size_t whole = static_cast<size_t>(exponent) + 1;
    // 1500 has mantissa "15" and four whole digits, so two zeros are put back.
    if (mantissa.size() <= whole) return out + mantissa + std::string(whole - mantissa.size(), '0');
    return out + mantissa.substr(0, whole) + "." + mantissa.substr(whole);
}

std::string FormatFloat(float v) {
    std::string shortForm = FormatGeneral(v, 7);
    auto back = ParseFloat(shortForm);
    if (back && *back == v) return shortForm;
    return FormatGeneral(v, 9);
}

// 0.1 + 0.2 shortens to "0.3", which reads back as another double, so 17 digits are written. The
// largest double rounds up at 15 digits, is refused on reading, and also takes the long form. NaN
// never equals itself, yet both forms give "NaN".
std::string FormatDouble(double v) {
    std::string shortForm = FormatGeneral(v, 15);
    auto back = ParseDouble(shortForm);
    if (back && *back == v) return shortForm;
    return FormatGeneral(v, 17);
}

std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }

// The whole trimmed text must be one integer: "12.0", an empty text and values outside long long
// are refused.
std::optional<long long> ParseInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Letter case matters: "True" is refused.
std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

}  // namespace eng::xmlnum
