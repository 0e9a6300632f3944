#include "camera/motion/MCTRotateAround.h"

#include <cmath>

#include "camera/core/MCam.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCTRotateAround, MCTRotate,
              fields(lookAt, scale, maxYAngle, minYAngle, center, maxXAngle, minXAngle))

namespace {

constexpr float kSeam = 180;

eng::Vector3 Flat(eng::Vector3 v) { return {v.x, 0, v.z}; }

}  // namespace

eng::Transform* MCTRotateAround::Centre() const {
    eng::Transform* c = center.get();
    return c ? c : transform();
}

void MCTRotateAround::Selected(MCam* cam) { Rotate(eng::Vector3::zero, cam, false); }

float MCTRotateAround::HorizontalTurn(float h, float c, float minX, float maxX) {
    bool minLimits = minX > -kSeam, maxLimits = maxX < kSeam;
    if (h + c < minX) {
        if (minLimits) return minX - h;
        return maxLimits ? 0 : c;  // only the upper side limits: the orbit does not cross the seam
    }
    if (h + c > maxX) {
        if (maxLimits) return maxX - h;
        return minLimits ? 0 : c;
    }
    return c;
}

void MCTRotateAround::Rotate(eng::Vector3 delta, MCam* cam, bool snap) {
    if (!enabled() || !cam) return;
    eng::Transform* centre = Centre();
    eng::Transform* camT = cam->camTransform();
    eng::Vector3 pivot = centre->position();
    eng::Vector3 f = Flat(centre->forward()), r = Flat(centre->right());
    eng::Vector3 v = camT->position() - pivot;
    eng::Vector3 w = Flat(v);

    // A camera straight above or below the centre (or on it) has no horizontal angle: it counts
    // as straight ahead, the nearest defined angle.
    float h = eng::Vector3::Angle(f, w);
    if (eng::Vector3::Angle(r, w) > 90) h = -h;
    float c = delta.x * scale;
    float b = HorizontalTurn(h, c, minXAngle, maxXAngle);
    plusAngle = b;
    finalAngle = h + c;
    camT->RotateAround(pivot, eng::Vector3::up, b);

    float d = delta.y * scale;
    float flat = w.magnitude();
    if (flat > 1e-6f) {
        float e = std::atan(v.y / flat) * 180.0f / 3.14159265f;
        if (e + d > maxYAngle) d = maxYAngle - e;
        if (e + d < minYAngle) d = minYAngle - e;
    }
    // A positive amount raises the camera (it orbits about its own right axis).
    camT->RotateAround(pivot, camT->right(), d);
    if (lookAt) cam->LookAt(centre->gameObject(), !snap);
}

}  // namespace tomo
