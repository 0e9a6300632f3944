#pragma once
// The fixed palette of the interface.
#include "engine/math/Color.h"

namespace tomo {

struct QorColors {
    static const eng::Color Green, LightGreen, Red, Purple, DarkOrange, Orange, Blue, ActiveBlue,
        LightBlue, LightGrayedBlue, LightGray, White, Black;
};

}  // namespace tomo
