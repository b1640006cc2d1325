#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/players/board_file.h"
#include "platform/players/player_services.h"

// The player services of this machine: the desktop user signs in under the
// account name, gets our own profile picture, and scores go to a weekly
// leaderboard file in the user's data folder (one best score per user and
// week, weeks from Monday 0:00 UTC; see BoardFile). A report fails when the
// file could not be written. Its leaderboard screen is
// a template of the game ("ui/LeaderboardPanel" with a LeaderboardScreen).
class LocalPlayers : public PlayerServices {
public:
    // Seconds since 1970 (UTC); the wall clock unless a test gives its own.
    using Clock = std::function<int64_t()>;
    LocalPlayers(std::string boardFile, std::string userName, Clock clock = {});

    // The account name of the desktop user ("player" when none is known).
    static std::string desktopUserName();
    // The leaderboard file beside the settings store; none (kept in memory) without a store file.
    static std::string boardFileBeside(const std::string& storePath);
    static constexpr const char* PROFILE_PICTURE = "art/ui/avatar.svg";
    static constexpr const char* SCREEN_TEMPLATE = "ui/LeaderboardPanel";

    bool isSignedIn() const override { return mSignedIn; }
    void signIn(Done done) override;
    void signOut() override;
    bool isAuthenticated() const override { return mSignedIn; }
    void authenticate(Done done) override;
    Sprite profileImage() const override;
    void reportScore(const std::string& board, int64_t value, Done done) override;
    void loadWeeklyScores(const std::string& board, int rows, ScoresDone done) override;
    // Defined with the screen it opens (leaderboard_screen.cpp).
    void showWeeklyLeaderboard(const std::string& board) override;
    void pump() override;

    // The rows of this week, best first, ranks filled in.
    std::vector<ScoreEntry> weeklyRows();
    // Scores of this run stay in memory: another game owns the store, and so the board beside it.
    void keepBoardInMemory() { mBoard.keepInMemory(); }
    const std::string& userName() const { return mUser; }

private:
    BoardFile mBoard;
    std::string mUser;
    Clock mClock;
    bool mSignedIn = false;
    std::vector<std::function<void()>> mDue;

    int64_t week() const;
};
