#include "core/control_games.h"

#include "core/object_groups.h"
#include "platform/object/long_lived.h"

REGISTER_COMPONENT(ControlGames);

ControlGames* ControlGames::mCG = nullptr;

void ControlGames::awake() {
    if (!registerLongLived(mCG, this)) return;
    arrGroupObject = buildObjectGroups();
}

void ControlGames::onDestroy() {
    if (mCG == this) mCG = nullptr;
}

void ControlGames::sendStatusBegin() {
    mStatus = GAMES_BEGIN;
    isMissionMode = mMode == MODE_MISSION;
}

void ControlGames::sendStatusBuyLife() {
    // The out-of-lives offer that this state shows arrives with the game-end panels.
    mStatus = GAME_BUY_LIFE;
}
