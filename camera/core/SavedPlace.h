#pragma once
// The places a saved camera state may put the camera or its orbit centre. The camera's limits
// work on distances, their squares and a few products of those (dollies, orbit paths); far out
// these stop being float numbers (the square of 2e19 is past float's largest, 3.4e38), and a
// camera put there stays out of reach of every limit. Saved states come from files other apps
// can write.
#include "engine/math/Vector3.h"

namespace tomo {

// The farthest a restored place may stand from the origin on any axis: its square, 1e36, and
// the few products of such the camera takes stay well short of float's largest, 3.4e38.
inline constexpr float kFarthestSavedPlace = 1e18f;

// True when every coordinate is a finite number within kFarthestSavedPlace.
bool WithinReach(eng::Vector3 place);

}  // namespace tomo
