/*
 * Signs the player in, sends scores to the board and reads the rank back, all through answers that
 * the active PlayerServices gives by callback. update pumps that provider each frame and runs the
 * clock of a score exchange. Sign-in and score exchange share the guard isBusy, so a score handed
 * in while it is set is dropped, not queued. Callbacks reach the component through mIns and look
 * the provider up again, since either may be gone by the time an answer comes.
 */
#include "screens/contro_gp.h"

#include <memory>

#include "core/control_data.h"
#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/players/local_players.h"
#include "platform/store/store.h"
#include "platform/time/time.h"
#include "screens/scene_menu.h"

REGISTER_COMPONENT(ControGP);

void ControGP::describe(Describer<ControGP>& d) {
    d.instance("mIns", &ControGP::mIns);
    DESCRIBE_FIELDS(d, mS, mRank, isBusy, mLeaderboardId, isLocalProvider, mTimeBusy);
    DESCRIBE_OPS(d, mmmSignIn, mmmAvatarLoad, mmmSubmitLeaderbroad, showLeaderbroad);
}

ControGP* ControGP::mIns = nullptr;

namespace {
PlayerServices* client() { return Social::active(); }
}  // namespace

void ControGP::start() {
    // A second instance destroys its own object and returns before it touches the provider, so the
    // first one keeps its rank and any running exchange.
    if (mIns && mIns != this) {
        gameObject()->world()->destroy(gameObject());
        return;
    }
    mIns = this;
    isBusy = false;
    if (isLocalProvider && !client()) {
        Store& store = Store::main();
        auto players = std::make_unique<LocalPlayers>(LocalPlayers::boardFileBeside(store.path()),
                                                      LocalPlayers::desktopUserName());
        // The game that owns the store writes the board beside it; another one keeps its scores in memory.
        if (store.isInUseElsewhere()) players->keepBoardInMemory();
        Social::main().activate(std::move(players));
    }
    mmmSignIn();
}

void ControGP::update() {
    if (PlayerServices* c = client()) c->pump();
    // Sign-in sets isBusy but leaves mTimeBusy at 0, so this countdown ends score exchanges only.
    // Unscaled time keeps it running while the game's time scale is 0.
    if (!isBusy || mTimeBusy <= 0) return;
    mTimeBusy -= Time::unscaledDeltaTime();
    if (mTimeBusy > 0) return;
    // The exchange never answered: free the guard, keep the rank, store nothing.
    Log::line("leaderboard: no answer in 15 s, giving up");
    isBusy = false;
    // A late answer to exchange 0 then finds inExchange at 1 and is ignored, even if a new
    // exchange is already running.
    ++inExchange;
}

void ControGP::mmmSignIn() {
    PlayerServices* c = client();
    if (isBusy || !c) return;
    auto avatarDone = [](bool ok) {
        if (!mIns) return;
        if (ok) mIns->mmmAvatarLoad();
        mIns->isBusy = false;
    };
    if (c->isSignedIn()) {
        isBusy = true;
        if (c->isAuthenticated()) avatarDone(true);
        else c->authenticate(avatarDone);
        return;
    }
    c->signIn([avatarDone](bool ok) {
        PlayerServices* now = client();
        if (!mIns || !now) return;
        if (ok) {
            now->authenticate(avatarDone);
        } else {
            mIns->isBusy = false;
            now->signOut();
        }
    });
}

void ControGP::mmmAvatarLoad() {
    PlayerServices* c = client();
    // An image already held in mS is kept, so a repeated sign-in does not ask for it again.
    if (mS || !c) return;
    mS = c->profileImage();
}

void ControGP::mmmSubmitLeaderbroad(int valueSubmit) {
    PlayerServices* c = client();
    if (isBusy || !c) return;
    // Only a sign-in is started here; this score is not sent once it succeeds.
    if (!c->isAuthenticated()) {
        mmmSignIn();
        return;
    }
    isBusy = true;
    mTimeBusy = EXCHANGE_TIME_OUT;
    const int exchange = inExchange;
    // Copied so that the report and the read-back use the same board even if mLeaderboardId
    // changes in between.
    const std::string board = mLeaderboardId;
    c->reportScore(board, valueSubmit, [exchange, board, valueSubmit](bool reported) {
        PlayerServices* now = client();
        // If the provider is gone, the guard stays set until update times the exchange out.
        if (!mIns || mIns->inExchange != exchange || !now) return;
        // Only a score that reached the board counts as submitted; the rank is read back either way.
        if (!reported) Log::line("leaderboard: the score " + std::to_string(valueSubmit) + " was not reported");
        else if (ControlData::mControlData) ControlData::mControlData->runScoreSubmitSet(valueSubmit);
        now->loadWeeklyScores(board, 5, [exchange](std::optional<ScoreEntry> own) {
            if (mIns) mIns->onScores(exchange, own.has_value(), own ? own->rank : 0);
        });
    });
}

void ControGP::onScores(int exchange, bool hasOwn, int rank) {
    if (exchange != inExchange) return;  // timed out before
    isBusy = false;
    mTimeBusy = 0;
    // Without the player's own entry there is no rank to read: keep the last one and the label.
    if (!hasOwn) return;
    mRank = rank;
    if (SceneMenu::mSM) SceneMenu::mSM->showRank(mRank);
}

void ControGP::showLeaderbroad() {
    PlayerServices* c = client();
    if (!c) return;
    if (c->isAuthenticated()) c->showWeeklyLeaderboard(mLeaderboardId);
    else mmmSignIn();
}
