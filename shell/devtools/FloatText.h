#pragma once
// A float as the read-outs show it: at most 7 significant digits, '.' as the decimal point, no
// trailing zeros ("0.39", "12.82667", "640").
#include <cstdio>
#include <string>

namespace tomo {

inline std::string FloatText(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(v));
    return text;
}

}  // namespace tomo
