#pragma once
#include "platform/math.h"
#include "platform/object/component.h"

class GameObject;
class SkeletonAnimation;

// Reads the player's taps on the field: new touches inside the touch band
// become touch records for the level runner, with a touch mark; then the
// hits the runner counted are graded into a multi-kill banner and a bonus
// (tile mode: "perfect", "cool" or "bad" and the perfect streak).
class ObjectCombo : public Component {
    COMPONENT(ObjectCombo)
public:
    static ObjectCombo* mOC;
    static float mY_Max;  // touch band, world y, both bounds excluded
    static float mY_Min;
    bool isTouch = false;  // a touch record waits for the runner this frame
    Vec3 mPosTouch;
    int inCombo = 0;  // hits since the last grading
    SkeletonAnimation* ani = nullptr;
    float mTimeAni = 0;  // a new banner is refused while above 0
    RectTransform* mRT = nullptr;
    bool isTileMode = false;
    int mTilePerfectCount = 0;
    GameObject* mTilePerfectSet = nullptr;

    void runTouchSave(Vec3 mPos);
    // Turns this frame's new touches into touch records, once a frame. The
    // level runner calls it before it resolves taps, so a tap is resolved in
    // the frame its touch begins whatever the update order.
    void captureTaps();
    void setCombo(int inC);
    void runTileEff(bool isStatus);
    void reloadTilePerfect();

protected:
    void start() override;
    void update() override;

private:
    int mCapturedFrame = -1;
};
