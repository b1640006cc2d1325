#pragma once
#include "platform/object/component.h"

// Lines up the active children of its object, centred, in a row (or a
// column), each at its own size with `spacing` canvas units between them.
class LayoutGroup : public Component {
    COMPONENT(LayoutGroup)
public:
    bool horizontal = true;
    float spacing = 10;

    void arrange();

protected:
    void lateUpdate() override { arrange(); }
};
