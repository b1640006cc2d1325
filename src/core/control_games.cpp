/*
 * Holds the state and mode that other classes read through gameStatus and gameMode, and builds the
 * object groups in the one instance that registers.
 */
#include "core/control_games.h"

#include "core/object_groups.h"
#include "core/screen_requests.h"
#include "platform/log.h"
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
    // The flag is a copy of the mode taken now; a later change of mMode does not reach it by
    // itself.
    isMissionMode = mMode == MODE_MISSION;
}

void ControlGames::sendStatusBuyLife() {
    // An ended game stays ended: the header's refresh runs in every state.
    if (mStatus == GAMES_END) return;
    // Set before the offer is tried, so play stops even in a scene without one.
    mStatus = GAME_BUY_LIFE;
    if (!screens::showOutOfLives()) Log::line("out of lives (no out-of-lives offer in this scene)");
}
