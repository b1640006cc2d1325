#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/control_audio.h"
#include "field/menu_bug.h"
#include "game_fixture.h"
#include "menu_boxes.h"
#include "platform/audio/audio_source.h"
#include "platform/console/object_path.h"
#include "platform/object/rect_transform.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include <nlohmann/json.hpp>
#include "ads/tav_ads_manager.h"
#include "core/ads_manager.h"
#include "platform/players/local_players.h"
#include "platform/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/text.h"
#include "screens/contro_gp.h"
#include "screens/control_notify.h"
#include "screens/control_scene.h"
#include "screens/game_shop.h"
#include "screens/menu_age.h"
#include "screens/scene_level.h"
#include "screens/scene_menu.h"

namespace {
// Player services that answer only when the test says so.
class HeldPlayers : public PlayerServices {
public:
    bool signedIn = true;
    // Counts calls, answered or not, so a submission that was dropped before reaching the services
    // shows as an unchanged number.
    int reports = 0;
    // Holds only the latest callback: the next reportScore replaces it, so a test that wants to
    // answer an older report must copy it first.
    Done pendingReport;
    ScoresDone pendingScores;
    bool isSignedIn() const override { return signedIn; }
    bool holdSignIn = false;
    Done pendingSignIn;
    void signIn(Done done) override {
        // signedIn changes only when this runs. With holdSignIn set, isSignedIn therefore keeps
        // its old answer until the test calls pendingSignIn, and the flag is already updated when
        // the caller's own callback runs.
        auto finish = [this, done](bool ok) {
            signedIn = ok;
            done(ok);
        };
        if (holdSignIn) pendingSignIn = finish;
        else finish(true);
    }
    void signOut() override { signedIn = false; }
    bool isAuthenticated() const override { return signedIn; }
    void authenticate(Done done) override { done(signedIn); }
    Sprite profileImage() const override { return Sprite::load("art/ui/avatar.svg"); }
    void reportScore(const std::string&, int64_t, Done done) override {
        ++reports;
        pendingReport = std::move(done);
    }
    void loadWeeklyScores(const std::string&, int, ScoresDone done) override { pendingScores = std::move(done); }
    void showWeeklyLeaderboard(const std::string&) override {}
    // Nothing is queued here: the tests run the kept callbacks themselves, so a passing frame
    // never delivers an answer.
    void pump() override {}
};

// The real loading scene and main menu.
class MenuTest : public GameTest {
protected:
    // Not owned: the object belongs to Social once holdPlayers has handed it over. It stays null
    // in tests that do not call holdPlayers.
    HeldPlayers* players = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        Assets::setRoot(SWATTER_DEFAULT_ASSETS);
    }
    void TearDown() override {
        world.clearScene();
        GameTest::TearDown();
    }
    // Call this before openMenu, because opening the menu already signs in or sends the first
    // report, and that call has to land in the held services. The raw pointer is taken before the
    // move, which empties the unique_ptr.
    void holdPlayers() {
        auto held = std::make_unique<HeldPlayers>();
        players = held.get();
        Social::main().activate(std::move(held));
    }
    // Passes through the loading scene with a frame of its own before the wanted scene is loaded.
    // A failed ASSERT leaves only this helper, so the calling test would still run on.
    void openMenu(const char* scene = "SceneHome") {
        ASSERT_TRUE(SceneManager::loadNow("SceneLoading"));
        frame();
        ASSERT_TRUE(SceneManager::loadNow(scene));
        for (int i = 0; i < 3; ++i) frame();
    }
    // These accessors dereference the singletons unchecked, so they can be used only once the
    // scene that holds the object has been opened.
    SceneMenu& menu() { return *SceneMenu::mSM; }
    ControlData& data() { return *ControlData::mControlData; }
    ControlScene& scenes() { return *ControlScene::mControl; }
    static bool shown(const Component* c) { return c->gameObject()->activeSelf(); }
};

TEST_F(MenuTest, ModeButtonsSetModeMissionFlagAndScene) {
    struct Case {
        int inS, mode;
        bool mission;
        const char* scene;
    };
    for (const Case& c : {Case{0, MODE_PLAY, false, "SceneLevel"}, Case{1, MODE_ENDLESS, false, "SceneGames"},
                          Case{3, MODE_MISSION, true, "SceneLvMission"}, Case{4, MODE_RELAX, false, "SceneGames"},
                          Case{5, MODE_TILE, false, "SceneLvTile"}}) {
        openMenu();
        ControlGames::mCG->mMode = MODE_ENDLESS;
        // Starts from the opposite of the expected flag, so the check below passes only if btnPlay
        // really wrote it.
        ControlGames::mCG->isMissionMode = !c.mission;
        // A negative time opens the tap guard; with 0.5 left on it btnPlay would ignore the call,
        // as the next test shows.
        scenes().mTimeScene = -1;
        menu().btnPlay(c.inS);
        EXPECT_EQ(ControlGames::mCG->mMode, c.mode) << c.inS;
        EXPECT_EQ(ControlGames::mCG->isMissionMode, c.mission) << c.inS;
        // The button only asks for the scene; the change is visible after the next frame.
        frame();
        EXPECT_EQ(SceneManager::activeScene(), c.scene) << c.inS;
    }
}

