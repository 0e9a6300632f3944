#include "kits/math/geometry/tube/PathHandler.h"

#include <algorithm>

#include "kits/math/geometry/arcs/Bezier.h"

namespace tomo {

namespace {

using Points = std::vector<eng::Vector3>;

eng::Vector3 Mid(const Points& p, size_t a, size_t b) { return (p[a] + p[b]) * 0.5f; }

// Samples the curve (start, control, end) at i / s, from i = 0 for the first piece and from
// i = 1 for later ones so that the joints appear once.
void AddPiece(Points& out, eng::Vector3 start, eng::Vector3 control, eng::Vector3 end, int s) {
    for (int i = out.empty() ? 0 : 1; i <= s; ++i) out.push_back(Bezier::Calculate(start, control, end, static_cast<float>(i) / s));
}

// The pieces for n control points: (p0, p1, m12), (m12, p2, m23), ..., (m(n-3)(n-2), p(n-2), p(n-1)).
Points Chain(const Points& p, size_t n, int segments) {
    Points out;
    if (p.size() < n) return out;
    const int s = std::max(1, segments);
    out.reserve(static_cast<size_t>(s) * (n - 2) + 1);
    for (size_t k = 1; k + 1 < n; ++k) {
        const eng::Vector3 start = k == 1 ? p[0] : Mid(p, k - 1, k);
        const eng::Vector3 end = k + 2 == n ? p[n - 1] : Mid(p, k, k + 1);
        AddPiece(out, start, p[k], end, s);
    }
    return out;
}

}  // namespace

Points PathHandler::DrawBezier2(const Points& p, int) { return p.size() >= 2 ? Points{p[0], p[1]} : Points{}; }
Points PathHandler::DrawBezier3(const Points& p, int segments) { return Chain(p, 3, segments); }
Points PathHandler::DrawBezier4(const Points& p, int segments) { return Chain(p, 4, segments); }
Points PathHandler::DrawBezier5(const Points& p, int segments) { return Chain(p, 5, segments); }
Points PathHandler::DrawBezier6(const Points& p, int segments) { return Chain(p, 6, segments); }

Points PathHandler::GetBezier(const Points& points, int pointCount) {
    using Draw = Points (*)(const Points&, int);
    static constexpr Draw kByCount[] = {DrawBezier2, DrawBezier3, DrawBezier4, DrawBezier5, DrawBezier6};
    if (points.size() < 2 || points.size() > 6) return {};
    return kByCount[points.size() - 2](points, pointCount);
}

}  // namespace tomo
