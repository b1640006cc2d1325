/*
 * Keeps leaderboard rows in a JSON file, or in memory when there is no path or keepInMemory was
 * called. Reads go through load without a lock, while change takes the lock, loads, edits and
 * replaces the whole file, so no other game's change can fall between its read and its write. load
 * decides what a missing, broken or foreign file means, and its false result stops change before
 * anything is written.
 */
#include "platform/players/board_file.h"

#include <nlohmann/json.hpp>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/store/store_file.h"

namespace {

// The rows of a board file's text; false when the text is no board.
bool parseBoard(const std::string& bytes, std::vector<BoardFile::Row>& rows) {
    Json doc;
    // The order of the tests matters: indexing a Json that is not an object throws, and indexing a
    // missing key would insert a null.
    if (bytes.find('\0') != std::string::npos || !parseJson(bytes, doc) || !doc.is_object() ||
        !doc.contains("scores") || !doc["scores"].is_array())
        return false;
    for (const Json& e : doc["scores"]) {
        // The null default makes an absent field fail the type test just as a wrong type does. A
        // score of 12.5 drops its row, and the next change writes the file without it.
        if (!e.is_object() || !e.value("user", Json()).is_string() || !e.value("score", Json()).is_number_integer() ||
            !e.value("week", Json()).is_number_integer())
            continue;
        rows.push_back({e["user"].get<std::string>(), e["score"].get<int64_t>(), e["week"].get<int64_t>()});
    }
    return true;
}

}  // namespace

// mTarget is built from mPath, so mPath must stay declared first in the class.
BoardFile::BoardFile(std::string path)
    : mPath(std::move(path)), mTarget(mPath.empty() ? "" : storefile::resolveLinks(mPath)) {
    if (mPath.empty()) return;
    // While the lock is held no write is under way, so any temporary is one an interrupted write left.
    storefile::FileLock lock;
    std::string error;
    if (lock.take(storefile::lockFileOf(mTarget), error) != storefile::FileLock::Result::Held) return;
    if (const int n = storefile::removeStaleTemporaries(mTarget))
        Log::line("leaderboard: removed " + std::to_string(n) + " temporary file(s) an interrupted write left beside " +
                  mTarget);
}

std::vector<BoardFile::Row> BoardFile::read() {
    if (mPath.empty() || mInMemory) return mMemory;
    // No lock needed: a write replaces the whole file at once.
    std::vector<Row> rows;
    // The result can be ignored because a refused file leaves rows empty. Passing false keeps this
    // unlocked read from moving the file.
    load(rows, false);
    return rows;
}

void BoardFile::keepInMemory() {
    if (mInMemory) return;
    // read() has to run before the flag is set; afterwards it would return mMemory, which is not
    // filled yet.
    mMemory = read();
    mInMemory = true;
}

bool BoardFile::change(const std::function<void(std::vector<Row>&)>& edit) {
    if (mPath.empty() || mInMemory) {
        edit(mMemory);
        return true;
    }
    storefile::FileLock lock;
    std::string error;
    switch (lock.take(storefile::lockFileOf(mTarget), error)) {
        case storefile::FileLock::Result::Held: break;
        case storefile::FileLock::Result::Busy:
            Log::line("leaderboard: another game is writing " + mPath + "; this score is not kept");
            return false;
        case storefile::FileLock::Result::Failed:
            Log::line("leaderboard: " + error + "; this score is not kept");
            return false;
    }
    std::vector<Row> rows;
    // A missing file loads as an empty board, so the first change creates it.
    if (!load(rows, true)) return false;
    edit(rows);
    Json list = Json::array();
    for (const Row& r : rows) list.push_back({{"user", r.user}, {"score", r.value}, {"week", r.week}});
    if (storefile::writeFileAtomically(mTarget, dumpJson(Json{{"scores", list}}), error)) return true;
    Log::line("leaderboard: " + error);
    return false;
}

// The rows of the file; false when it is refused (left alone, nothing may be written there).
bool BoardFile::load(std::vector<Row>& rows, bool mayMoveAside) {
    std::string bytes, error;
    switch (storefile::readWholeFile(mTarget, bytes, error)) {
        case storefile::ReadResult::Missing: return true;
        case storefile::ReadResult::Ok: break;
        case storefile::ReadResult::NotAFile:
        case storefile::ReadResult::TooLarge:
        case storefile::ReadResult::Failed:
            report(mPath + ": " + error + "; it is left as it is and scores are not kept");
            return false;
    }
    if (parseBoard(bytes, rows)) return true;
    rows.clear();
    if (!storefile::couldBeOurs(bytes)) {
        report(mPath + " is no leaderboard of this game; it is left as it is and scores are not kept");
        return false;
    }
    // A board gone bad is kept aside by the next change, which holds the lock.
    if (!mayMoveAside) return true;
    std::string aside;
    if (storefile::moveAside(mTarget, aside, error)) {
        Log::line("leaderboard: " + mPath + " is unusable; kept as " + aside + ", starting empty");
        return true;
    }
    report(mPath + " is unusable and cannot be kept aside (" + error + "); scores are not kept");
    return false;
}

void BoardFile::report(const std::string& problem) {
    // Only the latest problem is remembered: the sequence A, A, B, A logs A, B, A.
    if (problem == mLastProblem) return;
    mLastProblem = problem;
    Log::line("leaderboard: " + problem);
}
