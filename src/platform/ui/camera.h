#pragma once
#include "platform/math.h"
#include "platform/ui/canvas.h"

// The main camera: converts between screen pixels and world points. It
// follows the window size (see canvas.h for the spaces).
class Camera {
public:
    static Camera& main();

    void setWindowSize(int width, int height) { mFit = CanvasFit::forWindow(width, height); }
    const CanvasFit& fit() const { return mFit; }

    // Screen point (x, y in pixels; z ignored) to world point (z = 0).
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;

private:
    CanvasFit mFit;
};
