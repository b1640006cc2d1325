/*
 * Collects new taps for the game and shows the banner for what they hit. captureTaps turns screen
 * taps into world positions and stores them in the touch records of ControlData, from which they
 * are handled elsewhere. Outside tile mode, update turns the hits gathered in inCombo into a
 * multi-kill banner with a bonus. In tile mode setCombo takes a grade instead and counts perfect
 * hits in a row to switch an effect on.
 */
#include "field/object_combo.h"

#include "core/control_audio.h"
#include "core/control_data.h"
#include "core/control_games.h"
#include "field/game_score.h"
#include "field/game_vibrate.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/app/application.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/object/world.h"
#include "platform/time/time.h"
#include "platform/ui/camera.h"

REGISTER_COMPONENT(ObjectCombo);

void ObjectCombo::describe(Describer<ObjectCombo>& d) {
    d.instance("mOC", &ObjectCombo::mOC);
    DESCRIBE_FIELDS(d, mY_Max, mY_Min, isTouch, mPosTouch, inCombo, ani, mTimeAni, mRT, isTileMode, mTilePerfectCount,
                    mTilePerfectSet);
    DESCRIBE_OPS(d, runTouchSave, setCombo, runTileEff, reloadTilePerfect);
}

ObjectCombo* ObjectCombo::mOC = nullptr;
// While both edges are 0 the band between them is empty and no tap is taken, so they must be set
// before play.
float ObjectCombo::mY_Max = 0;
float ObjectCombo::mY_Min = 0;

namespace {
// Multi-kill banners by hit count, with their bonus and whether the screen shakes.
struct Grade {
    const char* banner;
    int bonus;
    bool shake;
};
// Six hits or more share the top grade; fewer than two have no banner, which setCombo takes as
// nothing to show.
Grade multiKill(int hits) {
    if (hits >= 6) return {"rampage", 100, true};
    switch (hits) {
        case 2: return {"double", 5, false};
        case 3: return {"triple", 10, true};
        case 4: return {"multi", 30, true};
        case 5: return {"ultra", 50, true};
        default: return {nullptr, 0, false};
    }
}

constexpr float kBannerLock = 0.5f;
constexpr float kTileEffectRetry = 0.5f;
constexpr int kPerfectStreak = 10;
}  // namespace

void ObjectCombo::start() {
    mOC = this;
    ani = getComponent<SkeletonAnimation>();
    mRT = &rect();
    mTimeAni = 0;
    isTileMode = gameMode() == MODE_TILE;
    if (isTileMode) {
        mTilePerfectCount = 0;
        mRT->anchoredPosition = {0, 300};
        reloadTilePerfect();
    } else {
        mRT->anchoredPosition = {0, 0};
    }
}

void ObjectCombo::captureTaps() {
    // One capture a frame: a second call would store the same taps again. Outside play the frame
    // is not marked, so a call later in the frame can still capture once play has begun.
    if (gameStatus() != GAMES_PLAY || mCapturedFrame == Time::frameCount()) return;
    mCapturedFrame = Time::frameCount();
    auto capture = [this](Vec2 screen) {
        const Vec3 p = Camera::main().screenToWorldPoint({screen.x, screen.y, 0});
        // Updated for taps outside the band as well; isTouch and the saved record are only for
        // those strictly inside it.
        mPosTouch = p;
        if (!(mY_Min < p.y && p.y < mY_Max)) return;
        isTouch = true;
        mPosTouch.z = 0;
        runTouchSave({p.x, p.y, 0});
        if (GameScore::mGS) GameScore::mGS->setGameTouchEff({p.x, p.y, 0});
    };
    if (Application::isEditor()) {
        if (Input::getMouseButtonDown(0)) capture(Input::mousePosition());
    } else {
        // Each finger that lands in this frame is stored on its own, so one frame can fill several
        // records.
        for (const Touch& t : Input::touches())
            if (t.phase == TouchPhase::Began) capture(t.position);
    }
}

void ObjectCombo::update() {
    captureTaps();
    // Lowered before the combo check, so a lock that runs out in this frame no longer blocks the
    // banner.
    if (mTimeAni > 0) mTimeAni -= Time::deltaTime();
    if (!isTileMode && inCombo >= 2) {
        if (ControlAudio::mAudio) ControlAudio::mAudio->runSoundCombo();
        setCombo(inCombo);
        // Cleared even when the lock made setCombo return at once, so those hits are not shown
        // later. A single hit is not cleared here.
        inCombo = 0;
    }
}

void ObjectCombo::runTouchSave(Vec3 mPos) {
    ControlData* data = ControlData::mControlData;
    if (!data) return;
    for (DataTouch& t : data->arrDataTouch)
        if (!t.isActive) {
            // Marks the record as taken; a later tap can use it only after isActive has been
            // reset.
            t.isActive = true;
            t.mPosTouch = mPos;
            return;
        }
    // Every record waits for the runner: this tap is dropped.
}

void ObjectCombo::setCombo(int inC) {
    // Only the multi-kill branch sets this lock; tile grades leave it alone and can follow one
    // another at once.
    if (mTimeAni > 0) return;
    if (isTileMode) {
        const char* grade = nullptr;
        if (inC == 2) {
            ++mTilePerfectCount;
            // The tenth perfect in a row switches the effect on and later ones keep it on; a cool
            // or bad resets the count and switches it off.
            if (mTilePerfectCount >= kPerfectStreak) runTileEff(true);
            grade = "perfect";
        } else if (inC == 1 || inC == 0) {
            mTilePerfectCount = 0;
            runTileEff(false);
            grade = inC == 1 ? "cool" : "bad";
        }
        if (grade && ani) ani->setAnimation(0, grade, false);
        return;
    }
    const Grade g = multiKill(inC);
    if (!g.banner) return;
    mTimeAni = kBannerLock;
    if (ani) ani->setAnimation(0, g.banner, false);
    if (g.shake && GameVibrate::mGV) GameVibrate::mGV->callVibrate();
    if (GameScore::mGS) GameScore::mGS->setTextScore(g.bonus, {0, -100});
}

void ObjectCombo::runTileEff(bool isStatus) {
    // Without the effect this request is dropped and a search starts instead. The count goes on,
    // so if the tenth perfect is lost this way, the eleventh asks again.
    if (!mTilePerfectSet) {
        reloadTilePerfect();
        return;
    }
    if (mTilePerfectSet->activeSelf() != isStatus) mTilePerfectSet->setActive(isStatus);
}

void ObjectCombo::reloadTilePerfect() {
    if (!mTilePerfectSet) {
        // The effect hides itself as it is created, so hidden objects count.
        mTilePerfectSet = gameObject()->world()->findWithTag("UIParTile", true);
        Log::debug("Call Status Reloads  UIParTile");
    }
    // A found effect always starts hidden, whatever state it was in; the next grade decides
    // whether it shows.
    if (mTilePerfectSet) mTilePerfectSet->setActive(false);
    // One retry at a time: every tile grade looks again, and each would start a chain of its own.
    else if (!isInvoking("reloadTilePerfect")) invoke("reloadTilePerfect", kTileEffectRetry);
}
