#pragma once
#include "platform/object/component.h"

// Marks an element of a particle set that does nothing by itself: it has no
// work at start nor in any frame.
class ParImgItem : public Component {
    COMPONENT(ParImgItem)
public:
    ParImgItem() { mTicks = false; }
};
