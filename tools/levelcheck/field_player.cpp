/*
 * Plays the field as a simulated person: think() picks a bug and injects a tap, and observe()
 * books what the frame did with it. Between them lies one engine frame, and the tap flag set by
 * the first tells the second whether a lost heart belongs to a tap. observe() also refreshes the
 * record of when each bug came within reach, which choose() reads on the next frame to apply the
 * reaction time. The level, its objects and the mission rows are read afresh through global
 * pointers on each call.
 */
#include "field_player.h"

#include <cmath>
#include <vector>

#include "core/control_data.h"
#include "core/control_games.h"
#include "field/bezier.h"
#include "field/game_level.h"
#include "field/mission_tab.h"
#include "field/object_combo.h"
#include "field/object_glass.h"
#include "field/object_item.h"
#include "field/object_leaf.h"
#include "field/object_move_bezier.h"
#include "field/object_trap.h"
#include "platform/input/input.h"
#include "platform/object/rect_transform.h"
#include "platform/ui/camera.h"

namespace {
constexpr float kCanvasPerWorld = 100;

// Depth is ignored: only the distance in the x-y plane counts.
float apart(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool alive(const ObjectItem* bug) { return bug && bug->mBlood > 0 && !bug->isDead && bug->isStart; }

// Where the bug will be one frame on, when the tap lands, and how long it has left on its path.
struct Course {
    Vec3 next;
    float left = 0;
};

// Without a Bezier move or a positive duration the bug is taken to stay put with 0 s left, which
// ranks it as most urgent. Otherwise, with 1 of 4 units done, a scale of 2 and dt 0.02, the curve
// is read at 1.04 / 4 = 0.26 and 3 / 2 = 1.5 s are left.
Course courseOf(const ObjectItem& bug, float dt) {
    Course c{bug.rect().worldPosition(), 0};
    const auto* move = dynamic_cast<const ObjectMoveBezier*>(bug.mObjMove);
    if (!move || move->mTimeMax <= 0) return c;
    const float scale = move->mTimeScale;
    const float t = (move->mTimeUpdate + dt * scale) / move->mTimeMax;
    const Vec2 ahead = Bezier::BezierVec2(t, move->mP0, move->mP1, move->mP2, move->mP3);
    const Vec2 here = bug.rect().anchoredPosition;
    // The curve is in canvas units, so only the difference from the present anchored position is
    // converted and added to the world position: 25 canvas units move it by 0.25.
    c.next.x += (ahead.x - here.x) / kCanvasPerWorld;
    c.next.y += (ahead.y - here.y) / kCanvasPerWorld;
    c.left = scale > 0 ? (move->mTimeMax - move->mTimeUpdate) / scale : 1e9f;
    return c;
}

constexpr float kFieldHalfWidth = 380;  // canvas units: a bug beyond is off the screen's sides

bool inBand(Vec3 p) { return p.y > ObjectCombo::mY_Min && p.y < ObjectCombo::mY_Max; }

// In the tap band and on the screen: what the player can see and tap.
bool inReach(const ObjectItem& bug, Vec3 p) {
    // The height comes from p, which may be a predicted position, while the sideways test uses the
    // bug's present position.
    return inBand(p) && std::fabs(bug.rect().anchoredPosition.x) < kFieldHalfWidth;
}

// The kinds a mission counts, and those still short of their count.
void missionKinds(std::set<int>& rows, std::set<int>& shortOf) {
    rows.clear();
    shortOf.clear();
    if (!MissionTab::mMissionTab) return;
    for (const MissionTabItem* row : MissionTab::mMissionTab->arrItemTabs) {
        if (!row) continue;
        // A completed kind stays in rows but not in shortOf, so it is no longer a target yet does
        // not count as a decoy to keep away from.
        rows.insert(row->inBug);
        if (!row->isCompleted) shortOf.insert(row->inBug);
    }
}
}  // namespace

// Returns a normal deviate with mean 0 and deviation 1. The added 1 keeps u above 0, where the
// logarithm would be infinite. Each call uses two raw numbers, so an extra call shifts all later
// aim errors of the run.
float FieldPlayer::gaussian() {
    // Box-Muller on the generator's raw numbers, the same on every standard library.
    const float u = (static_cast<float>(mRandom() >> 8) + 1) / 16777217.0f;
    const float v = static_cast<float>(mRandom() >> 8) / 16777216.0f;
    return std::sqrt(-2 * std::log(u)) * std::cos(6.2831853f * v);
}

void FieldPlayer::watch(float now) {
    GameLevel* level = GameLevel::mGL;
    std::set<ObjectItem*> present;
    for (ObjectItem* bug : level->arrItem) {
        if (!bug) continue;
        present.insert(bug);
        auto [it, fresh] = mSeen.try_emplace(bug);
        if (fresh) {
            ++mTally.bugs;
            // The range test is needed because a shift by 32 or more, or by a negative count, is
            // undefined.
            if (bug->inBug >= 0 && bug->inBug < 32) mTally.kinds |= 1u << bug->inBug;
        }
        Seen& s = it->second;
        // The time is stamped once; a bug that leaves the band and returns keeps its first time.
        if (s.inBandAt < 0 && alive(bug) && inReach(*bug, bug->rect().worldPosition())) s.inBandAt = now;
    }
    // Drops bugs that have left the level's list, so a later bug allocated at the same address
    // starts with a fresh record. The old pointers are only compared here, not followed.
    for (auto it = mSeen.begin(); it != mSeen.end();) it = present.count(it->first) ? std::next(it) : mSeen.erase(it);
}

ObjectItem* FieldPlayer::choose(float now, float dt, bool& covered) {
    GameLevel* level = GameLevel::mGL;
    const bool mission = ControlGames::mCG && ControlGames::mCG->isMissionMode;
    std::set<int> rows;
    if (mission) missionKinds(rows, mTargets);
    ObjectItem* best = nullptr;
    float bestLeft = 0;
    bool bestCovered = true;
    for (ObjectItem* bug : level->arrItem) {
        if (!alive(bug) || bug->inBug == ControlData::BUG_ROBOT) continue;
        if (mission && !mTargets.count(bug->inBug)) continue;
        const Seen& s = mSeen[bug];
        // With a reaction of 0.30 s, a bug first in reach at 2.00 can be chosen from about 2.30.
        if (s.inBandAt < 0 || now - s.inBandAt < mSkill.reaction) continue;
        const Course c = courseOf(*bug, dt);
        if (!inReach(*bug, c.next)) continue;
        bool safe = true, underGlass = false;
        for (const ObjectLeaf* leaf : level->arrLeaf)
            if (leaf && apart(c.next, leaf->rect().worldPosition()) < leaf->mRadius + 0.05f) safe = false;
        // The bug's predicted position is held against the trap's present one: a radius of 0.40
        // and a berth of 0.15 rule out everything nearer than 0.55.
        for (const ObjectTrap* trap : level->arrTrap)
            if (trap && apart(c.next, trap->rect().worldPosition()) < trap->mRadius + mSkill.berth) safe = false;
        for (const ObjectItem* other : level->arrItem) {
            if (!alive(other) || other == bug) continue;
            const bool hazard = other->inBug == ControlData::BUG_ROBOT || (mission && !rows.count(other->inBug));
            if (hazard && apart(c.next, other->rect().worldPosition()) < other->mRadius + mSkill.berth) safe = false;
        }
        for (const ObjectGlass* glass : level->arrGlass)
            if (glass && !glass->isDead && apart(c.next, glass->rect().worldPosition()) < glass->mRadius) underGlass = true;
        if (!safe) continue;
        // An open bug beats a covered one whatever the time left; among equals the shorter time
        // wins and a tie keeps the earlier. A covered bug with 0.5 s loses to an open one with 2.0
        // s, and a covered one with 0.1 s does not win it back.
        const bool better = !best || (bestCovered && !underGlass) || (bestCovered == underGlass && c.left < bestLeft);
        if (better) best = bug, bestLeft = c.left, bestCovered = underGlass;
    }
    covered = bestCovered;
    return best;
}

void FieldPlayer::think(float now, float dt) {
    // Cleared ahead of the early returns, or a frame without a tap would still be blamed for a
    // lost heart.
    mTappedLastFrame = false;
    if (!GameLevel::mGL) return;
    if (now < mFingerFreeAt) return;
    bool covered = false;
    ObjectItem* bug = choose(now, dt, covered);
    if (!bug) return;
    Vec3 at = courseOf(*bug, dt).next;
    at.x += mSkill.aim * gaussian();
    at.y += mSkill.aim * gaussian();
    const Vec3 screen = Camera::main().worldToScreenPoint(at);
    Input::injectTap({screen.x, screen.y});
    ++mTally.taps;
    mTappedLastFrame = true;
    mFingerFreeAt = now + mSkill.interval;
}

void FieldPlayer::observe(float now, int heartsBefore, int heartsAfter) {
    if (mTappedLastFrame && heartsAfter < heartsBefore) mTally.heartsLostToTaps += heartsBefore - heartsAfter;
    GameLevel* level = GameLevel::mGL;
    if (!level) return;
    // Runs before the loop below so that bugs new in this frame are counted and have their record.
    watch(now);
    std::set<int> rows, shortOf;
    missionKinds(rows, shortOf);
    for (ObjectItem* bug : level->arrItem) {
        // Dead with blood left is how an escape is told from a kill. The escaped flag then keeps a
        // bug that stays listed for several frames from being counted again.
        if (!bug || !bug->isDead || bug->mBlood <= 0 || bug->inBug == ControlData::BUG_ROBOT) continue;
        Seen& s = mSeen[bug];
        if (s.escaped) continue;
        s.escaped = true;
        ++mTally.escapes;
        if (rows.count(bug->inBug)) ++mTally.targetEscapes;
    }
}
