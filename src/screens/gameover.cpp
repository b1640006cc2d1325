/*
 * Closes a game once: it settles the win or loss, credits the bonus and shows the results panel.
 * showGameEnd is the entry; it calls runWin or runLose, stops play, pays, and schedules showBody,
 * which reveals the results and perhaps the rating panel. Level progress is moved on in runWin,
 * before any button can load the next scene. The buttons therefore only request a scene and rely
 * on inLvPlay being right already.
 */
#include "screens/gameover.h"

#include <algorithm>

#include "core/control_audio.h"
#include "core/control_data.h"
#include "core/control_games.h"
#include "core/screen_requests.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/app/application.h"
#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/control_scene.h"
#include "screens/game_outoflife.h"
#include "screens/rewarded_ads.h"
#include "screens/store_pages.h"

REGISTER_COMPONENT(Gameover);

void Gameover::describe(Describer<Gameover>& d) {
    d.instance("mGameover", &Gameover::mGameover);
    DESCRIBE_FIELDS(d, mBody, mTextScore, mTextCoinBonus, mBtnNext, mBtnReplay, mBtnAds, mTextAdsRewardCoins,
                    mTextAllCleared, mWinRain, mCard, mCardHeightNoAds, mRatePanel, arrRateLevels, mRatePanelShown, isLoad,
                    mSG, mGoldBonus, isAskRate);
    DESCRIBE_OPS(d, showGameEnd, showBody, mmmShowRewardAds, mmmShowAdsCompleted, btnHomes, btnReplay, btnNext,
                 btnMoreGames);
}

Gameover* Gameover::mGameover = nullptr;

namespace {
// Panel parts are optional: one that is not set is skipped.
void setActive(GameObject* o, bool on) {
    if (o) o->setActive(on);
}
// The last level of the mode: after its win no level follows.
int lastLevel(int mode) {
    switch (mode) {
        case MODE_PLAY: return ControlData::LV_MAX;
        case MODE_MISSION: return ControlData::LV_MISSION_MAX;
        case MODE_TILE: return ControlData::LV_TILE_MAX;
        default: return 0;
    }
}
// The highest unlocked level of the mode; 0 in a mode without levels.
int highestUnlocked(const ControlData& data, int mode) {
    switch (mode) {
        case MODE_PLAY: return data.inLvMax;
        case MODE_MISSION: return data.inLvMaxMission;
        case MODE_TILE: return data.inLvMaxTile;
        default: return 0;
    }
}
}  // namespace

void Gameover::awake() {
    mGameover = this;
    isLoad = false;
    mSG = getComponent<SkeletonAnimation>();
    setActive(mBody, false);
    setActive(mTextAllCleared, false);
    setActive(mWinRain, false);
    gameObject()->setActive(false);
}

int Gameover::endBonus(int mode, int score) {
    // Integer division, then limits of 1 and 80. A score of 230 gives 46 in MODE_PLAY and 15 in
    // other modes, a score of 0 still gives 1, and in MODE_PLAY 400 or more gives 80.
    const int bonus = mode == MODE_PLAY ? score / 5 : score / 15;
    return std::clamp(bonus, 1, 80);
}

void Gameover::showGameEnd(bool isGameWin, int mScore) {
    // The first result stands: a later call, such as a loss reported after a win, pays nothing and
    // changes nothing. The flag is cleared in awake.
    if (isLoad) return;
    isLoad = true;
    Log::line(std::string("game end: ") + (isGameWin ? "won" : "lost") + ", score " + std::to_string(mScore));
    if (isGameWin)
        runWin();
    else
        runLose();
    const int mode = gameMode();
    ControlData* data = ControlData::mControlData;
    if (mode == MODE_ENDLESS && data) data->setScoreBest(mScore);
    if (ControlGames::mCG) ControlGames::mCG->sendStatusGameEnd();
    // An offer left open (the shop closed over it, then the level ended)
    // goes with the game: its revive would restart a finished game.
    if (GameOutoflife::mGameOutoflife) setActive(GameOutoflife::mGameOutoflife->gameObject(), false);
    gameObject()->setActive(true);
    if (mTextScore) mTextScore->text = "Score: " + std::to_string(mScore);
    // showBody is named by a string, so renaming the method means changing it here and in
    // describe.
    invoke("showBody", 3.2f);
    const int bonus = endBonus(mode, mScore);
    // A preset mGoldBonus acts as a floor for the advertisement label; the coins credited below
    // are the plain bonus.
    mGoldBonus = std::max(mGoldBonus, bonus);
    if (mTextCoinBonus) mTextCoinBonus->text = std::to_string(bonus);
    if (data) data->mAddCoins(bonus);
    if (mTextAdsRewardCoins) mTextAdsRewardCoins->text = "+" + std::to_string(mGoldBonus);
}

