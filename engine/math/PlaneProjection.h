#pragma once
// Matrices of planar reflections: the mirror image across a plane, and a projection whose near
// plane is replaced by an arbitrary clip plane (the oblique near plane of mirror renders, which
// leaves out what lies behind the mirror).
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace eng {

// Reflection across the plane (n.x, n.y, n.z, d) of points p with n.p + d = 0 (n unit length):
// I - 2 n n^T with the translation -2 d n.
Matrix4x4 PlaneReflection(Vector4 plane);

// `projection` (OpenGL-style, clip z from -1 to 1) with its third row replaced so that its near
// plane is `clipPlane`, given in view space as (n, d) with the kept side where n.p + d > 0.
// Points on the plane then map to depth -1; the far plane tilts but keeps its distance where the
// view axis crosses it.
Matrix4x4 ObliqueNearPlane(const Matrix4x4& projection, Vector4 clipPlane);

}  // namespace eng
