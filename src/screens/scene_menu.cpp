/*
 * Runs the main menu with its exit dialog and tutorial panel. SceneMenu::start fills the labels
 * and icons from the shared controllers, decides whether the free-gold button shows, and submits
 * the total score. A play button first sets the mode in ControlGames and then requests a scene,
 * since the level select reads that mode when it starts. The dialogs are only switched on and off,
 * so the menu stays in place beneath them.
 */
#include "screens/scene_menu.h"

#include "ads/tav_ads_manager.h"
#include "core/control_audio.h"
#include "core/control_data.h"
#include "core/control_games.h"
#include "core/screen_requests.h"
#include "platform/app/application.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/random.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/contro_gp.h"
#include "screens/control_scene.h"
#include "screens/game_shop.h"
#include "screens/rewarded_ads.h"
#include "screens/store_pages.h"

REGISTER_COMPONENT(SceneMenu);
REGISTER_COMPONENT(SceneMenuExit);
REGISTER_COMPONENT(MenuTutorial);
REGISTER_COMPONENT(SceneMode);

void SceneMenu::describe(Describer<SceneMenu>& d) {
    d.instance("mSM", &SceneMenu::mSM);
    DESCRIBE_FIELDS(d, mImgMusic, mImgSound, mMusicOn, mMusicOff, mSoundOn, mSoundOff, mScoreBest, mGameTutorial,
                    mImgAvatar, mTextRank, mBtnAds, mTextCoinAds, mCoinAds);
    DESCRIBE_OPS(d, btnPlay, btnMusic, btnSound, mLoadImg, btnHighScore, btnExits, btnTutorials, btnAge, runBtnAdsFull,
                 showRank);
}

void SceneMenuExit::describe(Describer<SceneMenuExit>& d) {
    d.instance("mSme", &SceneMenuExit::mSme);
    DESCRIBE_OPS(d, showExits, btnExits, btnQuit, btnRate, btnMoregames);
}

void MenuTutorial::describe(Describer<MenuTutorial>& d) { DESCRIBE_OPS(d, btnClose); }
void SceneMode::describe(Describer<SceneMode>& d) { DESCRIBE_OPS(d, btnModeKid, btnModeAdult); }

SceneMenu* SceneMenu::mSM = nullptr;
// Set in awake, before the dialog hides itself, so SceneMenu can reach it while it is inactive.
SceneMenuExit* SceneMenuExit::mSme = nullptr;

namespace {
// Gives 0 without saved data, which is then both shown and submitted.
int totalScore() { return ControlData::mControlData ? ControlData::mControlData->getTotalScore() : 0; }
}  // namespace

void SceneMenu::start() {
    mSM = this;
    const bool adReady = TavAdsManager::mIns && TavAdsManager::mIns->isAdsFullReady();
    if (adReady) {
        // The amount is rolled once per visit and kept, so the label and the later payment agree:
        // a roll of 7 gives 114. When no ad is ready the button stays hidden and the roll is
        // skipped.
        mCoinAds = 100 + 2 * Random::range(0, 15);
        if (mTextCoinAds) mTextCoinAds->text = "+" + std::to_string(mCoinAds);
    }
    if (mBtnAds) mBtnAds->setActive(adReady);
    if (ControGP* gp = ControGP::mIns) {
        if (gp->mS) {
            // An avatar already held is shown at once; otherwise its loading is requested and the
            // image keeps its present sprite for now.
            if (mImgAvatar) mImgAvatar->sprite = gp->mS;
        } else {
            gp->mmmAvatarLoad();
        }
    }
    mLoadImg();
    if (mScoreBest) mScoreBest->text = std::to_string(totalScore());
    const int rank = ControGP::mIns ? ControGP::mIns->mRank : RANK_NONE;
    // RANK_NONE means no rank is known yet: the label is hidden until showRank switches it on
    // again.
    if (rank == RANK_NONE) {
        if (mTextRank) mTextRank->gameObject()->setActive(false);
    } else {
        showRank(rank);
    }
    if (mGameTutorial) mGameTutorial->setActive(false);
    if (ControlData::mControlData) ControlData::mControlData->runClear();
    if (ControGP::mIns) ControGP::mIns->mmmSubmitLeaderbroad(totalScore());
}

void SceneMenu::showRank(int rank) {
    if (!mTextRank) return;
    mTextRank->gameObject()->setActive(true);
    mTextRank->text = "Rank: " + std::to_string(rank);
}

