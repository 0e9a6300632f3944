/*
 * Samples two quadratic curves end to end, in even steps of t, into one point list.
 */
#include "kits/math/geometry/arcs/Bezier.h"

namespace tomo {

std::vector<eng::Vector3> Bezier::Bezier4(const std::vector<eng::Vector3>& p, int segments) {
    std::vector<eng::Vector3> out;
    if (segments < 1 || p.size() < 4) return out;
    const eng::Vector3 m = (p[1] + p[2]) * 0.5f;
    out.reserve(2 * static_cast<size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) out.push_back(Calculate(p[0], p[1], m, static_cast<float>(i) / segments));
    // Starts at 1 because the first loop already ended on m: 4 segments give 5 + 4 = 9 points.
    for (int i = 1; i <= segments; ++i) out.push_back(Calculate(m, p[2], p[3], static_cast<float>(i) / segments));
    return out;
}

}  // namespace tomo
