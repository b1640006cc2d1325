#pragma once
#include <string>
#include <utility>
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

    // One command: its name, its arguments as docs/console.md writes them
    // ("" for none) and the member that runs it on the rest of the line.
    struct Command {
        const char* name;
        const char* args;
        std::string (Console::*run)(const std::string& args);
    };
    // Every command, in the order docs/console.md lists them.
    static const std::vector<Command>& commands();
    // "name args", or the name alone for a command without arguments.
    static std::string usage(const Command& command);

private:
    Engine& mEngine;
    LineSource& mSource;
    int mErrors = 0, mPassed = 0, mFailed = 0;

    static const Command* findCommand(const std::string& name);
    static std::string error(const std::string& text);
    // Splits "a b c" on the first blank: head and the rest.
    static std::pair<std::string, std::string> firstWord(const std::string& text);
    // A finite JSON number.
    static bool parseNumber(const std::string& text, double& out);
    // Two numbers X Y.
    static bool readPoint(const std::string& args, double& x, double& y);

    void advanceFrames(int count);
    std::string tapAtWorld(float x, float y);

    // The commands, one member each (console_commands.cpp, console_input_commands.cpp).
    std::string runFrames(const std::string& args);
    std::string runSeconds(const std::string& args);
    std::string runLoad(const std::string& args);
    std::string runGet(const std::string& args);
    std::string runSet(const std::string& args);
    std::string runCall(const std::string& args);
    std::string runTap(const std::string& args);
    std::string runTaps(const std::string& args);
    std::string runTapScreen(const std::string& args);
    std::string runKey(const std::string& args);
    std::string runWheel(const std::string& args);
    std::string runClick(const std::string& args);
    std::string runFind(const std::string& args);
    std::string runState(const std::string& args);
    std::string runExpect(const std::string& args);
    std::string runLog(const std::string& args);
    std::string runScreenshot(const std::string& args);
    std::string runFrameTimes(const std::string& args);
    std::string runTextures(const std::string& args);
    std::string runPictures(const std::string& args);
    std::string runHelp(const std::string& args);
    std::string runQuit(const std::string& args);
};
