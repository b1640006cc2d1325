#include "platform/players/local_players.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/object/game_object.h"
#include "platform/players/leaderboard_screen.h"
#include "platform/scene/prefab.h"
#include "platform/store/store_file.h"

LocalPlayers::LocalPlayers(std::string boardFile, std::string userName, Clock clock)
    : mFile(std::move(boardFile)), mUser(std::move(userName)), mClock(std::move(clock)) {
    if (!mClock)
        mClock = [] {
            return static_cast<int64_t>(
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count());
        };
}

std::string LocalPlayers::desktopUserName() {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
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
    return (days + 3) / 7;
}

std::vector<LocalPlayers::Stored> LocalPlayers::readBoard() {
    if (mFile.empty()) return mMemory;
    std::vector<Stored> rows;
    std::string bytes, error;
    const auto result = storefile::readWholeFile(mFile, bytes, error);
    if (result == storefile::ReadResult::Missing) return rows;
    if (result != storefile::ReadResult::Ok) {
        // Something that is no file, or unreadable: never written over.
        if (!mRefused) Log::line("leaderboard: " + error + "; scores are not kept");
        mRefused = true;
        return rows;
    }
    Json doc;
    if (!parseJson(bytes, doc) || !doc.is_object() || !doc.contains("scores") || !doc["scores"].is_array()) {
        // Kept aside as the store keeps a corrupt file, then started afresh.
        std::string aside;
        if (storefile::moveAside(mFile, aside, error)) {
            Log::line("leaderboard: " + mFile + " is no leaderboard; kept as " + aside + ", starting empty");
        } else {
            Log::line("leaderboard: " + mFile + " is no leaderboard and cannot be kept aside (" + error + ")");
            mRefused = true;
        }
        return rows;
    }
    for (const Json& e : doc["scores"]) {
        if (!e.is_object() || !e.value("user", Json()).is_string() || !e.value("score", Json()).is_number_integer() ||
            !e.value("week", Json()).is_number_integer())
            continue;
        rows.push_back({e["user"].get<std::string>(), e["score"].get<int64_t>(), e["week"].get<int64_t>()});
    }
    return rows;
}

bool LocalPlayers::writeBoard(const std::vector<Stored>& rows) {
    if (mFile.empty()) {
        mMemory = rows;
        return true;
    }
    if (mRefused) return false;
    Json list = Json::array();
    for (const Stored& s : rows) list.push_back({{"user", s.user}, {"score", s.value}, {"week", s.week}});
    std::string error;
    if (storefile::writeFileAtomically(storefile::resolveLinks(mFile), dumpJson(Json{{"scores", list}}), error))
        return true;
    Log::line("leaderboard: " + error);
    return false;
}

void LocalPlayers::reportScore(const std::string& board, int64_t value, Done done) {
    (void)board;
    mDue.push_back([this, value, done] {
        if (!mSignedIn) {
            if (done) done(false);
            return;
        }
        const int64_t now = week();
        std::vector<Stored> rows = readBoard();
        // Only this week's rows stay; each user keeps the best of the week.
        std::erase_if(rows, [now](const Stored& s) { return s.week != now; });
        auto mine = std::find_if(rows.begin(), rows.end(), [this](const Stored& s) { return s.user == mUser; });
        if (mine == rows.end()) rows.push_back({mUser, value, now});
        else mine->value = std::max(mine->value, value);
        const bool ok = writeBoard(rows);
        if (done) done(ok);
    });
}

std::vector<ScoreEntry> LocalPlayers::weeklyRows() {
    const int64_t now = week();
    std::vector<ScoreEntry> out;
    for (const Stored& s : readBoard())
        if (s.week == now) out.push_back({s.user, s.value, 0});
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

void LocalPlayers::showWeeklyLeaderboard(const std::string& board) {
    (void)board;
    GameObject* panel = Resources::instantiate(Resources::load(SCREEN_TEMPLATE), nullptr);
    if (!panel) return;
    if (auto* screen = panel->getComponent<LeaderboardScreen>()) screen->showRows(weeklyRows(), mUser);
}

void LocalPlayers::pump() {
    std::vector<std::function<void()>> due;
    due.swap(mDue);
    for (auto& f : due) f();
}
