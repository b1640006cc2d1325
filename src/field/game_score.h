#pragma once
#include <vector>

#include "field/grow_fade.h"
#include "platform/math.h"
#include "platform/object/component.h"
#include "platform/scene/prefab.h"

class GameScoreText;
class Image;
class Text;

// Every score of play goes through here into the header; in endless and
// tile mode it also shows a pop-up from a fixed pool. It also leaves the
// touch marks and the dead marks.
class GameScore : public Component {
    COMPONENT(GameScore)
public:
    static GameScore* mGS;
    std::vector<GameScoreText*> arrScore;  // the pop-up pool, fixed in the scene
    Prefab mGameTouch;
    Prefab mGameDead;
    bool isDisplayScore = false;
    RectTransform* mRT = nullptr;

    void setTextScore(int inScore, Vec2 mRTPos);
    void setGameTouchEff(Vec3 mPos);
    void setGameObjectDead(Vec3 mPos);

protected:
    void start() override;
    void onDestroy() override;
};

// One score pop-up: "+N" grows, fades, and goes back to the pool.
class GameScoreText : public GrowFade {
    COMPONENT(GameScoreText)
public:
    Text* mText = nullptr;

    void setText(int inScore, Vec2 mPos);

protected:
    void start() override;
    Graphic* fadingGraphic() const override;
    void end() override;
};
