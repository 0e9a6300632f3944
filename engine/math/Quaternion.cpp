/*
 * Converts rotations between quaternions, Euler angles, axis and angle, and basis vectors, and
 * interpolates between them. Euler angles are composed as y * x * z and read back from rotation
 * matrix elements of that same order, so the two directions must change together. Interpolation
 * first puts both ends on the same side, since q and -q are one rotation, and falls back from
 * spherical to linear when they nearly meet. Inputs without a direction give identity.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/NumberText.h"

namespace eng {

namespace {

float WrapDegrees(float a) {
  if (a > 0.0f && a < 360.0f) return a;  // what the wrap gives, without its division
  if (a == 0.0f) return 0.0f;            // -0 wraps to 0
  float r = Mathf::Repeat(a, 360.0f);
  // A tiny negative angle rounds up to the full turn: -1e-6 + 360 is 360 in float, which must
  // become 0 to stay below 360.
  return r >= 360.0f ? 0.0f : r;
}

// asin and atan2 in wrapped degrees. Where the result is exactly 0 (asin(+-0), atan2(+-0, x > 0))
// it is given without the library call.
float AsinDegrees(float s) { return s == 0.0f ? 0.0f : WrapDegrees(std::asin(s) * Mathf::Rad2Deg); }
float Atan2Degrees(float y, float x) {
  return y == 0.0f && x > 0.0f ? 0.0f : WrapDegrees(std::atan2(y, x) * Mathf::Rad2Deg);
}

}  // namespace

Quaternion Quaternion::FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  // Matrix elements m[row][col] with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  // In each branch s is four times one component, chosen to be at least 0.5 for an orthonormal
  // right-handed basis, so the divisions stay accurate. A half turn about x has trace -1 and m00 =
  // 1: s = 4 and q = {1, 0, 0, 0}.
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::EulerOfTurns(float x, float y, float z) {
  HalfAngle hx = Half(x), hy = Half(y), hz = Half(z);
  Quaternion qx{hx.sin, 0, 0, hx.cos};
  Quaternion qy{0, hy.sin, 0, hy.cos};
  Quaternion qz{0, 0, hz.sin, hz.cos};
  return qy * qx * qz;
}

Vector3 Quaternion::EulerAnglesOf(unsigned channels) const {
  Quaternion q = normalized();
  // Elements of the rotation matrix R = Ry * Rx * Rz that isolate each angle.
  float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  // m12 is -sin(x). asin reaches only -90 to 90 degrees, so Euler(120, 0, 0) reads back as the
  // equal rotation (60, 180, 180).
  float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  // False within about 0.26 degrees of straight up or down, where cos(x) nearly vanishes and the
  // usual atan2 arguments would be mostly rounding noise.
  bool level = Mathf::Abs(sx) < 0.99999f;
  Vector3 out;
  if (channels & kEulerX) out.x = AsinDegrees(sx);
  if ((channels & kEulerY) && level) {
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    out.y = Atan2Degrees(m02, m22);
  } else if (channels & kEulerY) {
    // Looking straight up or down: y and z turn about the same axis, so put it all in y.
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    // z stays 0 here: Euler(90, 30, 10) reads back as about (90, 20, 0).
    out.y = Atan2Degrees(-m20, m00);
  }
  if ((channels & kEulerZ) && level) {
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    out.z = Atan2Degrees(m10, m11);
  }
  return out;
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  Quaternion q = normalized();
  float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
  // A negative w gives more than 180 degrees; the shorter turn is not chosen.
  angle = 2.0f * std::acos(w) * Mathf::Rad2Deg;
  float s = std::sqrt(1.0f - w * w);
  axis = s < 1e-6f ? Vector3::right : Vector3{q.x / s, q.y / s, q.z / s};
}

std::string Quaternion::ToString() const {
  return "(" + FixedList({x, y, z, w}, 5) + ")";
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n == Vector3::zero) return identity;
  float h = angle * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f == Vector3::zero) return identity;
  Vector3 r = Vector3::Cross(up, f);
  // r is as long as up times the sine of the angle between them, so a zero up lands here too.
  if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
  r.Normalize();
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a == Vector3::zero || b == Vector3::zero) return identity;
  float d = Vector3::Dot(a, b);
  if (d < -0.999999f) {
    // Opposite directions: half a turn about any perpendicular axis.
    Vector3 axis = Vector3::Cross(Vector3::right, a);
    // When a itself lies along X the first cross product vanishes, so Y serves instead.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
    axis.Normalize();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin(angle) and w is 1 + cos(angle), which normalise to the sine
  // and cosine of the half angle without trigonometry.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  if (d < 0.0f) {  // take the shorter arc
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Rotations less than about 3.6 degrees apart; sin(theta) would be too small a divisor below.
  if (d > 0.9995f) return LerpUnclamped(a, b, t);
  float theta = std::acos(Mathf::Clamp(d, -1.0f, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  float wa = 1.0f - t, wb = t * sign;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 30 degrees to go and a step of 10, t is 1/3. Min prevents overshoot, while a negative
  // step gives a negative t and turns away from the target.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(Quaternion q) {
  float sqr = Dot(q, q);
  if (sqr < 1e-12f) return identity;
  // Dividing the conjugate by the squared length also inverts quaternions that are not unit
  // length.
  return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = Mathf::Min(Mathf::Abs(Dot(a.normalized(), b.normalized())), 1.0f);
  // Angles below about 0.16 degrees count as 0, the same tolerance as operator==, so RotateTowards
  // then returns its target exactly.
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

}  // namespace eng
