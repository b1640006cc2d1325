#pragma once
#include <vector>

#include "platform/object/component.h"
#include "platform/scene/prefab.h"

class GameObject;
class SkeletonAnimation;
class Text;

// The game-end panel of the playing scene: announces a win or a loss, pays the
// end bonus, unlocks the next level after a win, keeps the endless best score,
// offers one rewarded advertisement for gold and leads on to the next scene.
// It acts on the first game end of a scene only.
class Gameover : public Component {
    COMPONENT(Gameover)
public:
    static Gameover* mGameover;
    GameObject* mBody = nullptr;
    Text* mTextScore = nullptr;
    Text* mTextCoinBonus = nullptr;
    GameObject* mBtnNext = nullptr;
    GameObject* mBtnReplay = nullptr;
    GameObject* mBtnAds = nullptr;
    Text* mTextAdsRewardCoins = nullptr;
    // Shown instead of Next after a win on the last level of a mode.
    GameObject* mTextAllCleared = nullptr;
    // Counting digits that rain behind the card after a win.
    GameObject* mWinRain = nullptr;
    // The card, hung from its top: it ends below the buttons once the ad
    // button has gone (0: it keeps its height).
    RectTransform* mCard = nullptr;
    float mCardHeightNoAds = 0;
    // The rating panel, asked for with the body after the first win of one of
    // these levels while the game is not rated.
    Prefab mRatePanel;
    std::vector<int> arrRateLevels;
    GameObject* mRatePanelShown = nullptr;  // while it is up

    void showGameEnd(bool isGameWin, int mScore);
    void showBody();
    void mmmShowRewardAds();
    void mmmShowAdsCompleted();
    void btnHomes();
    void btnReplay();
    void btnNext();
    void btnMoreGames();

    // The gold paid at the end of a game of this mode with this score.
    static int endBonus(int mode, int score);

protected:
    void awake() override;

private:
    bool isLoad = false;
    SkeletonAnimation* mSG = nullptr;
    int mGoldBonus = 100;
    bool isAskRate = false;  // this game end asks for a rating

    void runWin();
    void runLose();
    void closeAdsGap();
    // A first win of a rating level, not rated yet.
    bool isRateWin(int wonLevel, int highestBefore) const;
};
