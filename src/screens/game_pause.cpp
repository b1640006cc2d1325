/*
 * Handles the panels around play: pausing, the intro before a level and the rating request.
 * GamePause and GameBegin steer the game through ControlGames, the first by its pause and play
 * calls, the second by setting mStatus once its delay is over. GameBegin and GameRates destroy
 * their own objects when done, whereas the pause panel is only hidden and can be shown again.
 */
#include "screens/game_pause.h"

#include "core/control_audio.h"
#include "core/control_data.h"
#include "core/control_games.h"
#include "core/screen_requests.h"
#include "field/game_level.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/app/application.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/time/time.h"
#include "screens/store_pages.h"

REGISTER_COMPONENT(GamePause);

void GamePause::describe(Describer<GamePause>& d) {
    d.instance("mGP", &GamePause::mGP);
    DESCRIBE_FIELDS(d, isStop, mSG);
    DESCRIBE_OPS(d, showPause, btnClose, btnHome, btnReplay, btnMoreGames, btnRateGames);
}
REGISTER_COMPONENT(GameBegin);

void GameBegin::describe(Describer<GameBegin>& d) {
    DESCRIBE_FIELDS(d, mTimeExits);
}
REGISTER_COMPONENT(GameRates);

void GameRates::describe(Describer<GameRates>& d) {
    DESCRIBE_OPS(d, btnRates, btnClose);
}

GamePause* GamePause::mGP = nullptr;

void GamePause::awake() {
    mGP = this;
    isStop = false;
    mSG = getComponent<SkeletonAnimation>();
    gameObject()->setActive(false);
}

void GamePause::showPause() {
    // awake left the object inactive, so it is activated before its animation is started.
    gameObject()->setActive(true);
    if (ControlGames::mCG) ControlGames::mCG->sendStatusPause();
    if (mSG) mSG->setAnimation(0, "paused", false);
}

void GamePause::btnClose() {
    ControlAudio::playButtonSound();
    gameObject()->setActive(false);
    if (ControlGames::mCG) ControlGames::mCG->sendStatusPlay();
}

void GamePause::btnHome() {
    if (isStop) return;
    ControlAudio::playButtonSound();
    // Set along with the request so that a second tap cannot ask for another scene. Within this
    // class only awake clears it again.
    isStop = true;
    screens::requestScene("SceneHome");
}

void GamePause::btnReplay() {
    if (isStop) return;
    ControlAudio::playButtonSound();
    isStop = true;
    screens::requestScene("SceneGames");
}

void GamePause::btnMoreGames() {
    // The two link buttons respect isStop but do not set it, so the panel stays usable after the
    // page was opened.
    if (isStop) return;
    ControlAudio::playButtonSound();
    Application::openUrl(storePageOfDeveloper());
}

void GamePause::btnRateGames() {
    if (isStop) return;
    ControlAudio::playButtonSound();
    Application::openUrl(storePageOfGame());
}

void GameBegin::start() {
    if (ControlAudio::mAudio) ControlAudio::mAudio->runSoundReadyGo();
}

void GameBegin::update() {
    mTimeExits -= Time::deltaTime();
    if (!(mTimeExits < 0)) return;
    // Keeps this branch from running twice should another update come before the object is gone.
    mTimeExits = 10000;
    // Level 1 of the tile mode is the tutorial: its status is not set to GAMES_PLAY here.
    // runPlayCheck stands first in the condition below, so it runs for the tutorial too.
    const bool tutorial = gameMode() == MODE_TILE && ControlData::mControlData && ControlData::mControlData->inLvPlay == 1;
    // A level that cannot be played is never played: it goes back to the menu.
    if (GameLevel::runPlayCheck() && !tutorial && ControlGames::mCG) ControlGames::mCG->mStatus = GAMES_PLAY;
    gameObject()->world()->destroy(gameObject());
}

void GameRates::btnRates() {
    if (ControlData::mControlData) ControlData::mControlData->setRate();
    Application::openUrl(storePageOfGame());
    gameObject()->world()->destroy(gameObject());
}

void GameRates::btnClose() { gameObject()->world()->destroy(gameObject()); }
