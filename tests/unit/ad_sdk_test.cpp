#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "ads/ads_test_driver.h"
#include "ads_fixture.h"
#include "platform/ads/mobile_ads.h"
#include "platform/input/input.h"
#include "platform/object/describe.h"
#include "platform/ui/camera.h"

namespace {
// Counts its frames and focus changes.
class FrameCounter : public Component {
    COMPONENT(FrameCounter)
public:
    int inUpdates = 0, inLost = 0, inBack = 0;

protected:
    void update() override { ++inUpdates; }
    // The conditional yields one of the two counters itself, not a copy, so the increment lands in
    // the member.
    void onApplicationFocus(bool hasFocus) override { ++(hasFocus ? inBack : inLost); }
};
REGISTER_COMPONENT(FrameCounter);
void FrameCounter::describe(Describer<FrameCounter>&) {}
}  // namespace

TEST_F(AdsTest, CallbacksArriveOnTheSdksThreadDuringTheFramesPump) {
    // Atomic because the callback writes them on the SDK's thread while the test reads them on its
    // own.
    std::atomic<bool> onOtherThread{false};
    std::atomic<int> calls{0};
    const std::thread::id main = std::this_thread::get_id();
    sdk().deliver(0.1f, [&] {
        onOtherThread = std::this_thread::get_id() != main;
        ++calls;
    });
    // One frame is about 0.017 s, short of the 0.1 s delay. Six more bring the total to seven,
    // about 0.117 s, which is past it.
    frame();
    EXPECT_EQ(calls, 0);
    frames(6);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onOtherThread);
}

TEST_F(AdsTest, CallbacksAndWhatTheyPostRunBeforeTheFramesUpdates) {
    probe("p");
    frame();
    // Drops what the probe recorded in its first frame, so that index 0 below is the first event
    // of the frame under test.
    probeEvents().clear();
    sdk().deliver(0, [] {
        probeEvents().push_back("callback");
        AdSdk::main().postToMain([] { probeEvents().push_back("posted"); });
    });
    frame();
    // Stops the test here when events are missing, since the indexing below would run past the
    // end.
    ASSERT_GE(probeEvents().size(), 3u);
    EXPECT_EQ(probeEvents()[0], "callback");
    EXPECT_EQ(probeEvents()[1], "posted");
    EXPECT_EQ(probeEvents()[2], "p:update");
}

TEST_F(AdsTest, SettingsDropOrDoubleCallbacks) {
    int calls = 0;
    // No frame runs between the two deliveries, so the total shows that the settings count at the
    // time of deliver(): the first is dropped and the second doubled, 0 + 2 = 2. Read later, at
    // the pump, they would double both and give 4.
    settings().isNeverCallBack = true;
    sdk().deliver(0, [&] { ++calls; });
    settings().isNeverCallBack = false;
    settings().isCallBackTwice = true;
    sdk().deliver(0, [&] { ++calls; });
    frames(10);
    EXPECT_EQ(calls, 2);
}

TEST_F(AdsTest, UnusableUnitIdsAreNeverLoaded) {
    std::string error;
    // Seven characters are too short for a unit id. The refusal comes through the callback, with
    // no ad and an error.
    InterstitialAd::load("1234567", [&](std::shared_ptr<InterstitialAd> ad, const AdError* e) {
        if (!ad && e) error = e->message;
    });
    frames(60);
    EXPECT_NE(error.find("Invalid ad unit id"), std::string::npos);
}

TEST_F(AdsTest, TheGameStandsStillUnderAFullScreenAdAndGetsFocusBack) {
    startAds();
    auto* counter = build(R"({"name":"Counter","components":{"FrameCounter":{}}})")->getComponent<FrameCounter>();
    frame();
    const float timeBefore = Time::unscaledTime();
    manager->mmmAdsFullShow(nullptr);
    ASSERT_TRUE(sdk().isFullScreenUp());
    // No frame has run since the show, so the focus loss must arrive inside that call.
    EXPECT_EQ(counter->inLost, 1);
    const int updates = counter->inUpdates;
    const float cooldown = admob->mTimeAdsRewardsUpdate;
    frames(30);
    EXPECT_EQ(counter->inUpdates, updates);
    EXPECT_FLOAT_EQ(admob->mTimeAdsRewardsUpdate, cooldown);
    EXPECT_GT(Time::unscaledTime(), timeBefore);  // the clock and the ad go on
    ASSERT_TRUE(runUntilAdClosed());
    EXPECT_EQ(counter->inBack, 1);
    // runUntilAdClosed() runs ten more frames after the ad has gone, and in those the updates
    // resume.
    EXPECT_GT(counter->inUpdates, updates);
}

TEST_F(AdsTest, AnInterstitialClosesOnlyAfterItsCountdownARewardedOneAnyTime) {
    // Without this the ad would close itself once its countdown ends, and the test could not tell
    // who closed it.
    settings().isAutoClose = false;
    startAds();
    manager->mmmAdsFullShow(nullptr);
    frames(30);
    closeAd();
    EXPECT_TRUE(sdk().isFullScreenUp());  // 0.5 s of 1 s
    // 30 + 40 frames are about 1.17 s, past the 1 s countdown.
    frames(40);
    EXPECT_TRUE(sdk().houseAd()->isClosable());
    closeAd();
    EXPECT_FALSE(sdk().isFullScreenUp());
    frames(10);

    AdOutcome outcome;
    manager->mmmAdsRewardShow(false, false, outcome.onSuccess(), outcome.onError(), outcome.onNotReady());
    ASSERT_TRUE(sdk().isFullScreenUp());
    EXPECT_TRUE(sdk().houseAd()->isClosable());
    // Closable and watched are separate: the ad may be closed at once, but the reward needs the
    // full 2 s.
    EXPECT_FALSE(sdk().houseAd()->isWatched());
    closeAd();
    // Ten frames are longer than the 0.05 s callback delay, so a success still at 0 is final and
    // not merely late.
    frames(10);
    EXPECT_EQ(outcome.success, 0);
}

