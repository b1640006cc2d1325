#pragma once
#include "platform/object/component.h"
#include "platform/scene/prefab.h"

class RectTransform;
class ScrollView;
class Text;

// The level select of the current mode: one button per level in a scrolling
// grid (passed, next and locked looks), scrolled to the row of the highest
// unlocked level. The grid's view starts below the header, so that row is
// always in sight.
class SceneLevel : public Component {
    COMPONENT(SceneLevel)
public:
    static constexpr float ROW_STEP = 160;
    static constexpr float FIRST_ROW_Y = -320;
    RectTransform* mRT = nullptr;
    Prefab mBtnPass, mBtnPlay, mBtnLock;
    ScrollView* mScroll = nullptr;  // its range is set to the grid's rows
    Text* mTextTitle = nullptr;

    void btnBack();

protected:
    void start() override;
};

// One level button: shows its two-digit number and starts its level. A
// locked one only shakes its face and clicks.
class SceneLevelBtn : public Component {
    COMPONENT(SceneLevelBtn)
public:
    static constexpr float SHAKE_SECONDS = 0.4f;
    static constexpr float SHAKE_WIDTH = 14;  // canvas units of the first swing
    int inL = 1;
    Text* mTextLevel = nullptr;
    RectTransform* mRTFace = nullptr;  // what the shake moves, inside the grid's cell

    void btnPlay();
    void btnLocked();
    void setLevel(int inLX) { inL = inLX; }
    void updateShake(float progress);

protected:
    void start() override;

private:
    int mShakeTween = 0;
};
