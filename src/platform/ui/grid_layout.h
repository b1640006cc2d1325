#pragma once
#include "platform/math.h"
#include "platform/object/component.h"

// Lays the active children out in rows of `columns` cells, left to right
// and top to bottom from the top edge of its rectangle, centred across it.
class GridLayout : public Component {
    COMPONENT(GridLayout)
public:
    int columns = 4;
    Vec2 cell{160, 160};  // the step from one cell to the next

    void arrange();

protected:
    void lateUpdate() override { arrange(); }
    void start() override { arrange(); }
};
