#pragma once
// Where scene objects lie on the canvas, for checks that parts of a screen
// sit inside their frames and apart from each other.
#include <algorithm>
#include <string>

#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"

struct MenuBox {
    std::string name;
    Vec2 lo, hi;  // canvas units, y up
};

inline MenuBox menuBox(const GameObject* go) {
    const RectTransform& r = go->rect();
    const Affine m = r.canvasMatrix();
    const Vec2 a = m.apply(r.rectMin()), b = m.apply(r.rectMax());
    return {go->name, {std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

inline bool menuBoxesOverlap(const MenuBox& p, const MenuBox& q) {
    return p.lo.x < q.hi.x && q.lo.x < p.hi.x && p.lo.y < q.hi.y && q.lo.y < p.hi.y;
}

inline bool menuBoxInside(const MenuBox& inner, const MenuBox& outer) {
    return inner.lo.x >= outer.lo.x && inner.hi.x <= outer.hi.x && inner.lo.y >= outer.lo.y && inner.hi.y <= outer.hi.y;
}
