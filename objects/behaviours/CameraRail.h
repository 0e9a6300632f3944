#pragma once
// One stop of a camera sequence: the object the camera selects and how long the sequence stays
// there before the next stop.
#include "engine/core/objects/SceneObject.h"

namespace tomo {

struct CameraRail {
    TOMO_RECORD(CameraRail)
    eng::Ref<eng::SceneObject> Point;
    // Seconds.
    float movimentDuration = 0;
};

}  // namespace tomo
