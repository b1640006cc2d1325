/*
 * Shows a count that chases the stored gold. It starts level with the store, then each late update
 * closes part of the gap, until both agree and the scale returns to 1.
 */
#include "field/game_coin_text.h"

#include <cstdlib>

#include "core/control_data.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/random.h"
#include "platform/ui/text.h"

REGISTER_COMPONENT(GameCoinText);

void GameCoinText::describe(Describer<GameCoinText>& d) { DESCRIBE_FIELDS(d, mCoin, mTextCoins); }

void GameCoinText::start() {
    mTextCoins = getComponent<Text>();
    mCoin = ControlData::mControlData ? ControlData::mControlData->inCoins : 0;
    if (mTextCoins) mTextCoins->text = std::to_string(mCoin);
}

void GameCoinText::lateUpdate() {
    const int target = ControlData::mControlData ? ControlData::mControlData->inCoins : mCoin;
    if (mCoin == target) return;
    // A twentieth of the way while far, then one at a time; in 64 bits, so no
    // gap between two ints can overflow.
    const long long d = static_cast<long long>(target) - mCoin;
    // From 0 to 100 the first steps are 5, then 4 (95 / 20). Under a gap of 20 the division would
    // give 0 and the counter would stall.
    const long long step = std::llabs(d) >= 20 ? d / 20 : (d > 0 ? 1 : -1);
    mCoin = static_cast<int>(mCoin + step);
    if (mTextCoins) mTextCoins->text = std::to_string(mCoin);
    const float s = mCoin != target ? Random::range(1.05f, 1.2f) : 1.0f;
    rect().localScale = {s, s, s};
}
