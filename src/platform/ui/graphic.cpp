#include "platform/ui/graphic.h"

bool Graphic::containsCanvasPoint(Vec2 canvas) const {
    const Vec2 local = rect().canvasMatrix().inverse().apply(canvas);
    const Vec2 lo = rect().rectMin(), hi = rect().rectMax();
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}