TEST_F(MenuTest, GuardDropsATapWithoutAClickAndTheShopButtonKeepsTheMode) {
    openMenu();
    auto* sound = ControlAudio::mAudio->audioSound;
    const int plays = sound->playCount;
    // While time is left on the guard, a valid and an invalid index are both dropped before the
    // click sound.
    scenes().mTimeScene = 0.5f;
    menu().btnPlay(0);
    menu().btnPlay(6);
    EXPECT_EQ(sound->playCount, plays);
    scenes().mTimeScene = -1;
    menu().btnPlay(6);  // outside 0 to 5: nothing, not even the click
    EXPECT_EQ(sound->playCount, plays);
    // A mode the menu would not pick by itself, so a shop button that touched mMode would be
    // noticed. The shop is a panel of the same scene, which is why SceneHome is still active a
    // frame later.
    ControlGames::mCG->mMode = MODE_TILE;
    menu().btnPlay(2);
    EXPECT_EQ(ControlGames::mCG->mMode, MODE_TILE);
    ASSERT_NE(GameShop::mGS, nullptr);
    EXPECT_TRUE(shown(GameShop::mGS));
    EXPECT_TRUE(GameShop::mGS->mTabGold->activeSelf());
    frame();
    EXPECT_EQ(SceneManager::activeScene(), "SceneHome");
}

TEST_F(MenuTest, FreeGoldIsEvenFrom100To128AndPaidBeforeTheAd) {
    openMenu();
    // 120 frames of 0.1 s make 12 s of game time.
    for (int i = 0; i < 120; ++i) frame(0.1f);  // both ad networks have an interstitial by then
    ASSERT_TRUE(TavAdsManager::mIns->isAdsFullReady());
    // The range checks alone would also accept a constant amount. Over 40 seeds at least one draw
    // must fall below 110 and one above 118, so both ends of the range are in use.
    bool seenHigh = false, seenLow = false;
    for (int seed = 1; seed <= 40; ++seed) {
        // Seeded before the scene is loaded, because the amount is drawn anew as the menu starts.
        Random::seed(static_cast<uint64_t>(seed));
        ASSERT_TRUE(SceneManager::loadNow("SceneHome"));
        frame();
        const int coins = readPath("SceneMenu.mCoinAds").get<int>();
        ASSERT_EQ(coins % 2, 0);
        ASSERT_GE(coins, 100);
        ASSERT_LE(coins, 128);
        seenLow |= coins < 110;
        seenHigh |= coins > 118;
    }
    EXPECT_TRUE(seenLow && seenHigh);
    data().inCoins = 250;
    // Read before the button is pressed, so the payment is compared with the amount that was on
    // offer: with 120 on offer, 250 becomes 370.
    const int coins = readPath("SceneMenu.mCoinAds").get<int>();
    EXPECT_TRUE(menu().mBtnAds->activeSelf());
    menu().runBtnAdsFull();
    EXPECT_EQ(data().inCoins, 250 + coins);  // before any frame of the advertisement
    EXPECT_EQ(ControlNotify::mControlNotify->mTextDes->text,
              "You get " + std::to_string(coins) + " gold.Your current gold amount is " + std::to_string(250 + coins) + ".");
    EXPECT_FALSE(menu().mBtnAds->activeSelf());
}

TEST_F(MenuTest, RankLabelHiddenUntilTheFirstExchangeThenShown) {
    holdPlayers();
    openMenu();
    EXPECT_FALSE(menu().mTextRank->gameObject()->activeSelf());
    ASSERT_TRUE(players->pendingReport);
    // The exchange has two steps: the answer to the report makes the menu ask for the weekly
    // scores, and only then does pendingScores hold a callback to run.
    players->pendingReport(true);
    players->pendingScores(ScoreEntry{"me", 141, 7});
    EXPECT_EQ(ControGP::mIns->mRank, 7);
    EXPECT_TRUE(menu().mTextRank->gameObject()->activeSelf());
    EXPECT_EQ(menu().mTextRank->text, "Rank: 7");
    // The submitted total is stored under this key only after a successful report; the default of
    // -1 tells a missing key from a stored 0.
    EXPECT_EQ(Store::main().getInt("shsm", -1), data().getTotalScore());
}

// A report that failed is no submission: nothing is stored, yet the exchange
// ends and the rank is read back.
TEST_F(MenuTest, FailedReportStoresNoSubmissionButStillRefreshesTheRank) {
    holdPlayers();
    openMenu();
    ASSERT_TRUE(players->pendingReport);
    players->pendingReport(false);
    ASSERT_TRUE(players->pendingScores);
    players->pendingScores(ScoreEntry{"me", 141, 3});
    EXPECT_FALSE(ControGP::mIns->isBusy);
    EXPECT_EQ(ControGP::mIns->mRank, 3);
    EXPECT_EQ(menu().mTextRank->text, "Rank: 3");
    EXPECT_FALSE(Store::main().hasKey("shsm"));
}

