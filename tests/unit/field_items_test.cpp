/*
 * Drives the header's item gauges through a running field and checks what ice, fire and bomb
 * charges do to bugs. Each test starts a field with chosen item levels, places bugs and steps in
 * frames of 0.1 s until a gauge is full, then reads the badges, blood and movement of the bugs it
 * struck. A gauge strikes one bug a frame, so the frame in which chargeUp stops already holds the
 * first strike. The order in which bugs are placed decides which are struck first.
 */
#include <gtest/gtest.h>

#include "field/items.h"
#include "field/object_move_bezier.h"
#include "field_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
class ItemTest : public FieldTest {
protected:
    // Null when no object has that name. The kill test relies on a hidden gauge being found too.
    HeaderItemAttack* gauge(const char* name) const {
        GameObject* go = world.find(name, true);
        return go ? go->getComponent<HeaderItemAttack>() : nullptr;
    }
    static std::string percent(const HeaderItemAttack* g) { return g->mTextPercent->text; }
    // The badge must not be null. It is hidden again when the bug dies, so this is false for a bug
    // that a strike has already killed.
    static bool struck(const ObjectItem* bug) { return bug->mItemEff->gameObject()->activeSelf(); }
    // Frames of 0.1 s until the gauge is full (its text empties), at most a minute.
    int chargeUp(const HeaderItemAttack* g) {
        // The frame comes before the check because the text is also empty before play begins;
        // checked first, a new gauge would count as full at once.
        for (int k = 1; k <= 600; ++k) {
            frame(0.1f);
            if (percent(g).empty()) return k;
        }
        return -1;
    }
};

TEST_F(ItemTest, AGaugeFillsOverItsCountdownShowingThePercentage) {
    startField(MODE_PLAY, "T 1000 0 1", {.ice = 1});
    HeaderItemAttack* ice = gauge("GaugeIce");
    ASSERT_TRUE(ice->gameObject()->activeSelf());
    EXPECT_EQ(ice->mTimeItemMax, 13.0f);
    EXPECT_EQ(ice->mAmountEnemyAttackMax, 2);
    EXPECT_EQ(percent(ice), "") << "empty until play";
    EXPECT_EQ(ice->mImgFill->fillAmount, 1);
    // The percentage is cut, not rounded: 0.1 / 13 is 0.8%, shown as 0%, and 6.6 / 13 is 50.8%,
    // shown as 50%. After 129 frames 0.1 s is still missing, hence 99%.
    const std::pair<int, const char*> checks[] = {{1, "0%"}, {2, "1%"}, {66, "50%"}, {129, "99%"}};
    int k = 0;
    for (auto [at, text] : checks) {
        while (k < at) frame(0.1f), ++k;
        EXPECT_EQ(percent(ice), text) << "after " << at << " frames of 0.1 s";
        EXPECT_NEAR(ice->mImgFill->fillAmount, (13 - 0.1f * at) / 13, 1e-4) << "the fill empties as the charge grows";
    }
    ControlGames::mCG->sendStatusPause();
    // Five seconds, far more than the 0.1 s left, so a gauge that still ran would be full by now.
    frames(50, 0.1f);
    EXPECT_EQ(percent(ice), "99%") << "paused, the gauge waits";
}

TEST_F(ItemTest, AFullGaugeStrikesOneBugAFrameThenRecharges) {
    startField(MODE_PLAY, "T 1000 0 1", {.ice = 1});
    HeaderItemAttack* ice = gauge("GaugeIce");
    ObjectItem* bugs[] = {still(0, {-200, 0}), still(1, {0, 0}), still(2, {200, 0})};
    const int full = chargeUp(ice);
    // One frame of slack, since the sum of many 0.1f steps can cross 13 s a frame early or late.
    ASSERT_NEAR(full, 130, 1);
    EXPECT_TRUE(struck(bugs[0])) << "the oldest bug first, in the frame the gauge is full";
    EXPECT_FALSE(struck(bugs[1]));
    frame(0.1f);
    EXPECT_TRUE(struck(bugs[1]));
    EXPECT_FALSE(struck(bugs[2]));
    // Both strikes are spent, so this frame only resets the countdown to its full 13 s; the next
    // one starts counting and shows 0%.
    frame(0.1f);
    EXPECT_FALSE(struck(bugs[2])) << "two bugs a charge at level 1";
    EXPECT_EQ(ice->mImgFill->fillAmount, 1);
    EXPECT_EQ(ice->mTimeUpdate, 13.0f);
    frame(0.1f);
    EXPECT_EQ(percent(ice), "0%");
    EXPECT_NEAR(chargeUp(ice), 130, 1);
    EXPECT_TRUE(struck(bugs[2]));
}

