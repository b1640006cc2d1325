#pragma once
#include "platform/object/component.h"

class Image;

// The out-of-lives offer: for ten seconds the player may revive for 100 gold
// or for a rewarded advertisement; else the game ends as a loss. The countdown
// stands still while the shop or a notice is open over it.
class GameOutoflife : public Component {
    COMPONENT(GameOutoflife)
public:
    static GameOutoflife* mGameOutoflife;
    Image* mImgData = nullptr;  // the countdown ring; its fill is the share of time left

    void mShowBuyLife();
    void btnBuyLifeCoins();
    void btnBuyLife();
    void btnEndgames();
    void sendLife();

protected:
    void awake() override;
    void update() override;

private:
    float mTimeUpdate = 0;
    float mTimeWaitMax = 10;
};
