/*
 * Shakes by rescaling its own rectangle in a chain of delayed calls, counted in inVibrate.
 */
#include "field/game_vibrate.h"

#include "platform/object/describe.h"
#include "platform/object/rect_transform.h"
#include "platform/random.h"

REGISTER_COMPONENT(GameVibrate);

void GameVibrate::describe(Describer<GameVibrate>& d) {
    d.instance("mGV", &GameVibrate::mGV);
    DESCRIBE_FIELDS(d, inVibrate);
    DESCRIBE_OPS(d, callVibrate, changeScale);
}

GameVibrate* GameVibrate::mGV = nullptr;

namespace {
constexpr float kStep = 0.05f;
constexpr int kSteps = 8;
}  // namespace

void GameVibrate::awake() { mGV = this; }

void GameVibrate::callVibrate() {
    inVibrate = 0;
    invoke("changeScale", kStep);
}

void GameVibrate::changeScale() {
    // Calls 1 to 8 draw a scale and book the next one; the ninth, about 0.45 s after callVibrate,
    // restores scale 1 and ends the chain.
    if (++inVibrate > kSteps) {
        rect().localScale = {1, 1, 1};
        return;
    }
    const float s = Random::range(1.0f, 1.08f);
    rect().localScale = {s, s, 1};
    invoke("changeScale", kStep);
}
