#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The weekly leaderboard file of this machine:
//   { "scores": [ { "user": "ann", "score": 120, "week": 2914 }, ... ] }
// Written as the store is (atomically), under a lock beside it
// ("<file>.lock", held only while a change is written) so that two games
// never write it at once. A file that could be a board gone bad is kept
// aside and the board starts empty; anything else there (another program's
// file, a folder) is never moved or written over. Without a path the board
// lives in memory.
class BoardFile {
public:
    struct Row {
        std::string user;
        int64_t value;
        int64_t week;
    };

    // Removes the temporary files an interrupted write left beside the file.
    explicit BoardFile(std::string path);

    // The rows kept; rows that are not whole are skipped.
    std::vector<Row> read();
    // Reads the rows, lets `edit` change them and writes them back, all under
    // the lock. False (with the reason logged) when the change was not kept.
    bool change(const std::function<void(std::vector<Row>&)>& edit);
    // From now on the board is the file's rows of this moment plus this run's
    // changes, in memory: for a game that does not own the store beside it.
    void keepInMemory();

private:
    std::string mPath;
    std::string mTarget;  // mPath with its links followed: where writes go
    bool mInMemory = false;
    std::vector<Row> mMemory;  // the board when it is not written to a file
    std::string mLastProblem;  // logged once until it changes

    bool load(std::vector<Row>& rows, bool mayMoveAside);
    void report(const std::string& problem);
};
