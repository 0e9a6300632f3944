#include "kits/math/geometry/arcs/AngleArcDrawing.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(AngleArcDrawing, CurveLine, fields(B, C, radius, squareAtAngle, textAnchor, hideAtDegree, sphereSize),
              methods(Reload, UpdatePoints))

void AngleArcDrawing::Start() {
    if (!B || !C) {
        eng::Log::Info("One of the required points ( B or C ) is missing");
        return;
    }
    myDummy = eng::SceneObject::Create("RotationDummy", gameObject());
    FindRenderer();
    lineDraw->SetPositionCount(0);
    ready_ = true;
    if (RendererEnabled()) Reload();
}

void AngleArcDrawing::Reload() {
    if (!ready_) return;
    PrepareMaterial();
    TreatMaterial(B && C ? eng::Vector3::Distance(B->position(), C->position()) : 0);
    FillTriangle();
}

void AngleArcDrawing::FillTriangle() {
    triangle_.SetPoints(transform()->position(), B->position(), C->position());
    triangle_.CalculateDistances();
}

void AngleArcDrawing::LateUpdate() {
    if (!B || !C) {
        eng::Log::Info("One of the required points ( B or C) is missing");
        return;
    }
    if (!ready_) return;
    if (!lineDraw) {
        eng::Log::Info("The line renderer is missing on " + gameObject()->name);
        FindRenderer();
    }
    if (!RendererEnabled()) {
        eng::Log::Info("The line renderer is disabled on " + gameObject()->name);
        return;
    }
    Refresh(false);
}

void AngleArcDrawing::UpdatePoints() { Refresh(true); }

void AngleArcDrawing::Refresh(bool always) {
    if (!B || !C || !lineDraw) return;
    StyleLine();
    TreatMaterial(eng::Vector3::Distance(B->position(), C->position()));
    FillTriangle();
    const Drawn now{triangle_.A, triangle_.B, triangle_.C, radius, hideAtDegree, squareAtAngle, textAnchor.get(),
                    lineDraw.get()};
    if (!always && drawnValid_ && now == drawn_) {
        // The label is put back each frame, as a rebuild would.
        if (labelPlaced_) PlaceLabel(labelAt_, labelShown_);
        return;
    }
    labelPlaced_ = false;
    drawn_ = now;
    drawnValid_ = true;
    // Whole degrees; an angle that does not measure (NaN, from points too far out) counts as none.
    const float angle = triangle_.AngleA();
    const int n = angle >= 0 && angle <= 180 ? static_cast<int>(angle) : 0;
    const eng::Vector3 a = triangle_.A;
    const eng::Vector3 b = (triangle_.B - a).normalized(), c = (triangle_.C - a).normalized();
    if (squareAtAngle && n == 90)
        DrawSquare(a, b, c);
    else
        DrawArc(n, a, b, c);
}

// n + 3 vertices: on C's direction, one per degree from 1 to n + 1, and on B's direction (so
// the arc overshoots by up to a degree before its last point). The points are those of a dummy
// turned a degree at a time about A, computed without moving one.
void AngleArcDrawing::DrawArc(int n, eng::Vector3 a, eng::Vector3 b, eng::Vector3 c) {
    if (!myDummy) return;
    std::vector<eng::Vector3> v(static_cast<size_t>(n) + 3);
    eng::Vector3 point = a + c * radius;
    v[0] = point;
    eng::Vector3 axis = eng::Vector3::Cross(c, b);
    // A straight angle (or none) has no plane of its own: turn about the part of the world up
    // (or forward) across C's direction, so the arc lies as flat as it can.
    if (axis.magnitude() < 0.00001f) {
        const eng::Vector3 ref = std::fabs(c.y) < 0.9f ? eng::Vector3::up : eng::Vector3::forward;
        axis = ref - c * eng::Vector3::Dot(c, ref);
    }
    const eng::Quaternion step = eng::Quaternion::AngleAxis(1, axis);
    for (int i = 1; i <= n + 1; ++i) {
        point = a + step * (point - a);
        v[static_cast<size_t>(i)] = point;
        if (i == (n + 2) / 2) PlaceLabel(v[static_cast<size_t>(i)], squareAtAngle || triangle_.AngleA() > hideAtDegree);
    }
    v[static_cast<size_t>(n) + 2] = a + b * radius;
    if (squareAtAngle) PlaceLabel(a + (b + c) * (1.3f * radius), true);
    SetVertices(std::move(v));
}

void AngleArcDrawing::DrawSquare(eng::Vector3 a, eng::Vector3 b, eng::Vector3 c) {
    SetVertices({a, a + b * radius, a + (b + c) * radius, a + c * radius, a});
    PlaceLabel(a + (b + c) * (1.3f * radius), true);
}

void AngleArcDrawing::PlaceLabel(eng::Vector3 at, bool show) {
    eng::SceneObject* label = textAnchor.get();
    if (!label) return;
    labelPlaced_ = true;
    labelAt_ = at;
    labelShown_ = show;
    label->transform()->SetPosition(at);
    if (!squareAtAngle) label->SetActive(show);
}

}  // namespace tomo
