/*
 * Checks the shop panel's purchases, labels, tabs and advertisement reward against the player's
 * data. Each test sets the coins or levels in data(), calls the panel's button methods directly or
 * by name, then compares the data, the row texts and the notice. Row 0 of the text arrays is ice
 * and row 1 is fire. A level of 0 means not bought yet; ice starts at 1.
 */
#include <gtest/gtest.h>

#include "end_panels_fixture.h"
#include "platform/object/invoke.h"
#include "platform/ui/image.h"

namespace {
// Keeps a notice and a shop panel ready for each test, with short readers for the shop's rows and
// item levels.
class ShopTest : public EndPanelsTest {
protected:
    GameShop* panel = nullptr;
    void SetUp() override {
        EndPanelsTest::SetUp();
        // The notice is set up before the shop, since refusals and advertisement messages are read
        // from it.
        notice();
        panel = shop();
    }
    // Gathers the texts in the order the world walks its objects, so two results are equal only if
    // no label changed, appeared or went.
    std::vector<std::string> allTexts() {
        std::vector<std::string> out;
        world.forEachObject([&](GameObject* go) {
            if (const Text* t = go->getComponent<Text>()) out.push_back(t->text);
        });
        return out;
    }
    std::string des(size_t i) { return panel->arrTextDes[i]->text; }
    std::string upgrade(size_t i) { return panel->arrTextUpgrade[i]->text; }
    std::string cost(size_t i) { return panel->arrTextCost[i]->text; }
    int level(int item) { return data().runItemLvGet(item); }
};

// The rows are already filled while the panel is still hidden. Ice, at level 1, shows its present
// and next values; fire, at level 0, shows single values and the unlock price.
TEST_F(ShopTest, FreshProfileRows) {
    EXPECT_FALSE(shown(panel));
    EXPECT_EQ(upgrade(0), "UPGRADE");
    EXPECT_EQ(des(0), "Kill: <color=green>2</color>-><color=green>2</color>\n"
                      "Count down:<color=green>13.0</color>-><color=green>12.8</color>\nSlow enemy.");
    EXPECT_EQ(upgrade(1), "UNLOCK");
    EXPECT_EQ(cost(1), "800");
    EXPECT_EQ(des(1), "Kill: 1\nCoundown: <color=green>13</color>\nkill enemy.");
    EXPECT_EQ(cost(0), "100");  // the ice price is the scene's own
    EXPECT_TRUE(shown(panel->mBtnBomb));
    EXPECT_TRUE(shown(panel->mTextBomb));
}

// Having exactly the price is enough. The first purchase unlocks fire for 800 and the row changes
// without reopening the shop; the second takes the upgrade price of 100.
TEST_F(ShopTest, FireBoughtWithExactlyEightHundredSwitchesItsRowAtOnce) {
    data().inCoins = 800;
    panel->btnFire();
    EXPECT_EQ(data().inCoins, 0);
    EXPECT_EQ(level(ControlData::ItemFire), 1);
    EXPECT_EQ(upgrade(1), "UPGRADE");
    EXPECT_EQ(cost(1), "100");
    EXPECT_EQ(des(1), "Kill: <color=green>1</color>-><color=green>1</color>\n"
                      "Coundown: <color=green>13.0</color>-><color=green>12.8</color>\nkill enemy.");
    data().mAddCoins(100);
    panel->btnFire();  // upgrades cost 100
    EXPECT_EQ(data().inCoins, 0);
    EXPECT_EQ(level(ControlData::ItemFire), 2);
}

// The countdown falls by 0.2 a level from 13.0 at level 1, so level 30 shows 13.0 - 29 * 0.2 =
// 7.2. The next level starts again at 13.0 with one more kill.
TEST_F(ShopTest, IceBoughtToLevelThirtyShowsTheCountdownStartingOver) {
    data().runItemLvSet(ControlData::ItemIce, 29);
    data().inCoins = 100;
    panel->btnIce();
    EXPECT_EQ(level(ControlData::ItemIce), 30);
    EXPECT_EQ(data().inCoins, 0);
    EXPECT_EQ(des(0), "Kill: <color=green>2</color>-><color=green>3</color>\n"
                      "Count down:<color=green>7.2</color>-><color=green>13.0</color>\nSlow enemy.");
}

TEST_F(ShopTest, NinetyNineGoldIsRefusedByEveryBuyButton) {
    // One coin short of the lowest price, 100 for ice or thunder, so this one amount tests all
    // four buttons.
    data().inCoins = 99;
    const int thunder = data().inThunder;
    for (const char* op : {"btnThunder", "btnIce", "btnFire", "btnBomb"}) {
        // Closing the notice first proves that this button opened it, not the one before.
        ControlNotify::mControlNotify->btnClose();
        callOperation(panel, op, {});
        EXPECT_TRUE(noticeShown()) << op;
        EXPECT_EQ(ControlNotify::mControlNotify->mTextTitle->text, "Notice");
        EXPECT_EQ(noticeText(), "You are not enough gold.") << op;
    }
    EXPECT_EQ(data().inCoins, 99);
    EXPECT_EQ(data().inThunder, thunder);
    EXPECT_EQ(level(ControlData::ItemIce), 1);
    EXPECT_EQ(level(ControlData::ItemFire), 0);
    EXPECT_EQ(level(ControlData::ItemBomb), 0);
}

TEST_F(ShopTest, BoughtBombIsHiddenForGoodAlsoInALaterShop) {
    data().inCoins = 800;
    panel->btnBomb();
    EXPECT_EQ(data().inCoins, 0);
    EXPECT_EQ(level(ControlData::ItemBomb), 1);
    EXPECT_FALSE(shown(panel->mBtnBomb));
    EXPECT_FALSE(shown(panel->mTextBomb));
    // The first panel is removed completely, so the new one can learn of the purchase only from
    // the stored bomb level.
    world.destroy(panel->gameObject());
    world.flushDestroyed();
    GameShop* later = shop();
    EXPECT_FALSE(shown(later->mBtnBomb));
    EXPECT_FALSE(shown(later->mTextBomb));
}

// The charge costs 100 of the 150 coins and must reach the store under "sth" at once, not only the
// data in memory.
TEST_F(ShopTest, ThunderAddsAChargeAndChangesNoLabel) {
    data().inCoins = 150;
    const int thunder = data().inThunder;
    const std::vector<std::string> before = allTexts();
    panel->btnThunder();
    EXPECT_EQ(data().inThunder, thunder + 1);
    EXPECT_EQ(Store::main().getInt("sth", 0), thunder + 1);
    EXPECT_EQ(data().inCoins, 50);
    EXPECT_EQ(allTexts(), before);
}

TEST_F(ShopTest, TabsShowOnePageAndTheirPictures) {
    // False opens the items page. Each tab has its own pair of pictures: on and off for gold,
    // green and red for items.
    panel->showShop(false);
    EXPECT_EQ(gameStatus(), GAME_SHOP);
    EXPECT_TRUE(shown(panel->mTabItems));
    EXPECT_FALSE(shown(panel->mTabGold));
    EXPECT_EQ(panel->mImgGold->sprite.path(), "art/ui/tab_off.svg");
    EXPECT_EQ(panel->mImgItems->sprite.path(), "art/ui/button_green.svg");
    panel->btnTabGold();
    EXPECT_TRUE(shown(panel->mTabGold));
    EXPECT_FALSE(shown(panel->mTabItems));
    EXPECT_EQ(panel->mImgGold->sprite.path(), "art/ui/tab_on.svg");
    EXPECT_EQ(panel->mImgItems->sprite.path(), "art/ui/button_red.svg");
    panel->btnTagItems();
    EXPECT_TRUE(shown(panel->mTabItems));
    panel->btnClose();
    EXPECT_FALSE(shown(panel));
    EXPECT_EQ(gameStatus(), GAMES_PLAY);
}

// Asking for an advertisement that is not ready pays nothing. Only the reward call adds the 100
// coins, and its notice gives the new total, 30 + 100 = 130.
TEST_F(ShopTest, GoldForAnAdvertisement) {
    data().inCoins = 30;
    panel->btnWatchAds();  // no ad manager here: nothing is ready
    EXPECT_EQ(noticeText(), "The advertisement is not ready. Please wait for a few minutes.");
    EXPECT_EQ(data().inCoins, 30);
    panel->callRewardAds();  // what a finished advertisement calls
    EXPECT_EQ(data().inCoins, 130);
    EXPECT_EQ(noticeText(), "You get 100 gold.Your current gold amount is 130.");
}
}  // namespace
