/*
 * Holds three corners and measures the triangle they form; the angle, GetDist and centre methods
 * work from the current corners at each call.
 */
#pragma once
// A triangle's corners with its side lengths and the angles at each corner (degrees).
#include "engine/math/Vector3.h"

namespace tomo {

class TrianglePoints {
public:
    eng::Vector3 A, B, C;
    // Zero until CalculateDistances runs; the setters leave them as they are, so call it after a
    // corner moves.
    float distAB = 0, distBC = 0, distCA = 0;

    void SetPoints(eng::Vector3 a, eng::Vector3 b, eng::Vector3 c) { A = a, B = b, C = c; }
    void SetA(eng::Vector3 v) { A = v; }
    void SetB(eng::Vector3 v) { B = v; }
    void SetC(eng::Vector3 v) { C = v; }
    void CalculateDistances();

    float AngleA() const { return eng::Vector3::Angle(B - A, C - A); }
    float AngleB() const { return eng::Vector3::Angle(A - B, C - B); }
    float AngleC() const { return eng::Vector3::Angle(A - C, B - C); }
    float SenA() const;
    float CosA() const;
    float SenB() const;
    float CosB() const;
    float SenC() const;
    float CosC() const;

    float GetDistAB() const { return eng::Vector3::Distance(A, B); }
    float GetDistAC() const { return eng::Vector3::Distance(A, C); }
    float GetDistBC() const { return eng::Vector3::Distance(B, C); }
    // The mean of the corners: (0,0,0), (3,0,0) and (0,3,0) give (1,1,0).
    eng::Vector3 GetCenter() const { return (A + B + C) / 3.0f; }
};

}  // namespace tomo
