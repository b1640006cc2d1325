/*
 * Moves a bug along a random four-point curve and draws a new one when its time is up.
 * randMoveGames sets the points, the duration and the start position; update turns elapsed time
 * into a place on the curve and a heading.
 */
#include "field/menu_bug.h"

#include <cmath>

#include "core/ads_manager.h"
#include "field/bezier.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/random.h"
#include "platform/time/time.h"

REGISTER_COMPONENT(MenuBug);

void MenuBug::describe(Describer<MenuBug>& d) {
    DESCRIBE_FIELDS(d, mSpeedBugMin, mSpeedBugMax, mTimeUpdate, mTimeMax, mP0, mP1, mP2, mP3, inBug, mSpeedBug, mPosTo,
                    mRT);
    DESCRIBE_OPS(d, randMoveGames);
}

namespace {
float anyX() { return static_cast<float>(Random::range(-380, 380)); }
float anyY() { return static_cast<float>(Random::range(-400, 400)); }
}  // namespace

void MenuBug::start() {
    // Must come first, since randMoveGames places the bug through mRT.
    mRT = &rect();
    randMoveGames();
}

void MenuBug::randMoveGames() {
    mSpeedBug = Random::range(mSpeedBugMin, mSpeedBugMax);
    switch (Random::range(0, 4)) {
        case 0: mP0 = {anyX(), 720}, mP1 = {anyX(), 240}, mP2 = {anyX(), -240}, mP3 = {anyX(), -720}; break;
        case 1: mP0 = {anyX(), -720}, mP1 = {anyX(), -240}, mP2 = {anyX(), 240}, mP3 = {anyX(), 720}; break;
        // Takes the remaining draws, so sideways paths come up more often than either vertical
        // one.
        default: mP0 = {-600, anyY()}, mP1 = {-200, anyY()}, mP2 = {200, anyY()}, mP3 = {600, anyY()}; break;
    }
    const float age = AdsManager::mAds ? AdsManager::mAds->mTimeScale : 1.0f;
    const float length = (mP1 - mP0).length() + (mP2 - mP1).length() + (mP3 - mP2).length();
    // A path of 1440 units at speed 120 takes 12 s, or 18 s with a factor of 1.5. The length is
    // that of the lines between the points, which a curve does not exceed.
    mTimeMax = mSpeedBug > 0 ? length / mSpeedBug * age : 0;
    mTimeUpdate = 0;
    if (mRT) mRT->anchoredPosition = mP0;
}

void MenuBug::update() {
    if (!mRT) return;
    mTimeUpdate += Time::deltaTime();
    if (mTimeUpdate >= mTimeMax) {
        randMoveGames();  // the end point is never drawn: the bug jumps to the next start
        return;
    }
    const Vec2 p = Bezier::BezierVec2(mTimeUpdate / mTimeMax, mP0, mP1, mP2, mP3);
    const Vec2 q = mRT->anchoredPosition;
    // The heading runs from last frame's position to the new one, so it is worked out before the
    // move. The picture faces up at rotation 0: moving right gives -90.
    mRT->setRotation(std::atan2(p.y - q.y, p.x - q.x) * 57.29578f - 90);
    mRT->anchoredPosition = p;
}
