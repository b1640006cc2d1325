/*
 * Plays a lane level by itself: each think() call looks over the level's bugs, plans one tap for
 * each eligible bug in view, and injects the taps due in the next frame. plan() turns a bug's
 * height and speed into a tap time, then delays it for reaction and for a free finger. Plans are
 * keyed by bug pointer and live only while the bug is in the level's list.
 */
#include "lane_player.h"

#include <algorithm>
#include <set>

#include "core/control_data.h"
#include "field/game_level.h"
#include "field/game_tile_line.h"
#include "field/object_item.h"
#include "field/object_move.h"
#include "platform/input/input.h"
#include "platform/object/rect_transform.h"
#include "platform/ui/camera.h"

namespace {
constexpr float kLastTapY = -700;      // below this a bug is about to escape
constexpr float kCanvasPerWorld = 100;
}  // namespace

void LanePlayer::think(float now, float dt) {
    GameLevel* level = GameLevel::mGL;
    GameTileLine* line = GameTileLine::mGTL;
    ControlData* data = ControlData::mControlData;
    if (!level || !line || !data) return;
    if (mFingerFree.empty()) mFingerFree.assign(static_cast<size_t>(mSkill.fingers), 0.0f);
    const float lineY = line->rect().anchoredPosition.y;
    std::set<ObjectItem*> alive;
    std::vector<std::pair<float, ObjectItem*>> due;
    for (ObjectItem* bug : level->arrItem) {
        if (!bug) continue;
        alive.insert(bug);
        auto [it, fresh] = mPlans.try_emplace(bug);
        const float y = bug->rect().anchoredPosition.y;
        if (fresh) mLowestCreation = std::min(mLowestCreation, y);
        Plan& p = it->second;
        if (p.done || bug->mBlood <= 0 || bug->inBug == ControlData::BUG_ROBOT) continue;
        if (y >= kFieldTop) continue;  // not in view yet
        if (p.seenAt <= 0) p.seenAt = now;
        const float speed = data->mBugSpeedConstant * (bug->mObjMove ? bug->mObjMove->mTimeScale : 1);
        if (p.tapAt < 0) plan(bug, p, now, lineY, speed);
        // The tap lands in the next frame: aim that frame at the planned time.
        if (p.tapAt >= 0 && now + dt >= p.tapAt - dt / 2) due.push_back({y, bug});
    }
    // Dropping plans of vanished bugs also keeps a new bug at a reused address from inheriting an
    // old one.
    for (auto it = mPlans.begin(); it != mPlans.end();) it = alive.count(it->first) ? std::next(it) : mPlans.erase(it);
    for (auto& [y, bug] : due) {
        const float speed = data->mBugSpeedConstant * (bug->mObjMove ? bug->mObjMove->mTimeScale : 1);
        const float atCapture = y - speed * dt;  // where it is when the tap is resolved
        // Too low to tap: the bug is left to escape, and no tap is counted.
        if (atCapture < kLastTapY) continue;
        Vec3 world = bug->rect().worldPosition();
        world.y -= speed * dt / kCanvasPerWorld;
        const Vec3 screen = Camera::main().worldToScreenPoint(world);
        Input::injectTap({screen.x, screen.y});
        mPlans[bug].done = true;
        ++mTaps;
    }
}

void LanePlayer::plan(ObjectItem* bug, Plan& p, float now, float lineY, float speed) {
    if (speed <= 0) return;
    const float y = bug->rect().anchoredPosition.y;
    // A bug 1000 above the line at speed 500 crosses it in 2 seconds.
    const float atLine = now + (y - lineY) / speed;
    std::normal_distribution<float> error(0, mSkill.spread);
    // The timing error may make the tap early, but never earlier than the reaction time allows.
    float t = std::max(atLine + error(mRandom), p.seenAt + mSkill.reaction);
    // The finger free first takes it, as soon as it can.
    auto finger = std::min_element(mFingerFree.begin(), mFingerFree.end());
    // If both fingers are busy, the tap slips to when the first is free.
    t = std::max(t, *finger);
    *finger = t + mSkill.recovery;
    p.tapAt = t;
}
