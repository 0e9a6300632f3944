// Out-of-line members of Vector2, Vector3 and Vector4.
#include "engine/math/NumberText.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace eng {

namespace {

// Vectors no longer than this count as having no direction.
constexpr float kNormalizeEpsilon = 1e-5f;

// Reads n consecutive floats starting at v. Callers pass &x, so the components must stay declared
// first to last with nothing between them.
std::string Format(const float* v, int n) {
  std::string out = "(";
  for (int i = 0; i < n; ++i) out += (i ? ", " : "") + FixedText(v[i], 2);
  return out + ")";
}

// Generic helpers over the three vector types.
template <class V>
V Normalized(V v) {
  // The test is written so that a NaN length also fails it and yields the zero vector.
  float mag = v.magnitude();
  return mag > kNormalizeEpsilon ? v / mag : V{};
}

// Steps along the straight line and lands exactly on the target once it is within reach: from 0 to
// 10 with maxDelta 3 gives 3, while from 9 it gives 10. A negative maxDelta moves away from the
// target.
template <class V>
V MoveTowardsImpl(V current, V target, float maxDelta) {
  V delta = target - current;
  float dist = delta.magnitude();
  // The zero test matters when maxDelta is negative, where the first test fails and the division
  // below would be by zero.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + delta / dist * maxDelta;
}

// Comparing squares avoids the root for vectors that are short enough. (3, 4) limited to 2 has 25
// > 4, so it becomes (3, 4) / 5 * 2 = (1.2, 1.6). An infinite limit returns v unchanged.
template <class V>
V ClampMagnitudeImpl(V v, float maxLength) {
  float sqr = v.sqrMagnitude();
  if (sqr <= maxLength * maxLength) return v;
  return v / std::sqrt(sqr) * maxLength;
}

// Advances a critically damped spring by one step, with velocity carrying the motion from call to
// call. Starting at rest from 0 towards 10 with smoothTime 1 and deltaTime 0.1, omega is 2, k is
// 0.2 and decay about 0.819. That gives temp -2, a new velocity of about 3.28 and an output of 10
// - 12 * 0.819, about 0.17.
template <class V>
V SmoothDampImpl(V current, V target, V& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  // No time has passed, so velocity is left untouched as well.
  if (deltaTime <= 0.0f) return current;
  // Keeps omega finite when smoothTime is zero or negative.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float k = omega * deltaTime;
  // Polynomial approximation of exp(-k); at k = 0.2 it gives 0.8190 against 0.8187.
  float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
  // Limiting the remaining distance is what limits the speed. The goal below is then placed that
  // far from current, so a distant target pulls no harder than a near one.
  V change = ClampMagnitudeImpl(current - target, maxSpeed * smoothTime);
  V goal = current - change;
  V temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  V output = goal + (change + temp) * decay;
  // Stop at the target instead of passing it.
  if (V::Dot(target - current, output - target) > 0.0f) {
    output = target;
    // Leftover velocity would carry the next step past the target.
    velocity = V{};
  }
  return output;
}

// Takes the arc cosine of the normalised dot product, so the result lies between 0 and 180 degrees
// and the inputs need not be unit length.
template <class V>
float AngleImpl(V from, V to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the ratio of parallel vectors slightly beyond 1, where acos returns NaN.
  float c = Mathf::Clamp(V::Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

}  // namespace

// Vector2
float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }
Vector2 Vector2::normalized() const { return Normalized(*this); }
std::string Vector2::ToString() const { return Format(&x, 2); }
float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
// Clamping t keeps the result between a and b. At t = 1 it may differ from b by rounding, since b
// is rebuilt from a and the difference.
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
Vector2 Vector2::MoveTowards(Vector2 c, Vector2 t, float d) { return MoveTowardsImpl(c, t, d); }
float Vector2::Angle(Vector2 from, Vector2 to) { return AngleImpl(from, to); }
// The 2D cross product supplies only the sign: from (1, 0) to (0, 1) it is 1, giving +90, and the
// reverse gives -90.
float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  return AngleImpl(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}
Vector2 Vector2::Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
Vector2 Vector2::Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
Vector2 Vector2::ClampMagnitude(Vector2 v, float l) { return ClampMagnitudeImpl(v, l); }
// Flips the part of d along n, which must be unit length. (1, -1) against (0, 1) has dot product
// -1 and becomes (1, 1).
Vector2 Vector2::Reflect(Vector2 d, Vector2 n) { return d - 2.0f * Dot(n, d) * n; }
Vector2 Vector2::SmoothDampStep(Vector2 c, Vector2 t, Vector2& v, float st, float ms, float dt) {
  return SmoothDampImpl(c, t, v, st, ms, dt);
}

// Vector3
float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }
Vector3 Vector3::normalized() const { return Normalized(*this); }
std::string Vector3::ToString() const { return Format(&x, 3); }
float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Vector3 Vector3::MoveTowards(Vector3 c, Vector3 t, float d) { return MoveTowardsImpl(c, t, d); }
float Vector3::Angle(Vector3 from, Vector3 to) { return AngleImpl(from, to); }
// The axis decides the sign alone, so its length is irrelevant. The vectors are not projected onto
// the plane across it, so the size is their full angle in space.
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  return AngleImpl(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}
Vector3 Vector3::Min(Vector3 a, Vector3 b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}
Vector3 Vector3::Max(Vector3 a, Vector3 b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}
Vector3 Vector3::ClampMagnitude(Vector3 v, float l) { return ClampMagnitudeImpl(v, l); }
Vector3 Vector3::Reflect(Vector3 d, Vector3 n) { return d - 2.0f * Dot(n, d) * n; }
// Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) gives a
// factor of 6 / 4 = 1.5 and the result (3, 0, 0).
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  float sqr = onNormal.sqrMagnitude();
  if (sqr < 1e-15f) return zero;
  return onNormal * (Dot(v, onNormal) / sqr);
}
// With a near-zero n, Project returns zero and v comes back unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 n) { return v - Project(v, n); }
Vector3 Vector3::SmoothDampStep(Vector3 c, Vector3 t, Vector3& v, float st, float ms, float dt) {
  return SmoothDampImpl(c, t, v, st, ms, dt);
}

