/*
 * Checks the table of bug groups and the player's profile: its defaults, saving, limits, level
 * unlocking, item figures and notices. The profile tests create the controllers through the
 * fixture and reach them by the static pointers mControlData and mCG, while saved values pass
 * through the one Store::main(). Values planted in the store must therefore be there before
 * makeControllers() runs, and a controller has to be destroyed and flushed before another can take
 * its place.
 */
#include <gtest/gtest.h>

#include "core/object_groups.h"
#include <climits>
#include <fstream>

#include "game_fixture.h"
#include "platform/ui/text.h"

namespace {
TEST(ObjectGroups, TableHas46GroupsInOrder) {
    const auto groups = buildObjectGroups();
    ASSERT_EQ(groups.size(), 46u);
    // Spot checks of group number against exact content; the loop below applies the range rules to
    // the whole table.
    const std::pair<int, std::vector<int>> samples[] = {
        {0, {0}},        {4, {0, 1, 2}},  {15, {5, 6}},  {27, {8, 9}},      {33, {8, 9}},
        {34, {0, 1, 2, 3, 12}}, {39, {10, 12}}, {40, {12}}, {45, {8, 13}},
    };
    for (const auto& [g, ids] : samples) EXPECT_EQ(groups.at(g), ids) << "group " << g;
    for (const auto& [g, ids] : groups)
        for (int id : ids) {
            EXPECT_NE(id, 11) << "small spiders come only from big ones, group " << g;
            EXPECT_GE(id, 0);
            EXPECT_LT(id, 14);
        }
}

class ProfileTest : public GameTest {};

TEST_F(ProfileTest, FreshInstallStartsWithTheDefaults) {
    makeControllers();
    ControlData& d = *ControlData::mControlData;
    EXPECT_EQ(d.inCoins, 30);
    EXPECT_EQ(d.inThunder, 1);
    EXPECT_EQ(d.inLvMax, 1);
    EXPECT_EQ(d.inLvMaxMission, 1);
    EXPECT_EQ(d.inLvMaxTile, 1);
    EXPECT_EQ(d.inScoreBest, 1);
    EXPECT_EQ(d.inRate, 0);
    EXPECT_EQ(d.inLvPlay, 1);
    // The three level maxima at 1 give 30 and the best score adds 1. Coins play no part, though
    // they happen to be 30 too: the saturation test holds INT_MAX coins and expects 35 with a best
    // score of 5.
    EXPECT_EQ(d.getTotalScore(), 31);
    EXPECT_EQ(d.runItemLvGet(ControlData::ItemIce), 1);
    EXPECT_EQ(d.runItemLvGet(ControlData::ItemFire), 0);
    EXPECT_EQ(d.runItemLvGet(ControlData::ItemBomb), 0);
    EXPECT_EQ(d.arrAgeCost, (std::vector<int>{0, 600, 1200, 2000}));
    EXPECT_EQ(d.runRankGet(), 99999);
}

TEST_F(ProfileTest, WritersStoreAndFlushAndTheNextStartReadsThem) {
    makeControllers();
    ControlData& d = *ControlData::mControlData;
    d.mAddCoins(-5);
    d.mAddThunder(2);
    d.setScoreBest(120);
    d.setRate();
    d.runAgeSave(2);
    d.runItemLvSet(ControlData::ItemFire, 4);
    EXPECT_FALSE(Store::main().isDirty());  // flushed to disk at once
    // Reopening the same path makes the values checked below come from the file rather than from
    // memory.
    Store::main().open(Store::main().path());
    // The first controller must be gone before the next is built, because a second one alongside
    // it removes itself.
    world.destroy(d.gameObject());
    world.flushDestroyed();
    // The age costs are given again with 1200 at index 2, so the 0 found there afterwards can only
    // come from the saved purchase. Coins are 30 - 5 = 25 and charges 1 + 2 = 3.
    build(R"({"name":"ControlData2","components":{"ControlData":{"arrAgeCost":[0,600,1200,2000]}}})");
    ControlData& again = *ControlData::mControlData;
    EXPECT_EQ(again.inCoins, 25);
    EXPECT_EQ(again.inThunder, 3);
    EXPECT_EQ(again.inScoreBest, 120);
    EXPECT_EQ(again.inRate, 1);
    EXPECT_EQ(again.arrAgeCost[2], 0);
    EXPECT_EQ(again.runItemLvGet(ControlData::ItemFire), 4);
}

// Gold, charges and the total score stop at the limits of int; a store that
// holds the largest gold plus one more coin saves the largest gold again.
TEST_F(ProfileTest, AddingSaturatesInsteadOfWrapping) {
    // Set before the controllers exist, since they read the store when they start.
    Store::main().setInt("sc", INT_MAX);
    Store::main().setInt("sth", INT_MIN);
    makeControllers();
    ControlData& d = *ControlData::mControlData;
    d.mAddCoins(1);
    d.mAddThunder(-1);
    // The first call already brings ice to the limit or close to it, so the second would overflow
    // a plain int addition.
    d.mAddIce(INT_MAX);
    d.mAddIce(INT_MAX);
    EXPECT_EQ(d.inCoins, INT_MAX);
    EXPECT_EQ(d.inThunder, INT_MIN);
    EXPECT_EQ(d.inIce, INT_MAX);
    EXPECT_EQ(Store::main().getInt("sc", 0), INT_MAX);
    // Three times 1073741823 is 3221225469, above the int limit of 2147483647 even before the best
    // score is added.
    d.inLvMax = d.inLvMaxMission = d.inLvMaxTile = INT_MAX / 2;
    d.setScoreBest(INT_MAX);
    EXPECT_EQ(d.getTotalScore(), INT_MAX);
    // Back to small values, to show that the limit does not disturb an ordinary sum.
    d.inLvMax = d.inLvMaxMission = d.inLvMaxTile = 1;
    d.inScoreBest = 5;
    EXPECT_EQ(d.getTotalScore(), 35);
}

TEST_F(ProfileTest, SaveProblemsReachThePlayerOnceThroughTheNoticeDialog) {
    makeControllers();
    build(R"({"name":"Notice","components":{"ControlNotify":{"mTextDes":"Notice/Text"}},
              "children":[{"name":"Text","components":{"Text":{}}}]})");
    // A file where the store's folder should be: saving cannot work.
    std::filesystem::remove_all(storeDir);
    { std::ofstream(storeDir) << "in the way"; }
    ControlData::mControlData->mAddCoins(5);
    // The failed save does not open the dialog by itself; the test runs a frame before looking for
    // it.
    frame();
    ASSERT_TRUE(world.find("Notice"));
    EXPECT_TRUE(world.find("Notice")->activeSelf());
    // The second argument lets find return inactive objects too, which the check after closing the
    // dialog depends on.
    EXPECT_NE(world.find("Text", true)->getComponent<Text>()->text.find("cannot be saved"), std::string::npos);
    world.find("Notice")->setActive(false);
    ControlData::mControlData->mAddCoins(5);
    frame();
    EXPECT_FALSE(world.find("Notice", true)->activeSelf()) << "said once";
    // Clears the blocking file away so that it does not stay where the store's folder belongs.
    std::filesystem::remove(storeDir);
}

