/*
 * Runs a timed offer to play on, which ends either in sendLife, resuming the level, or in
 * endAsLoss, handing the header's score to Gameover. mShowBuyLife fills the clock and shows the
 * panel, update drains it, and the buttons can settle the matter earlier. Both ways of paying end
 * in sendLife, so what a revive does is changed in that one place.
 */
#include "screens/game_outoflife.h"

#include "core/control_audio.h"
#include "core/control_data.h"
#include "core/control_games.h"
#include "core/screen_requests.h"
#include "field/game_header.h"
#include "field/game_level.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "screens/control_notify.h"
#include "screens/game_shop.h"
#include "screens/gameover.h"
#include "screens/rewarded_ads.h"

REGISTER_COMPONENT(GameOutoflife);

void GameOutoflife::describe(Describer<GameOutoflife>& d) {
    d.instance("mGameOutoflife", &GameOutoflife::mGameOutoflife);
    DESCRIBE_FIELDS(d, mImgData, mTimeUpdate, mTimeWaitMax);
    DESCRIBE_OPS(d, mShowBuyLife, btnBuyLifeCoins, btnBuyLife, btnEndgames, sendLife);
}

GameOutoflife* GameOutoflife::mGameOutoflife = nullptr;

namespace {
constexpr int LIFE_PRICE = 100;

int headerScore() { return GameHeader::mGH ? GameHeader::mGH->inScore : 0; }
void endAsLoss() {
    if (Gameover::mGameover) Gameover::mGameover->showGameEnd(false, headerScore());
}
// False for a missing panel as well as for a shown one, so the negated tests in update cover both
// cases.
bool existsAndHidden(Component* panel) { return panel && !panel->gameObject()->activeSelf(); }
}  // namespace

void GameOutoflife::awake() {
    mGameOutoflife = this;
    mTimeWaitMax = 10;
    gameObject()->setActive(false);
}

void GameOutoflife::mShowBuyLife() {
    mTimeUpdate = mTimeWaitMax;
    if (mImgData) mImgData->fillAmount = 1;
    gameObject()->setActive(true);
}

void GameOutoflife::update() {
    // Waits while the shop or a notice is open, and in a scene without either.
    if (!existsAndHidden(GameShop::mGS) || !existsAndHidden(ControlNotify::mControlNotify)) return;
    mTimeUpdate -= Time::deltaTime();
    if (mTimeUpdate < 0) {
        // Reported before the destroy, because showGameEnd still reaches this object through
        // mGameOutoflife to hide it.
        endAsLoss();
        gameObject()->world()->destroy(gameObject());
        return;
    }
    // With 4 of 10 seconds left the ring is filled to 0.4.
    if (mImgData) mImgData->fillAmount = mTimeUpdate / mTimeWaitMax;
}

void GameOutoflife::btnBuyLifeCoins() {
    ControlAudio::playButtonSound();
    ControlData* data = ControlData::mControlData;
    if (!data) return;
    // Exactly 100 coins are enough. With 99 nothing is taken, and the offer stays open with its
    // clock standing still while the shop or the notice is up.
    if (data->inCoins < LIFE_PRICE) {
        if (GameShop::mGS) GameShop::mGS->showShop(true);
        screens::showNotice("Notice", "You don't have enough gold");
        return;
    }
    data->mAddCoins(-LIFE_PRICE);
    sendLife();
}

void GameOutoflife::btnBuyLife() {
    ControlAudio::playButtonSound();
    showRewardedAd([] {
        // The offer may have timed out or been given up while the advertisement ran.
        GameOutoflife* offer = mGameOutoflife;
        if (offer && offer->gameObject()->activeSelf()) offer->sendLife();
    });
}

void GameOutoflife::btnEndgames() {
    ControlAudio::playButtonSound();
    // Giving up only hides the panel, while a timeout destroys it.
    gameObject()->setActive(false);
    endAsLoss();
}

void GameOutoflife::sendLife() {
    gameObject()->setActive(false);
    if (GameLevel::mGL) GameLevel::mGL->sendLife();
    if (ControlGames::mCG) ControlGames::mCG->sendStatusPlay();
}
