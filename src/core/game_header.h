#pragma once
#include "platform/object/component.h"

// The strip at the top of the playing scene: the level's score, the hearts
// and the tile target.
class GameHeader : public Component {
    COMPONENT(GameHeader)
public:
    static GameHeader* mGH;
    int inScore = 0;
    int inHeart = 3;
    int mScorePass = 0;

    // The pause button: only during play.
    void btnPause();

protected:
    void awake() override {
        mGH = this;
        inHeart = 3;
    }
};
