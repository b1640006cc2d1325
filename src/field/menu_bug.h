#pragma once
#include "platform/math.h"
#include "platform/object/component.h"

class RectTransform;

// A decorative bug of the menus: crawls along one random curve after another
// across the screen (top to bottom, bottom to top or left to right), turned
// along its heading, at a speed drawn per curve and slowed by the age factor.
class MenuBug : public Component {
    COMPONENT(MenuBug)
public:
    float mSpeedBugMin = 80;
    float mSpeedBugMax = 140;
    float mTimeUpdate = 0;
    float mTimeMax = 0;
    Vec2 mP0, mP1, mP2, mP3;
    int inBug = 0;
    float mSpeedBug = 0;
    Vec2 mPosTo;
    RectTransform* mRT = nullptr;

    void randMoveGames();

protected:
    void start() override;
    void update() override;
};
