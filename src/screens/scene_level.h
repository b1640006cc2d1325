#pragma once
#include "platform/object/component.h"
#include "platform/scene/prefab.h"

class RectTransform;
class ScrollView;
class Text;

// The level select of the current mode: one button per level in a scrolling
// grid (passed, next and locked looks), scrolled to the row of the highest
// unlocked level.
class SceneLevel : public Component {
    COMPONENT(SceneLevel)
public:
    static constexpr float ROW_STEP = 160;
    static constexpr float FIRST_ROW_Y = -320;
    static constexpr int VISIBLE_ROWS = 7;  // rows between the header and the bottom edge
    RectTransform* mRT = nullptr;
    Prefab mBtnPass, mBtnPlay, mBtnLock;
    ScrollView* mScroll = nullptr;  // its range is set to the grid's rows
    Text* mTextTitle = nullptr;

    void btnBack();

protected:
    void start() override;
};

// One level button: shows its two-digit number and starts its level.
class SceneLevelBtn : public Component {
    COMPONENT(SceneLevelBtn)
public:
    int inL = 1;
    Text* mTextLevel = nullptr;

    void btnPlay();
    void setLevel(int inLX) { inL = inLX; }

protected:
    void start() override;
};
