#include "platform/players/board_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "folder_fixture.h"
#include "platform/log.h"
#include "platform/players/local_players.h"
#include "platform/store/store_file.h"

namespace fs = std::filesystem;

namespace {

// A board at a fixed time, signed in as "ann".
class BoardFileTest : public FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        file_ = dir_ / "leaderboard.json";
    }
    // Reports `value` as "ann" through a fresh provider; whether it was kept.
    bool report(int64_t value) {
        LocalPlayers players(file_, "ann", [] { return int64_t{1'767'000'000}; });
        players.signIn({});
        bool kept = false;
        players.reportScore("board", value, [&](bool ok) { kept = ok; });
        players.pump();
        return kept;
    }

    fs::path file_;
};

class BoardForeignTest : public BoardFileTest, public testing::WithParamInterface<FileCase> {};

// Another program's file where the board should be is never moved or
// written over, and a score that could not be kept is no success.
TEST_P(BoardForeignTest, IsLeftAloneAndTheReportFails) {
    writeBytes(file_, GetParam().bytes);
    EXPECT_FALSE(report(50));
    EXPECT_EQ(readBytes(file_), GetParam().bytes);
    EXPECT_EQ(folderNames(dir_), (std::vector<std::string>{"leaderboard.json", "leaderboard.json.lock"}));
    EXPECT_TRUE(anyLineHas(Log::drain(), file_.string(), "left as it is"));
}

INSTANTIATE_TEST_SUITE_P(Contents, BoardForeignTest,
                         testing::Values(FileCase{"Notes", "remember the milk\n"},
                                         FileCase{"JsonList", R"([{"user": "ann"}])"},
                                         FileCase{"Number", "12"}),
                         fileCaseName);

class BoardDamagedTest : public BoardFileTest, public testing::WithParamInterface<FileCase> {};

// What could be a board gone bad is kept aside, and the board starts again.
TEST_P(BoardDamagedTest, IsKeptAsideAndTheBoardStartsAgain) {
    writeBytes(file_, GetParam().bytes);
    EXPECT_TRUE(report(50));
    EXPECT_EQ(readBytes(file_.string() + ".corrupt-1"), GetParam().bytes);
    LocalPlayers players(file_, "ann", [] { return int64_t{1'767'000'000}; });
    ASSERT_EQ(players.weeklyRows().size(), 1u);
    EXPECT_EQ(players.weeklyRows()[0].value, 50);
}

INSTANTIATE_TEST_SUITE_P(Contents, BoardDamagedTest,
                         testing::Values(FileCase{"Cut", R"({"scores": [{"user": "a)"},
                                         FileCase{"Empty", ""},
                                         FileCase{"Zeros", std::string(32, '\0')},
                                         FileCase{"NoScores", R"({"rows": []})"}),
                         fileCaseName);

TEST_F(BoardFileTest, TemporariesOfAnInterruptedWriteGoAtTheNextStart) {
    writeBytes(file_, R"({"scores": []})");
    for (const char* name : {"leaderboard.json.tmp.AbC123", "leaderboard.json.tmp.000000"})
        writeBytes(dir_ / name, "");
    writeBytes(dir_ / "leaderboard.json.tmp.notours", "kept");
    BoardFile board(file_);
    EXPECT_EQ(folderNames(dir_),
              (std::vector<std::string>{"leaderboard.json", "leaderboard.json.lock", "leaderboard.json.tmp.notours"}));
}

// While another game writes the board, its temporary is left alone and
// this game's change is not kept (it is no success either).
TEST_F(BoardFileTest, AWriteUnderWayElsewhereIsLeftAlone) {
    storefile::FileLock other;
    std::string error;
    ASSERT_EQ(other.take(storefile::lockFileOf(file_), error), storefile::FileLock::Result::Held);
    writeBytes(dir_ / "leaderboard.json.tmp.AbC123", "{");
    BoardFile board(file_);
    EXPECT_FALSE(board.change([](std::vector<BoardFile::Row>& rows) { rows.push_back({"ann", 5, 1}); }));
    EXPECT_EQ(folderNames(dir_), (std::vector<std::string>{"leaderboard.json.lock", "leaderboard.json.tmp.AbC123"}));
    other.release();
    EXPECT_TRUE(board.change([](std::vector<BoardFile::Row>& rows) { rows.push_back({"ann", 5, 1}); }));
    EXPECT_EQ(board.read().size(), 1u);
}

TEST_F(BoardFileTest, ABoardKeptInMemoryStartsFromTheFileAndNeverWritesIt) {
    const std::string bytes = R"({"scores": [{"user": "bob", "score": 80, "week": 3}]})";
    writeBytes(file_, bytes);
    BoardFile board(file_);
    board.keepInMemory();
    EXPECT_TRUE(board.change([](std::vector<BoardFile::Row>& rows) { rows.push_back({"ann", 90, 3}); }));
    const auto rows = board.read();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].user, "bob");
    EXPECT_EQ(rows[1].value, 90);
    EXPECT_EQ(readBytes(file_), bytes);
    EXPECT_EQ(folderNames(dir_), (std::vector<std::string>{"leaderboard.json", "leaderboard.json.lock"}));
}

}  // namespace