void Gameover::runWin() {
    if (ControlAudio::mAudio) ControlAudio::mAudio->runSoundWin();
    if (mSG) mSG->setAnimation(0, "level_clear", false);
    setActive(mBtnReplay, false);
    setActive(mWinRain, true);
    ControlData* data = ControlData::mControlData;
    if (!data) return;
    const int won = data->inLvPlay;
    // Asked before the unlock below: once the highest level has risen past the one just won, the
    // win would look like a replay and the question would never come.
    isAskRate = isRateWin(won, highestUnlocked(*data, gameMode()));
    data->inLvPlay = won + 1;
    data->mUnlockNewLevels(data->inLvPlay);
    // No level follows the last one of a mode: no Next, but the news that all are cleared.
    const int last = lastLevel(gameMode());
    // A last level of 0 marks a mode without levels, where Next stays available.
    if (last > 0 && won >= last) {
        setActive(mBtnNext, false);
        setActive(mTextAllCleared, true);
    }
}

void Gameover::runLose() {
    if (ControlAudio::mAudio) ControlAudio::mAudio->runSoundLose();
    if (mSG) mSG->setAnimation(0, "game_over", false);
    setActive(mBtnNext, false);
}

// True only while inRate is 0, for a level listed in arrRateLevels that was won at the edge of
// progress. With 5 in the list, winning level 5 asks if the highest unlocked is 5, but not if it
// is already 8.
bool Gameover::isRateWin(int wonLevel, int highestBefore) const {
    const ControlData* data = ControlData::mControlData;
    if (!data || data->inRate != 0 || wonLevel < highestBefore) return false;
    return std::find(arrRateLevels.begin(), arrRateLevels.end(), wonLevel) != arrRateLevels.end();
}

void Gameover::showBody() {
    setActive(mBody, true);
    // Asked over the results, never during play; a root drawn above the panels.
    if (isAskRate && mRatePanel) mRatePanelShown = Resources::instantiate(mRatePanel, nullptr);
    // Cleared so that another call does not put up a second panel.
    isAskRate = false;
}

void Gameover::mmmShowRewardAds() {
    showRewardedAd([] {
        if (mGameover) mGameover->mmmShowAdsCompleted();
    });
}

void Gameover::mmmShowAdsCompleted() {
    // The button goes first, so the reward cannot be asked for again from this panel.
    setActive(mBtnAds, false);
    closeAdsGap();
    ControlData* data = ControlData::mControlData;
    if (!data) return;
    data->mAddCoins(GOLD_ADS);
    screens::showNotice("Notice", goldNotice(GOLD_ADS, data->inCoins));
}

void Gameover::closeAdsGap() {
    // A height of 0 or less means that none was set, and the card keeps its size.
    if (!mCard || mCardHeightNoAds <= 0) return;
    // Hung from its top, the card keeps its buttons where they are.
    mCard->sizeDelta.y = mCardHeightNoAds;
}

void Gameover::btnHomes() {
    ControlAudio::playButtonSound();
    screens::requestScene("SceneHome");
}

void Gameover::btnReplay() {
    ControlAudio::playButtonSound();
    screens::requestScene("SceneGames");
}

void Gameover::btnNext() {
    ControlAudio::playButtonSound();
    // The same scene as for Replay: runWin has already raised inLvPlay, so this plays the next
    // level, while after a loss the number is unchanged and Replay repeats the level.
    screens::requestScene("SceneGames");
}

void Gameover::btnMoreGames() {
    ControlAudio::playButtonSound();
    Application::openUrl(storePageOfDeveloper());
}
