#include "engine/math/PlaneProjection.h"

namespace eng {

namespace {
float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
}  // namespace

Matrix4x4 PlaneReflection(Vector4 p) {
    Matrix4x4 r = Matrix4x4::identity;
    const float n[3] = {p.x, p.y, p.z};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) r(row, col) = (row == col ? 1.0f : 0.0f) - 2 * n[row] * n[col];
        r(row, 3) = -2 * p.w * n[row];
    }
    return r;
}

Matrix4x4 ObliqueNearPlane(const Matrix4x4& projection, Vector4 clipPlane) {
    // The corner of the view volume opposite the plane, in view space; scaling the plane so that
    // this corner lands on the far plane keeps the depth range as tight as possible.
    const Vector4 corner = projection.inverse() * Vector4{Sign(clipPlane.x), Sign(clipPlane.y), 1, 1};
    const float dot = Vector4::Dot(clipPlane, corner);
    if (dot == 0) return projection;
    const Vector4 c = clipPlane * (2.0f / dot);
    Matrix4x4 m = projection;
    const Vector4 w = projection.GetRow(3);
    m.SetRow(2, Vector4{c.x - w.x, c.y - w.y, c.z - w.z, c.w - w.w});
    return m;
}

}  // namespace eng
