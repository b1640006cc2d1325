/*
 * Switches scenes by name: sendScene stores the name and changeScene loads it, while two more
 * names hold the way back from the shop and the next scene. A refused request is dropped, so the
 * caller has to ask again. SceneLoading has two scenes prepared, waits out its timer and then
 * requests the menu.
 */
#include "screens/control_scene.h"

#include "core/screen_requests.h"
#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/scene/picture_preparer.h"
#include "platform/scene/scene_manager.h"
#include "platform/object/long_lived.h"
#include "platform/time/time.h"

REGISTER_COMPONENT(ControlScene);

void ControlScene::describe(Describer<ControlScene>& d) {
    d.instance("mControl", &ControlScene::mControl);
    DESCRIBE_FIELDS(d, mTimeScene, mTextScene, mTextSceneOld, mSceneNext);
    DESCRIBE_OPS(d, sendScene, changeScene, sendSceneGames, sendSceneMenu, sendSceneLevels, sendSceneShop, sendSceneOld,
                 setNextScene, sendSceneNext);
}
REGISTER_COMPONENT(SceneLoading);

void SceneLoading::describe(Describer<SceneLoading>& d) {
    DESCRIBE_FIELDS(d, mTimeExits);
}

ControlScene* ControlScene::mControl = nullptr;

void ControlScene::awake() {
    registerLongLived(mControl, this);
}

void ControlScene::update() { mTimeScene -= Time::timeScale(); }

void ControlScene::sendScene(std::string mTS) {
    // From 1.5 at time scale 1, the guard is 0.5 after one frame and -0.5 after two, when requests
    // pass again. At scale 0 it would never fall, which the reset below prevents.
    if (!(mTimeScene < 0)) return;
    mTextScene = std::move(mTS);
    mTimeScene = 1.5f;
    Time::setTimeScale(1);
    changeScene();
}

void ControlScene::changeScene() { SceneManager::loadScene(mTextScene); }

void ControlScene::sendSceneShop(bool) {
    // Must come before sendScene, which overwrites mTextScene with the shop's name.
    mTextSceneOld = mTextScene;
    sendScene("SceneShop");
}

void ControlScene::sendSceneOld() {
    // Nothing stored yet: loading an empty name would leave the game nowhere.
    if (mTextSceneOld.empty()) {
        Log::line("no scene to go back to; request ignored");
        return;
    }
    sendScene(mTextSceneOld);
}

void ControlScene::sendSceneNext() {
    if (mSceneNext.empty()) {
        Log::line("no next scene stored; request ignored");
        return;
    }
    sendScene(mSceneNext);
}

void SceneLoading::start() {
    // The menu and the playing scene are rasterized while the loading screen waits.
    PicturePreparer::main().prepareScene("SceneHome");
    PicturePreparer::main().prepareScene("SceneGames");
}

void SceneLoading::update() {
    mTimeExits -= Time::deltaTime();
    if (mTimeExits < 0) {
        // Pushes the timer far off so that the request is not repeated on every following frame.
        mTimeExits = 10000;
        screens::requestScene("SceneHome");
    }
}