// A game started on a store another game holds writes neither the store
// nor the leaderboard beside it; its scores rank in memory.
TEST_F(MenuTest, ASecondGameOnTheStoreKeepsItsLeaderboardInMemory) {
    const std::string file = storeDir + "/store.json", board = storeDir + "/leaderboard.json";
    ASSERT_EQ(Store::main().open(storeDir + "/elsewhere.json"), Store::Opened::Missing);  // lets go of the lock
    // Has to live to the end of the test: this object holds the lock that makes the next open of
    // the same file answer InUse.
    Store owner;
    ASSERT_EQ(owner.open(file), Store::Opened::Missing);
    ASSERT_EQ(Store::main().open(file), Store::Opened::InUse);
    openMenu();
    // Lets the exchange started by the menu finish first, since a submission made while one is
    // still running is dropped.
    for (int i = 0; i < 5; ++i) frame();
    ControGP::mIns->mmmSubmitLeaderbroad(500);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_FALSE(ControGP::mIns->isBusy);
    EXPECT_EQ(ControGP::mIns->mRank, 1);
    EXPECT_FALSE(std::filesystem::exists(board));
    // The owner never saves in this test, so a file at this path could only have come from the
    // second game.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(MenuTest, BusyDropsASecondSubmissionAndClearsAfterTheTimeOut) {
    holdPlayers();
    openMenu();
    ControGP& gp = *ControGP::mIns;
    ASSERT_TRUE(gp.isBusy);
    gp.mmmSubmitLeaderbroad(5);
    EXPECT_EQ(players->reports, 1);
    // Copied now, because the second accepted submission further down replaces pendingReport.
    auto lateReport = players->pendingReport;
    // 140 frames of 0.1 s are 14 s, still within the wait. The 11 frames after the check bring it
    // to 15.1 s, so the time-out lies between these two points.
    for (int i = 0; i < 14 * 10; ++i) frame(0.1f);
    EXPECT_TRUE(gp.isBusy);
    for (int i = 0; i < 11; ++i) frame(0.1f);
    EXPECT_FALSE(gp.isBusy);
    // 99999 is the rank while no answer has been read.
    EXPECT_EQ(gp.mRank, 99999);
    lateReport(true);  // the answer that came too late stores and changes nothing
    EXPECT_FALSE(Store::main().hasKey("shsm"));
    // The late answer must not start the second step either: asking for scores here would leave a
    // request running outside the busy flag.
    EXPECT_FALSE(players->pendingScores);
    // Accepted this time, which shows that the time-out really freed the exchange and did not just
    // change the flag's look.
    gp.mmmSubmitLeaderbroad(5);
    EXPECT_EQ(players->reports, 2);
}

TEST_F(MenuTest, AnswerWithoutOwnEntryKeepsRankAndLabel) {
    holdPlayers();
    openMenu();
    // The first exchange sets rank 4. The second one is answered without an entry, which ends it
    // but must not overwrite the rank with a placeholder.
    players->pendingReport(true);
    players->pendingScores(ScoreEntry{"me", 141, 4});
    ControGP::mIns->mmmSubmitLeaderbroad(150);
    players->pendingReport(true);
    players->pendingScores(std::nullopt);
    EXPECT_FALSE(ControGP::mIns->isBusy);
    EXPECT_EQ(ControGP::mIns->mRank, 4);
    EXPECT_EQ(menu().mTextRank->text, "Rank: 4");
}

TEST_F(MenuTest, LocalLeaderboardRanksTheWeeksBestScores) {
    const std::string file = storeDir + "/board.json";
    int64_t now = 1'767'000'000;
    // Both boards share one file, and their clocks capture `now` by reference, so moving it later
    // moves the week for both.
    LocalPlayers a(file, "ann", [&] { return now; }), b(file, "bob", [&] { return now; });
    for (LocalPlayers* p : {&a, &b}) p->signIn({});
    a.pump();
    b.pump();
    a.reportScore("x", 300, {});
    a.reportScore("x", 120, {});  // a lower score keeps the best
    b.reportScore("x", 200, {});
    // Reports and score requests are worked off in pump, so ann's scores are in the file before
    // bob's are handled and before his rank is read.
    a.pump();
    b.pump();
    std::optional<ScoreEntry> own;
    b.loadWeeklyScores("x", 5, [&](std::optional<ScoreEntry> e) { own = e; });
    b.pump();
    ASSERT_TRUE(own);
    // Ann's 300 beats bob's 200. Had her later 120 replaced the 300, bob would be first.
    EXPECT_EQ(own->rank, 2);
    EXPECT_EQ(a.weeklyRows().front().value, 300);
    // Eight days are longer than any week, so the new time falls in another week whatever day the
    // week begins on.
    now += 8 * 86400;  // a new week starts empty
    EXPECT_TRUE(a.weeklyRows().empty());
}

