#pragma once
#include <map>
#include <vector>

#include "core/game_states.h"
#include "platform/object/describe.h"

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

    static void describe(Describer<ControlGames>& d) {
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

    void sendStatusBegin();
    void sendStatusPlay() { mStatus = GAMES_PLAY; }
    void sendStatusPause() { mStatus = GAMES_PAUSE; }
    void sendStatusShop() { mStatus = GAME_SHOP; }
    void sendStatusGameEnd() { mStatus = GAMES_END; }
    void sendStatusBuyLife();

protected:
    void awake() override;
    void onDestroy() override;
};

// The state of the running game, or -1 before the controller exists.
inline int gameStatus() { return ControlGames::mCG ? ControlGames::mCG->mStatus : -1; }
inline int gameMode() { return ControlGames::mCG ? ControlGames::mCG->mMode : MODE_PLAY; }
