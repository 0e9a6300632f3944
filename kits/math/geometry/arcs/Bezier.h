#pragma once
// Quadratic Bezier curves.
#include <vector>

#include "engine/math/Vector3.h"

namespace tomo {

class Bezier {
public:
    // (1 - t)^2 p0 + 2t(1 - t) p1 + t^2 p2.
    static eng::Vector3 Calculate(eng::Vector3 p0, eng::Vector3 p1, eng::Vector3 p2, float t) {
        const float u = 1 - t;
        return p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t);
    }
    // The curves p0, p1, M and M, p2, p3 (M the midpoint of p1 and p2) joined smoothly at M:
    // 2 x segments + 1 points from the first four of `p`. Empty below 1 segment or with fewer
    // than four points.
    static std::vector<eng::Vector3> Bezier4(const std::vector<eng::Vector3>& p, int segments);
};

}  // namespace tomo
