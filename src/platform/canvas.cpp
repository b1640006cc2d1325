/*
 * Fits the 810 by 1440 canvas into a window and converts points both ways. forWindow derives one
 * uniform scale and a centring offset, and the conversions and the canvas rectangle build on those
 * two, so a new window size needs a new fit.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>

CanvasFit CanvasFit::forWindow(int width, int height) {
    CanvasFit fit;
    // At least one pixel each way keeps the scale above zero, since screenToCanvas divides by it.
    fit.windowWidth = std::max(1, width);
    fit.windowHeight = std::max(1, height);
    // The tighter axis decides: a 1000 by 1440 window gives min(1.23, 1) = 1 and an offset of (95,
    // 0).
    fit.scale = std::min(fit.windowWidth / kCanvasWidth, fit.windowHeight / kCanvasHeight);
    fit.offset = {(fit.windowWidth - kCanvasWidth * fit.scale) * 0.5f,
                  (fit.windowHeight - kCanvasHeight * fit.scale) * 0.5f};
    return fit;
}

Vec2 CanvasFit::canvasToScreen(Vec2 p) const {
    // The y axis flips: canvas y 720, the top edge, lands on offset.y.
    return {offset.x + (p.x + kCanvasWidth * 0.5f) * scale, offset.y + (kCanvasHeight * 0.5f - p.y) * scale};
}

Vec2 CanvasFit::screenToCanvas(Vec2 p) const {
    return {(p.x - offset.x) / scale - kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - (p.y - offset.y) / scale};
}

ScreenRect CanvasFit::canvasPixels() const {
    const Vec2 size = Vec2{kCanvasWidth, kCanvasHeight} * scale;
    return {{std::round(offset.x), std::round(offset.y)},
            {std::round(offset.x + size.x), std::round(offset.y + size.y)}};
}

int CanvasFit::bars(ScreenRect out[2]) const {
    const ScreenRect c = canvasPixels();
    const float w = static_cast<float>(windowWidth), h = static_cast<float>(windowHeight);
    int count = 0;
    auto add = [&](ScreenRect r) {
        // Empty bars are skipped and out fills from the front, so only the first count entries are
        // written.
        if (r.bottomRight.x > r.topLeft.x && r.bottomRight.y > r.topLeft.y) out[count++] = r;
    };
    if (c.topLeft.x > 0 || c.bottomRight.x < w) {
        add({{0, 0}, {c.topLeft.x, h}});
        add({{c.bottomRight.x, 0}, {w, h}});
    } else {
        add({{0, 0}, {w, c.topLeft.y}});
        add({{0, c.bottomRight.y}, {w, h}});
    }
    return count;
}

ScreenRect CanvasFit::cover() const {
    // The larger ratio leaves no gap: 1000 by 1440 gives about 1.23, so the height grows to about
    // 1778 and overhangs by 169 at the top and bottom.
    const float k = std::max(windowWidth / kCanvasWidth, windowHeight / kCanvasHeight);
    const Vec2 half = Vec2{kCanvasWidth, kCanvasHeight} * (k * 0.5f);
    const Vec2 mid{windowWidth * 0.5f, windowHeight * 0.5f};
    return {mid - half, mid + half};
}