// A store kept aside is told at once; a save problem after it waits until
// that notice is closed rather than hiding it.
TEST_F(ProfileTest, StoreNoticesWaitTheirTurnInTheNoticeDialog) {
    const std::string file = storeDir + "/store.json";
    { std::ofstream(file) << R"({"sc": 500, "sl)"; }
    // The text is cut off in the middle of a key, so it cannot be parsed. The 500 coins in it are
    // not used, and the profile starts with the default 30.
    ASSERT_EQ(Store::main().open(file), Store::Opened::SetAside);
    makeControllers();
    build(R"({"name":"Notice","components":{"ControlNotify":{"mTextDes":"Notice/Text"}},
              "children":[{"name":"Text","components":{"Text":{}}}]})");
    const auto shownText = [this] { return world.find("Text", true)->getComponent<Text>()->text; };
    EXPECT_EQ(ControlData::mControlData->inCoins, 30);
    frame();
    ASSERT_TRUE(world.find("Notice"));
    EXPECT_NE(shownText().find("could not be read"), std::string::npos) << shownText();
    // The notice has to tell the player both the new name of the kept file and its folder.
    EXPECT_NE(shownText().find("store.json.corrupt-1 in " + storeDir), std::string::npos) << shownText();

    std::filesystem::remove_all(storeDir);
    { std::ofstream(storeDir) << "in the way"; }
    ControlData::mControlData->mAddCoins(5);
    // The second problem now exists, but the dialog is still open, so its text must stay as it
    // was.
    frame();
    EXPECT_NE(shownText().find("could not be read"), std::string::npos) << "still the first notice";
    world.find("Notice")->setActive(false);
    // Closing alone is not enough; the waiting notice comes up in a later frame.
    frame();
    EXPECT_TRUE(world.find("Notice", true)->activeSelf());
    EXPECT_NE(shownText().find("cannot be saved"), std::string::npos) << shownText();
    std::filesystem::remove(storeDir);
}

