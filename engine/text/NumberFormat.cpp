// Number formatting for cultures and invariant number parsing.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/math/NumberText.h"
#include "engine/text/Ascii.h"
#include "engine/text/Culture.h"

namespace eng {
namespace {

// A rounded number as decimal text, without separators or padding, so that each format can add its
// own.
struct Digits {
    bool negative = false;
    std::string whole;     // no leading zeros ("" for zero)
    std::string fraction;  // exactly the decimals asked for
};

// Rounds half away from zero at `decimals` places, from the value's exact binary expansion.
Digits Round(double value, int decimals) {
    Digits d;
    d.negative = std::signbit(value);
    // The exact expansion, with '.' for the point in every locale.
    std::string s = FixedText(std::fabs(value), decimals + 25);
    auto dot = s.find('.');
    std::string whole = s.substr(0, dot), frac = s.substr(dot + 1);
    // Looks at the first digit that is dropped. The expansion shows what is really stored: 2.675
    // is held as slightly less, so at two places it gives 2.67, while 2.5 at none gives 3.
    bool up = frac[static_cast<size_t>(decimals)] >= '5';
    std::string digits = whole + frac.substr(0, static_cast<size_t>(decimals));
    // The carry runs over whole and fraction as one string. 9.996 at two places starts as "999"
    // and the next digit is 6: the nines turn to "000", a 1 goes in front, and "1000" splits into
    // "10" and "00".
    if (up) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
        if (i < 0) digits.insert(digits.begin(), '1');
        else ++digits[static_cast<size_t>(i)];
    }
    // Measured after the carry, since a new leading digit belongs to the whole part.
    size_t wholeSize = digits.size() - static_cast<size_t>(decimals);
    d.whole = digits.substr(0, wholeSize);
    d.fraction = digits.substr(wholeSize);
    // When there are only zeros the search gives npos and the erase empties the string, so 0.5 has
    // the whole part "".
    d.whole.erase(0, d.whole.find_first_not_of('0'));
    // A value that rounds to zero loses its sign: -0.001 at two places shows as "0.00", not
    // "-0.00".
    if (d.whole.empty() && d.fraction.find_first_not_of('0') == std::string::npos) d.negative = false;
    return d;
}

std::string Group(const std::string& whole, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A separator goes in wherever the digits still to come are a multiple of three: in
        // "1234567" before the 2 and before the 5. The test on `i` keeps one from leading "123".
        if (i > 0 && (whole.size() - i) % 3 == 0) out += separator;
        out += whole[i];
    }
    return out;
}

std::string Fixed(const Culture& c, double v, int decimals, bool grouped, size_t minWhole = 1) {
    Digits d = Round(v, decimals);
    std::string whole = d.whole;
    // Round leaves zero without whole digits, so the default of 1 is what gives "0.50" its first
    // 0. The sign is not counted: -7 with a minimum of 3 gives "-007".
    if (whole.size() < minWhole) whole.insert(0, minWhole - whole.size(), '0');
    std::string out = d.negative ? "-" : "";
    out += grouped ? Group(whole, c.groupSeparator) : whole;
    if (decimals > 0) out += c.decimalSeparator + d.fraction;
    return out;
}

// Lays out a number's shortest scientific text ("-3e-01") the way "G" shows it: exponent form
// outside 1E-05 .. 1E+15.
std::string LayOutScientific(const Culture& c, std::string s) {
    bool negative = s.front() == '-';
    if (negative) s.erase(0, 1);
    auto e = s.find('e');
    int exponent = std::stoi(s.substr(e + 1));
    std::string mantissa;
    // Keeps just the digits, so that the point can be set anew from the exponent: "1.234e+02"
    // gives "1234" with exponent 2.
    for (char ch : s.substr(0, e))
        if (ch != '.') mantissa += ch;
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    std::string out = negative ? "-" : "";
    // Exponent form has one digit before the separator and at least two in the exponent, as in
    // "2.5E-05".
    if (exponent <= -5 || exponent >= 15) {
        out += mantissa.substr(0, 1);
        if (mantissa.size() > 1) out += c.decimalSeparator + mantissa.substr(1);
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + ex;
    }
    // One zero stands before the separator, and -exponent - 1 follow it: 3e-04 gives "0.0003".
    if (exponent < 0) return out + "0" + c.decimalSeparator + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
    // An exponent of 2 means three whole digits, so "1234" becomes "123.4". If there are fewer
    // digits than that, zeros fill up: 5e+03 gives "5000".
    size_t whole = static_cast<size_t>(exponent) + 1;
    if (mantissa.size() <= whole) return out + mantissa + std::string(whole - mantissa.size(), '0');
    return out + mantissa.substr(0, whole) + c.decimalSeparator + mantissa.substr(whole);
}

// Shortest text that reads back as the same value of type T.
template <class T>
std::string General(const Culture& c, T v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-∞" : "∞";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    // to_chars writes no closing zero, so the length comes from the returned pointer.
    return LayOutScientific(c, std::string(buf, r.ptr));
}

