#pragma once
#include "platform/object/describe.h"

// Lines up the active children of its object, centred, in a row (or a
// column), each at its own size with `spacing` canvas units between them.
class LayoutGroup : public Component {
    COMPONENT(LayoutGroup)
public:
    bool horizontal = true;
    float spacing = 10;

    static void describe(Describer<LayoutGroup>& d) {
        d.field("horizontal", &LayoutGroup::horizontal).field("spacing", &LayoutGroup::spacing).op("arrange", &LayoutGroup::arrange);
    }
    void arrange();

protected:
    void lateUpdate() override { arrange(); }
};
