/*
 * Keeps the moving offset at which tile matrices are created, and grades kills by their distance
 * from the hit line. The offset falls with time and rises by one matrix height for each new
 * matrix. To place a tile, runUpgradeBugNew must set the cell before returnBugNewPos combines it
 * with the offset.
 */
#include "field/game_tile_line.h"

#include <cmath>

#include "core/control_data.h"
#include "core/control_games.h"
#include "field/object_combo.h"
#include "platform/canvas.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/scene/picture_preparer.h"
#include "platform/time/time.h"

REGISTER_COMPONENT(GameTileLine);

void GameTileLine::describe(Describer<GameTileLine>& d) {
    d.instance("mGTL", &GameTileLine::mGTL);
    DESCRIBE_FIELDS(d, mDis10, mDis5, mDistanceSub, mPosMatrixCreate, mDistanceStart);
    DESCRIBE_OPS(d, runUpgradeDistance, runUpgradeDistanceNewMatrix, runUpgradeDistanceRevive, runUpgradeBugNew,
                 returnBugNewPos, convertTag, runGetCoins, setHitWindows);
}

GameTileLine* GameTileLine::mGTL = nullptr;

namespace {
constexpr float kLaneSpacing = 180;
constexpr float kFirstLaneX = -270;
constexpr float kMatrixHeight = 720;  // four rows of 180
constexpr float kPerfectSeconds = 0.045f;
constexpr float kCoolSeconds = 0.110f;
}  // namespace

void GameTileLine::start() {
    mGTL = this;
    // Kept as the floor that a revive restores.
    mDistanceStart = mDistanceSub;
    // The lanes and the line are seen in the lane levels only.
    if (gameMode() == MODE_TILE) return;
    gameObject()->setActive(false);
    PicturePreparer::main().leaveOut(gameObject());
}

bool GameTileLine::preparedAhead() const { return gameMode() == MODE_TILE; }

void GameTileLine::runUpgradeDistance() {
    const float speed = ControlData::mControlData ? ControlData::mControlData->mBugSpeedConstant : 0;
    mDistanceSub -= Time::deltaTime() * speed;
}

void GameTileLine::runUpgradeDistanceNewMatrix() { mDistanceSub += kMatrixHeight; }

void GameTileLine::runUpgradeDistanceRevive() {
    runUpgradeDistanceNewMatrix();
    // With a start of 0 and an offset fallen to -900, adding 720 gives -180, which is raised to 0.
    if (mDistanceSub < mDistanceStart) mDistanceSub = mDistanceStart;
}

void GameTileLine::setHitWindows(float speed) {
    // Written this way to turn away NaN as well as zero and negative speeds; the old windows then
    // stay.
    if (!(speed > 0)) return;
    // Time becomes distance: at speed 1000 the windows are 45 and 110 canvas units, then scaled to
    // world units.
    mDis10 = kPerfectSeconds * speed / kCanvasUnitsPerWorldUnit;
    mDis5 = kCoolSeconds * speed / kCanvasUnitsPerWorldUnit;
}

void GameTileLine::runUpgradeBugNew(int inIndex) { mPosMatrixCreate = convertTag(inIndex); }

Vec2 GameTileLine::returnBugNewPos() const { return cellPosition(mPosMatrixCreate, mDistanceSub); }

Vec2 GameTileLine::cellPosition(Vec2 cell, float distance) {
    // Index 6 is cell (2, 1): x is 2 * 180 - 270 = 90, y is distance + 980.
    return {cell.x * kLaneSpacing + kFirstLaneX, distance + 800 + cell.y * kLaneSpacing};
}

Vec2 GameTileLine::convertTag(int inIndex) {
    return {static_cast<float>(inIndex % 4), static_cast<float>(inIndex / 4)};
}

// The hit line's grading of a tile kill, which also grades the tap's combo.
int GameTileLine::runGetCoins(Vec3 mPos) {
    const float d = std::fabs(rect().worldPosition().y - mPos.y);
    // The bounds are strict: a distance of exactly mDis10 falls to the next grade. A miss still
    // passes grade 0 to the combo.
    const int grade = d < mDis10 ? 2 : d < mDis5 ? 1 : 0;
    if (ObjectCombo::mOC) ObjectCombo::mOC->setCombo(grade);
    return grade == 2 ? 10 : grade == 1 ? 5 : 0;
}
