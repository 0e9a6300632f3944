/*
 * Writes a number with the largest scale word available for it, in the current language's format.
 * FormatData finds the power of ten, FindScale steps down from there to a power that has a word,
 * and the value is divided by that power and formatted without needless zeros.
 */
#include "panels/layout/UnitFormater.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/Culture.h"
#include "shell/language/LanguageManager.h"

namespace tomo {

namespace {

struct Scale {
    std::string suffix;
    int power = 0;
};

// The largest power from `top` down to 0 that has a scale word.
Scale FindScale(int top) {
    // With words for 3 and 6 only, 45000 starts at 4, finds nothing there and settles on 3.
    for (int k = top; k >= 0; --k) {
        std::string id = UnitFormater::unitId + eng::FormatNumber(k, "00");
        if (LanguageManager::CheckMessage(UnitFormater::unitFile, id, "Translation") !=
            LanguageManager::tokenStatus::tokenFound)
            continue;
        return {" " + LanguageManager::GetMessage(UnitFormater::unitFile, id, "Translation"), k};
    }
    // No word leaves an empty suffix and power 0, which divides by 1.
    return {};
}

bool EndsWith(const std::string& s, const char* tail) {
    std::string_view t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

std::string UnitFormater::FormatData(double data) {
    if (!std::isfinite(data)) return eng::FormatNumber(data, "G");
    double magnitude = std::fabs(data);
    // Zero has no finite logarithm, so tiny magnitudes are treated as power 0.
    double b = magnitude < std::numeric_limits<float>::min() ? 0 : std::log10(magnitude);
    int e = b >= 0 ? static_cast<int>(b) : 0;
    Scale scale = FindScale(e);
    // Small values get more places: 0.05 has b near -1.3, so 2 + 1 = 3 decimals give "0.050",
    // shortened below to "0.05".
    int decimals = scaleN + (b < 0 ? static_cast<int>(-b) : 0);
    const eng::Culture& culture = LanguageManager::GetCultureInfo();
    double value = data / std::pow(10.0, scale.power);
    auto format = [&](int d) { return culture.Format(value, "F" + std::to_string(std::max(d, 0))); };
    std::string text = format(decimals);
    if (EndsWith(text, "00"))
        text = format(decimals - 2);
    else if (EndsWith(text, "0"))
        text = format(decimals - 1);
    return text + scale.suffix;
}

}  // namespace tomo
