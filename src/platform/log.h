#pragma once
#include <string>
#include <vector>

// The debug log: one line of text per event, from any thread (ad-network
// callbacks log from theirs). Lines go to standard error and into a buffer
// the automation console drains with its `log` command.
class Log {
public:
    static void line(const std::string& text);
    // A developer's trace: kept in the buffer like any line, but on standard
    // error only when asked for (SWATTER_DEBUG_LOG=1 in the environment, or
    // setShowDebug).
    static void debug(const std::string& text);
    // Lines written since the last call, oldest first.
    static std::vector<std::string> drain();
    // Silences standard error (tests that expect error lines keep the buffer).
    static void setQuiet(bool quiet);
    static void setShowDebug(bool show);
};
