/*
 * Copies the player's progress from the store into fields at awake, and writes a changed field
 * straight back through storeNow. Item levels, the submitted score and the rank have no field and
 * go to the store on each call. The current mode, read from ControlGames, decides which level
 * maximum an unlock raises. Messages from the store wait in mSaveNotice until update can show
 * them.
 */
#include "core/control_data.h"

#include "core/control_games.h"
#include "core/profile_keys.h"
#include "core/screen_requests.h"
#include "platform/app/application.h"
#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/object/long_lived.h"
#include "platform/saturate.h"
#include "platform/store/store.h"

REGISTER_RECORD(DataTouch);

void DataTouch::describe(Describer<DataTouch>& d) {
    DESCRIBE_FIELDS(d, isActive, mPosTouch);
}

REGISTER_COMPONENT(ControlData);

void ControlData::describe(Describer<ControlData>& d) {
    d.instance("mControlData", &ControlData::mControlData);
    DESCRIBE_FIELDS(d, isTest, inCoins, inLvPlay, inLvMax, inLvMaxMission, inLvMaxTile, inThunder, inIce, inScoreBest,
                    inRate, inBugRobot, inBugBlood3, mBugSpeedMin, mBugSpeedMax, mBugSpeedConstant, mBombEff,
                    arrItemSprite, arrAgeCost, arrDataTouch);
    DESCRIBE_OPS(d, mAddCoins, mAddThunder, mAddIce, setScoreBest, getTotalScore, mUnlockNewLevels, setRate, runAgeLoad,
                 runAgeSave, runItemLvGet, runItemLvSet, runItemTimeCountDown, runItemAmountBug, runScoreSubmitSet,
                 runScoreSubmitGet, runRankSet, runRankGet, runClear);
}

ControlData* ControlData::mControlData = nullptr;
#ifdef SWATTER_TEST_LEVELS
bool ControlData::isTest = true;
#else
bool ControlData::isTest = false;
#endif

namespace {
Store& store() { return Store::main(); }
// The number follows the key with no separator, so each item or age class has an entry of its own.
std::string indexed(const char* key, int index) { return key + std::to_string(index); }

// Writes one key and flushes the store to disk at once.
void storeNow(const std::string& key, int value) {
    store().setInt(key, value);
    store().save();
}
}  // namespace

void ControlData::awake() {
    if (!registerLongLived(mControlData, this)) return;
    // The level to play is not stored, so each run starts from level 1.
    inLvPlay = 1;
    Application::keepScreenOn(true);
    inCoins = store().getInt(SAVE_COIN, 30);
    inThunder = store().getInt(SAVE_THUNDER, 1);
    inIce = store().getInt(SAVE_ICE, 0);
    // The isTest value is only the fallback for a missing entry: a test build keeps a maximum that
    // was already saved.
    inLvMax = store().getInt(SAVE_LEVEL, isTest ? LV_MAX : 1);
    inLvMaxMission = store().getInt(SAVE_MISSION_LV, isTest ? LV_MISSION_MAX : 1);
    inLvMaxTile = store().getInt(SAVE_LV_TILE, isTest ? LV_TILE_MAX : 1);
    inScoreBest = store().getInt(SAVE_SCORE_BEST, 1);
    inRate = store().getInt(SAVE_RATE, 0);
    Application::keepScreenOn(true);
    // arrAgeCost must have its entries before awake, because its size decides how many prices are
    // read.
    for (int i = 0; i < static_cast<int>(arrAgeCost.size()); ++i) runAgeLoad(i);
}

void ControlData::update() {
    // The store is asked only when no text is pending, so a waiting notice is not overwritten.
    if (mSaveNotice.empty()) mSaveNotice = store().takeNotice();
    // Kept until a scene with a notice dialog shows it, and until the notice
    // shown before has been closed, so that one does not hide another.
    if (mSaveNotice.empty() || screens::isNoticeShown()) return;
    // When no dialog takes the text it stays pending, and the next update tries again.
    if (screens::showNotice("Notice", mSaveNotice)) mSaveNotice.clear();
}

void ControlData::mAddCoins(int amount) {
    // The sum stops at the limit of int instead of wrapping. A negative amount is not held at
    // zero, so a caller that spends must check the balance first.
    inCoins = addSaturating(inCoins, amount);
    storeNow(SAVE_COIN, inCoins);
}

void ControlData::mAddThunder(int amount) {
    inThunder = addSaturating(inThunder, amount);
    storeNow(SAVE_THUNDER, inThunder);
}

