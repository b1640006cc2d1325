#pragma once
#include "platform/object/component.h"

class Text;

// A gold counter that runs up or down to the stored gold.
class GameCoinText : public Component {
    COMPONENT(GameCoinText)
public:
    int mCoin = 0;
    Text* mTextCoins = nullptr;

protected:
    void start() override;
    void lateUpdate() override;
};
