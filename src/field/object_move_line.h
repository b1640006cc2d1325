#pragma once
#include "field/object_move.h"

// A tile bug's straight drop down its lane at the speed of the tile grid,
// placed when the bug is cloned from the hit line's creation cell.
class ObjectMoveLine : public ObjectMove {
    COMPONENT(ObjectMoveLine)
public:
    Vec2 mPosTo;  // where the drop ends

    void runAwake() override;
    void updateMove() override;

protected:
    void awake() override;
};
