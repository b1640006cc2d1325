/*
 * Walks the object trees of a world, accumulating matrices from root to leaf, and calls one chosen
 * Graphic method on each active graphic. Drawing and text preparation share this walk, so both see
 * the same objects under the same matrices.
 */
#include "platform/ui/graphic.h"

#include "platform/object/describe.h"
#include "platform/object/rect_transform.h"
#include "platform/object/world.h"

REGISTER_COMPONENT(Graphic);

void Graphic::describe(Describer<Graphic>& d) {
    DESCRIBE_FIELDS(d, color, raycastTarget);
    DESCRIBE_OPS(d, setColor, getColor);
}

bool Graphic::containsCanvasPoint(Vec2 canvas) const {
    // Testing in local space keeps the check a plain box comparison even when the object is
    // rotated or scaled. Points on the edges count as inside.
    const Vec2 local = rect().canvasMatrix().inverse().apply(canvas);
    const Vec2 lo = rect().rectMin(), hi = rect().rectMax();
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

namespace {
using GraphicVisit = void (Graphic::*)(RenderContext&, const Affine&);

void visitTree(GameObject* go, const Affine& parentMatrix, RenderContext& context, GraphicVisit visit) {
    // Returning here skips the whole subtree, so children of an inactive object are not visited
    // either.
    if (go->isDestroyed() || !go->activeSelf()) return;
    const Affine m = parentMatrix * go->rect().localMatrix();
    const auto& components = go->components();
    for (size_t i = 0; i < components.size(); ++i)  // by index: a draw may add a component
        if (Component* c = components[i].get(); c->isGraphic() && c->isActiveAndEnabled())
            (static_cast<Graphic*>(c)->*visit)(context, m);
    // Children come after the object's own components, so they are drawn over their parent, and
    // later siblings over earlier ones.
    for (size_t i = 0; i < go->childCount(); ++i) visitTree(go->child(i), m, context, visit);
}
}  // namespace

void renderWorld(const World& world, RenderContext& context) {
    for (size_t i = 0; i < world.rootCount(); ++i) visitTree(world.root(i), Affine{}, context, &Graphic::draw);
}

void prepareWorldTexts(const World& world, RenderContext& context) {
    for (size_t i = 0; i < world.rootCount(); ++i) visitTree(world.root(i), Affine{}, context, &Graphic::prepareTexts);
}
