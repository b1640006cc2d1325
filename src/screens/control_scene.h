#pragma once
#include <string>

#include "platform/object/component.h"

// The one scene switcher. A request is accepted only while the guard
// mTimeScene is below 0; each accepted request sets it to 1.5 and it falls by
// the global time scale once per frame, so double taps on scene buttons are
// absorbed. Accepted requests reset the global time scale to 1.
class ControlScene : public Component {
    COMPONENT(ControlScene)
public:
    static ControlScene* mControl;
    float mTimeScene = 0;

    void sendScene(std::string mTS);
    void changeScene();
    void sendSceneGames() { sendScene("SceneGames"); }
    void sendSceneMenu() { sendScene("SceneHome"); }
    void sendSceneLevels() { sendScene("SceneLevels"); }
    void sendSceneShop(bool isSendGamesX);
    void sendSceneOld();
    void setNextScene(std::string mText) { mSceneNext = std::move(mText); }
    void sendSceneNext();

protected:
    void awake() override;
    void update() override;

private:
    std::string mTextScene;
    std::string mTextSceneOld;
    std::string mSceneNext;
};

// The loading scene's timer: asks for the main menu once its delay is over.
class SceneLoading : public Component {
    COMPONENT(SceneLoading)
public:
    float mTimeExits = 1.5f;

protected:
    void start() override;
    void update() override;
};