// Only a live bug with a badge that no item has reached qualifies; a full
// gauge keeps its charge until one does.
TEST_F(ItemTest, AFullGaugeWaitsForABugThatQualifies) {
    startField(MODE_PLAY, "T 1000 0 1", {.ice = 1});
    HeaderItemAttack* ice = gauge("GaugeIce");
    ObjectItem* dead = still(0, {0, 0});
    dead->mBlood = 0;
    ObjectItem* bare = still(0, {0, 100});
    bare->mItemEff = nullptr;
    ObjectItem* marked = still(0, {0, 200});
    frame();
    dead->mTimeDead = 1e9f;  // lingers on the field
    ASSERT_NE(chargeUp(ice), -1);
    // Three seconds beyond full, time enough for a second strike if the dead bug or the one
    // without a badge qualified.
    frames(30, 0.1f);
    EXPECT_TRUE(struck(marked));
    EXPECT_EQ(ice->mAmountEnemyAttack, 1) << "one bug qualified";
    EXPECT_LT(ice->mTimeUpdate, 0) << "it waits, full";
    EXPECT_EQ(percent(ice), "");
    ObjectItem* late = still(0, {0, 300});
    frame(0.1f);
    EXPECT_TRUE(struck(late));
    frame(0.1f);
    EXPECT_EQ(ice->mTimeUpdate, 13.0f) << "recharging once the charge is spent";
    EXPECT_FALSE(struck(dead));
}

TEST_F(ItemTest, IceSlowsTheBugToFourTenthsForTheRestOfItsLife) {
    startField(MODE_PLAY, "T 1000 0 1", {.ice = 1, .speed = 20});
    HeaderItemAttack* ice = gauge("GaugeIce");
    // Cloned with its Bezier movement, because the slowing is read from the path's clock. At speed
    // 20 the path has to outlast the test: 13 s of charging and 31 s at 0.4 use about 25.4 s of
    // it.
    GameObject* go = Resources::instantiate(level->arrGOI.at(0), level->arrLayout[0]->gameObject());
    auto* bug = go->getComponent<ObjectItem>();
    level->arrItem.push_back(bug);
    auto* move = go->getComponent<ObjectMoveBezier>();
    ASSERT_NE(chargeUp(ice), -1);
    ASSERT_TRUE(struck(bug));
    EXPECT_EQ(move->mTimeScale, 0.4f);
    EXPECT_EQ(go->getComponent<SkeletonAnimation>()->timeScale, 0.4f);
    EXPECT_EQ(bug->mItemEff->mItemType, ControlData::ItemIce);
    const float before = move->mTimeUpdate;
    frames(10, 0.1f);
    EXPECT_NEAR(move->mTimeUpdate - before, 0.4f, 1e-4) << "a second of path in 2.5 s";
    runSeconds(30, 0.1f);
    EXPECT_EQ(bug->mBlood, 1) << "ice never kills by itself";
    EXPECT_EQ(move->mTimeScale, 0.4f);
}