TEST_F(MenuTest, SignedOutMenuSendsNoScoreSignsInAndTheNextVisitSubmits) {
    holdPlayers();
    // Both flags must be set before the menu opens, since it asks for the sign-in while it starts.
    players->signedIn = false;
    players->holdSignIn = true;
    openMenu();
    EXPECT_EQ(players->reports, 0);  // not queued either
    ASSERT_TRUE(players->pendingSignIn);
    players->pendingSignIn(true);
    EXPECT_FALSE(ControGP::mIns->isBusy);
    EXPECT_TRUE(ControGP::mIns->mS);  // the avatar came with the sign-in
    ASSERT_TRUE(SceneManager::loadNow("SceneHome"));
    frame();
    // Exactly one: the sign-in sent nothing by itself, and the fresh visit submitted once.
    EXPECT_EQ(players->reports, 1);
    EXPECT_EQ(menu().mImgAvatar->sprite.path(), "art/ui/avatar.svg");
}

TEST_F(MenuTest, SoundSwitchedOnPlaysNoClickAndThePicturesFollowTheSwitches) {
    openMenu();
    auto* sound = ControlAudio::mAudio->audioSound;
    menu().btnSound();
    ASSERT_EQ(ControlAudio::inSound, 0);
    EXPECT_EQ(menu().mImgSound->sprite.path(), "art/ui/icon_sound_off.svg");
    // Taken after sound was switched off, so only the second press is measured.
    const int plays = sound->playCount;
    menu().btnSound();  // the click is asked for while sound is still off
    EXPECT_EQ(sound->playCount, plays);
    EXPECT_EQ(menu().mImgSound->sprite.path(), "art/ui/icon_sound_on.svg");
    menu().btnMusic();
    EXPECT_EQ(menu().mImgMusic->sprite.path(), "art/ui/icon_music_off.svg");
}

TEST_F(MenuTest, LocalBoardKeepsACorruptFileAsideAndNeverWritesOverAFolder) {
    const std::string file = storeDir + "/board.json";
    {
        // The unnamed stream is destroyed at the end of this statement, so the text is on disk
        // before LocalPlayers reads the file.
        std::ofstream(file) << "{ not json";
        LocalPlayers p(file, "ann");
        p.signIn({});
        p.reportScore("x", 50, {});
        p.pump();
        EXPECT_TRUE(std::filesystem::exists(file + ".corrupt-1"));
        // The unreadable file was moved aside under a numbered name and the board started empty,
        // so the new score is its only row.
        ASSERT_EQ(p.weeklyRows().size(), 1u);
        EXPECT_EQ(p.weeklyRows()[0].value, 50);
    }
    const std::string folder = storeDir + "/folder.json";
    std::filesystem::create_directory(folder);
    LocalPlayers p(folder, "ann");
    // Starts as true, so the later false proves that the callback ran and reported the failure.
    bool reported = true;
    p.signIn({});
    p.reportScore("x", 50, [&](bool ok) { reported = ok; });
    p.pump();
    EXPECT_FALSE(reported);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// Adds nothing to the menu fixture; it only gives the level tests a suite name of their own.
class LevelSelectTest : public MenuTest {};

TEST_F(LevelSelectTest, TwelveLevelsPassedShowPassPlayLockAndScroll) {
    openMenu();
    // The value is the highest unlocked level, not the number passed: 13 means that 1 to 12 are
    // passed and 13 is next.
    data().inLvMax = 13;
    ASSERT_TRUE(SceneManager::loadNow("SceneLevel"));
    for (int i = 0; i < 3; ++i) frame();
    GameObject* content = world.find("Content", true);
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->childCount(), 80u);
    for (size_t i = 0; i < 80; ++i) {
        // Child i shows level i + 1, so indices 0 to 11 are passed, 12 is the one to play and the
        // rest are locked.
        const std::string look = i < 12 ? "LevelBtnPass" : i == 12 ? "LevelBtnPlay" : "LevelBtnLock";
        EXPECT_EQ(content->child(i)->name, look) << i;
    }
    // The scroll formula for level 13: 13 div 4 = 3, and 3 x 160 - 320 = 160.
    EXPECT_EQ(content->rect().anchoredPosition.y, 160);
    EXPECT_EQ(content->child(0)->findChild("Number")->getComponent<Text>()->text, "01");
    EXPECT_EQ(content->child(11)->findChild("Number")->getComponent<Text>()->text, "12");
    // A locked cell has its number under Face, the part that shakes, so the number moves with it.
    EXPECT_EQ(content->child(20)->findChild("Face")->findChild("Number")->getComponent<Text>()->text, "21");
    content->child(12)->getComponent<SceneLevelBtn>()->btnPlay();
    EXPECT_EQ(data().inLvPlay, 13);
}

