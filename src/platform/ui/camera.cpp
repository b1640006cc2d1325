/*
 * Converts points through canvas space in either direction, screen to canvas to world or back, and
 * always returns z as 0.
 */
#include "platform/ui/camera.h"

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Vec2 w = canvasToWorld(mFit.screenToCanvas({screen.x, screen.y}));
    return {w.x, w.y, 0};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec2 s = mFit.canvasToScreen(worldToCanvas({world.x, world.y}));
    return {s.x, s.y, 0};
}
