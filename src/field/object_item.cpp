/*
 * Carries a bug from its first tap to its removal, with mBlood counting hits and isDead signalling
 * that it may go. Taps, blasts and revives end in die(), while an escape goes through
 * runMoveFinish() and leaves mBlood as it is. Both routes lower the live counters through
 * leaveField(). A dead robot stays until a timer in update() runs out; other bugs are marked dead
 * at once.
 */
#include "field/object_item.h"

#include "core/control_audio.h"
#include "core/control_data.h"
#include "core/control_games.h"
#include "field/game_header.h"
#include "field/game_level.h"
#include "field/game_score.h"
#include "field/game_tile_line.h"
#include "field/game_vibrate.h"
#include "field/items.h"
#include "field/mission_tab.h"
#include "field/object_combo.h"
#include "field/object_move.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/time/time.h"

REGISTER_COMPONENT(ObjectItem);

void ObjectItem::describe(Describer<ObjectItem>& d) {
    DESCRIBE_FIELDS(d, mRadius, mBlood, isDead, inBug, varScore, mSkeGra, mTimeDead, mObjMove, isStart,
                    isSubHeartPlayer, mItemEff);
    DESCRIBE_OPS(d, callTouchCheck, runTouchKill, runDead, runMoveFinish, mmmSubHeathPlayer, mmmBombExplosion, callAnimationDie,
                 addLife, runAddLifeDead, mmmIsCan, mmmItemRun);
}

