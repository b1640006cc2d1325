#pragma once
#include "platform/canvas.h"
#include "platform/math.h"
#include "platform/object/world_service.h"

// The main camera of the current world: converts between screen pixels and
// world points. The engine keeps it at the window size (see canvas.h for the
// spaces).
class Camera : public WorldService {
public:
    static Camera& main() { return currentService<Camera>(); }

    void setWindowSize(int width, int height) { mFit = CanvasFit::forWindow(width, height); }
    const CanvasFit& fit() const { return mFit; }

    // Screen point (x, y in pixels; z ignored) to world point (z = 0).
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;

private:
    CanvasFit mFit;
};
