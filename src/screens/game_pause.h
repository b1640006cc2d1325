#pragma once
#include "platform/object/describe.h"

#include "platform/anim/skeleton_animation.h"

// The pause panel of the playing scene. Once Home or Replay is accepted,
// isStop holds off every button but Resume until the scene changes.
class GamePause : public Component {
    COMPONENT(GamePause)
public:
    static GamePause* mGP;

    static void describe(Describer<GamePause>& d) {
        d.instance("mGP", &GamePause::mGP)
            .field("isStop", &GamePause::isStop)
            .field("mSG", &GamePause::mSG)
            .op("showPause", &GamePause::showPause)
            .op("btnClose", &GamePause::btnClose)
            .op("btnHome", &GamePause::btnHome)
            .op("btnReplay", &GamePause::btnReplay)
            .op("btnMoreGames", &GamePause::btnMoreGames)
            .op("btnRateGames", &GamePause::btnRateGames);
    }

    void showPause();
    void btnClose();
    void btnHome();
    void btnReplay();
    void btnMoreGames();
    void btnRateGames();

protected:
    void awake() override;
    void onDestroy() override;

private:
    bool isStop = false;
    SkeletonAnimation* mSG = nullptr;
};

// The start intro: plays the ready-go sound and lets play begin after its delay.
class GameBegin : public Component {
    COMPONENT(GameBegin)
public:
    float mTimeExits = 1.2f;

    static void describe(Describer<GameBegin>& d) { d.field("mTimeExits", &GameBegin::mTimeExits); }

protected:
    void start() override;
    void update() override;
};

// The rating panel: rate the game in the app store, or close.
class GameRates : public Component {
    COMPONENT(GameRates)
public:
    static void describe(Describer<GameRates>& d) {
        d.op("btnRates", &GameRates::btnRates).op("btnClose", &GameRates::btnClose);
    }
    void btnRates();
    void btnClose();
};
