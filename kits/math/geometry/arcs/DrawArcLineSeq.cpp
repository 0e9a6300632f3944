/*
 * Draws one curve through a list of guides and rebuilds it on each Update, so the guides may move.
 * Reload must have run with at least two guides before drawing begins. CurvePoints walks the
 * neighbouring pairs of guides, gets a handle for both ends from CalcTang and joins the pieces; P
 * stretches the list by one place at either end, so the outer pairs need no special case.
 */
#include "kits/math/geometry/arcs/DrawArcLineSeq.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "kits/math/geometry/arcs/Bezier.h"

namespace tomo {

TOMO_REGISTER(DrawArcLineSeq, CurveLine, fields(guides, sectorPointCount, curvature, absoluteCurve, drawGizmo),
              caps((sectorPointCount, kMostSectorPoints)), methods(Reload))

void DrawArcLineSeq::Start() { Reload(); }

void DrawArcLineSeq::Reload() {
    if (lineMaterial) lineMaterial->SetShader(lineMaterial->shaderName());
    if (appliedMaterial) appliedMaterial->SetShader(appliedMaterial->shaderName());
    if (guides.size() < 2) {
        eng::Log::Info("Not Enought points");
        return;
    }
    FindRenderer();
    lineDraw->SetPositionCount(0);
    ready_ = true;
    if (!RendererEnabled()) return;
    PrepareMaterial();
    TreatMaterial(eng::Vector3::Distance(P(1), P(static_cast<int>(guides.size()))));
}

int DrawArcLineSeq::pointCount() const {
    if (guides.size() < 3) return 0;
    return static_cast<int>(guides.size() - 1) * SectorPoints();  // at most kMostCurvePoints / 2
}

// Each sector is two quadratic pieces of SectorPoints() segments.
int DrawArcLineSeq::SectorPoints() const {
    // The sectors share the budget, two pieces each: 1001 guides make 1000 sectors, and 262144 /
    // 2000 gives 131, so a sectorPointCount of 200 is cut to 131.
    const int64_t sectors = std::max<int64_t>(static_cast<int64_t>(guides.size()) - 1, 1);
    const int wanted = std::clamp(sectorPointCount, 1, kMostSectorPoints);
    return static_cast<int>(std::clamp<int64_t>(kMostCurvePoints / (2 * sectors), 1, wanted));
}

int DrawArcLineSeq::guideCount() const { return guides.size() >= 2 ? static_cast<int>(guides.size()) + 2 : 0; }

void DrawArcLineSeq::Update() {
    if (!ready_ || guides.size() < 2 || !RendererEnabled()) return;
    StyleLine();
    TreatMaterial(eng::Vector3::Distance(P(1), P(static_cast<int>(guides.size()))));
    SetVertices(CurvePoints());
}

// Guide k - 1, clamped: P(0) and P(1) are the first guide, P(count) and P(count + 1) the last.
eng::Vector3 DrawArcLineSeq::P(int k) const {
    const int last = static_cast<int>(guides.size()) - 1;
    const eng::Transform* t = guides[static_cast<size_t>(std::clamp(k - 1, 0, last))].get();
    return t ? t->position() : eng::Vector3::zero;
}

eng::Vector3 DrawArcLineSeq::CalcTang(eng::Vector3 a, eng::Vector3 b, eng::Vector3 c) const {
    // At the ends of the list P repeats a guide, so a equals b and the handle collapses onto b.
    // The test also keeps zero-length steps out of normalized().
    if ((b - a).magnitude() < 0.00001f || (c - b).magnitude() < 0.00001f) return b;
    const eng::Vector3 d = ((b - a).normalized() + (c - b).normalized()) / 2.0f;
    // With a (0,0,0), b (1,0,0), c (1,4,0) and a relative curvature of 0.25, the length is 4 *
    // 0.25 = 1 and the handle about (1.71, 0.71, 0).
    const float length = absoluteCurve ? curvature : (c - b).magnitude() * curvature;
    return b + d.normalized() * length;
}

std::vector<eng::Vector3> DrawArcLineSeq::CurvePoints() const {
    std::vector<eng::Vector3> out;
    if (guides.size() < 2) return out;
    const int segments = SectorPoints();
    for (int k = 0; k + 2 <= static_cast<int>(guides.size()); ++k) {
        // The second call passes its points in reverse, so that handle points back from the far
        // guide into this sector.
        const std::vector<eng::Vector3> piece = Bezier::Bezier4(
            {P(k + 1), CalcTang(P(k), P(k + 1), P(k + 2)), CalcTang(P(k + 3), P(k + 2), P(k + 1)), P(k + 2)}, segments);
        // Later sectors start at the guide where the one before ended, so their first point is
        // dropped.
        out.insert(out.end(), piece.begin() + (k == 0 ? 0 : 1), piece.end());
    }
    return out;
}

}  // namespace tomo