// The two numbers are item levels for startField; whichever is not zero also picks the gauge under
// test.
struct Kill {
    const char* item;
    int fire, bomb;
    bool effect;  // a bomb effect is left where the bug was
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Kill; without
// it a failing case is printed as raw bytes.
void PrintTo(const Kill& k, std::ostream* os) { *os << k.item; }

class ItemKillTest : public ItemTest, public ::testing::WithParamInterface<Kill> {};

// Fire and the bomb kill the bug they strike half a second later, without
// score; the bomb leaves its effect, which removes itself after a second
// whatever the game state. Other bugs are not harmed.
TEST_P(ItemKillTest, FireAndBombKillHalfASecondAfterTheStrike) {
    const Kill& k = GetParam();
    startField(MODE_PLAY, "T 1000 28 1", {.fire = k.fire, .bomb = k.bomb});  // group 28 holds the big spider
    HeaderItemAttack* g = gauge(k.fire ? "GaugeFire" : "GaugeBomb");
    EXPECT_FALSE(gauge("GaugeIce")->gameObject()->activeSelf()) << "ice not owned: hidden";
    // Placed before its neighbour so that the first strike falls on it. The neighbour stands only
    // 20 units away, to show that the bomb does not reach sideways.
    ObjectItem* target = still(ControlData::BUG_SPIDER_BIG, {100, 100});
    ObjectItem* neighbour = still(0, {120, 100});
    ASSERT_NE(chargeUp(g), -1);
    ASSERT_TRUE(struck(target));
    EXPECT_NEAR(target->mItemEff->mTimeUpdate, 0.4f, 1e-5) << "0.5 s, counted down in the frame of the strike";
    frames(3, 0.1f);
    EXPECT_EQ(target->mBlood, 1);
    // About 0.1 s is left after the three frames above; the second of these two allows for
    // rounding.
    frames(2, 0.1f);
    EXPECT_EQ(target->mBlood, 0);
    EXPECT_FALSE(struck(target)) << "its death hides the badge";
    EXPECT_EQ(header->inScore, 0);
    EXPECT_EQ(countNamed("DeadMark"), 1);
    EXPECT_EQ(neighbour->mBlood, 1);
    int small = 0;
    for (ObjectItem* b : level->arrItem) small += b->inBug == ControlData::BUG_SPIDER_SMALL;
    EXPECT_EQ(small, 2) << "a struck big spider still splits";
    EXPECT_EQ(countNamed("BombEffect"), k.effect ? 1 : 0);
    if (!k.effect) return;
    GameObject* effect = world.find("BombEffect");
    EXPECT_EQ(worldOf(&effect->rect()), (Vec2{1, 1}));
    // Paused on purpose: the effect has to run out on its own while the field stands still.
    ControlGames::mCG->sendStatusPause();
    frames(9, 0.1f);
    EXPECT_EQ(countNamed("BombEffect"), 1);
    frames(2, 0.1f);
    EXPECT_EQ(countNamed("BombEffect"), 0);
}

INSTANTIATE_TEST_SUITE_P(Items, ItemKillTest,
                         ::testing::Values(Kill{"fire", 1, 0, false}, Kill{"bomb", 0, 1, true}));

// The first item to reach a bug is the only one it gets: a fire charge
// passes over an iced bug to the next.
TEST_F(ItemTest, ABugStruckOnceIsPassedOverByLaterCharges) {
    startField(MODE_PLAY, "T 1000 0 1", {.ice = 1, .fire = 1});
    ObjectItem* first = still(0, {0, 0});
    ObjectItem* second = still(0, {0, 200});
    // Both gauges charge in step and are full in the same frame. Ice marks the first bug, and as
    // it strikes once a frame, the second is still free when fire looks for one.
    ASSERT_NE(chargeUp(gauge("GaugeIce")), -1);
    EXPECT_EQ(first->mItemEff->mItemType, ControlData::ItemIce) << "the ice gauge comes first in the header";
    EXPECT_EQ(second->mItemEff->mItemType, ControlData::ItemFire);
    frames(10, 0.1f);
    EXPECT_EQ(first->mBlood, 1);
    EXPECT_EQ(level->arrItem, (std::vector<ObjectItem*>{first})) << "the burnt bug died and was removed";
    EXPECT_EQ(gauge("GaugeIce")->mAmountEnemyAttack, 1) << "its second strike waits for a bug";
}
}  // namespace
