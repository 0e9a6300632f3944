#pragma once
// Turns two to six control points into a chain of quadratic curve pieces: the first piece
// ends at the midpoint of control points 1 and 2, each further one runs between midpoints, the
// last ends on the last control point.
#include <vector>

#include "engine/math/Vector3.h"

namespace tomo {

class PathHandler {
public:
    // The path points for 2 to 6 control points (pointCount segments per piece, at least 1);
    // empty for any other number of points.
    static std::vector<eng::Vector3> GetBezier(const std::vector<eng::Vector3>& points, int pointCount);

    static std::vector<eng::Vector3> DrawBezier2(const std::vector<eng::Vector3>& p, int segments);
    static std::vector<eng::Vector3> DrawBezier3(const std::vector<eng::Vector3>& p, int segments);
    static std::vector<eng::Vector3> DrawBezier4(const std::vector<eng::Vector3>& p, int segments);
    static std::vector<eng::Vector3> DrawBezier5(const std::vector<eng::Vector3>& p, int segments);
    static std::vector<eng::Vector3> DrawBezier6(const std::vector<eng::Vector3>& p, int segments);
};

}  // namespace tomo
