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
    // The tap capture's band, from the two markers (field/game_level_field.cpp).
    void setTouchBand();
    void returnToMenu();

protected:
    void start() override;
};
