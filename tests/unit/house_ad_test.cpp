#include <gtest/gtest.h>

#include "platform/ads/house_ad.h"
#include "platform/scene/prefab.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "probe.h"

namespace {

// The shipped house ad, as the stand-in networks put it up.
class HouseAdTest : public AssetsWorldTest {
protected:
    HouseAdTest() : AssetsWorldTest(SWATTER_DEFAULT_ASSETS) {}
    HouseAd* putUp(bool rewarded, float seconds) {
        GameObject* go = Resources::instantiate(Resources::load("ads/HouseAd"), nullptr);
        HouseAd* ad = go ? go->getComponent<HouseAd>() : nullptr;
        if (ad) ad->begin(rewarded, seconds, false);
        return ad;
    }
};

TEST_F(HouseAdTest, HidesTheGameBelowIt) {
    HouseAd* ad = putUp(false, 5);
    ASSERT_NE(ad, nullptr);
    const Image* cover = ad->getComponent<Image>();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->color.a, 1) << "the scene below shows through";
    EXPECT_TRUE(cover->raycastTarget);
}

// While it counts, the pill shows the seconds left (a rewarded ad's pill also
// closes it early); when the count ends, the close button takes its place.
TEST_F(HouseAdTest, TheCountdownPillTurnsIntoTheCloseButton) {
    struct Case {
        bool rewarded;
        float seconds;
        const char* counting;
        const char* nearEnd;  // 1.5 s before the end
    };
    for (const Case& c : {Case{false, 5, "Close in 5", "Close in 2"}, Case{true, 15, "Reward in 15", "Reward in 2"}}) {
        SCOPED_TRACE(c.counting);
        HouseAd* ad = putUp(c.rewarded, c.seconds);
        ASSERT_NE(ad, nullptr);
        ASSERT_NE(ad->mBtnCountdown, nullptr);
        ASSERT_NE(ad->mBtnClose, nullptr);
        ASSERT_NE(ad->mTextCountdown, nullptr);
        EXPECT_EQ(ad->mTextCountdown->text, c.counting);
        EXPECT_TRUE(ad->mBtnCountdown->gameObject()->activeSelf());
        EXPECT_EQ(ad->mBtnCountdown->interactable, c.rewarded) << "only a rewarded ad closes early";
        EXPECT_FALSE(ad->mBtnClose->activeSelf());
        ad->tick(c.seconds - 1.5f);
        EXPECT_EQ(ad->mTextCountdown->text, c.nearEnd);
        EXPECT_FALSE(ad->mBtnClose->activeSelf());
        ad->tick(1.6f);
        EXPECT_FALSE(ad->mBtnCountdown->gameObject()->activeSelf());
        EXPECT_TRUE(ad->mBtnClose->activeSelf());
        EXPECT_TRUE(ad->isWatched());
        world.destroy(ad->gameObject());
    }
}

}  // namespace
