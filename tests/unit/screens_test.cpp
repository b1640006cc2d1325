/*
 * Drives the scene switcher, the audio controller and the pause, intro, rating and notice panels
 * through their public calls, then reads back their fields, the active scene, the log and the
 * store. Each fixture builds its objects from small JSON nodes on top of the shared game fixture,
 * so tests steer time by calling frame() with a chosen step. Several controllers are reached
 * through static pointers or hold static switches, which is why setup order and resets between
 * tests matter.
 */
#include <gtest/gtest.h>

#include "core/control_audio.h"
#include "game_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/console/object_path.h"
#include "platform/object/invoke.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "screens/control_notify.h"
#include "screens/control_scene.h"
#include "screens/game_pause.h"
#include "screens/store_pages.h"

namespace {
// The switcher's mTimeScene acts as a countdown guard: an accepted request sets it to 1.5, each
// update lowers it by the time scale, and a request gets through once it is below zero. At scale 1
// it runs 1.5, 0.5, -0.5, so two updates must pass.
class SwitchTest : public GameTest {
protected:
    ControlScene* scenes = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        scenes = build(R"({"name":"ControlScene","components":{"ControlScene":{"mTimeScene":-1}}})")
                     ->getComponent<ControlScene>();
        // Takes the guard from -1 to -2, still below zero, so the first request of a test is
        // accepted at once.
        frame();
    }
};

TEST_F(SwitchTest, GuardDropsRequestsUntilTwoUpdatesHavePassed) {
    scenes->sendScene("SceneB");
    EXPECT_EQ(scenes->mTimeScene, 1.5f);
    scenes->sendScene("SceneA");  // same frame: dropped
    frame();
    EXPECT_EQ(SceneManager::activeScene(), "SceneB");
    EXPECT_EQ(scenes->mTimeScene, 0.5f);
    scenes->sendScene("SceneA");  // one update later: dropped
    frame();
    EXPECT_EQ(scenes->mTimeScene, -0.5f);
    EXPECT_EQ(SceneManager::activeScene(), "SceneB");
    scenes->sendScene("SceneA");  // two updates later: accepted
    frame();
    EXPECT_EQ(SceneManager::activeScene(), "SceneA");
}

// The scale is changed again after the request, because accepting it puts the scale back to 1. One
// update at 0.5 then takes the guard from 1.5 to 1.0.
TEST_F(SwitchTest, AcceptedRequestResetsTheTimeScaleAndTheGuardFollowsIt) {
    Time::setTimeScale(0.25f);
    scenes->sendScene("SceneB");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Time::setTimeScale(0.5f);
    frame();
    EXPECT_EQ(scenes->mTimeScene, 1.0f);  // lowered by the time scale, not the frame time
}

TEST_F(SwitchTest, ShopRemembersTheSceneToGoBackTo) {
    scenes->sendScene("SceneB");
    frame();
    frame();
    frame();
    scenes->sendSceneShop(true);
    EXPECT_EQ(SceneManager::activeScene(), "SceneB");  // no shop scene here: the load is refused
    // Three updates run the guard down below zero again, so that going back is not dropped as a
    // repeated request.
    for (int i = 0; i < 3; ++i) frame();
    Log::drain();
    scenes->sendSceneOld();
    frame();
    EXPECT_EQ(SceneManager::activeScene(), "SceneB");
    // SceneB is active both before and after going back, so the stored name is what shows that the
    // shop call remembered it.
    const Json stored = readPath("ControlScene.mTextSceneOld");
    EXPECT_EQ(stored, "SceneB");
}

TEST_F(SwitchTest, GoingBackOrNextWithNothingStoredIsIgnored) {
    scenes->sendSceneOld();
    scenes->sendSceneNext();
    EXPECT_EQ(scenes->mTimeScene, -2.0f);  // no request was accepted (set -1, one update since)
    EXPECT_TRUE(logged("no scene to go back to"));
    scenes->setNextScene("SceneA");
    // Goes through without waiting, since the two ignored calls left the guard below zero. Had
    // either of them set it to 1.5, this request would be dropped.
    scenes->sendSceneNext();
    frame();
    EXPECT_EQ(SceneManager::activeScene(), "SceneA");
}

TEST_F(SwitchTest, SecondSwitcherRemovesItselfAndTheFirstKeepsItsGuard) {
    scenes->sendScene("SceneB");
    frame();
    build(R"({"name":"ControlScene2","components":{"ControlScene":{"mTimeScene":-5}}})");
    // Removal is deferred, so it is flushed here. A frame() would also lower the first switcher's
    // guard and spoil the 0.5 expected below.
    world.flushDestroyed();
    EXPECT_EQ(ControlScene::mControl, scenes);
    EXPECT_EQ(scenes->mTimeScene, 0.5f);
}

