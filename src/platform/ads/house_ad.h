#pragma once
#include "platform/object/component.h"

class Button;
class Image;
class Text;

// Our own full-screen advertisement, put up by the stand-in networks when the
// game shows an interstitial or a rewarded ad: art with a little animation, a
// countdown pill and a close button. An interstitial may be closed once its
// countdown ends; a rewarded ad may be closed at any time (its pill closes it
// early) but is watched (and pays) only when its countdown ran out. When the
// count ends the pill gives way to the close button. The game below is frozen
// meanwhile, so the ad SDK drives it (tick) instead of the world's updates.
class HouseAd : public Component {
    COMPONENT(HouseAd)
public:
    Text* mTextCountdown = nullptr;
    Button* mBtnCountdown = nullptr;       // the pill, shown while counting
    Image* mImgCountdownClose = nullptr;   // the cross on the pill: faint while it cannot close
    GameObject* mBtnClose = nullptr;       // shown once the count is over
    GameObject* mPoster = nullptr;   // pulses
    GameObject* mBug = nullptr;      // runs in a loop
    GameObject* mSwatter = nullptr;  // swings at it
    float mLeft = 0;                 // seconds of countdown left; below 0 once it ran out
    bool isRewarded = false;
    bool isAutoClose = false;

    HouseAd() { mTicks = false; }
    void begin(bool rewarded, float seconds, bool autoClose);
    void tick(float unscaledSeconds);
    bool isClosable() const { return isRewarded || mLeft <= 0; }
    bool isWatched() const { return mLeft <= 0; }
    // The close button: ends the ad when it may be closed.
    void btnClose();

protected:
    void onDestroy() override;

private:
    float mTime = 0;
    void showCountdown();
};
