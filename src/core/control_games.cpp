#include "core/control_games.h"

#include "core/object_groups.h"
#include "platform/object/describe.h"
#include "platform/object/long_lived.h"

REGISTER_COMPONENT(ControlGames);

void ControlGames::describe(Describer<ControlGames>& d) {
    d.instance("mCG", &ControlGames::mCG)
        .field("mStatus", &ControlGames::mStatus)
        .field("mMode", &ControlGames::mMode)
        .field("isMissionMode", &ControlGames::isMissionMode)
        .field("arrGroupObject", &ControlGames::arrGroupObject)
        .op("sendStatusBegin", &ControlGames::sendStatusBegin)
        .op("sendStatusPlay", &ControlGames::sendStatusPlay)
        .op("sendStatusPause", &ControlGames::sendStatusPause)
        .op("sendStatusShop", &ControlGames::sendStatusShop)
        .op("sendStatusGameEnd", &ControlGames::sendStatusGameEnd)
        .op("sendStatusBuyLife", &ControlGames::sendStatusBuyLife);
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
