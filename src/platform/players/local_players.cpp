/*
 * Offers the player services from the machine itself: an account name, a signed-in flag and a
 * BoardFile for the scores. Requests that take a completion only queue a closure in mDue, and
 * their work happens when pump runs it, in the order of the calls. A report queued after signIn
 * therefore finds the user signed in.
 */
#include "platform/players/local_players.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

LocalPlayers::LocalPlayers(std::string boardFile, std::string userName, Clock clock)
    : mBoard(std::move(boardFile)), mUser(std::move(userName)), mClock(std::move(clock)) {
    if (!mClock)
        mClock = [] {
            return static_cast<int64_t>(
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count());
        };
}

std::string LocalPlayers::desktopUserName() {
#ifndef __EMSCRIPTEN__  // a browser has no accounts: its stand-in one is called "web_user"
    // The record belongs to the C library and later lookups may overwrite it, so the name is
    // returned as a copy. A user id without an entry gives null and falls through to USER.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
#endif
    return "player";
}

std::string LocalPlayers::boardFileBeside(const std::string& storePath) {
    if (storePath.empty()) return {};
    return (std::filesystem::path(storePath).parent_path() / "leaderboard.json").string();
}

void LocalPlayers::signIn(Done done) {
    mDue.push_back([this, done] {
        mSignedIn = true;
        if (done) done(true);
    });
}

// Takes effect at once, so a report still waiting in the queue fails when it is pumped.
void LocalPlayers::signOut() { mSignedIn = false; }

void LocalPlayers::authenticate(Done done) {
    mDue.push_back([this, done] {
        if (done) done(mSignedIn);
    });
}

Sprite LocalPlayers::profileImage() const { return mSignedIn ? Sprite::load(PROFILE_PICTURE) : Sprite(); }

int64_t LocalPlayers::week() const {
    // 1970-01-01 was a Thursday: three days on, weeks start on Mondays.
    const int64_t days = mClock() / 86400;
    // Day 3, a Sunday, gives 6 / 7 = 0; day 4, the first Monday, gives 7 / 7 = 1.
    return (days + 3) / 7;
}

void LocalPlayers::reportScore(const std::string& board, int64_t value, Done done) {
    (void)board;
    mDue.push_back([this, value, done] {
        if (!mSignedIn) {
            if (done) done(false);
            return;
        }
        // The week is taken when the closure runs, so a score pumped after Monday midnight counts
        // for the new week.
        const int64_t now = week();
        const bool ok = mBoard.change([this, now, value](std::vector<BoardFile::Row>& rows) {
            // Only this week's rows stay; each user keeps the best of the week.
            std::erase_if(rows, [now](const BoardFile::Row& s) { return s.week != now; });
            auto mine =
                std::find_if(rows.begin(), rows.end(), [this](const BoardFile::Row& s) { return s.user == mUser; });
            // With 120 on the board, a report of 90 leaves 120 and still succeeds.
            if (mine == rows.end()) rows.push_back({mUser, value, now});
            else mine->value = std::max(mine->value, value);
        });
        if (done) done(ok);
    });
}

std::vector<ScoreEntry> LocalPlayers::weeklyRows() {
    const int64_t now = week();
    std::vector<ScoreEntry> out;
    for (const BoardFile::Row& s : mBoard.read())
        if (s.week == now) out.push_back({s.user, s.value, 0});
    // Equal scores keep their order in the file and still get different ranks.
    std::stable_sort(out.begin(), out.end(), [](const ScoreEntry& a, const ScoreEntry& b) { return a.value > b.value; });
    for (size_t i = 0; i < out.size(); ++i) out[i].rank = static_cast<int>(i) + 1;
    return out;
}

void LocalPlayers::loadWeeklyScores(const std::string& board, int rows, ScoresDone done) {
    (void)board;
    (void)rows;
    mDue.push_back([this, done] {
        std::optional<ScoreEntry> own;
        for (const ScoreEntry& e : weeklyRows())
            if (e.userName == mUser) own = e;
        if (done) done(own);
    });
}

void LocalPlayers::pump() {
    std::vector<std::function<void()>> due;
    // A completion may queue further requests. They land in the emptied mDue and wait for the next
    // pump, instead of growing the vector being walked.
    due.swap(mDue);
    for (auto& f : due) f();
}
