#pragma once
#include "platform/math.h"
#include "platform/object/component.h"

class ObjectItem;

// How a bug moves: the bug calls updateMove once per frame of play while it
// is alive; when the path is used up the movement calls the bug's
// runMoveFinish. Positions are anchored positions in the bug layer.
class ObjectMove : public Component {
    COMPONENT(ObjectMove)
public:
    RectTransform* mRT = nullptr;
    int mWay = 0;             // lane of a tile bug (0-based column)
    float mTimeScale = 1;     // speed factor; ice sets 0.4
    bool isUpdateStartPos = true;  // true: the path starts at the field edge
    float mTimeUpdate = 0;

    void setBegin(bool isUpdatePosStartX) { isUpdateStartPos = isUpdatePosStartX; }
    // Chooses the path and places the bug.
    virtual void runAwake() = 0;
    // Advances one frame.
    virtual void updateMove() = 0;

protected:
    // The bug this movement belongs to (on the same object), for runMoveFinish.
    ObjectItem* bug() const;
};
