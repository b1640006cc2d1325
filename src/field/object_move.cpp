/*
 * Places bugs and moves them along a random curve or a straight drop. runAwake() has to come
 * first: it stores mRT, without which updateMove() does nothing, and fixes where the path ends.
 * The curve accumulates time and derives each position from it, while the drop steps on from where
 * the bug stands. Both report the end through the ObjectItem on the same object.
 */
#include "field/object_move.h"

#include <cmath>

#include "core/ads_manager.h"
#include "core/control_data.h"
#include "core/control_games.h"
#include "field/bezier.h"
#include "field/game_tile_line.h"
#include "field/object_item.h"
#include "field/object_move_bezier.h"
#include "field/object_move_line.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/random.h"
#include "platform/time/time.h"

REGISTER_COMPONENT(ObjectMove);
REGISTER_COMPONENT(ObjectMoveBezier);
REGISTER_COMPONENT(ObjectMoveLine);

void ObjectMove::describe(Describer<ObjectMove>& d) {
    DESCRIBE_FIELDS(d, mRT, mWay, mTimeScale, isUpdateStartPos, mTimeUpdate);
    DESCRIBE_OPS(d, setBegin, runAwake, updateMove);
}

void ObjectMoveBezier::describe(Describer<ObjectMoveBezier>& d) { DESCRIBE_FIELDS(d, mTimeMax, mP0, mP1, mP2, mP3); }

void ObjectMoveLine::describe(Describer<ObjectMoveLine>& d) { DESCRIBE_FIELDS(d, mPosTo); }

ObjectItem* ObjectMove::bug() const { return getComponent<ObjectItem>(); }

namespace {
constexpr float kEdgeY = 720;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kDropFinish = 5;  // a drop this close to its end is over

float fieldX() { return static_cast<float>(Random::range(-380, 380)); }
float fieldY() { return static_cast<float>(Random::range(-400, 400)); }
}  // namespace

void ObjectMoveBezier::start() { runAwake(); }

void ObjectMoveBezier::runAwake() {
    mRT = &rect();
    mTimeUpdate = 0;
    ControlData* data = ControlData::mControlData;
    const float speed = data ? Random::range(data->mBugSpeedMin, data->mBugSpeedMax) : 150.0f;
    const int mode = gameMode();
    // isUpdateStartPos is read here once, so setBegin() must be called before runAwake() to have
    // an effect. Mission and relax modes place the bug at the path's start whatever it says.
    const bool placeAtStart = mode == MODE_MISSION || mode == MODE_RELAX || isUpdateStartPos;
    if (mode == MODE_MISSION || mode == MODE_RELAX) {
        // Horizontal crossings twice as likely as either vertical one, always left to right.
        switch (Random::range(0, 4)) {
            case 0:
                mP0 = {fieldX(), kEdgeY}, mP1 = {fieldX(), 240}, mP2 = {fieldX(), -240}, mP3 = {fieldX(), -kEdgeY};
                break;
            case 1:
                mP0 = {fieldX(), -kEdgeY}, mP1 = {fieldX(), -240}, mP2 = {fieldX(), 240}, mP3 = {fieldX(), kEdgeY};
                break;
            default: mP0 = {-600, fieldY()}, mP1 = {-200, fieldY()}, mP2 = {200, fieldY()}, mP3 = {600, fieldY()}; break;
        }
    } else if (isUpdateStartPos) {
        mP0 = {fieldX(), kEdgeY}, mP1 = {fieldX(), 240}, mP2 = {fieldX(), -240}, mP3 = {fieldX(), -kEdgeY};
    } else {
        // Start in place: three equal steps down to below the field.
        const Vec2 at = mRT->anchoredPosition;
        // From y 400 the step is 400, which puts the four points at 400, 0, -400 and -800.
        const float s = (at.y + 800) / 3;
        mP0 = at;
        mP1 = {fieldX(), at.y - s};
        mP2 = {fieldX(), at.y - 2 * s};
        mP3 = {fieldX(), -800};
    }
    // The three straight legs between the control points are never shorter than the curve, so the
    // bug averages at most `speed` when the age factor is 1. Legs of 1500 in total at speed 150
    // take 10 seconds, and a larger factor stretches that.
    const float polygon = (mP1 - mP0).length() + (mP2 - mP1).length() + (mP3 - mP2).length();
    const float age = AdsManager::mAds ? AdsManager::mAds->mTimeScale : 1.0f;
    mTimeMax = polygon / speed * age;
    if (placeAtStart) mRT->anchoredPosition = mP0;
}

void ObjectMoveBezier::updateMove() {
    if (!mRT) return;
    mTimeUpdate += Time::deltaTime() * mTimeScale;
    if (mTimeUpdate >= mTimeMax)
        if (ObjectItem* b = bug()) b->runMoveFinish();
    const Vec2 p = Bezier::BezierVec2(mTimeMax > 0 ? mTimeUpdate / mTimeMax : 1.0f, mP0, mP1, mP2, mP3);
    const Vec2 q = mRT->anchoredPosition;
    // Taken from the step between the old and new positions, so it must come before the new one is
    // stored. A step straight down has heading -90 and gives rotation -180, the same facing as the
    // fixed 180 of the straight drop.
    const float heading = std::atan2(p.y - q.y, p.x - q.x) * kDegreesPerRadian;
    mRT->setRotation(heading - 90);
    mRT->anchoredPosition = p;
}

void ObjectMoveLine::awake() { runAwake(); }

void ObjectMoveLine::runAwake() {
    mRT = &rect();
    const GameTileLine* line = GameTileLine::mGTL;
    mWay = line ? static_cast<int>(line->mPosMatrixCreate.x) : 0;
    mRT->anchoredPosition = line ? line->returnBugNewPos() : GameTileLine::cellPosition({}, 0);
    mPosTo = {mRT->anchoredPosition.x, -kEdgeY};
    mTimeUpdate = 0;
    mRT->setRotation(180);
}

void ObjectMoveLine::updateMove() {
    if (!mRT) return;
    mTimeUpdate += Time::deltaTime() * mTimeScale;
    // mTimeUpdate is reset below on each call, so it holds one frame's time here: 0.02 seconds at
    // speed 400 is a step of 8.
    const float step = (ControlData::mControlData ? ControlData::mControlData->mBugSpeedConstant : 400.0f) * mTimeUpdate;
    const Vec2 to = mPosTo - mRT->anchoredPosition;
    const float left = to.length();
    // Landing on mPosTo when the step would reach it prevents overshoot, and keeps a zero distance
    // out of the division.
    mRT->anchoredPosition = left <= step || left == 0 ? mPosTo : mRT->anchoredPosition + to * (step / left);
    mTimeUpdate = 0;
    // Measured after the step: with 12 left and a step of 8, the remaining 4 ends the drop in this
    // same frame.
    if ((mPosTo - mRT->anchoredPosition).length() < kDropFinish)
        if (ObjectItem* b = bug()) b->runMoveFinish();
}
