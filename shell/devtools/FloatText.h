#pragma once
// A float as the read-outs show it: at most 7 significant digits, '.' as the decimal point, no
// trailing zeros ("0.39", "12.82667", "640").
#include <string>

#include "engine/math/NumberText.h"

namespace tomo {

inline std::string FloatText(float v) { return eng::GeneralText(v, 7); }

}  // namespace tomo
