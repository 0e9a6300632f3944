/*
 * Works out the triangle's stored side lengths and the sine and cosine of its corner angles from
 * the current corners.
 */
#include "kits/math/geometry/arcs/TrianglePoints.h"

#include <cmath>

namespace tomo {

namespace {
constexpr float kDegToRad = 0.017453292f;
}

void TrianglePoints::CalculateDistances() {
    distAB = (A - B).magnitude();
    distBC = (B - C).magnitude();
    distCA = (C - A).magnitude();
}

// The angle comes in degrees and std::sin takes radians: 90 becomes about 1.5708.
float TrianglePoints::SenA() const { return std::sin(AngleA() * kDegToRad); }
float TrianglePoints::CosA() const { return std::cos(AngleA() * kDegToRad); }
float TrianglePoints::SenB() const { return std::sin(AngleB() * kDegToRad); }
float TrianglePoints::CosB() const { return std::cos(AngleB() * kDegToRad); }
float TrianglePoints::SenC() const { return std::sin(AngleC() * kDegToRad); }
float TrianglePoints::CosC() const { return std::cos(AngleC() * kDegToRad); }

}  // namespace tomo