// A tap on a locked level clicks and shakes its face left and right inside
// its cell, briefly; it starts nothing.
TEST_F(LevelSelectTest, ALockedLevelClicksAndShakesWhenTapped) {
    openMenu();
    data().inLvMax = 13;
    // Any value other than 21, the level of the tapped cell, so a tap that chose the level would
    // show.
    data().inLvPlay = 5;
    ASSERT_TRUE(SceneManager::loadNow("SceneLevel"));
    for (int i = 0; i < 3; ++i) frame();
    GameObject* locked = world.find("Content", true)->child(20);
    auto* button = locked->getComponent<Button>();
    ASSERT_NE(button, nullptr);
    const RectTransform& face = locked->findChild("Face")->rect();
    const Vec2 cell = locked->rect().anchoredPosition;
    auto* sound = ControlAudio::mAudio->audioSound;
    const int plays = sound->playCount;
    button->click();
    EXPECT_EQ(sound->playCount, plays + 1);
    EXPECT_EQ(sound->lastPlayed, "sounds/button.wav");
    // Collects the largest swing over the whole shake, because in a single frame the face may just
    // be passing its middle.
    float widest = 0;
    for (float t = 0; t < SceneLevelBtn::SHAKE_SECONDS; t += 1.0f / 60) {
        frame();
        widest = std::max(widest, std::fabs(face.anchoredPosition.x));
        EXPECT_LE(std::fabs(face.anchoredPosition.x), SceneLevelBtn::SHAKE_WIDTH);
        EXPECT_EQ(face.anchoredPosition.y, 0);
    }
    EXPECT_GT(widest, SceneLevelBtn::SHAKE_WIDTH / 2);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(face.anchoredPosition.x, 0);
    // Only the face may move: shifting the cell itself would disturb its place in the grid.
    EXPECT_EQ(locked->rect().anchoredPosition, cell);
    EXPECT_EQ(data().inLvPlay, 5);
    EXPECT_EQ(SceneManager::activeScene(), "SceneLevel");
}

// The grid is scrolled by the formula (H div 4) x 160 - 320 of the highest
// unlocked level H; its view starts below the header, so the row of H is
// whole between the header and the bottom edge, also when H ends a row.
TEST_F(LevelSelectTest, TheNextLevelIsWhollyInSightBelowTheHeader) {
    struct Case {
        int mode;
        const char* scene;
        int highest;
    };
    // 4, 8, 48, 64, 76, 80 and 92 end a row of four, where the division already counts the next
    // row; 1, 13 and 50 lie inside one. Level 8 gives 2 x 160 - 320 = 0, level 1 gives -320.
    for (const Case& c : {Case{MODE_PLAY, "SceneLevel", 1}, Case{MODE_PLAY, "SceneLevel", 4},
                          Case{MODE_PLAY, "SceneLevel", 8}, Case{MODE_PLAY, "SceneLevel", 13},
                          Case{MODE_PLAY, "SceneLevel", 76}, Case{MODE_PLAY, "SceneLevel", 80},
                          Case{MODE_MISSION, "SceneLvMission", 48}, Case{MODE_MISSION, "SceneLvMission", 50},
                          Case{MODE_TILE, "SceneLvTile", 64}, Case{MODE_TILE, "SceneLvTile", 92}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.highest));
        openMenu();
        ControlGames::mCG->mMode = c.mode;
        // All three maxima are set, so whichever one the case's mode reads holds the wanted level.
        data().inLvMax = data().inLvMaxMission = data().inLvMaxTile = c.highest;
        ASSERT_TRUE(SceneManager::loadNow(c.scene));
        frame();
        GameObject* content = world.find("Content", true);
        const float formula = static_cast<float>(c.highest / 4) * 160 - 320;
        const ScrollView& view = *world.find("Grid", true)->getComponent<ScrollView>();
        // Past maxY the view has already begun to ease back by this frame, so the exact formula
        // can be checked only within the limit.
        if (formula <= view.maxY) {
            EXPECT_EQ(content->rect().anchoredPosition.y, formula);
        }
        for (int i = 0; i < 120; ++i) frame();  // a formula past the last rows eases back
        const MenuBox header = menuBox(world.find("Header", true));
        const MenuBox next = menuBox(content->child(static_cast<size_t>(c.highest - 1)));
        EXPECT_EQ(content->child(static_cast<size_t>(c.highest - 1))->name, "LevelBtnPlay");
        // Boxes are in canvas units with y up: the top of the cell must not pass the lower edge of
        // the header, and its bottom must stay above -720, the lower edge of the canvas.
        EXPECT_LE(next.hi.y, header.lo.y) << "under the header";
        EXPECT_GE(next.lo.y, -720) << "below the bottom edge";
        EXPECT_GE(menuBox(view.gameObject()).hi.y, next.hi.y);
    }
}

TEST_F(LevelSelectTest, AllPassedUsesThePassLookAndSettlesOnTheLastRows) {
    openMenu();
    // One more than the 80 levels, so no cell is left to show as the next one to play.
    data().inLvMax = 81;
    ASSERT_TRUE(SceneManager::loadNow("SceneLevel"));
    frame();
    GameObject* content = world.find("Content", true);
    for (size_t i = 0; i < content->childCount(); ++i) EXPECT_EQ(content->child(i)->name, "LevelBtnPass") << i;
    // Set to 20 x 160 - 320 = 2880, a row past the last; the view eases it back.
    const float first = content->rect().anchoredPosition.y;
    // After one frame the offset is on its way: below the 2880 it was set to, yet above its
    // resting place of 3200 - 1240 = 1960.
    EXPECT_GT(first, 20 * 160 - 1240);
    EXPECT_LT(first, 2880);
    for (int i = 0; i < 120; ++i) frame();
    // The view below the header is 1240 tall: the last of the 20 rows ends at its bottom.
    EXPECT_EQ(content->rect().anchoredPosition.y, 20 * 160 - 1240);
}

