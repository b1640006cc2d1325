/*
 * Places active children on a grid by rewriting their anchors and anchored positions, at start and
 * again in every late update, so positions set elsewhere are overwritten.
 */
#include "platform/ui/grid_layout.h"

#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"

REGISTER_COMPONENT(GridLayout);

void GridLayout::describe(Describer<GridLayout>& d) {
    DESCRIBE_FIELDS(d, columns, cell);
    DESCRIBE_OPS(d, arrange);
}

void GridLayout::arrange() {
    // Also guards the division and remainder by `columns` below.
    if (columns < 1) return;
    GameObject* go = gameObject();
    const RectTransform& own = rect();
    const float top = own.rectMax().y;
    // Centre of the first column: four columns of 160 in a rectangle centred on x = 0 start at
    // -240, then -80, 80 and 240.
    const float left = -cell.x * static_cast<float>(columns - 1) * 0.5f + (own.rectMin().x + own.rectMax().x) * 0.5f;
    int n = 0;
    for (size_t i = 0; i < go->childCount(); ++i) {
        GameObject* child = go->child(i);
        if (child->isDestroyed() || !child->activeSelf()) continue;
        RectTransform& r = child->rect();
        r.anchorMin = r.anchorMax = {0.5f, 0.5f};
        // Anchored positions are taken from the centre of the own rectangle.
        const float centreY = (own.rectMin().y + own.rectMax().y) * 0.5f;
        r.anchoredPosition = {left + cell.x * static_cast<float>(n % columns),
                              top - centreY - cell.y * (static_cast<float>(n / columns) + 0.5f)};
        // Counts placed children only, so hidden ones leave no gap: with four columns, n = 5 is
        // the second cell of the second row.
        ++n;
    }
}
