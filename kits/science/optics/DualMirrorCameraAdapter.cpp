/*
 * Works out the pose of a mirror's child object from the mirror and the viewing camera. Place
 * first puts the object on the mirror to read its centre and axis, then turns it and moves it
 * back; without a parent or a camera it changes nothing.
 */
#include "kits/science/optics/DualMirrorCameraAdapter.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(DualMirrorCameraAdapter, eng::Behaviour, fields(myCam), methods(Place))

void DualMirrorCameraAdapter::Place() {
    eng::Transform* a = transform();
    eng::Transform* mirror = a->parent();
    if (!myCam) myCam = eng::Camera::main();
    if (!mirror || !myCam) return;
    using eng::Vector3;
    a->SetPosition(mirror->position());
    a->SetRotation(eng::Quaternion::LookRotation(mirror->forward(), Vector3::up));
    // The viewer turned half a turn about the mirror's axis.
    const Vector3 q = myCam->transform()->position(), o = a->position(), f = a->forward();
    const Vector3 foot = o + f * Vector3::Dot(q - o, f);
    // With o at the origin, f = (0, 0, 1) and q = (1, 0, 3), foot is (0, 0, 3) and r is (-1, 0,
    // 3). Looking towards r and stepping back by the viewer's distance ends at (1, 0, -3).
    const Vector3 r = foot * 2 - q;
    // A viewer at the mirror's centre gives no direction to look along, so the mirror's own
    // rotation stays.
    if ((r - o).sqrMagnitude() > 1e-12f) a->SetRotation(eng::Quaternion::LookRotation(r - o, Vector3::up));
    a->SetPosition(o - a->forward() * Vector3::Distance(q, mirror->position()));
}

}  // namespace tomo