class AudioTest : public GameTest {
protected:
    ControlAudio* audio = nullptr;
    AudioSource* sound = nullptr;
    AudioSource* music = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        // The switches are static and outlive each test's world, so they are set before the
        // controller is built and again after teardown. Otherwise a test that turns one off would
        // leak into the next.
        ControlAudio::inMusic = ControlAudio::inSound = 1;
        Json node = jsonOf(R"({"name":"ControlAudio","components":{"ControlAudio":{"audioMusic":"Music","audioSound":"Sound"}},
            "children":[{"name":"Music","components":{"AudioSource":{}}},{"name":"Sound","components":{"AudioSource":{}}}]})");
        Json clips = Json::array();
        // Clips 2 to 6 become hit1 to hit5 and the other eight are the button sound, so a clip's
        // file name tells which index was played.
        for (int i = 0; i < 13; ++i) clips.push_back("sounds/" + std::string(i >= 2 && i <= 6 ? "hit" + std::to_string(i - 1) : "button") + ".wav");
        node["components"]["ControlAudio"]["mClip"] = clips;
        audio = build(dumpJson(node).c_str())->getComponent<ControlAudio>();
        sound = audio->audioSound;
        music = audio->audioMusic;
    }
    void TearDown() override {
        GameTest::TearDown();
        ControlAudio::inMusic = ControlAudio::inSound = 1;
    }
};

TEST_F(AudioTest, EmptyStoreHasBothSwitchesOnAndWritesNothing) {
    EXPECT_EQ(ControlAudio::inMusic, 1);
    EXPECT_EQ(ControlAudio::inSound, 1);
    EXPECT_FALSE(sound->mute);
    EXPECT_FALSE(Store::main().hasKey("pbd"));
    EXPECT_FALSE(Store::main().hasKey("pbf"));
}

TEST_F(AudioTest, HitSoundsAreThrottledToOnePerTenthOfASecond) {
    frame(0.016f);
    audio->runSoundAttack();
    frame(0.05f);
    audio->runSoundAttack();  // 0.05 s after: silent
    EXPECT_EQ(sound->playCount, 1);
    frame(0.1f);
    audio->runSoundAttack();  // 0.15 s after the first
    EXPECT_EQ(sound->playCount, 2);
    // Searching backwards from position 0 can match only at the start, so this accepts any of the
    // hit clips.
    EXPECT_EQ(sound->lastPlayed.rfind("sounds/hit", 0), 0u);
    audio->mSoundButton();  // other effects are not throttled
    EXPECT_EQ(sound->playCount, 3);
}

TEST_F(AudioTest, LaneHitPlaysTheLanesClip) {
    frame();
    audio->runSoundAttackTile(3);
    // Lane 3 is offset by the two clips ahead of the hits, giving index 5, which the fixture named
    // hit4.
    EXPECT_EQ(sound->lastPlayed, "sounds/hit4.wav");  // clip 5
}

TEST_F(AudioTest, SoundOffSilencesEveryEffectAndIsStored) {
    audio->btnSound();
    EXPECT_EQ(ControlAudio::inSound, 0);
    EXPECT_TRUE(sound->mute);
    EXPECT_EQ(Store::main().getInt("pbf", -1), 0);
    // Toggling one switch writes both keys: the music value is stored as 1 although only sound was
    // changed.
    EXPECT_EQ(Store::main().getInt("pbd", -1), 1);
    EXPECT_FALSE(Store::main().isDirty());
    frame();
    audio->mSoundButton();
    audio->runSoundAttack();
    audio->runSoundWin();
    // The count stays at zero, so effects are not started at all while sound is off, rather than
    // started on a muted source.
    EXPECT_EQ(sound->playCount, 0);
}

TEST_F(AudioTest, MusicSwitchSurvivesARestart) {
    audio->btnMusic();
    EXPECT_TRUE(music->mute);
    world.destroy(audio->gameObject());
    world.flushDestroyed();
    // Set back to on so that the 0 expected below can only come from the store, which is reopened
    // from its path before the new controller is built.
    ControlAudio::inMusic = 1;
    Store::main().open(Store::main().path());
    GameObject* again = build(R"({"name":"A2","components":{"ControlAudio":{"audioMusic":"Music"}},
        "children":[{"name":"Music","components":{"AudioSource":{}}}]})");
    EXPECT_EQ(ControlAudio::inMusic, 0);
    EXPECT_TRUE(again->getComponent<ControlAudio>()->audioMusic->mute);
}

class PanelTest : public GameTest {
protected:
    GamePause* pause = nullptr;
    ControlScene* scenes = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        makeControllers();
        scenes = build(R"({"name":"ControlScene","components":{"ControlScene":{"mTimeScene":-1}}})")
                     ->getComponent<ControlScene>();
        pause = build(R"({"name":"PausePanel","components":{"GamePause":{},
            "SkeletonAnimation":{"animations":[{"name":"paused","duration":0.5}]}}})")
                    ->getComponent<GamePause>();
        // Pausing and resuming are checked against this status, so the tests begin in play.
        ControlGames::mCG->mStatus = GAMES_PLAY;
    }
};

