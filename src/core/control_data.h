#pragma once
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object/component.h"
#include "platform/object/record.h"
#include "platform/render/sprite.h"
#include "platform/scene/prefab.h"

// One tap waiting for the level runner.
struct DataTouch {
    bool isActive = false;
    Vec3 mPosTouch;  // world position, z = 0

    RECORD(DataTouch);
};

// The player profile: gold, thunder charges, level maxima, best score, item
// levels and age prices, read from the settings store at start and written
// back on every change; plus the live counters and touch records the field shares.
class ControlData : public Component {
    COMPONENT(ControlData)
public:
    enum Item { ItemIce = 0, ItemFire = 1, ItemBomb = 2 };

    static constexpr int BUG_SPIDER_BIG = 10;
    static constexpr int BUG_SPIDER_SMALL = 11;
    static constexpr int BUG_ROBOT = 12;
    static constexpr int BUG_BLOOD3 = 13;
    static constexpr int BUG_MAX = 14;
    static constexpr int LV_MAX = 80;
    static constexpr int LV_MISSION_MAX = 50;
    static constexpr int LV_TILE_MAX = 92;

    static ControlData* mControlData;
    static bool isTest;  // build switch: all levels open

    int inCoins = 0;
    int inLvPlay = 1;
    int inLvMax = 1;
    int inLvMaxMission = 1;
    int inLvMaxTile = 1;
    int inThunder = 0;
    int inIce = 0;
    int inScoreBest = 0;
    int inRate = 0;
    int inBugRobot = 0;
    int inBugBlood3 = 0;
    float mBugSpeedMin = 120;
    float mBugSpeedMax = 200;
    float mBugSpeedConstant = 400;
    Prefab mBombEff;
    std::vector<Sprite> arrItemSprite;
    std::vector<int> arrAgeCost;
    std::vector<DataTouch> arrDataTouch;

    void mAddCoins(int amount);
    void mAddThunder(int amount);
    void mAddIce(int amount);
    void setScoreBest(int score);
    int getTotalScore() const;
    void mUnlockNewLevels(int level);
    void setRate();
    void runAgeLoad(int ageClass);
    void runAgeSave(int ageClass);
    int runItemLvGet(int item) const;
    void runItemLvSet(int item, int level);
    float runItemTimeCountDown(int item, int level) const;
    int runItemAmountBug(int item, int level) const;
    void runScoreSubmitSet(int value);
    int runScoreSubmitGet() const;
    void runRankSet(int value);
    int runRankGet() const;
    void runClear();

protected:
    void awake() override;
    // Tells the player, once each, what the store has to say: progress that
    // could not be read, another game on the same progress, saves that fail.
    void update() override;

private:
    std::string mSaveNotice;  // what the store asked to tell the player
};
