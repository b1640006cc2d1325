#pragma once
#include <map>
#include <vector>

#include "core/game_states.h"
#include "platform/object/component.h"

// The game controller: the current state and mode for the whole run, and the
// object groups. Long-lived: the first instance survives scene loads, later
// copies remove themselves at once.
class ControlGames : public Component {
    COMPONENT(ControlGames)
public:
    static ControlGames* mCG;
    int mStatus = GAMES_BEGIN;
    int mMode = MODE_PLAY;
    bool isMissionMode = false;
    std::map<int, std::vector<int>> arrGroupObject;

    void sendStatusBegin();
    void sendStatusPlay() { mStatus = GAMES_PLAY; }
    void sendStatusPause() { mStatus = GAMES_PAUSE; }
    void sendStatusShop() { mStatus = GAME_SHOP; }
    void sendStatusGameEnd() { mStatus = GAMES_END; }
    void sendStatusBuyLife();

protected:
    void awake() override;
};

// The state of the running game, or -1 before the controller exists.
inline int gameStatus() { return ControlGames::mCG ? ControlGames::mCG->mStatus : -1; }
inline int gameMode() { return ControlGames::mCG ? ControlGames::mCG->mMode : MODE_PLAY; }
