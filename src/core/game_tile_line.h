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
    float mDis10 = 0.4f;        // world units from the line under which a kill scores 10
    float mDis5 = 0.9f;         // ... and 5
    float mDistanceSub = 0;     // offset of the matrix being placed, canvas units
    Vec2 mPosMatrixCreate;      // column and row of the next tile bug

    void runUpgradeDistance();
    void runUpgradeDistanceNewMatrix();
    void runUpgradeBugNew(int inIndex);
    Vec2 returnBugNewPos() const;
    static Vec2 convertTag(int inIndex);
    // Grades a tile kill at a world position: 10, 5 or 0 points.
    int runGetCoins(Vec3 mPos);

protected:
    void start() override;
};