TEST_F(LevelSelectTest, ModesHaveTheirLevelCounts) {
    for (auto [mode, scene, count] : {std::tuple{MODE_MISSION, "SceneLvMission", 50u}, {MODE_TILE, "SceneLvTile", 92u}}) {
        openMenu();
        ControlGames::mCG->mMode = mode;
        ASSERT_TRUE(SceneManager::loadNow(scene));
        frame();
        EXPECT_EQ(world.find("Content", true)->childCount(), count);
        // A highest level of 1 to 3 gives 0 x 160 - 320 = -320, the topmost position of the grid.
        EXPECT_EQ(world.find("Content", true)->rect().anchoredPosition.y, -320);
    }
}

class AgeTest : public MenuTest {
protected:
    MenuAge* age() { return world.find("AgePanel", true)->getComponent<MenuAge>(); }
};

TEST_F(AgeTest, PurchasesOpenTheShopOrPayAndKeepTheMarker) {
    openMenu();
    data().arrAgeCost[1] = 500;
    MenuAge& dialog = *age();
    dialog.showAge();
    frame();
    const Vec3 marker = dialog.mObjSel->rect().worldPosition();
    // One coin short of the price: the shop opens, the dialog stays and nothing is taken.
    data().inCoins = 499;
    dialog.btnAge(1);
    EXPECT_TRUE(shown(GameShop::mGS));
    EXPECT_TRUE(dialog.gameObject()->activeSelf());
    EXPECT_EQ(data().inCoins, 499);
    GameShop::mGS->btnClose();
    // Exactly the price is enough. Paying makes the class free but does not choose it, so the
    // marker and inAGE stay as they were until the next tap.
    data().inCoins = 500;
    dialog.btnAge(1);
    EXPECT_EQ(data().inCoins, 0);
    EXPECT_FALSE(dialog.arrAgeGameobj[1]->activeSelf());
    EXPECT_EQ(dialog.mObjSel->rect().worldPosition().y, marker.y);
    EXPECT_EQ(AdsManager::mAds->inAGE, AdsManager::AGE_MA);
    EXPECT_EQ(Store::main().getInt("agc1", -1), 0);
    dialog.btnAge(1);  // free now: chosen, dialog closed
    EXPECT_EQ(AdsManager::mAds->inAGE, 1);
    EXPECT_FALSE(dialog.gameObject()->activeSelf());
    // A restart: the store read again and a new profile with the scene's prices.
    ASSERT_TRUE(Store::main().save());
    Store::main().open(storeDir + "/store.json");
    world.destroy(data().gameObject());
    frame();
    build(R"({"name":"ControlData","components":{"ControlData":{"arrAgeCost":[0,500,1200,2000]}}})");
    // Stored zeros win over the prices in the scene: class 1 was bought and class 3 is the start
    // class, while class 2 has no stored purchase and keeps its 1200.
    EXPECT_EQ(data().arrAgeCost, (std::vector<int>{0, 0, 1200, 0}));  // the start class is owned too
}

// A new install plays as the adult class, priced 2000 in the scene: it is
// owned from the start, so going back to it after trying another is free.
TEST_F(AgeTest, TheStartClassIsOwnedAndGoingBackToItIsFree) {
    openMenu();
    EXPECT_EQ(AdsManager::mAds->inAGE, AdsManager::AGE_START);
    EXPECT_EQ(data().arrAgeCost, (std::vector<int>{0, 600, 1200, 0}));
    EXPECT_EQ(Store::main().getInt("agc3", -1), 0);
    // With no coins any charge would lead to the shop, so a plain return to the class proves that
    // it costs nothing.
    data().inCoins = 0;
    MenuAge& dialog = *age();
    dialog.showAge();
    frame();
    EXPECT_FALSE(dialog.arrAgeGameobj[AdsManager::AGE_START]->activeSelf());
    EXPECT_TRUE(dialog.arrAgeGameobj[AdsManager::AGE_PG]->activeSelf());
    dialog.btnAge(AdsManager::AGE_G);
    ASSERT_EQ(AdsManager::mAds->inAGE, AdsManager::AGE_G);
    dialog.showAge();
    frame();
    dialog.btnAge(AdsManager::AGE_START);
    EXPECT_EQ(AdsManager::mAds->inAGE, AdsManager::AGE_START);
    EXPECT_EQ(data().inCoins, 0);
    EXPECT_FALSE(shown(GameShop::mGS));
    EXPECT_FALSE(dialog.gameObject()->activeSelf());
    // A player who left the start class before it was owned gets it at the next menu.
    AdsManager::mAds->mAgeSet(AdsManager::AGE_G);
    Store::main().deleteKey("agc3");
    // Together with the deleted key this restores the state before ownership was recorded; with
    // either part left in place the class would already count as free.
    data().arrAgeCost[AdsManager::AGE_START] = 2000;
    ASSERT_TRUE(SceneManager::loadNow("SceneHome"));
    frame();
    EXPECT_EQ(data().arrAgeCost[AdsManager::AGE_START], 0);
    EXPECT_EQ(Store::main().getInt("agc3", -1), 0);
}

