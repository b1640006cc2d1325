#include "platform/players/board_file.h"

#include <nlohmann/json.hpp>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/store/store_file.h"

std::vector<BoardFile::Row> BoardFile::read() {
    if (mPath.empty()) return mMemory;
    std::vector<Row> rows;
    std::string bytes, error;
    const auto result = storefile::readWholeFile(mPath, bytes, error);
    if (result == storefile::ReadResult::Missing) return rows;
    if (result != storefile::ReadResult::Ok) {
        if (!mRefused) Log::line("leaderboard: " + error + "; scores are not kept");
        mRefused = true;
        return rows;
    }
    Json doc;
    if (!parseJson(bytes, doc) || !doc.is_object() || !doc.contains("scores") || !doc["scores"].is_array()) {
        std::string aside;
        if (storefile::moveAside(mPath, aside, error)) {
            Log::line("leaderboard: " + mPath + " is no leaderboard; kept as " + aside + ", starting empty");
        } else {
            Log::line("leaderboard: " + mPath + " is no leaderboard and cannot be kept aside (" + error + ")");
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

bool BoardFile::write(const std::vector<Row>& rows) {
    if (mPath.empty()) {
        mMemory = rows;
        return true;
    }
    if (mRefused) return false;
    Json list = Json::array();
    for (const Row& r : rows) list.push_back({{"user", r.user}, {"score", r.value}, {"week", r.week}});
    std::string error;
    if (storefile::writeFileAtomically(storefile::resolveLinks(mPath), dumpJson(Json{{"scores", list}}), error))
        return true;
    Log::line("leaderboard: " + error);
    return false;
}
