#pragma once
#include "platform/object/component.h"

#include "platform/anim/skeleton_animation.h"

// The pause panel of the playing scene. Once Home or Replay is accepted,
// isStop holds off every button but Resume until the scene changes.
class GamePause : public Component {
    COMPONENT(GamePause)
public:
    static GamePause* mGP;

    void showPause();
    void btnClose();
    void btnHome();
    void btnReplay();
    void btnMoreGames();
    void btnRateGames();

protected:
    void awake() override;

private:
    bool isStop = false;
    SkeletonAnimation* mSG = nullptr;
};

// The start intro: plays the ready-go sound and lets play begin after its delay.
class GameBegin : public Component {
    COMPONENT(GameBegin)
public:
    float mTimeExits = 1.2f;

protected:
    void start() override;
    void update() override;
};

// The rating panel: rate the game in the app store, or close.
class GameRates : public Component {
    COMPONENT(GameRates)
public:
    void btnRates();
    void btnClose();
};
