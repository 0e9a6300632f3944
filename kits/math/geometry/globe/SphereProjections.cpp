/*
 * Bends points of a flat map round a globe and blends between flat and round by moving the globe's
 * centre. WorldToSpherePartial hands the displaced centre to whichever projection it is given, so
 * the projections know nothing of the fold's progress. WorldToSphere does the turning; the
 * cylinder and latitude projections prepare their points and end in it.
 */
#include "kits/math/geometry/globe/SphereProjections.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "shell/Math3d.h"

namespace tomo {

namespace {

struct ProjectionSettings {
    float expoent = 2;
    float infinity = 500;
};

ProjectionSettings& Settings() { return eng::Subsystem<ProjectionSettings>(); }

constexpr float kHalfPi = 1.5707964f;
constexpr float kRadToDeg = 57.29578f;

// Step 5 of the latitude projections: the point and the fold point drawn in to the circle of
// latitude at height y', then wrapped around it.
eng::Vector3 WrapAtLatitude(eng::Vector3 p, eng::Vector3 s, eng::Vector3 a, float y, float c) {
    // Scaling by c shrinks the distance from the line SA and the radius alike, so the angle of
    // turn stays the same and only the circle gets smaller. c must not be 0, or s2 and a2 would
    // coincide; both callers return earlier at the poles.
    const eng::Vector3 s2{s.x, y, s.z};
    const eng::Vector3 a2 = s2 + (eng::Vector3{a.x, y, a.z} - s2) * c;
    const eng::Vector3 p2 = s2 + (eng::Vector3{p.x, y, p.z} - s2) * c;
    return SphereProjections::WorldToCilinder(p2, s2, a2);
}

}  // namespace

float SphereProjections::expoent() { return Settings().expoent; }
float SphereProjections::infinity() { return Settings().infinity; }
void SphereProjections::SetExpoent(float e) { Settings().expoent = e; }
void SphereProjections::SetInfinity(float i) { Settings().infinity = i; }

float SphereProjections::FinalProportion(float prop) {
    // With exponent 2, prop 0.5 gives 0.25 and, at the default distance of 500, a push of 125;
    // prop 1 gives 0, the true centre.
    return std::pow(1 - std::clamp(prop, 0.0f, 1.0f), expoent());
}

eng::Vector3 SphereProjections::PartialCentre(eng::Vector3 sphere, eng::Vector3 axis, float proportion) {
    return sphere + (sphere - axis).normalized() * (FinalProportion(proportion) * infinity());
}

eng::Vector3 SphereProjections::WorldToSpherePartial(eng::Vector3 world, eng::Vector3 sphere, eng::Vector3 axis,
                                                     worldToSphere transformation, float proportion) {
    // Even at full push the radius is finite and would still bend the map a little.
    if (proportion == 0) return world;
    return transformation(world, PartialCentre(sphere, axis, proportion), axis);
}

void SphereProjections::WorldToSphereTransform(eng::Transform& target, eng::Vector3 s, eng::Vector3 a,
                                               eng::Vector3 position, eng::Vector3 forward, eng::Vector3 up,
                                               worldToSphere transformation, float prop) {
    const eng::Vector3 u = WorldToSpherePartial(position + up, s, a, transformation, prop);
    const eng::Vector3 at = WorldToSpherePartial(position, s, a, transformation, prop);
    target.SetPosition(at);
    const eng::Vector3 f = WorldToSpherePartial(position + forward, s, a, transformation, prop);
    target.LookAt(f, u - at);
}

eng::Vector3 SphereProjections::WorldToSphere(eng::Vector3 p, eng::Vector3 s, eng::Vector3 a) {
    const eng::Vector3 q = Math3d::ProjectQintoAB(p, s, a);
    const float d1 = (p - q).magnitude(), d2 = (s - q).magnitude();
    if (d1 == 0 || d2 == 0) return p;
    // Only now: for a point on the line SA the turn axis would be undefined.
    const eng::Vector3 n = eng::Vector3::Cross(s - p, s - a).normalized();
    const float r = (s - a).magnitude();
    // The d2 factors cancel, leaving d1 / r: with r = 2 and d1 = 3.14 the angle is 1.57, a quarter
    // turn.
    const float theta = d1 * (d2 / r) / d2;
    const eng::Vector3 dir = eng::Quaternion::AngleAxis(theta * -kRadToDeg, n) * (a - s).normalized();
    return s + dir * d2;
}

eng::Vector3 SphereProjections::WorldToCilinder(eng::Vector3 p, eng::Vector3 s, eng::Vector3 a) {
    // With S and A brought to P's height the turn axis is vertical, so the height is kept.
    return WorldToSphere(p, {s.x, p.y, s.z}, {a.x, p.y, a.z});
}

eng::Vector3 SphereProjections::WorldToCSphereYDist(eng::Vector3 p, eng::Vector3 s, eng::Vector3 a) {
    const float r = (s - a).magnitude();
    if (r == 0) return p;
    const float d = (Math3d::ProjectQintoAB(p, s, a) - s).magnitude();
    // Height counts as arc length along a meridian: with r = 2, a height of 2 is latitude 1
    // radian.
    const float lat = (p.y - s.y) / r;
    const float y = s.y + d * std::sin(lat);
    if (lat <= -kHalfPi || lat >= kHalfPi) return {s.x, y, s.z};
    return WrapAtLatitude(p, s, a, y, std::cos(lat));
}

eng::Vector3 SphereProjections::WorldToCSphereLocalArea(eng::Vector3 p, eng::Vector3 s, eng::Vector3 a) {
    const float r = (s - a).magnitude();
    if (r == 0) return p;
    // Height over radius is the sine of the latitude: with r = 2, a height of 1 lies at 30 degrees
    // and a height of 2 at the pole.
    const float sine = (p.y - s.y) / r;
    const float y = s.y + (p.y - s.y) * (Math3d::ProjectQintoAB(p, s, a) - s).magnitude() / r;
    if (sine <= -1 || sine >= 1) return {s.x, y, s.z};
    return WrapAtLatitude(p, s, a, y, std::cos(std::asin(sine)));
}

}  // namespace tomo
