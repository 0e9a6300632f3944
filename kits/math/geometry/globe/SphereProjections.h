#pragma once
// Carries points of a flat map onto a globe, or part of the way there. S is the globe's centre,
// A the fold point (where the map touches the globe), P the point carried; y is up; radians.
#include "engine/core/objects/Transform.h"
#include "engine/math/Vector3.h"

namespace tomo {

class SphereProjections {
public:
    // A projection of a world point for a globe centre and fold point.
    using worldToSphere = eng::Vector3 (*)(eng::Vector3 world, eng::Vector3 sphere, eng::Vector3 axis);

    // The two settings, kept per engine: the curve of the fold and how far the centre is pushed
    // away while the map is still flat.
    static float expoent();
    static float infinity();
    static void SetExpoent(float e);
    static void SetInfinity(float i);

    // (1 - clamp(prop, 0, 1)) ^ expoent.
    static float FinalProportion(float prop);
    // The centre pushed away from the fold point for a fold `proportion` of the way.
    static eng::Vector3 PartialCentre(eng::Vector3 sphere, eng::Vector3 axis, float proportion);
    static eng::Vector3 WorldToSpherePartial(eng::Vector3 world, eng::Vector3 sphere, eng::Vector3 axis,
                                             worldToSphere transformation, float proportion);
    // Places target at the projection of `position` and turns it to the projections of the
    // points one unit ahead and one unit above.
    static void WorldToSphereTransform(eng::Transform& target, eng::Vector3 sphereCentre, eng::Vector3 foldingAxis,
                                       eng::Vector3 originalPosition, eng::Vector3 originalForward,
                                       eng::Vector3 originalUp, worldToSphere transformation, float prop);

    static eng::Vector3 WorldToSphere(eng::Vector3 worldPoint, eng::Vector3 sphereCentre, eng::Vector3 foldingAxis);
    static eng::Vector3 WorldToCilinder(eng::Vector3 worldPoint, eng::Vector3 sphereCentre, eng::Vector3 foldingAxis);
    static eng::Vector3 WorldToCSphereYDist(eng::Vector3 worldPoint, eng::Vector3 sphereCentre, eng::Vector3 foldingAxis);
    static eng::Vector3 WorldToCSphereLocalArea(eng::Vector3 worldPoint, eng::Vector3 sphereCentre,
                                                eng::Vector3 foldingAxis);
};

}  // namespace tomo