TEST_F(AgeTest, StoredClassOutsideTheListHidesTheMarker) {
    // One value on each side of the valid classes 0 to 3.
    for (int stored : {7, -1}) {
        Store::main().setInt("age", stored);
        openMenu();
        // Loads the stored class explicitly, so inAGE holds the value under test whenever the
        // manager first read it.
        AdsManager::mAds->mAgeLoad();
        MenuAge& dialog = *age();
        dialog.showAge();
        frame();
        EXPECT_FALSE(dialog.mObjSel->activeSelf()) << stored;
        // Choosing a listed class must bring the marker back, so hiding it is not permanent.
        dialog.btnAge(0);
        EXPECT_EQ(AdsManager::mAds->inAGE, 0);
        dialog.showAge();
        frame();
        EXPECT_TRUE(dialog.mObjSel->activeSelf());
    }
}

// The dialogs of the real main menu, shown one at a time.
class MenuPanelTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        openMenu();
    }
    // Returns the panel's card, or null when the panel is not found; the tests assert on it before
    // use. The frame after activation lets the panel's components run before positions are read.
    GameObject* show(const char* panel) {
        GameObject* go = world.find(panel, true);
        if (!go) return nullptr;
        go->setActive(true);
        frame();
        return go->findChild("Card");
    }
};

// The inner frame drawn on art/ui/panel.svg (680 x 760: the rectangle at 36,
// 170 of 604 x 546 with a 4 wide border), stretched over the card.
MenuBox panelFrame(const GameObject* card) {
    const MenuBox c = menuBox(card);
    const float w = c.hi.x - c.lo.x, h = c.hi.y - c.lo.y;
    // An SVG border straddles its rectangle, so 2 of its 4 units lie inside: x runs from 36 + 2 to
    // 640 - 2, y from 170 + 2 to 716 - 2. The picture's y points down and the canvas's up, hence
    // the subtraction from the top edge. A 680 x 760 card centred on 0 gives x -302 to 298 and y
    // -334 to 208.
    return {"frame", {c.lo.x + w * 38 / 680, c.hi.y - h * 714 / 760}, {c.lo.x + w * 638 / 680, c.hi.y - h * 172 / 760}};
}

// Every shown picture and text below `go`, leaving out the subtrees named in `skip`.
void forEachDrawn(const GameObject* go, const std::vector<std::string>& skip,
                  const std::function<void(const GameObject*)>& fn) {
    for (size_t i = 0; i < go->childCount(); ++i) {
        const GameObject* child = go->child(i);
        // An inactive or skipped child cuts off everything below it, since the recursion is left
        // out as well.
        if (!child->activeSelf() || std::find(skip.begin(), skip.end(), child->name) != skip.end()) continue;
        if (child->getComponent<Graphic>()) fn(child);
        // Also entered for objects that draw nothing themselves, so pictures inside plain
        // containers are reached. `go` itself is never passed to fn.
        forEachDrawn(child, skip, fn);
    }
}

std::string boxText(const MenuBox& b) {
    return b.name + " at [" + std::to_string(b.lo.x) + ", " + std::to_string(b.lo.y) + "] .. [" +
           std::to_string(b.hi.x) + ", " + std::to_string(b.hi.y) + "]";
}

// The title sits on the card's band and the close button on its corner; all
// else of a dialog lies inside the frame of its content.
TEST_F(MenuPanelTest, EveryPartOfADialogIsInsideItsFrame) {
    for (const char* panel : {"ExitPanel", "AgePanel", "TutorialPanel"}) {
        SCOPED_TRACE(panel);
        const GameObject* card = show(panel);
        ASSERT_NE(card, nullptr);
        const MenuBox frameBox = panelFrame(card);
        int parts = 0;
        forEachDrawn(card, {"Title", "BtnClose"}, [&](const GameObject* go) {
            ++parts;
            EXPECT_TRUE(menuBoxInside(menuBox(go), frameBox)) << boxText(menuBox(go)) << " leaves " << boxText(frameBox);
        });
        // Guards against a walk that finds nothing, which would pass without checking a single
        // box.
        EXPECT_GT(parts, 5);
        // Put away again so that the next dialog is shown alone.
        world.find(panel, true)->setActive(false);
    }
}

