#pragma once
#include <cstdint>
#include <string>

// What the command line asks of a run.
struct Options {
    bool headless = false;
    std::string storeFile;  // empty: the user's data folder
    bool seeded = false;
    uint64_t seed = 0;
    float frameSeconds = 1.0f / 60.0f;  // fixed frame time of headless runs
    std::string scriptFile;             // "-": standard input
    std::string assetsDir;
    int width = 450, height = 800;  // window (or headless screenshot) size in pixels
    std::string frameTimesFile;     // a CSV line per frame goes here (FrameTimeLog)
    bool helpAsked = false;         // --help or -h: print the usage and exit

    // Parses argv; on a bad flag returns false with the reason.
    static bool parse(int argc, char** argv, Options& out, std::string& error);
    static const char* usage();
};
