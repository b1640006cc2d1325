#pragma once
#include "field/object_move.h"

// A path along a cubic Bezier curve through four random control points,
// chosen when the bug first becomes active; the bug turns to face its way.
class ObjectMoveBezier : public ObjectMove {
    COMPONENT(ObjectMoveBezier)
public:
    float mTimeMax = 1;  // seconds the whole path takes
    Vec2 mP0, mP1, mP2, mP3;

    void runAwake() override;
    void updateMove() override;

protected:
    void start() override;
};
