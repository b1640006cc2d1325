#pragma once
#include "platform/object/describe.h"

// The strip at the top of the playing scene: the level's score, the hearts
// and the tile target.
class GameHeader : public Component {
    COMPONENT(GameHeader)
public:
    static GameHeader* mGH;
    int inScore = 0;
    int inHeart = 3;
    int mScorePass = 0;

    static void describe(Describer<GameHeader>& d) {
        d.instance("mGH", &GameHeader::mGH)
            .field("inScore", &GameHeader::inScore)
            .field("inHeart", &GameHeader::inHeart)
            .field("mScorePass", &GameHeader::mScorePass)
            .op("btnPause", &GameHeader::btnPause);
    }

    // The pause button: only during play.
    void btnPause();

protected:
    void awake() override {
        mGH = this;
        inHeart = 3;
    }
    void onDestroy() override {
        if (mGH == this) mGH = nullptr;
    }
};
