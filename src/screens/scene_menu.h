#pragma once
#include "platform/object/component.h"
#include "platform/render/sprite.h"

class GameObject;
class Image;
class Text;

// The main menu: starts the modes (or opens the shop), the audio switches,
// the total score, the leaderboard rank and the avatar, and a free-gold
// button while an interstitial is ready. Each visit submits the total score.
class SceneMenu : public Component {
    COMPONENT(SceneMenu)
public:
    static constexpr int RANK_NONE = 99999;
    static SceneMenu* mSM;
    Image* mImgMusic = nullptr;
    Image* mImgSound = nullptr;
    Sprite mMusicOn, mMusicOff, mSoundOn, mSoundOff;
    Text* mScoreBest = nullptr;
    GameObject* mGameTutorial = nullptr;
    Image* mImgAvatar = nullptr;
    Text* mTextRank = nullptr;
    GameObject* mBtnAds = nullptr;
    Text* mTextCoinAds = nullptr;

    void btnPlay(int inS);
    void btnMusic();
    void btnSound();
    void mLoadImg();
    void btnHighScore();
    void btnExits();
    void btnTutorials();
    void btnAge();
    void runBtnAdsFull();
    // Shows the rank label as "Rank: N"; the leaderboard calls it when a rank arrives.
    void showRank(int rank);

protected:
    void start() override;

private:
    int mCoinAds = 100;
};

// The exit dialog of the main menu: quit, rate, more games and cancel.
class SceneMenuExit : public Component {
    COMPONENT(SceneMenuExit)
public:
    static SceneMenuExit* mSme;

    void showExits();
    void btnExits();
    void btnQuit();
    void btnRate();
    void btnMoregames();

protected:
    void awake() override;
};

// The tutorial panel of the main menu; it only closes itself.
class MenuTutorial : public Component {
    COMPONENT(MenuTutorial)
public:
    void btnClose();
};

// A kid/adult mode picker's buttons; no scene shows such a picker, and both
// buttons do nothing.
class SceneMode : public Component {
    COMPONENT(SceneMode)
public:
    void btnModeKid() {}
    void btnModeAdult() {}
};
