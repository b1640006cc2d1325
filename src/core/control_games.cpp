#include "core/control_games.h"

#include "core/object_groups.h"
#include "platform/object/describe.h"
#include "platform/object/long_lived.h"

REGISTER_COMPONENT(ControlGames);

void ControlGames::describe(Describer<ControlGames>& d) {
    d.instance("mCG", &ControlGames::mCG);
    DESCRIBE_FIELDS(d, mStatus, mMode, isMissionMode, arrGroupObject);
    DESCRIBE_OPS(d, sendStatusBegin, sendStatusPlay, sendStatusPause, sendStatusShop, sendStatusGameEnd,
                 sendStatusBuyLife);
}

ControlGames* ControlGames::mCG = nullptr;

void ControlGames::awake() {
    if (!registerLongLived(mCG, this)) return;
    arrGroupObject = buildObjectGroups();
}

void ControlGames::sendStatusBegin() {
    mStatus = GAMES_BEGIN;
    isMissionMode = mMode == MODE_MISSION;
}

void ControlGames::sendStatusBuyLife() {
    // The out-of-lives offer that this state shows arrives with the game-end panels.
    mStatus = GAME_BUY_LIFE;
}
