#pragma once
#include <string>

#include "platform/object/component.h"

// The playing scene's loader: clones the level template of the current mode
// and level under its own rectangle, sets the touch band from two markers,
// and releases assets no longer in use.
class GamePlay : public Component {
    COMPONENT(GamePlay)
public:
    RectTransform* mRT = nullptr;
    GameObject* mTouchLimitUp = nullptr;
    GameObject* mTouchLimitBottom = nullptr;

    // The template of the current mode and level; empty for an unknown mode.
    std::string levelTemplatePath() const;
    // The tap capture's band, from the two markers.
    void setTouchBand();
    // A level that cannot be played: its template is missing or builds no
    // level runner, or the runner met broken content. The game ends where it
    // stands (no win, no unlock, no gold), the notice says the level is not
    // ready, and a little later the menu returns. The wait is a routine of
    // `holder`, so it goes with the scene.
    static void sendLevelNotReady(Component& holder);

protected:
    void start() override;
};
