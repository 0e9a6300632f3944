/*
 * Finds where a segment meets a collider by casting one ray from each end, and derives the inside
 * test from that pair. All overloads end in the Vector3 form of ColisionPoints(), so Cast() is the
 * only place that casts a ray.
 */
#include "camera/input/ColliderAux.h"

#include "engine/core/objects/Transform.h"

namespace tomo {

namespace {

bool Cast(const eng::Collider& collider, eng::Vector3 from, eng::Vector3 to, eng::Vector3& point) {
    eng::Vector3 d = to - from;
    float length = d.magnitude();
    // Coinciding points give no direction, and the division by length below needs a nonzero value.
    if (length <= 0) return false;
    eng::RaycastHit hit;
    if (!collider.Raycast(eng::Ray(from, d / length), hit, length)) return false;
    point = hit.point;
    return true;
}

}  // namespace

// The headless player has no debug view, so the segment and hit rays are not drawn.
ColliderAux::ConvexCollision ColliderAux::ColisionPoints(const eng::Collider& collider, eng::Vector3 target1,
                                                         eng::Vector3 target2, bool) {
    ConvexCollision c;
    c.hasFirst = Cast(collider, target1, target2, c._firstHit);
    c.hasSecond = Cast(collider, target2, target1, c._secondHit);
    return c;
}

ColliderAux::ConvexCollision ColliderAux::ColisionPoints(const eng::Collider& collider, const eng::Transform& target1,
                                                         const eng::Transform& target2, bool inside) {
    return ColisionPoints(collider, target1.position(), target2.position(), inside);
}

bool ColliderAux::IsInside(const eng::Collider& collider, eng::Vector3 target) {
    eng::Vector3 origin = collider.transform()->position();
    // A point past the corner of the bounds: origin 0 and corner 1 give 1.1 on each axis. From a
    // target inside, the outward ray misses and the ray back hits, so exactly one flag is set.
    eng::Vector3 outside = origin + 1.1f * (collider.bounds().max() - origin);
    return ColisionPoints(collider, target, outside, true).inside();
}

bool ColliderAux::IsInside(const eng::Collider& collider, const eng::Transform& target) {
    return IsInside(collider, target.position());
}

}  // namespace tomo
