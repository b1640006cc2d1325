#include "platform/canvas.h"

#include <algorithm>

CanvasFit CanvasFit::forWindow(int width, int height) {
    CanvasFit fit;
    fit.windowWidth = std::max(1, width);
    fit.windowHeight = std::max(1, height);
    fit.scale = std::min(fit.windowWidth / kCanvasWidth, fit.windowHeight / kCanvasHeight);
    fit.offset = {(fit.windowWidth - kCanvasWidth * fit.scale) * 0.5f,
                  (fit.windowHeight - kCanvasHeight * fit.scale) * 0.5f};
    return fit;
}

Vec2 CanvasFit::canvasToScreen(Vec2 p) const {
    return {offset.x + (p.x + kCanvasWidth * 0.5f) * scale, offset.y + (kCanvasHeight * 0.5f - p.y) * scale};
}

Vec2 CanvasFit::screenToCanvas(Vec2 p) const {
    return {(p.x - offset.x) / scale - kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - (p.y - offset.y) / scale};
}