// Wherever the selection ring stands, it covers no price badge and stays in the frame.
TEST_F(MenuPanelTest, TheAgeRingCoversNoPriceBadge) {
    GameObject* card = show("AgePanel");
    ASSERT_NE(card, nullptr);
    MenuAge& dialog = *world.find("AgePanel", true)->getComponent<MenuAge>();
    ASSERT_EQ(dialog.arrAgeGameobj.size(), 4u);
    for (int age = AdsManager::AGE_G; age <= AdsManager::AGE_MA; ++age) {
        AdsManager::mAds->inAGE = age;
        // Closed first, so that showAge opens the dialog afresh and places the ring for the class
        // just set.
        dialog.gameObject()->setActive(false);
        dialog.showAge();
        frame();
        const MenuBox ring = menuBox(dialog.mObjSel);
        EXPECT_TRUE(menuBoxInside(ring, panelFrame(card))) << age;
        for (GameObject* badge : dialog.arrAgeGameobj) {
            // Badges of owned classes are hidden, so they are switched on to be measured. Boxes
            // that only touch do not count as overlapping, because the comparison is strict.
            badge->setActive(true);  // a price on every class, as a scene may set them
            EXPECT_FALSE(menuBoxesOverlap(ring, menuBox(badge))) << "ring on " << age << " over " << badge->name;
        }
    }
}

// How to play: one row per tip, each with pictures beside its caption, not under it.
TEST_F(MenuPanelTest, EachTipShowsPicturesBesideItsCaption) {
    GameObject* card = show("TutorialPanel");
    ASSERT_NE(card, nullptr);
    const GameObject* tips = card->findChild("Tips");
    ASSERT_NE(tips, nullptr);
    std::vector<MenuBox> rows;
    for (const char* name : {"TipTap", "TipNever", "TipCombo", "TipItems"}) {
        SCOPED_TRACE(name);
        const GameObject* tip = tips->findChild(name);
        ASSERT_NE(tip, nullptr);
        const MenuBox caption = menuBox(tip->findChild("Caption"));
        int pictures = 0;
        forEachDrawn(tip->findChild("Pictures"), {}, [&](const GameObject* go) {
            ++pictures;
            EXPECT_NE(go->getComponent<Image>(), nullptr) << go->name;
            EXPECT_FALSE(menuBoxesOverlap(menuBox(go), caption)) << boxText(menuBox(go));
        });
        EXPECT_GE(pictures, 2);
        // Each caption is compared with all earlier ones, so every pair of rows is covered once.
        for (const MenuBox& row : rows) EXPECT_FALSE(menuBoxesOverlap(row, caption)) << row.name;
        rows.push_back(caption);
    }
}
TEST_F(GameTest, MenuBugsNeverCrossRightToLeft) {
    // Equal lower and upper speeds leave nothing to chance, so only the path varies.
    GameObject* go = build(R"({"name":"Bug","components":{"MenuBug":{"mSpeedBugMin":100,"mSpeedBugMax":100}}})");
    MenuBug* bug = go->getComponent<MenuBug>();
    frame();
    int horizontal = 0;
    for (int i = 0; i < 400; ++i) {
        bug->randMoveGames();
        // A path from the left edge must end at the right one. Any other path has to start at the
        // top or bottom edge, so one that began at the right side would fail the check on y.
        if (bug->mP0.x == -600) {
            ++horizontal;
            EXPECT_EQ(bug->mP3.x, 600);
        } else {
            EXPECT_EQ(std::fabs(bug->mP0.y), 720);
        }
    }
    // With an even choice 200 of 400 are expected with a standard deviation of 10, so the margin
    // of 40 is four deviations.
    EXPECT_NEAR(horizontal, 200, 40);
}

TEST_F(GameTest, MenuBugNeverDrawsTheEndOfItsPathAndSlowsWithTheAgeFactor) {
    build(R"({"name":"Ads","components":{"AdsManager":{}}})");
    GameObject* go = build(R"({"name":"Bug","components":{"MenuBug":{"mSpeedBugMin":100,"mSpeedBugMax":100}}})");
    MenuBug* bug = go->getComponent<MenuBug>();
    frame();
    AdsManager::mAds->mAgeSet(AdsManager::AGE_G);
    bug->randMoveGames();
    const float plain = bug->mTimeMax;
    const Vec2 p0 = bug->mP0, p1 = bug->mP1, p2 = bug->mP2, p3 = bug->mP3;
    // The travel time comes from the three straight legs between the control points, not from the
    // length of the curve itself. At speed 100, legs adding up to 1400 take 14 s.
    const float length = (p1 - p0).length() + (p2 - p1).length() + (p3 - p2).length();
    EXPECT_NEAR(plain, length / 100, 1e-3f);
    // Leaves a thousandth of a second, so the next frame is certain to pass the end.
    bug->mTimeUpdate = bug->mTimeMax - 0.001f;
    frame();  // reaches the end: the next path starts instead of drawing t = 1
    EXPECT_EQ(bug->mTimeUpdate, 0);
    // The bug is drawn at the first point of the new path, with the time reset to 0 and no
    // remainder carried over.
    EXPECT_EQ(go->rect().anchoredPosition, bug->mP0);
    AdsManager::mAds->mAgeSet(AdsManager::AGE_MA);
    bug->randMoveGames();
    const float len2 = (bug->mP1 - bug->mP0).length() + (bug->mP2 - bug->mP1).length() + (bug->mP3 - bug->mP2).length();
    // The adult class cuts the time to 0.7 of the plain one: 1400 units take 9.8 s instead of 14
    // s, so the bug is slower in the youngest class.
    EXPECT_NEAR(bug->mTimeMax, len2 / 100 * 0.7f, 1e-3f);
}
}  // namespace
