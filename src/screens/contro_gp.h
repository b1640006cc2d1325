#pragma once
#include <cstdint>
#include <string>

#include "platform/object/component.h"
#include "platform/render/sprite.h"

// Sign-in, avatar, the total score sent to the high-score leaderboard and
// the weekly rank read back, through the active player-services provider.
// It lives under a long-lived object of the loading scene, so mRank outlasts
// a return to the menu. Each score exchange gives up after 15 s.
class ControGP : public Component {
    COMPONENT(ControGP)
public:
    static constexpr float EXCHANGE_TIME_OUT = 15;
    static ControGP* mIns;
    Sprite mS;
    int mRank = 99999;
    bool isBusy = false;
    std::string mLeaderboardId = "swatter_high_score";
    bool isLocalProvider = true;  // activates this machine's provider at start

    void mmmSignIn();
    void mmmAvatarLoad();
    void mmmSubmitLeaderbroad(int valueSubmit);  // the total score fits an int; reported as 64-bit
    void showLeaderbroad();

protected:
    void start() override;
    void update() override;

private:
    float mTimeBusy = 0;   // time left of the running score exchange
    int inExchange = 0;    // bumped when an exchange times out: its late answers are ignored

    void onScores(int exchange, bool hasOwn, int rank);
};
