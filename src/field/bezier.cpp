/*
 * Weighs the control points by shares that add up to 1: t = 0 gives the first point, t = 1 the
 * last.
 */
#include "field/bezier.h"

#include <algorithm>

Vec2 Bezier::BezierVec2(float t, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;
    // At t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125.
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

Vec2 Bezier::BezierVec2(float t, Vec2 p0, Vec2 p1, Vec2 p2) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

Vec3 Bezier::CalculateBezier(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}
