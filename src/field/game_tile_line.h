#pragma once
#include "platform/math.h"
#include "platform/object/component.h"

// The hit line of tile mode: where the grid of lanes stands (the offset of
// the matrix being placed), where the next tile bug is created, and how a
// kill is graded by its distance from the line.
class GameTileLine : public Component {
    COMPONENT(GameTileLine)
public:
    static GameTileLine* mGTL;
    float mDis10 = 0.18f;       // world units from the line under which a kill scores 10
    float mDis5 = 0.44f;        // ... and 5
    float mDistanceSub = 0;     // offset of the matrix being placed, canvas units
    Vec2 mPosMatrixCreate;      // column and row of the next tile bug
    float mDistanceStart = 0;   // mDistanceSub as the level began

    // Its lanes are prepared ahead only for lane play.
    bool preparedAhead() const override;

    void runUpgradeDistance();
    void runUpgradeDistanceNewMatrix();
    // A revive after the last matrix was placed: the matrices it appends
    // start one matrix above the last and never below the level's start.
    void runUpgradeDistanceRevive();
    // The grading windows for a falling speed in canvas units per second: a
    // kill within 45 ms of the line is perfect, within 110 ms cool
    // (world = canvas / 100, so mDis10 = 0.045 * speed / 100). A speed of 0
    // or less keeps the scene's windows.
    void setHitWindows(float speed);
    void runUpgradeBugNew(int inIndex);
    Vec2 returnBugNewPos() const;
    // Where a bug of matrix cell `cell` starts when the matrix is `distance` up the field.
    static Vec2 cellPosition(Vec2 cell, float distance);
    static Vec2 convertTag(int inIndex);
    // Grades a tile kill at a world position: 10, 5 or 0 points.
    int runGetCoins(Vec3 mPos);

protected:
    void start() override;
};
