/*
 * Counts a full-screen ad down and decides when it may close and whether it was watched. begin
 * sets the clock and draws the pill at once; each tick moves the clock, redraws the pill, poses
 * the art from the elapsed time and may end the ad. Self-closing goes through btnClose like the
 * button, and btnClose hands the result to AdSdk.
 */
#include "platform/ads/house_ad.h"

#include <cmath>
#include <string>

#include "platform/ads/ad_sdk.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

REGISTER_COMPONENT(HouseAd);

void HouseAd::describe(Describer<HouseAd>& d) {
    DESCRIBE_FIELDS(d, mTextCountdown, mBtnCountdown, mImgCountdownClose, mBtnClose, mPoster, mBug, mSwatter, mLeft,
                    isRewarded, isAutoClose);
    DESCRIBE_OPS(d, btnClose, isClosable, isWatched);
}

namespace {
// A closable ad that closes itself waits this long first, so a screenshot can catch it.
constexpr float kAutoCloseSeconds = 0.5f;
constexpr float kPi = 3.14159265f;
constexpr float kFaintCross = 0.35f;  // the pill's cross while the ad cannot be closed
}  // namespace

void HouseAd::begin(bool rewarded, float seconds, bool autoClose) {
    isRewarded = rewarded;
    isAutoClose = autoClose;
    mLeft = seconds;
    mTime = 0;
    showCountdown();
}

void HouseAd::tick(float unscaledSeconds) {
    mTime += unscaledSeconds;
    mLeft -= unscaledSeconds;
    showCountdown();
    if (mPoster) {
        const float s = 1 + 0.025f * std::sin(mTime * 2 * kPi * 0.8f);
        mPoster->rect().setLocalScale({s, s, 1});
    }
    if (mBug) {
        // A lap around the poster's middle every three seconds, facing its way.
        const float a = mTime * 2 * kPi / 3;
        // An ellipse with half-axes 170 and 110 around (0, 60): at a = 0 it is at (170, 60).
        mBug->rect().setAnchoredPosition({170 * std::cos(a), 60 + 110 * std::sin(a)});
        mBug->rect().setRotation(a * 180 / kPi);
    }
    if (mSwatter) mSwatter->rect().setRotation(-20 + 25 * std::sin(mTime * 2 * kPi * 1.2f));
    // Waits for the whole count even when a rewarded ad could close earlier: 15 seconds end at
    // about 15.5.
    if (isAutoClose && isWatched() && -mLeft >= kAutoCloseSeconds) btnClose();
}

void HouseAd::showCountdown() {
    // Rounding up keeps the count above 0 until mLeft gets there: 0.2 left still shows 1, so the
    // close button appears just when isWatched turns true.
    const int whole = static_cast<int>(std::ceil(std::max(0.0f, mLeft)));
    const bool counting = whole > 0;
    if (mBtnClose) mBtnClose->setActive(!counting);
    if (mBtnCountdown) {
        mBtnCountdown->gameObject()->setActive(counting);
        mBtnCountdown->interactable = isRewarded;
    }
    if (mImgCountdownClose) mImgCountdownClose->color.a = isRewarded ? 1.0f : kFaintCross;
    if (mTextCountdown && counting)
        mTextCountdown->setText((isRewarded ? "Reward in " : "Close in ") + std::to_string(whole));
}

void HouseAd::btnClose() {
    // A rewarded ad closed early passes false here.
    if (isClosable()) AdSdk::main().fullScreenClosed(isWatched());
}

void HouseAd::onDestroy() { AdSdk::main().houseAdGone(this); }
