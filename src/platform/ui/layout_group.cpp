/*
 * Sums the scaled extents of the active direct children, then walks them again to give each its
 * place along one axis, leaving the other coordinate alone. arrange() runs from lateUpdate and is
 * also offered as a described operation. Positions are worked out afresh on each call, so repeated
 * calls do not drift.
 */
#include "platform/ui/layout_group.h"

#include <vector>

#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"

REGISTER_COMPONENT(LayoutGroup);

void LayoutGroup::describe(Describer<LayoutGroup>& d) {
    DESCRIBE_FIELDS(d, horizontal, spacing);
    DESCRIBE_OPS(d, arrange);
}

void LayoutGroup::arrange() {
    GameObject* go = gameObject();
    std::vector<RectTransform*> items;
    float total = 0;
    for (size_t i = 0; i < go->childCount(); ++i) {
        GameObject* child = go->child(i);
        if (child->isDestroyed() || !child->activeSelf()) continue;
        RectTransform& r = child->rect();
        total += horizontal ? r.size().x * r.localScale.x : r.size().y * r.localScale.y;
        items.push_back(&r);
    }
    // With no items, the unsigned size() - 1 below would wrap round to a huge gap count.
    if (items.empty()) return;
    total += spacing * static_cast<float>(items.size() - 1);
    // Rows run left to right, columns top to bottom, around the parent's centre.
    float at = -total * 0.5f;
    for (RectTransform* r : items) {
        r->anchorMin = r->anchorMax = {0.5f, 0.5f};
        const float extent = horizontal ? r->size().x * r->localScale.x : r->size().y * r->localScale.y;
        // The pivot's distance from the leading edge; columns advance downward, so theirs is
        // measured from the top.
        const float pivot = horizontal ? r->pivot.x : 1 - r->pivot.y;
        // Widths 100 and 50 with spacing 10 total 160: at starts at -80, and middle pivots land at
        // -30 and 55.
        const float centre = at + extent * pivot;
        if (horizontal) r->anchoredPosition = {centre, r->anchoredPosition.y};
        else r->anchoredPosition = {r->anchoredPosition.x, -centre};
        at += extent + spacing;
    }
}