TEST_F(AdsTest, TheHouseAdStaysAboveObjectsMadeAfterIt) {
    startAds();
    manager->mmmAdsFullShow(nullptr);
    build(R"({"name":"Later","components":{"Image":{}}})");
    frame();
    // The last root counts as the topmost, so the ad must still be last after "Later" was added.
    EXPECT_EQ(world.root(world.rootCount() - 1), sdk().houseAd()->gameObject());
}

TEST_F(AdsTest, TapsUnderAFullScreenAdReachOnlyIt) {
    settings().isAutoClose = false;
    startAds();
    // The button fills the screen and its click calls mmmSave, which writes "adsconfig". A tap
    // that gets through the ad therefore leaves a trace in the store.
    build(R"({"name":"Under","rect":{"stretch":true},"components":{"Image":{},
              "Button":{"onClick":[{"component":"TavAdsManager","op":"mmmSave"}]}}})");
    // Removes a record saved earlier, so the key can only come back through the button.
    Store::main().deleteKey("adsconfig");
    manager->mmmAdsFullShow(nullptr);
    const Vec3 centre = Camera::main().worldToScreenPoint({0, 0, 0});
    Input::injectTap({centre.x, centre.y});
    frames(3);
    EXPECT_FALSE(Store::main().hasKey("adsconfig"));
    EXPECT_TRUE(sdk().isFullScreenUp());
}

// One network fault and the answers a rewarded request must get under it. The setter is a plain
// function pointer, so the lambdas in the table cannot capture anything.
struct NetworkCase {
    const char* what;
    void (*set)(AdSdkSettings&);
    bool late;    // set once the first ads have loaded
    int success;  // of one rewarded request after the start
    int notReady;
    int error = 0;
};
// Lets a failing case print its description instead of the raw bytes of the struct.
void PrintTo(const NetworkCase& c, std::ostream* os) { *os << c.what; }

class AdNetworkFaultTest : public AdsTest, public ::testing::WithParamInterface<NetworkCase> {};

TEST_P(AdNetworkFaultTest, LeavesTheGamePlayingWithTheNotReadyAnswer) {
    // An early fault hits the first loads. A late one leaves those loads alone and hits the
    // showing of ads already held.
    if (!GetParam().late) GetParam().set(settings());
    startAds();
    if (GetParam().late) GetParam().set(settings());
    auto* counter = build(R"({"name":"Counter","components":{"FrameCounter":{}}})")->getComponent<FrameCounter>();
    int continued = 0;
    manager->mmmAdsFullShow([&] { ++continued; });
    EXPECT_TRUE(runUntilAdClosed());
    // The continuation may be lost when the close event never comes, but it must not run twice.
    EXPECT_LE(continued, 1);
    AdOutcome outcome;
    manager->mmmAdsRewardShow(false, true, outcome.onSuccess(), outcome.onError(), outcome.onNotReady());
    EXPECT_TRUE(runUntilAdClosed());
    EXPECT_EQ(outcome.success, GetParam().success);
    EXPECT_EQ(outcome.notReady, GetParam().notReady);
    EXPECT_EQ(outcome.error, GetParam().error);
    const int updates = counter->inUpdates;
    runSeconds(100);
    // 100 s are about 6000 frames. The margin of 5000 tells a running game from one left frozen
    // under an ad.
    EXPECT_GT(counter->inUpdates, updates + 5000);
}

// The numbers are the expected success and not-ready counts, then the error count where it isn't
// 0. Faults that prevent loading give not-ready, failed displays give an error, and doubled
// callbacks still give one success.
INSTANTIATE_TEST_SUITE_P(
    Faults, AdNetworkFaultTest,
    ::testing::Values(NetworkCase{"never calls back", [](AdSdkSettings& s) { s.isNeverCallBack = true; }, false, 0, 1},
                      // The ads show and close, but no reward or close event ever comes.
                      NetworkCase{"stops calling back", [](AdSdkSettings& s) { s.isNeverCallBack = true; }, true, 0, 0},
                      NetworkCase{"fails every load", [](AdSdkSettings& s) { s.mLoadFailures = -1; }, false, 0, 1},
                      NetworkCase{"no fill", [](AdSdkSettings& s) { s.mFillRate = 0; }, false, 0, 1},
                      NetworkCase{"fails every display", [](AdSdkSettings& s) { s.mDisplayFailures = -1; }, true, 0, 0, 1},
                      NetworkCase{"calls back twice", [](AdSdkSettings& s) { s.isCallBackTwice = true; }, false, 1, 0}));

TEST_F(AdsTest, ActionsOfACallerThatWentAreDropped) {
    startAds();
    auto* driver = build(R"({"name":"Driver","components":{"AdsTestDriver":{}}})");
    ASSERT_NE(driver, nullptr);
    driver->getComponent<AdsTestDriver>()->showReward(false, false);
    ASSERT_TRUE(sdk().isFullScreenUp());
    // The caller goes while the ad is still up, so the reward arrives after the object that asked
    // for it is destroyed.
    world.destroy(driver);
    EXPECT_TRUE(runUntilAdClosed());  // the success finds its caller gone and does nothing
}