TEST_F(ProfileTest, BestScoreOnlyRises) {
    makeControllers();
    ControlData& d = *ControlData::mControlData;
    // Equal to the default best of 1, so nothing is written and the key stays absent.
    d.setScoreBest(1);
    EXPECT_FALSE(Store::main().hasKey("ssb"));
    d.setScoreBest(0);
    EXPECT_EQ(d.inScoreBest, 1);
}

TEST_F(ProfileTest, UnlockRaisesOnlyTheCurrentModesMaximum) {
    makeControllers();
    ControlData& d = *ControlData::mControlData;
    // The rows build on each other and their order matters: each expects the maxima left by the
    // rows before it. Playing level 1 after level 2 keeps 2, and the endless and relax rows with
    // level 99 change none of the three.
    struct Case {
        int mode, level;
        int play, mission, tile;
    } cases[] = {
        {MODE_PLAY, 2, 2, 1, 1},    {MODE_PLAY, 2, 2, 1, 1},     {MODE_PLAY, 1, 2, 1, 1},
        {MODE_MISSION, 51, 2, 51, 1}, {MODE_TILE, 93, 2, 51, 93}, {MODE_ENDLESS, 99, 2, 51, 93},
        {MODE_RELAX, 99, 2, 51, 93}, {MODE_PLAY, 81, 81, 51, 93},
    };
    for (const Case& c : cases) {
        ControlGames::mCG->mMode = c.mode;
        d.mUnlockNewLevels(c.level);
        EXPECT_EQ(d.inLvMax, c.play) << "mode " << c.mode << " level " << c.level;
        EXPECT_EQ(d.inLvMaxMission, c.mission);
        EXPECT_EQ(d.inLvMaxTile, c.tile);
    }
    // Each mode's maximum is saved under its own key.
    EXPECT_EQ(Store::main().getInt("slv", 0), 81);
    EXPECT_EQ(Store::main().getInt("smlv", 0), 51);
    EXPECT_EQ(Store::main().getInt("slvt", 0), 93);
}