TEST_F(PanelTest, PauseShowsThePanelAndResumeReturnsToPlay) {
    EXPECT_FALSE(pause->gameObject()->activeSelf());  // hidden from its first activation
    pause->showPause();
    EXPECT_TRUE(pause->gameObject()->activeSelf());
    EXPECT_EQ(ControlGames::mCG->mStatus, GAMES_PAUSE);
    EXPECT_EQ(pause->getComponent<SkeletonAnimation>()->currentAnimation(), "paused");
    pause->btnClose();
    EXPECT_FALSE(pause->gameObject()->activeSelf());
    EXPECT_EQ(ControlGames::mCG->mStatus, GAMES_PLAY);
}

TEST_F(PanelTest, HomeIsAcceptedOnceAndThenHoldsOffTheOtherButtons) {
    pause->showPause();
    pause->btnHome();
    EXPECT_EQ(scenes->mTimeScene, 1.5f);
    // Three updates take the guard from 1.5 to -1.5. An accepted request would raise it to 1.5
    // again, so a negative value afterwards shows that the panel itself held the buttons back.
    for (int i = 0; i < 3; ++i) frame();  // the guard would let a second request through now
    pause->btnHome();
    pause->btnReplay();
    EXPECT_LT(scenes->mTimeScene, 0.0f);  // neither was requested
    pause->btnClose();  // resume still works
    EXPECT_EQ(ControlGames::mCG->mStatus, GAMES_PLAY);
}

TEST_F(PanelTest, IntroStartsPlayAfterItsDelayExceptOnTheFirstTileLevel) {
    for (int mode : {MODE_PLAY, MODE_TILE}) {
        ControlGames::mCG->mMode = mode;
        ControlGames::mCG->mStatus = GAMES_BEGIN;
        GameObject* intro = build(R"({"name":"Intro","components":{"GameBegin":{"mTimeExits":0.1}}})");
        frame(0.05f);
        // The two steps add up to 0.09 s, just short of the 0.1 s delay; the next one brings it to
        // 0.14 s.
        frame(0.04f);
        EXPECT_EQ(ControlGames::mCG->mStatus, GAMES_BEGIN);
        frame(0.05f);
        EXPECT_EQ(ControlGames::mCG->mStatus, mode == MODE_TILE ? GAMES_BEGIN : GAMES_PLAY) << mode;
        // The intro is gone in both modes, even where the status stays at GAMES_BEGIN. It is
        // looked up by name because the pointer from build() no longer refers to a live object.
        EXPECT_EQ(world.find("Intro"), nullptr);
        (void)intro;
    }
}

TEST_F(PanelTest, StorePagesCarryTheIdsInTheQuery) {
    EXPECT_EQ(storePageOfGame(), std::string(SWATTER_STORE_HOST) + "/store/apps/details?id=" + SWATTER_PACKAGE_ID);
    EXPECT_EQ(storePageOfDeveloper().rfind(std::string(SWATTER_STORE_HOST) + "/store/apps/dev?id=", 0), 0u);
}

TEST_F(PanelTest, RateStoresTheFlagOpensTheGamePageAndRemovesThePanel) {
    build(R"({"name":"RatePanel","components":{"GameRates":{}}})");
    // Empties the log first, so the line looked for below must come from this press.
    Log::drain();
    callOperation(world.find("RatePanel")->getComponent<GameRates>(), "btnRates", {});
    EXPECT_EQ(ControlData::mControlData->inRate, 1);
    EXPECT_EQ(Store::main().getInt("sra", 0), 1);
    EXPECT_TRUE(logged("open " + storePageOfGame()));
    world.flushDestroyed();
    EXPECT_EQ(world.find("RatePanel", true), nullptr);
}

TEST_F(PanelTest, NoticeReplacesBothLinesAndOneCloseHidesIt) {
    GameObject* dialog = build(R"({"name":"Notice","components":{"ControlNotify":{"mTextTitle":"Title","mTextDes":"Text"}},
        "children":[{"name":"Title","components":{"Text":{}}},{"name":"Text","components":{"Text":{}}}]})");
    EXPECT_FALSE(dialog->activeSelf());
    ControlNotify::mControlNotify->setNotify("Notice", "first");
    // The second notice overwrites the first instead of queueing behind it, so a single close is
    // enough to hide the dialog.
    ControlNotify::mControlNotify->setNotify("Error", "second");
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(ControlNotify::mControlNotify->mTextTitle->text, "Error");
    EXPECT_EQ(ControlNotify::mControlNotify->mTextDes->text, "second");
    ControlNotify::mControlNotify->btnClose();
    EXPECT_FALSE(dialog->activeSelf());
}
}  // namespace
