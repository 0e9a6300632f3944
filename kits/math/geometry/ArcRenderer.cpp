/*
 * Start adds a line renderer, records where both ends are and draws once; Update compares the ends
 * with the recorded positions and calls DrawArc when one has moved. DrawArc replaces the
 * renderer's whole point list with samples of a curve through one control point. Changes to other
 * fields, such as segments, show at the next draw.
 */
#include "kits/math/geometry/ArcRenderer.h"

#include <algorithm>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "kits/math/geometry/arcs/Bezier.h"

namespace tomo {

TOMO_REGISTER(ArcRenderer, eng::Behaviour, fields(start, end, startWidth, endWidth, arcDistPerc, segments, mat),
              caps((segments, kMostSegments)), methods(DrawArc))

namespace {
bool Same(eng::Vector3 a, eng::Vector3 b) { return (a - b).magnitude() < 0.00001f; }
}  // namespace

void ArcRenderer::Start() {
    // Without both ends no renderer is made, and line stays empty, which keeps Update and DrawArc
    // idle.
    if (!start || !end) return;
    eng::LineRenderer* lr = gameObject()->AddComponent<eng::LineRenderer>();
    lr->useWorldSpace = true;
    lr->SetWidth(startWidth, endWidth);
    lr->SetSharedMaterial(mat);
    line = lr;
    lastStartPos = start->position();
    lastEndPos = end->position();
    DrawArc();
}

void ArcRenderer::Update() {
    if (!start || !end || !line) return;
    const eng::Vector3 s = start->position(), e = end->position();
    // The recorded positions stay untouched on a skip, so tiny moves add up until they pass the
    // tolerance.
    if (Same(s, lastStartPos) && Same(e, lastEndPos)) return;
    lastStartPos = s;
    lastEndPos = e;
    DrawArc();
}

void ArcRenderer::DrawArc() {
    eng::LineRenderer* lr = line.get();
    if (!lr || !start || !end) return;
    const eng::Vector3 s = start->position(), e = end->position();
    const eng::Vector3 n = (e - s).normalized();
    // For ends (0,0,0) and (10,0,0), up (0,1,0) and arcDistPerc 0.1, the control point is the
    // midpoint moved by 1 along z: (5,0,1). If up lies along the line, the cross product is zero
    // and the arc is straight.
    const eng::Vector3 c = (s + e) * 0.5f + eng::Vector3::Cross(n, start->up()) * (arcDistPerc * eng::Vector3::Distance(s, e));
    // The lower limit of 1 also keeps the division by count below from dividing by zero.
    const int count = std::clamp(segments, 1, kMostSegments);
    std::vector<eng::Vector3> points;
    points.reserve(static_cast<size_t>(count) + 1);
    // Both ends are included, so 10 segments give 11 points, from 0 to 1.
    for (int i = 0; i <= count; ++i) points.push_back(Bezier::Calculate(s, c, e, static_cast<float>(i) / count));
    lr->SetPositions(std::move(points));
}

std::string ArcRenderer::DebugState() const {
    const eng::LineRenderer* lr = line.get();
    return "arc " + std::to_string(lr ? lr->positionCount() : 0) + " points";
}

}  // namespace tomo
