#pragma once
#include <vector>

#include "platform/math.h"
#include "platform/object/component.h"

class GameObject;
class Image;
class Text;

// The strip at the top of the playing scene: the level's score, the hearts,
// the level number or the endless score and best, the tile progress bar,
// the thunder and pause buttons. It raises the out-of-lives offer when the
// hearts run out.
class GameHeader : public Component {
    COMPONENT(GameHeader)
public:
    static GameHeader* mGH;
    int inScore = 0;
    int inScoreDisplay = 0;
    int inScoreBestDisplay = 0;
    Text* mTextScoreBest = nullptr;
    Text* mTextLevels = nullptr;
    bool isHeart = true;
    int inHeart = 3;
    int inHeartUpdate = 0;
    std::vector<Image*> arrImgHeart;
    Color mColorHeartActive{1, 1, 1, 1};
    Color mColorHeartUnactive{0.3f, 0.3f, 0.3f, 0.6f};
    int mScorePass = 0;
    GameObject* mBarTile = nullptr;
    Image* mBarTileFill = nullptr;
    Text* mTileText = nullptr;
    std::vector<GameObject*> arrItemEff;  // the power-item gauges
    GameObject* mBtnThunder = nullptr;    // spends a thunder charge; not in tile mode

    // The pause button: only during play.
    void btnPause();
    // Ends a tile level: won when the score reached the target.
    void runTileOver();
    // The tile label and bar for the shown score and the target; redrawn
    // when the level script sets the target, after the first drawing.
    void drawTileProgress();

protected:
    void awake() override;
    void start() override;
    // The refresh after all updates, in every state.
    void lateUpdate() override;
    void onDestroy() override;
};
