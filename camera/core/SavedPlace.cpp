#include "camera/core/SavedPlace.h"

#include <cmath>

namespace tomo {

bool WithinReach(eng::Vector3 place) {
    // Written so that NaN fails the comparison.
    for (float v : {place.x, place.y, place.z})
        if (!(std::fabs(v) <= kFarthestSavedPlace)) return false;
    return true;
}

}  // namespace tomo