namespace {
constexpr float kBlastRadius = 2.0f;  // world units

float distanceXY(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool inMission() { return ControlGames::mCG && ControlGames::mCG->isMissionMode; }

ControlAudio* audio() { return ControlAudio::mAudio; }

void hideBadge(ItemBugEff* badge) {
    if (badge) badge->gameObject()->setActive(false);
}
}  // namespace

void ObjectItem::start() {
    mSkeGra = getComponent<SkeletonAnimation>();
    mTimeDead = 1;
    mObjMove = getComponent<ObjectMove>();
    isStart = true;
}

void ObjectItem::update() {
    if (gameStatus() != GAMES_PLAY) return;
    // A dead bug neither moves nor updates its badge. The countdown sits behind the play check, so
    // a robot's remaining time stands still while the game is not in play.
    if (mBlood <= 0) {
        mTimeDead -= Time::deltaTime();
        if (mTimeDead < 0) isDead = true;
        return;
    }
    if (mObjMove) mObjMove->updateMove();
    if (mItemEff && mItemEff->gameObject()->activeSelf()) mItemEff->mmmUpdate();
}

void ObjectItem::leaveField() {
    // Each robot and three-hit bug lowers its live counter once, however it
    // leaves the field, and never below zero.
    ControlData* data = ControlData::mControlData;
    if (mCountedOut || !data) return;
    mCountedOut = true;
    if (inBug == ControlData::BUG_ROBOT && data->inBugRobot > 0) --data->inBugRobot;
    if (inBug == ControlData::BUG_BLOOD3 && data->inBugBlood3 > 0) --data->inBugBlood3;
}

void ObjectItem::callTouchCheck(Vec3 mPos) {
    if (mBlood <= 0 || !isStart) return;
    if (!(distanceXY(rect().worldPosition(), mPos) < mRadius)) return;
    // Counted before the damage, so a hit that only wounds the bug adds to the combo as well.
    if (ObjectCombo::mOC) ++ObjectCombo::mOC->inCombo;
    // The animation depends on the hit points before the tap. A BUG_BLOOD3 with 3 drops to 2 and
    // plays move2, then drops to 1 and plays move3; another kind going from 2 to 1 plays move2.
    const int before = mBlood--;
    if (mBlood > 0) {
        if (mSkeGra && before == 3) mSkeGra->setAnimation(0, "move2", true);
        else if (mSkeGra && before == 2)
            mSkeGra->setAnimation(0, inBug == ControlData::BUG_BLOOD3 ? "move3" : "move2", true);
        return;
    }
    runTouchKill();
}

void ObjectItem::runTouchKill() {
    hideBadge(mItemEff);
    if (inMission()) {
        if (MissionTab::mMissionTab) MissionTab::mMissionTab->setBugDead(inBug);
        if (audio()) audio()->runSoundAttack();
    } else {
        const bool tile = gameMode() == MODE_TILE;
        if (audio()) {
            if (tile) audio()->runSoundAttackTile(mObjMove ? mObjMove->mWay : 0);
            else audio()->runSoundAttack();
        }
        if (inBug == ControlData::BUG_ROBOT) {
            mmmSubHeathPlayer();
            if (audio()) audio()->runSoundExplo();
            // After a lethal tap mBlood is already 0, so mmmBombExplosion() on this same robot
            // returns at once and its own blast cannot kill it again.
            if (GameLevel::mGL) GameLevel::mGL->mmmBombExplo(rect().worldPosition(), false);
        } else {
            const int score = tile ? (GameTileLine::mGTL ? GameTileLine::mGTL->runGetCoins(rect().worldPosition()) : 0)
                                   : varScore;
            const Vec2 at = mObjMove && mObjMove->mRT ? mObjMove->mRT->anchoredPosition : rect().anchoredPosition;
            if (GameScore::mGS) GameScore::mGS->setTextScore(score, at);
        }
    }
    runDead();
}

void ObjectItem::runDead() { die(true); }

// Zeroing mBlood first makes later taps and blasts return early. The robot branch leaves before
// isDead is set, because its explosion still has to play.
void ObjectItem::die(bool maySplit) {
    mBlood = 0;
    hideBadge(mItemEff);
    if (inBug == ControlData::BUG_ROBOT) {
        callAnimationDie();
        return;
    }
    isDead = true;
    const Vec3 at = rect().worldPosition();
    if (GameScore::mGS) GameScore::mGS->setGameObjectDead(at);
    // A revive passes false, so clearing bugs does not put new spiders on the field.
    if (maySplit && inBug == ControlData::BUG_SPIDER_BIG && !inMission() && GameLevel::mGL) GameLevel::mGL->bornBugSpider(at);
    leaveField();
}

void ObjectItem::callAnimationDie() {
    // Keeps the robot on the field until update() has counted mTimeDead from 1 to below 0, about
    // one second of play, while the explosion shows.
    isDead = false;
    leaveField();
    if (mSkeGra) mSkeGra->setAnimation(0, "explode", false);
    gameObject()->setAsFirstSibling();  // drawn beneath the others
    if (GameVibrate::mGV) GameVibrate::mGV->callVibrate();
}

void ObjectItem::runMoveFinish() {
    // An escaped bug keeps its mBlood, so update() goes on moving it and the movement can report
    // its end again. This check keeps a second report from costing another heart.
    if (isDead) return;
    isDead = true;
    // A robot's escape costs nothing; any other bug's costs a heart, but not in missions.
    if (!inMission() && inBug != ControlData::BUG_ROBOT) mmmSubHeathPlayer();
    leaveField();
}

void ObjectItem::mmmSubHeathPlayer() {
    if (isSubHeartPlayer && GameHeader::mGH) --GameHeader::mGH->inHeart;
}

void ObjectItem::mmmBombExplosion(Vec3 mPos, bool isSubHeartPlayerX) {
    if (mBlood <= 0 || !isStart) return;
    isSubHeartPlayer = isSubHeartPlayerX;
    // A blast ignores remaining hit points and kills outright. It goes to runDead() directly, so
    // it gives no tap score and no mission count.
    if (distanceXY(rect().worldPosition(), mPos) < kBlastRadius) runDead();
}

// A revive clears only living bugs below a height that depends on the mode: one at y 300 goes in
// tile mode, where the limit is 700, but stays in other modes, where it is 0.
void ObjectItem::addLife() {
    if (mBlood <= 0) return;
    const float y = mObjMove && mObjMove->mRT ? mObjMove->mRT->anchoredPosition.y : rect().anchoredPosition.y;
    if (y < (gameMode() == MODE_TILE ? 700.0f : 0.0f)) runAddLifeDead();
}

// Cleared by a revive: as a kill, but a big spider does not split.
void ObjectItem::runAddLifeDead() { die(false); }

// A badge already showing refuses another item, as does a bug without a badge.
bool ObjectItem::mmmIsCan() const { return mBlood > 0 && mItemEff && !mItemEff->gameObject()->activeSelf(); }

void ObjectItem::mmmItemRun(int mItemType) {
    if (mItemType == ControlData::ItemIce) {
        // Path and animation slow together: at 0.4 a curve meant to take 2 seconds needs 5.
        if (mObjMove) mObjMove->mTimeScale = 0.4f;
        if (mSkeGra) mSkeGra->timeScale = 0.4f;
    }
    if (mItemEff) mItemEff->mmmItemsCall(mItemType);
}
