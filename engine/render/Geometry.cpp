/*
 * Builds camera-facing triangles on the CPU and appends them to the caller's vertex list. Lines
 * and trails are first reduced to a list of points, which AppendRibbon widens to both sides, while
 * particles become separate quads. Both paths end in Quad, which writes six vertices per quad with
 * no index list.
 */
#include "engine/render/Geometry.h"

#include <algorithm>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/scene3d/meshes/ParticleSystem.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace eng::render {
namespace {

// An orthographic view has one direction for all points, while in perspective it changes from
// point to point.
Vector3 ToViewer(const Viewer& viewer, Vector3 p) {
    return viewer.orthographic ? viewer.forward * -1.0f : (viewer.position - p);
}

// The side direction of the ribbon at a point: across the tangent, in the plane facing the viewer.
Vector3 Side(Vector3 tangent, Vector3 toViewer, const Viewer& viewer) {
    // The cross product vanishes where the ribbon runs straight towards the viewer. The viewer's
    // up and then the x axis are tried in turn, so such a point still gets a usable side.
    Vector3 side = Vector3::Cross(tangent, toViewer);
    if (side.sqrMagnitude() < 1e-12f) side = Vector3::Cross(tangent, viewer.up);
    if (side.sqrMagnitude() < 1e-12f) side = Vector3::Cross(tangent, Vector3{1, 0, 0});
    return side.normalized();
}

void Quad(std::vector<Vertex>& out, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // a-b along one edge, d-c along the other: triangles a b c and a c d.
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

void AppendRibbon(const std::vector<Vector3>& points, float startWidth, float endWidth, Color startColor,
                  Color endColor, const Viewer& viewer, std::vector<Vertex>& out) {
    size_t n = points.size();
    if (n < 2) return;
    std::vector<Vertex> left(n), right(n);
    for (size_t i = 0; i < n; ++i) {
        // At least two points are certain here, so the divisor is not zero. With 5 points and
        // widths 1 to 3, the third has t = 0.5, width 2 and half = 1.
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // The tangent spans both neighbours, which smooths the bend at inner points. An end point
        // takes the place of its missing neighbour.
        Vector3 before = points[i > 0 ? i - 1 : i], after = points[i + 1 < n ? i + 1 : i];
        Vector3 tangent = (after - before).normalized();
        Vector3 side = Side(tangent, ToViewer(viewer, points[i]), viewer);
        float half = Mathf::Lerp(startWidth, endWidth, t) * 0.5f;
        Color color = Color::Lerp(startColor, endColor, t);
        Vector3 normal = ToViewer(viewer, points[i]).normalized();
        left[i] = {points[i] + side * half, normal, {t, 1}, color};
        right[i] = {points[i] - side * half, normal, {t, 0}, color};
    }
    // Neighbouring segments share their edge points, so no gap opens at a bend. Four points make 3
    // quads, or 18 vertices.
    for (size_t i = 0; i + 1 < n; ++i) Quad(out, left[i], right[i], right[i + 1], left[i + 1]);
}

void AppendLine(const LineRenderer& line, const Viewer& viewer, std::vector<Vertex>& out) {
    std::vector<Vector3> points = line.WorldPositions();
    // Repeating the first point closes the loop. Two points are left open, as closing them would
    // only run back over the same segment.
    if (line.loop && points.size() > 2) points.push_back(points.front());
    float m = line.widthMultiplier;
    AppendRibbon(points, line.startWidth * m, line.endWidth * m, line.startColor, line.endColor, viewer, out);
}

void AppendTrail(const TrailRenderer& trail, const Viewer& viewer, std::vector<Vertex>& out) {
    std::vector<Vector3> points;
    for (int i = trail.positionCount() - 1; i >= 0; --i) points.push_back(trail.GetPosition(i));
    AppendRibbon(points, trail.startWidth, trail.endWidth, trail.startColor, trail.endColor, viewer, out);
}

void AppendParticles(const ParticleSystem& particles, const Viewer& viewer, std::vector<Vertex>& out) {
    bool local = particles.simulationSpace == ParticleSimulationSpace::Local;
    Matrix4x4 toWorld = particles.transform()->localToWorldMatrix();
    Vector3 right = Vector3::Cross(viewer.up, viewer.forward).normalized();
    Vector3 up = Vector3::Cross(viewer.forward, right).normalized();
    Vector3 normal = viewer.forward * -1.0f;
    for (const Particle& p : particles.particles()) {
        // Only the centre goes through the matrix, so the object's scale moves particles apart but
        // does not resize their quads.
        Vector3 center = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        // The quad faces the viewer, turned by the particle's rotation about the view direction.
        const float cs = Mathf::Cos(p.rotation * Mathf::Deg2Rad), sn = Mathf::Sin(p.rotation * Mathf::Deg2Rad);
        // Half-size axes after the turn: at 90 degrees r points along up and u along minus right.
        Vector3 r = (right * cs + up * sn) * (p.size * 0.5f), u = (up * cs - right * sn) * (p.size * 0.5f);
        Vertex a{center - r - u, normal, {0, 0}, p.color}, b{center + r - u, normal, {1, 0}, p.color};
        Vertex c{center + r + u, normal, {1, 1}, p.color}, d{center - r + u, normal, {0, 1}, p.color};
        Quad(out, a, b, c, d);
    }
}

}  // namespace eng::render