void SceneMenu::btnPlay(int inS) {
    ControlScene* scenes = ControlScene::mControl;
    // Taps are dropped while mTimeScene is above zero. The range check also protects the two
    // tables below, which have six entries each.
    if ((scenes && scenes->mTimeScene > 0) || inS < 0 || inS > 5) return;
    ControlAudio::playButtonSound();
    // Entry 2 is the shop, not a mode: it returns before the tables are read, so the current mode
    // stays as it was.
    if (inS == 2) {
        if (GameShop::mGS) GameShop::mGS->showShop(true);
        return;
    }
    // Both tables are indexed by inS and must keep the same order. With inS 3 the mode is
    // MODE_MISSION and the scene SceneLvMission; entry 2 merely holds the shop's place.
    static constexpr int MODES[] = {MODE_PLAY, MODE_ENDLESS, 0, MODE_MISSION, MODE_RELAX, MODE_TILE};
    static constexpr const char* SCENES[] = {"SceneLevel", "SceneGames", "", "SceneLvMission", "SceneGames",
                                             "SceneLvTile"};
    if (ControlGames* games = ControlGames::mCG) {
        games->mMode = MODES[inS];
        // Written on each start, so that the flag of an earlier mission does not carry over into
        // another mode.
        games->isMissionMode = inS == 3;
    }
    if (scenes) scenes->sendScene(SCENES[inS]);
}

void SceneMenu::btnMusic() {
    ControlAudio::playButtonSound();
    if (ControlAudio::mAudio) ControlAudio::mAudio->btnMusic();
    // The icons are read back from the controller after the switch instead of being toggled here,
    // so they cannot drift from its state.
    mLoadImg();
}

void SceneMenu::btnSound() {
    ControlAudio::playButtonSound();  // before the switch: switching sound on is silent
    if (ControlAudio::mAudio) ControlAudio::mAudio->btnSound();
    mLoadImg();
}

void SceneMenu::mLoadImg() {
    if (mImgMusic) mImgMusic->sprite = ControlAudio::inMusic == 1 ? mMusicOn : mMusicOff;
    if (mImgSound) mImgSound->sprite = ControlAudio::inSound == 1 ? mSoundOn : mSoundOff;
}

void SceneMenu::btnHighScore() {
    ControlAudio::playButtonSound();
    if (ControGP::mIns) ControGP::mIns->showLeaderbroad();
}

void SceneMenu::btnExits() {
    ControlAudio::playButtonSound();
    if (SceneMenuExit::mSme) SceneMenuExit::mSme->showExits();
}

void SceneMenu::btnTutorials() {
    ControlAudio::playButtonSound();
    if (mGameTutorial) mGameTutorial->setActive(true);
}

// Only the click sound; MenuAge::showAge opens the age dialog.
void SceneMenu::btnAge() { ControlAudio::playButtonSound(); }

void SceneMenu::runBtnAdsFull() {
    // Hidden before the payment, so one visit pays at most once; the next start decides again
    // whether the button shows.
    if (mBtnAds) mBtnAds->setActive(false);
    ControlData* data = ControlData::mControlData;
    if (!data) return;
    // The gold is added before the notice, which quotes the new balance: 30 gold and a bonus of
    // 114 read as 144. The payment does not wait for the advertisement, which is requested last
    // and without a callback.
    data->mAddCoins(mCoinAds);
    screens::showNotice("Notice", goldNotice(mCoinAds, data->inCoins));
    if (TavAdsManager::mIns) TavAdsManager::mIns->mmmAdsFullShow(nullptr);
}

void SceneMenuExit::awake() {
    mSme = this;
    // The dialog has to be active when the scene loads for this to run; it then stays hidden until
    // showExits.
    gameObject()->setActive(false);
}

void SceneMenuExit::showExits() { gameObject()->setActive(true); }

void SceneMenuExit::btnExits() {
    ControlAudio::playButtonSound();
    gameObject()->setActive(false);
}

void SceneMenuExit::btnQuit() {
    ControlAudio::playButtonSound();
    Application::quit();
}

void SceneMenuExit::btnRate() {
    ControlAudio::playButtonSound();
    // Opens the game's own store page; btnMoregames opens the developer's.
    Application::openUrl(storePageOfGame());
}

void SceneMenuExit::btnMoregames() {
    ControlAudio::playButtonSound();
    Application::openUrl(storePageOfDeveloper());
}

void MenuTutorial::btnClose() {
    ControlAudio::playButtonSound();
    gameObject()->setActive(false);
}
