#pragma once
#include "platform/object/component.h"

// The screen shake: eight random scalings 0.05 s apart.
class GameVibrate : public Component {
    COMPONENT(GameVibrate)
public:
    static GameVibrate* mGV;
    int inVibrate = 0;

    void callVibrate();
    void changeScale();

protected:
    void awake() override;
};