void ControlData::mAddIce(int amount) {
    inIce = addSaturating(inIce, amount);
    storeNow(SAVE_ICE, inIce);
}

void ControlData::setScoreBest(int score) {
    if (inScoreBest >= score) return;
    inScoreBest = score;
    storeNow(SAVE_SCORE_BEST, inScoreBest);
}

int ControlData::getTotalScore() const {
    const int levels = addSaturating(addSaturating(inLvMax, inLvMaxMission), inLvMaxTile);
    // Ten points per level over the three maxima plus the best score: maxima 12, 5 and 3 with a
    // best of 340 give 20 * 10 + 340 = 540.
    return addSaturating(mulSaturating(levels, 10), inScoreBest);
}

// Must be called while the mode is still that of the level just won, since the mode picks both the
// field and its key.
void ControlData::mUnlockNewLevels(int level) {
    int* maximum = nullptr;
    const char* key = nullptr;
    switch (gameMode()) {
        case MODE_TILE: maximum = &inLvMaxTile, key = SAVE_LV_TILE; break;
        case MODE_MISSION: maximum = &inLvMaxMission, key = SAVE_MISSION_LV; break;
        case MODE_PLAY: maximum = &inLvMax, key = SAVE_LEVEL; break;
        default: return;  // endless and relax have no levels
    }
    // A maximum only rises: winning level 3 again with a maximum of 8 changes nothing and writes
    // nothing.
    if (*maximum >= level) return;
    *maximum = level;
    storeNow(key, level);
}

void ControlData::setRate() {
    inRate = 1;
    storeNow(SAVE_RATE, 1);
}

void ControlData::runAgeLoad(int ageClass) {
    if (ageClass < 0 || ageClass >= static_cast<int>(arrAgeCost.size())) return;
    // The price already in the list is the fallback, so it holds until a price has been stored.
    arrAgeCost[ageClass] = store().getInt(indexed(SAVE_AGE_COST, ageClass), arrAgeCost[ageClass]);
}

void ControlData::runAgeSave(int ageClass) {
    if (ageClass < 0 || ageClass >= static_cast<int>(arrAgeCost.size())) return;
    // Zero is the only price written, and it replaces the listed one on every later load.
    arrAgeCost[ageClass] = 0;
    storeNow(indexed(SAVE_AGE_COST, ageClass), 0);
}

int ControlData::runItemLvGet(int item) const {
    // Without a saved level, fire and bomb start at 0 and ice at 1. Level 0 makes the two methods
    // below log a line and return 0.
    const int fallback = (item == ItemFire || item == ItemBomb) ? 0 : 1;
    return store().getInt(indexed(SAVE_ITEM_LV, item), fallback);
}

void ControlData::runItemLvSet(int item, int level) { storeNow(indexed(SAVE_ITEM_LV, item), level); }

float ControlData::runItemTimeCountDown(int item, int level) const {
    if (level <= 0) {
        Log::line("Tav Error Here ");
        return 0;
    }
    if (item == ItemBomb) return 15;
    // The time falls by 0.2 per level and starts again every 30 levels: level 1 gives 13.0, level
    // 30 gives 7.2 and level 31 gives 13.0 again, just where runItemAmountBug adds one bug.
    return 13.0f - 0.2f * static_cast<float>((level - 1) % 30);
}

int ControlData::runItemAmountBug(int item, int level) const {
    if (level <= 0) {
        Log::line("Tav Error Here ");
        return 0;
    }
    if (item == ItemBomb) return 1;
    // Fire gives 1 for levels 1 to 30 and 2 from level 31; ice gives 2, then 3.
    return (item == ItemFire ? 1 : 2) + (level - 1) / 30;
}

// Sets the value without the save that storeNow makes; runRankSet does the same.
void ControlData::runScoreSubmitSet(int value) { store().setInt(SAVE_SCORE_SUBMIT, value); }
int ControlData::runScoreSubmitGet() const { return store().getInt(SAVE_SCORE_SUBMIT, 0); }

void ControlData::runRankSet(int value) {
    // The menu's rank label shows it once the main menu exists.
    store().setInt(SAVE_RANK_RANKING, value);
}

// 99999 is the answer while no rank has been stored.
int ControlData::runRankGet() const { return store().getInt(SAVE_RANK_RANKING, 99999); }

// Releases unused assets only; the profile fields and the store keep their values.
void ControlData::runClear() { Resources::unloadUnusedAssets(); }
