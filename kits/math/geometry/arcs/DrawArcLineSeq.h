#pragma once
// A smooth curve through a list of guide objects, built from pairs of quadratic pieces whose
// handles follow the mean direction at each guide (zero handles at the two ends).
#include <cstdint>
#include <vector>

#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"
#include "kits/math/geometry/arcs/CurveLine.h"

namespace tomo {

class DrawArcLineSeq : public CurveLine {
    TOMO_COMPONENT(DrawArcLineSeq)

    static constexpr int kMostSectorPoints = 1024;
    // The most points of the whole curve: with many guides each sector takes fewer.
    static constexpr int64_t kMostCurvePoints = 1 << 18;

    std::vector<eng::Ref<eng::Transform>> guides;
    int sectorPointCount = 10;  // 1 to kMostSectorPoints
    float curvature = 0.25f;
    bool absoluteCurve = false;
    bool drawGizmo = true;

    void Reload();
    // (guides - 1) x the sector's point count with 3 or more guides, else 0.
    int pointCount() const;
    // sectorPointCount within its bounds, fewer when the curve would pass kMostCurvePoints.
    int SectorPoints() const;
    // guides + 2 with 2 or more guides, else 0.
    int guideCount() const;
    // The points of the curve for the guides' current positions.
    std::vector<eng::Vector3> CurvePoints() const;

protected:
    void Start() override;
    void Update() override;

private:
    eng::Vector3 P(int k) const;
    eng::Vector3 CalcTang(eng::Vector3 a, eng::Vector3 b, eng::Vector3 c) const;

    bool ready_ = false;
};

}  // namespace tomo
