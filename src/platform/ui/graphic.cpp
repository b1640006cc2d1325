#include "platform/ui/graphic.h"

bool Graphic::containsCanvasPoint(Vec2 canvas) const {
    const Vec2 local = rect().canvasMatrix().inverse().apply(canvas);
    const Vec2 lo = rect().rectMin(), hi = rect().rectMax();
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

void Graphic::corners(const Affine& m, Vec2 out[4]) const {
    const Vec2 lo = rect().rectMin(), hi = rect().rectMax();
    out[0] = m.apply({lo.x, lo.y});
    out[1] = m.apply({hi.x, lo.y});
    out[2] = m.apply({hi.x, hi.y});
    out[3] = m.apply({lo.x, hi.y});
}