TEST_F(ProfileTest, ItemFiguresFollowTheLevelInSinglePrecision) {
    makeControllers();
    const ControlData& d = *ControlData::mControlData;
    // For ice and fire the time falls by 0.2 seconds a level: 13.0 at level 1, 12.8 at level 2 and
    // 13 - 29 * 0.2 = 7.2 at level 30. Level 31 starts again at 13.0 with one more bug. The bomb
    // stays at 15 seconds and one bug.
    struct Case {
        int item, level;
        float seconds;
        int bugs;
    } cases[] = {
        {ControlData::ItemIce, 1, 13.0f, 2},   {ControlData::ItemIce, 30, 7.2f, 2},
        {ControlData::ItemIce, 31, 13.0f, 3},  {ControlData::ItemFire, 1, 13.0f, 1},
        {ControlData::ItemFire, 30, 7.2f, 1},  {ControlData::ItemFire, 31, 13.0f, 2},
        {ControlData::ItemBomb, 1, 15.0f, 1},  {ControlData::ItemBomb, 31, 15.0f, 1},
        {ControlData::ItemIce, 61, 13.0f, 4},  {ControlData::ItemFire, 2, 12.8f, 1},
    };
    for (const Case& c : cases) {
        // An exact comparison of floats, so reordering the arithmetic or doing it in double can
        // break it.
        EXPECT_EQ(d.runItemTimeCountDown(c.item, c.level), c.seconds) << c.item << "/" << c.level;
        EXPECT_EQ(d.runItemAmountBug(c.item, c.level), c.bugs) << c.item << "/" << c.level;
    }
    // Empties the log so that the comparison below sees just the two lines from the calls with
    // levels under 1, one line per call.
    Log::drain();
    EXPECT_EQ(d.runItemTimeCountDown(ControlData::ItemIce, 0), 0.0f);
    EXPECT_EQ(d.runItemAmountBug(ControlData::ItemBomb, -3), 0);
    EXPECT_EQ(Log::drain(), (std::vector<std::string>{"Tav Error Here ", "Tav Error Here "}));
}

TEST_F(ProfileTest, SecondControllersRemoveThemselvesAndKeepTheFirstState) {
    makeControllers();
    ControlGames* first = ControlGames::mCG;
    // Both values are moved away from what a fresh start gives, so a second controller that
    // overwrote them would be noticed.
    first->mMode = MODE_TILE;
    ControlData::mControlData->inLvPlay = 7;
    makeControllers(MODE_TILE);
    world.flushDestroyed();
    EXPECT_EQ(ControlGames::mCG, first);
    EXPECT_EQ(ControlData::mControlData->inLvPlay, 7);
    int count = 0;
    world.forEachObject([&](GameObject* go) { count += go->name == "ControlData"; });
    EXPECT_EQ(count, 1);
}

TEST_F(ProfileTest, StatusOperationsSetTheStateAndMissionFlag) {
    makeControllers(MODE_MISSION);
    ControlGames& g = *ControlGames::mCG;
    g.sendStatusPlay();
    EXPECT_EQ(g.mStatus, GAMES_PLAY);
    g.sendStatusBegin();
    EXPECT_EQ(g.mStatus, GAMES_BEGIN);
    EXPECT_TRUE(g.isMissionMode);
    // The flag is not tied to the mode directly: it changes when sendStatusBegin runs again.
    g.mMode = MODE_ENDLESS;
    g.sendStatusBegin();
    EXPECT_FALSE(g.isMissionMode);
    // The end operation must stay last. It leaves the game in the state the final check needs, and
    // the buy-life row has to run before it, while that change is still allowed.
    const std::pair<void (ControlGames::*)(), int> ops[] = {
        {&ControlGames::sendStatusPause, GAMES_PAUSE}, {&ControlGames::sendStatusShop, GAME_SHOP},
        {&ControlGames::sendStatusBuyLife, GAME_BUY_LIFE}, {&ControlGames::sendStatusGameEnd, GAMES_END}};
    for (auto [op, state] : ops) {
        (g.*op)();
        EXPECT_EQ(g.mStatus, state);
    }
    // A game that has ended stays ended: no out-of-lives offer over the end panel.
    g.sendStatusBuyLife();
    EXPECT_EQ(g.mStatus, GAMES_END);
}
}  // namespace
