#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/console/line_source.h"

class Engine;

// The automation console: one command a line, run between frames. Each
// command prints exactly one line on standard output: a JSON value, "ok" or
// "error: TEXT". See docs/console.md.
class Console {
public:
    // The most one frames or seconds command runs (seconds: of game time).
    static constexpr int kMaxFrames = 10000000;
    static constexpr double kMaxSeconds = 100000;
    // An error line longer than this keeps its first and last bytes around
    // " ... (N bytes left out) ... ".
    static constexpr size_t kMaxErrorBytes = 512;
    static constexpr size_t kErrorHeadBytes = 384;
    static constexpr size_t kErrorTailBytes = 96;

    Console(Engine& engine, LineSource& source);

    // Runs every line of the source, then quits as a clean exit would.
    void run();
    // Runs one line and returns its one line of output ("" for a skipped line).
    std::string execute(const std::string& line);
    int exitStatus() const { return mErrors > 0 ? 1 : 0; }
    int expectsPassed() const { return mPassed; }
    int expectsFailed() const { return mFailed; }

    // Splits blank-separated JSON values ("3 \"a b\" [1, 2]"); false on a bad value.
    static bool splitJsonValues(const std::string& text, std::vector<std::string>& out, std::string& error);

private:
    using Handler = std::function<std::string(const std::string& args)>;
    Engine& mEngine;
    LineSource& mSource;
    std::map<std::string, Handler> mCommands;
    int mErrors = 0, mPassed = 0, mFailed = 0;

    void addCommands();
    void runFrames(int count);
    std::string tapAtWorld(float x, float y);
};
