#pragma once
#include "platform/math.h"

// Bezier curves of bug paths and menu bugs.
class Bezier {
public:
    // Cubic point, t clamped to [0, 1]: u³·p0 + 3u²t·p1 + 3ut²·p2 + t³·p3 with u = 1 - t.
    static Vec2 BezierVec2(float t, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3);
    // Quadratic point, t clamped to [0, 1]: u²·p0 + 2ut·p1 + t²·p2.
    static Vec2 BezierVec2(float t, Vec2 p0, Vec2 p1, Vec2 p2);
    // The cubic formula on 3-D points, t not clamped.
    static Vec3 CalculateBezier(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3);
};
