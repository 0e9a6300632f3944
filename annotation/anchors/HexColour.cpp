/*
 * Turns hexadecimal colour codes into engine colours, with one strict form that reports why a code
 * fails and one that logs the reason and falls back to blue.
 */
#include "annotation/anchors/HexColour.h"

#include <cctype>

#include "engine/core/Log.h"

namespace tomo {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<eng::Color> ParseHexColour(std::string_view code, bool withAlpha, std::string* why) {
    std::string digits;
    for (char c : code)
        if (c != '#') digits += c;
    auto fail = [&](const std::string& reason) -> std::optional<eng::Color> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (digits.size() < 6) return fail("colour code \"" + std::string(code) + "\" is too short");
    // Seven digits, or more than eight, read as three pairs and the rest is ignored; "#FF8000"
    // gives 1, about 0.502, 0 and alpha 1.
    bool alpha = withAlpha && digits.size() == 8;
    size_t pairs = alpha ? 4 : 3;
    float channel[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < pairs; ++i) {
        int hi = HexDigit(digits[2 * i]), lo = HexDigit(digits[2 * i + 1]);
        if (hi < 0 || lo < 0) return fail("colour code \"" + std::string(code) + "\" is not hexadecimal");
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return eng::Color{channel[0], channel[1], channel[2], channel[3]};
}

eng::Color HexColourOrBlue(std::string_view code, bool withAlpha) {
    std::string why;
    if (auto c = ParseHexColour(code, withAlpha, &why)) return *c;
    eng::Log::Warning(why);
    return eng::Color::blue;
}

}  // namespace tomo