// Custom formats: literal text around one run of "0", "#", "." and "," placeholders.
std::string Custom(const Culture& c, double v, std::string_view format) {
    std::string prefix, suffix, core;
    // `inCore` is set by the first placeholder and `afterCore` by the first literal after it. From
    // then on placeholder characters are plain text for the suffix.
    bool inCore = false, afterCore = false, percent = false;
    for (size_t i = 0; i < format.size(); ++i) {
        char ch = format[i];
        bool placeholder = ch == '0' || ch == '#' || ch == '.' || ch == ',';
        std::string literal;
        if (ch == '\'' || ch == '"') {
            auto close = format.find(ch, i + 1);
            if (close == std::string_view::npos) close = format.size();
            literal = std::string(format.substr(i + 1, close - i - 1));
            // Leaves `i` on the closing quote, which the loop then steps over.
            i = close;
        } else if (ch == '\\' && i + 1 < format.size()) {
            literal = std::string(1, format[++i]);
        } else if (placeholder && !afterCore) {
            inCore = true;
            core += ch;
            continue;
        } else {
            // Only a bare % scales the value; a quoted or escaped one is just shown. "0%" turns
            // 0.25 into "25%".
            if (ch == '%') percent = true;
            literal = std::string(1, ch);
        }
        if (inCore) afterCore = true;
        (afterCore ? suffix : prefix) += literal;
    }
    if (percent) v *= 100;
    auto dot = core.find('.');
    std::string wholePart = core.substr(0, dot), fracPart = dot == std::string::npos ? "" : core.substr(dot + 1);
    // Each 0 demands a digit and each # merely allows one. "0.0#" gives one whole digit at least,
    // and one to two decimals.
    size_t minWhole = static_cast<size_t>(std::count(wholePart.begin(), wholePart.end(), '0'));
    int minFrac = static_cast<int>(std::count(fracPart.begin(), fracPart.end(), '0'));
    int maxFrac = minFrac + static_cast<int>(std::count(fracPart.begin(), fracPart.end(), '#'));
    bool grouped = wholePart.find(',') != std::string::npos;
    // Rounds to the most decimals allowed, then drops zeros down to the fewest: 2.5 with "0.0#" is
    // first "2" and "50", then "2.5".
    Digits d = Round(v, maxFrac);
    while (static_cast<int>(d.fraction.size()) > minFrac && d.fraction.back() == '0') d.fraction.pop_back();
    if (d.whole.size() < minWhole) d.whole.insert(0, minWhole - d.whole.size(), '0');
    std::string out = d.negative ? "-" : "";
    // The sign goes before the prefix, so -5 with "$0" shows as "-$5".
    out += prefix;
    out += grouped ? Group(d.whole, c.groupSeparator) : d.whole;
    if (!d.fraction.empty()) out += c.decimalSeparator + d.fraction;
    return out + suffix;
}

// "F2" -> ('F', 2); (0, -1) when it is not a standard format.
std::pair<char, int> Standard(std::string_view format) {
    // A precision of -1 means that none was given, and Format then chooses the default.
    if (format.empty()) return {'G', -1};
    char kind = strings::AsciiUpper(format[0]);
    if (std::string_view("FNDPG").find(kind) == std::string_view::npos) return {0, -1};
    std::string_view rest = format.substr(1);
    if (rest.empty()) return {kind, -1};
    int precision = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), precision);
    // The rest must be a number to its last character. "D3x" is therefore left to the custom
    // formats, and so is a precision above 99.
    if (ec != std::errc() || end != rest.data() + rest.size() || precision > 99) return {0, -1};
    return {kind, precision};
}


}  // namespace

std::string Culture::Format(double value, std::string_view format) const {
    auto [kind, precision] = Standard(format);
    // NaN and the infinities have no digits to lay out, so they look the same in each format.
    if (!std::isfinite(value)) return General(*this, value);
    switch (kind) {
        case 'F': return Fixed(*this, value, precision < 0 ? 2 : precision, false);
        case 'N': return Fixed(*this, value, precision < 0 ? 2 : precision, true);
        // The fraction is cut off before rounding, so 7.9 gives "7". The precision is the least
        // count of digits, not decimals.
        case 'D': return Fixed(*this, std::trunc(value), 0, false, static_cast<size_t>(std::max(precision, 1)));
        case 'P': return Fixed(*this, value * 100, precision < 0 ? 2 : precision, true) + "%";
        case 'G': return General(*this, value);
        default: return Custom(*this, value, format);
    }
}

std::optional<double> ParseDouble(std::string_view text) {
    text = strings::AsciiTrim(text);
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Keeps out words such as "inf" and "nan", which from_chars would read as numbers. The finite
    // check below catches them behind a minus sign.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-' || text.front() == '.'))
        return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // Reading must reach the end of the text, so "2.5kg" is refused and not read as 2.5.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<float> ParseFloat(std::string_view text) {
    auto d = ParseDouble(text);
    if (!d) return std::nullopt;
    return static_cast<float>(*d);
}

// Works like ParseDouble but in whole numbers: "2.0" stops at the point and is refused, and so is
// a value too large for an int.
std::optional<int> ParseInt(std::string_view text) {
    text = strings::AsciiTrim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Calls General with the float itself, as Culture::Format would widen it to double and show the
// extra digits.
std::string FormatFloat(float value) { return General(Culture::Invariant(), value); }

}  // namespace eng
