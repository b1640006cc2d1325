#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The weekly leaderboard file of this machine:
//   { "scores": [ { "user": "ann", "score": 120, "week": 2914 }, ... ] }
// Written as the store is (atomically). A corrupt file is kept aside and the
// board starts empty; something that is no file, or cannot be kept aside, is
// never written over. Without a path the board lives in memory.
class BoardFile {
public:
    struct Row {
        std::string user;
        int64_t value;
        int64_t week;
    };

    explicit BoardFile(std::string path) : mPath(std::move(path)) {}

    // The rows kept; rows that are not whole are skipped.
    std::vector<Row> read();
    // False (with the reason logged) when the rows could not be kept.
    bool write(const std::vector<Row>& rows);

private:
    std::string mPath;
    bool mRefused = false;      // the file cannot be read or kept aside: it is left alone
    std::vector<Row> mMemory;  // the board when there is no file (a store that is not saved)
};
