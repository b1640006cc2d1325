/*
 * Checks the console command that writes frame times to a CSV file, by running commands on an
 * engine without a window and reading the file back. A recording starts with a header, gains a row
 * per frame, and ends at the off command, at a new file name or at engine shutdown. Each test
 * works in a temporary folder that is removed afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/console/console.h"
#include "platform/log.h"

// The frame-times console command: one CSV line per frame while it records.
namespace {
namespace fs = std::filesystem;

class FrameTimesTest : public ::testing::Test {
protected:
    Options options;
    // Members are built in the order declared, so the options must come before the engine, and the
    // engine and the source before the console that takes both.
    Engine engine{options};
    LineSource source;
    Console console{engine, source};
    // The process id keeps test processes running side by side out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("swatter-frame-times-" + std::to_string(::getpid()));

    void SetUp() override {
        Log::setQuiet(true);
        fs::create_directories(dir);
    }
    void TearDown() override {
        Log::setQuiet(false);
        fs::remove_all(dir);
    }
    static std::vector<std::vector<std::string>> readCsv(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::vector<std::string>> rows;
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> cells;
            size_t start = 0;
            // Cuts at each comma and keeps empty cells, so \"a,,b\" gives three; the text after
            // the last comma is added below the loop.
            for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
                cells.push_back(line.substr(start, comma - start));
            cells.push_back(line.substr(start));
            rows.push_back(cells);
        }
        return rows;
    }
};

TEST_F(FrameTimesTest, RecordsALinePerFrameUntilOff) {
    const std::string file = (dir / "frames.csv").string();
    EXPECT_EQ(console.execute("frames 2"), "ok");
    EXPECT_EQ(console.execute("frame-times " + file), "ok");
    EXPECT_EQ(console.execute("frames 5"), "ok");
    EXPECT_EQ(console.execute("frame-times off"), "ok");
    EXPECT_EQ(console.execute("frames 3"), "ok");  // no longer recorded
    const auto rows = readCsv(file);
    // The header and five frames make six rows; the two frames run before and the three after
    // leave none.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"frame", "work_ms", "present_ms", "monotonic_s"}));
    double lastClock = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 4u);
        // Frames count from the engine's start, not from the recording's: after two earlier
        // frames, row 1 is frame 3.
        EXPECT_EQ(std::stoi(rows[i][0]), static_cast<int>(i) + 2) << "the frame's number";
        EXPECT_GE(std::stod(rows[i][1]), 0.0);
        EXPECT_EQ(rows[i][2], "0.000") << "a run without a window presents nothing";
        EXPECT_GE(std::stod(rows[i][3]), lastClock) << "the clock never runs back";
        lastClock = std::stod(rows[i][3]);
    }
    EXPECT_EQ(console.execute("frame-times off"), "ok") << "nothing to stop";
}

TEST_F(FrameTimesTest, ANewFileStartsAfresh) {
    const std::string first = (dir / "first.csv").string(), second = (dir / "second.csv").string();
    console.execute("frame-times " + first);
    console.execute("frames 2");
    // Naming a second file ends the first recording, so the files hold 1 + 2 and 1 + 3 rows.
    console.execute("frame-times " + second);
    console.execute("frames 3");
    engine.shutdown();  // the end of the run writes out the rest
    EXPECT_EQ(readCsv(first).size(), 3u);
    EXPECT_EQ(readCsv(second).size(), 4u);
}

TEST_F(FrameTimesTest, BadArgumentsAreErrors) {
    const std::pair<std::string, std::string> cases[] = {
        {"frame-times", "error: frame-times wants a file name, or off"},
        {"frame-times a.csv b.csv", "error: frame-times wants a file name, or off"},
        {"frame-times " + (dir / "no" / "such.csv").string(),
         "error: cannot write frame times to " + (dir / "no" / "such.csv").string() + ": No such file or directory"},
    };
    for (const auto& [line, want] : cases) EXPECT_EQ(console.execute(line), want) << line;
    EXPECT_EQ(console.execute("textures"), "error: no renderer");
}
}  // namespace
