/*
 * Builds cut-down panel objects from JSON and hands each one back as the component on its root.
 * SetUp creates the controllers first, then a scene object, and last puts the game into the
 * playing state. Fields such as mBody refer to children by name, so a child and the field naming
 * it have to be renamed together. Tests can then act on the returned component and read the
 * outcome through the static controller instances.
 */
#pragma once
// The playing scene's closing panels as small objects: the game-end panel,
// the out-of-lives offer, the shop and the notice dialog, over the controllers.
#include "game_fixture.h"
#include "platform/console/object_path.h"
#include "platform/ui/text.h"
#include "screens/control_notify.h"
#include "screens/control_scene.h"
#include "screens/game_outoflife.h"
#include "screens/game_shop.h"
#include "screens/gameover.h"

class EndPanelsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        makeControllers();
        build(R"({"name":"ControlScene","components":{"ControlScene":{"mTimeScene":-1}}})");
        // Written last because it goes through the ControlGames instance, which has to exist by
        // then.
        ControlGames::mCG->mStatus = GAMES_PLAY;
    }
    Gameover* gameEnd() {
        // The label sits below Ads, so its field holds the path "Ads/Label" and not a bare name.
        return build(R"({"name":"End","components":{"Gameover":{"mBody":"Body","mTextScore":"Score","mTextCoinBonus":"Bonus",
            "mBtnNext":"Next","mBtnReplay":"Replay","mBtnAds":"Ads","mTextAdsRewardCoins":"Ads/Label","mTextAllCleared":"Cleared"},
            "SkeletonAnimation":{"animations":[{"name":"level_clear","duration":1},{"name":"game_over","duration":1}]}},
            "children":[{"name":"Body"},{"name":"Score","components":{"Text":{}}},{"name":"Bonus","components":{"Text":{}}},
              {"name":"Next"},{"name":"Replay"},{"name":"Cleared"},
              {"name":"Ads","children":[{"name":"Label","components":{"Text":{}}}]}]})")
            ->getComponent<Gameover>();
    }
    GameOutoflife* offer() {
        return build(R"({"name":"Offer","components":{"GameOutoflife":{"mImgData":"Ring"}},
            "children":[{"name":"Ring","components":{"Image":{"fillMethod":"radial"}}}]})")
            ->getComponent<GameOutoflife>();
    }
    GameShop* shop() {
        // The three text arrays run in parallel: index 0 is ice and index 1 is fire in each.
        // IceCost and BombCost start with the texts "100" and "800", while FireCost is given none.
        return build(R"({"name":"Shop","components":{"GameShop":{"mImgGold":"TabGoldBtn","mImgItems":"TabItemsBtn",
              "mSGoldOn":"art/ui/tab_on.svg","mSGoldOff":"art/ui/tab_off.svg","mSItemOn":"art/ui/button_green.svg","mSItemOff":"art/ui/button_red.svg",
              "mTabGold":"Gold","mTabItems":"Items","arrTextDes":["IceDes","FireDes"],"arrTextUpgrade":["IceUp","FireUp"],
              "arrTextCost":["IceCost","FireCost"],"mBtnBomb":"BombBtn","mTextBomb":"BombCost"}},
            "children":[{"name":"TabGoldBtn","components":{"Image":{}}},{"name":"TabItemsBtn","components":{"Image":{}}},
              {"name":"Gold"},{"name":"Items"},{"name":"BombBtn"},
              {"name":"IceDes","components":{"Text":{}}},{"name":"FireDes","components":{"Text":{}}},
              {"name":"IceUp","components":{"Text":{}}},{"name":"FireUp","components":{"Text":{}}},
              {"name":"IceCost","components":{"Text":{"text":"100"}}},{"name":"FireCost","components":{"Text":{}}},
              {"name":"BombCost","components":{"Text":{"text":"800"}}}]})")
            ->getComponent<GameShop>();
    }
    ControlNotify* notice() {
        return build(R"({"name":"Notice","components":{"ControlNotify":{"mTextTitle":"Title","mTextDes":"Text"}},
            "children":[{"name":"Title","components":{"Text":{}}},{"name":"Text","components":{"Text":{}}}]})")
            ->getComponent<ControlNotify>();
    }
    ControlData& data() { return *ControlData::mControlData; }
    // Reads through the static instance, not through a pointer the test holds, so a notice has to
    // be built before this or noticeShown is called.
    std::string noticeText() { return ControlNotify::mControlNotify->mTextDes->text; }
    bool noticeShown() { return ControlNotify::mControlNotify->gameObject()->activeSelf(); }
    static bool shown(const Component* c) { return c->gameObject()->activeSelf(); }
    static bool shown(const GameObject* o) { return o->activeSelf(); }
    // Runs frames for about this many seconds of game time.
    void run(float seconds) {
        // The small margin keeps rounding in the repeated sum from adding a frame. Time moves in
        // whole steps, so run(0.25f) makes three frames, 0.3 s in all, and run(0) makes none.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) frame(0.1f);
    }
};
