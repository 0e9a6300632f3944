/*
 * Keeps a line renderer filled with a curve shaped by three scene points: this object, B and C.
 * Start runs Reload, which finds the renderer, empties its line and sets ready_. From then on each
 * Update rebuilds the whole curve while both points exist and the renderer is enabled, so moving a
 * point needs no extra call.
 */
#include "kits/math/geometry/arcs/DrawArcLine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "kits/math/geometry/arcs/Bezier.h"

namespace tomo {

TOMO_REGISTER(DrawArcLine, CurveLine, fields(B, C, pointCount, drawGizmo), caps((pointCount, kMostPoints)),
              methods(Reload, UpdatePoints))

void DrawArcLine::Start() { Reload(); }

void DrawArcLine::Reload() {
    if (!B || !C) {
        eng::Log::Info("One of the required points ( B or C) is missing");
        return;
    }
    FindRenderer();
    lineDraw->SetPositionCount(0);
    // Set before the renderer check, so a line whose renderer is off now starts drawing once it is
    // enabled.
    ready_ = true;
    if (!RendererEnabled()) return;
    PrepareMaterial();
    TreatMaterial(eng::Vector3::Distance(B->position(), C->position()));
    triangle_.SetPoints(transform()->position(), B->position(), C->position());
}

void DrawArcLine::Update() {
    if (ready_ && B && C && RendererEnabled()) UpdatePoints();
}

void DrawArcLine::UpdatePoints() {
    if (!B || !C || !lineDraw) return;
    StyleLine();
    TreatMaterial(eng::Vector3::Distance(B->position(), C->position()));
    triangle_.SetPoints(transform()->position(), B->position(), C->position());
    const int n = std::clamp(pointCount, 1, kMostPoints);
    // One vertex more than segments: a pointCount of 20 gives 21, from v[0] at corner A to v[20]
    // at parameter 20/20 = 1.
    std::vector<eng::Vector3> v(static_cast<size_t>(n) + 1);
    v[0] = triangle_.A;
    for (int i = 1; i <= n; ++i)
        v[static_cast<size_t>(i)] = Bezier::Calculate(triangle_.A, triangle_.B, triangle_.C, static_cast<float>(i) / n);
    SetVertices(std::move(v));
}

}  // namespace tomo