namespace {

// Any unit vector perpendicular to v (v non-zero).
Vector3 AnyPerpendicular(Vector3 v) {
  Vector3 p = Vector3::Cross(v, Vector3::right);
  // When v lies almost along right, the first cross product is too short to trust, and up is then
  // far from parallel. Scaling the limit by v's squared length makes the test depend on the angle
  // only.
  if (p.sqrMagnitude() < 1e-6f * v.sqrMagnitude()) p = Vector3::Cross(v, Vector3::up);
  return p.normalized();
}

// Rotates direction a towards b by angle (radians), around their common perpendicular.
Vector3 TurnTowards(Vector3 a, Vector3 b, float angleRad) {
  // The cross product vanishes for equal or opposite directions. Opposite ones can turn about any
  // perpendicular axis, and for equal ones the callers' angle is about zero, so the axis hardly
  // matters.
  Vector3 axis = Vector3::Cross(a, b);
  if (axis.sqrMagnitude() < 1e-12f) axis = AnyPerpendicular(a);
  return Quaternion::AngleAxis(angleRad * Mathf::Rad2Deg, axis) * a;
}

}  // namespace

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

// Splits each vector into direction and length and blends them separately. Halfway from (2, 0, 0)
// to (0, 4, 0) the direction has turned 45 of 90 degrees and the length is 3. A t outside [0, 1]
// keeps turning and scaling past the ends.
Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  float ma = a.magnitude(), mb = b.magnitude();
  // A vector this short has no usable direction, so a straight blend replaces the turn and avoids
  // dividing by almost zero.
  if (ma < kNormalizeEpsilon || mb < kNormalizeEpsilon) return LerpUnclamped(a, b, t);
  Vector3 da = a / ma, db = b / mb;
  float angle = Angle(da, db) * Mathf::Deg2Rad;
  Vector3 dir = TurnTowards(da, db, angle * t);
  return dir * Mathf::LerpUnclamped(ma, mb, t);
}

// Turn and length have separate limits. From (1, 0, 0) to (0, 3, 0) with limits 0.5 and 1, the
// result has turned 0.5 radians and has length 2.
Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  float mc = current.magnitude(), mt = target.magnitude();
  float mag = Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);
  if (mc < kNormalizeEpsilon || mt < kNormalizeEpsilon) {
    // Without two directions there is no angle to limit, so only the magnitude limit applies, as a
    // straight-line distance.
    return MoveTowards(current, target, maxMagnitudeDelta);
  }
  Vector3 dc = current / mc, dt = target / mt;
  float angle = Angle(dc, dt) * Mathf::Deg2Rad;
  // Stops the turn at the target; a negative limit turns away from it.
  float step = Mathf::Min(angle, maxRadiansDelta);
  // Normalising again removes rotation rounding, so the length is set by mag alone.
  return TurnTowards(dc, dt, step).normalized() * mag;
}

// The normal takes priority: it keeps its direction and the tangent is bent to fit. The zero
// checks work because normalising yields either a unit vector or exact zero.
void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
  normal.Normalize();
  if (normal == zero) normal = forward;
  tangent = ProjectOnPlane(tangent, normal).normalized();
  // Reached when the tangent was zero or parallel to the normal, leaving nothing in the plane.
  if (tangent == zero) tangent = AnyPerpendicular(normal);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
  OrthoNormalize(normal, tangent);
  // Both parts can be taken from the original binormal because normal and tangent are already
  // perpendicular.
  binormal = binormal - Project(binormal, normal) - Project(binormal, tangent);
  binormal.Normalize();
  // Only this fallback picks a side; otherwise the binormal stays on the side the caller gave.
  if (binormal == zero) binormal = Cross(normal, tangent);
}

// Vector4
float Vector4::magnitude() const { return std::sqrt(sqrMagnitude()); }
Vector4 Vector4::normalized() const { return Normalized(*this); }
std::string Vector4::ToString() const { return Format(&x, 4); }
float Vector4::Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector4 Vector4::LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
Vector4 Vector4::MoveTowards(Vector4 c, Vector4 t, float d) { return MoveTowardsImpl(c, t, d); }
Vector4 Vector4::Min(Vector4 a, Vector4 b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}
Vector4 Vector4::Max(Vector4 a, Vector4 b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}
// Same rule as in 3D, with w taking part in both the dot product and the length.
Vector4 Vector4::Project(Vector4 a, Vector4 b) {
  float sqr = b.sqrMagnitude();
  return sqr < 1e-15f ? zero : b * (Dot(a, b) / sqr);
}

}  // namespace eng
