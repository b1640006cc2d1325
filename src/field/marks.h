#pragma once
#include "platform/object/component.h"

class Image;

// A touch mark or a dead mark: it removes itself once its image is switched off.
class GameObjTouch : public Component {
    COMPONENT(GameObjTouch)
public:
    Image* mImg = nullptr;

protected:
    void start() override;
    void update() override;
};

class GameObjDead : public Component {
    COMPONENT(GameObjDead)
public:
    Image* mImg = nullptr;

protected:
    void start() override;
    void update() override;
};
