#pragma once
// Geometry tests against one collider: where the segment between two points crosses it, and
// whether a point lies inside it (rays that start inside a convex collider do not hit it).
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace tomo {

class ColliderAux {
public:
    // The crossings of a segment: the first seen from its start, the second from its end.
    struct ConvexCollision {
        bool hasFirst = false;
        eng::Vector3 _firstHit;
        bool hasSecond = false;
        eng::Vector3 _secondHit;
        ConvexCollision() = default;
        ConvexCollision(bool first, bool second, eng::Vector3 firstPoint, eng::Vector3 secondPoint)
            : hasFirst(first), _firstHit(firstPoint), hasSecond(second), _secondHit(secondPoint) {}
        // One end inside: only the ray from the outside end hits.
        bool inside() const { return hasFirst != hasSecond; }
        eng::Vector3 firstHit() const { return hasFirst ? _firstHit : _secondHit; }
        eng::Vector3 secondHit() const { return hasSecond ? _secondHit : eng::Vector3::zero; }
    };

    static ConvexCollision ColisionPoints(const eng::Collider& collider, eng::Vector3 target1, eng::Vector3 target2,
                                          bool inside = false);
    static ConvexCollision ColisionPoints(const eng::Collider& collider, const eng::Transform& target1,
                                          const eng::Transform& target2, bool inside = false);
    static bool IsInside(const eng::Collider& collider, eng::Vector3 target);
    static bool IsInside(const eng::Collider& collider, const eng::Transform& target);
};

}  // namespace tomo
