#pragma once
// World-space triangles for what has no mesh: line and trail ribbons facing the camera, and
// particle quads. Pure CPU work, so it is tested without a context.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace eng {
class LineRenderer;
class TrailRenderer;
class ParticleSystem;
}  // namespace eng

namespace eng::render {

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color color = Color::white;
};

// Where the camera looks from: a position (perspective) or a direction (orthographic).
struct Viewer {
    Vector3 position;
    Vector3 forward{0, 0, 1};
    Vector3 up{0, 1, 0};
    bool orthographic = false;
};

// A ribbon through `points`, widths and colours interpolated from the first point to the last.
// Appends two triangles per segment to `out`; nothing for fewer than two points.
void AppendRibbon(const std::vector<Vector3>& points, float startWidth, float endWidth, Color startColor,
                  Color endColor, const Viewer& viewer, std::vector<Vertex>& out);
void AppendLine(const LineRenderer& line, const Viewer& viewer, std::vector<Vertex>& out);
// The newest point first, so the start width and colour are at the head of the trail.
void AppendTrail(const TrailRenderer& trail, const Viewer& viewer, std::vector<Vertex>& out);
// One quad per live particle, facing the camera, uv 0..1 across it.
void AppendParticles(const ParticleSystem& particles, const Viewer& viewer, std::vector<Vertex>& out);

}  // namespace eng::render
