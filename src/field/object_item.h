#pragma once
#include "platform/math.h"
#include "platform/object/component.h"

class ItemBugEff;
class ObjectMove;
class SkeletonAnimation;

// A bug on the field: its kind, hit points, hit radius and score (set per
// kind by its template), its hits, death and escape, and what they cost or
// yield: score, hearts, a blast, a split into small spiders, a mission kill.
class ObjectItem : public Component {
    COMPONENT(ObjectItem)
public:
    float mRadius = 0.6f;  // world units; a tap hits when strictly closer
    int mBlood = 1;        // hit points; alive while above 0
    bool isDead = false;   // the level runner may destroy the bug
    int inBug = 0;         // kind, 0..13
    int varScore = 10;     // score of a kill by a tap (not in tile mode)
    SkeletonAnimation* mSkeGra = nullptr;
    float mTimeDead = 1;   // how long a robot lingers after its death
    ObjectMove* mObjMove = nullptr;
    bool isStart = false;  // taps and blasts wait until the bug is active
    bool isSubHeartPlayer = true;  // its escape (a robot: its tap) costs a heart
    ItemBugEff* mItemEff = nullptr;  // power-item badge; none: immune to items

    void callTouchCheck(Vec3 mPos);
    // A kill as a lethal tap makes it: its sound, then its score or mission
    // count (a robot: a heart and its blast), then its death.
    void runTouchKill();
    void runDead();
    void runMoveFinish();
    void mmmSubHeathPlayer();
    void mmmBombExplosion(Vec3 mPos, bool isSubHeartPlayerX);
    void callAnimationDie();
    void addLife();
    void runAddLifeDead();
    bool mmmIsCan() const;
    void mmmItemRun(int mItemType);

protected:
    void start() override;
    void update() override;

private:
    bool mCountedOut = false;  // its live counter was lowered
    void leaveField();
    // Killed (a big spider splits when `maySplit`, outside missions); a robot explodes instead.
    void die(bool maySplit);
};
