#pragma once
#include <string>
#include <string_view>
#include <vector>

// The tokens of a level script: every "/n" becomes a blank, pairs of blanks
// fold into one twice over (so runs of up to four blanks become one), and the
// text is split at single blanks. Empty tokens are kept; they read as
// unrecognised commands.
std::vector<std::string> splitLevelScript(const std::string& text);

// A decimal integer with an optional sign, and nothing else.
bool parseScriptInt(const std::string& token, int& out);

// The commands the level reader knows, by the operands each takes (the
// table below); TMA takes a run of tile matrix numbers 1..kScriptTileMatrices,
// ended by the first token outside it. Any other token is no command
// (kScriptUnknown); the reader skips it.
constexpr int kScriptUnknown = -1;
constexpr int kScriptRun = -2;
constexpr int kScriptMaxOperands = 3;
constexpr int kScriptTileMatrices = 78;
// The longest mission bug list a script may ask for (B id count adds count).
constexpr int kScriptMaxMissionBugs = 1000;
int scriptOperandCount(std::string_view token);

// The level runner's table of handlers lists the same commands in this order.
struct ScriptCommand {
    std::string_view token;
    int operands;
};
inline constexpr ScriptCommand kScriptCommands[] = {
    {"T", 3},   {"G", 2},   {"D", 2},   {"L", 2},   {"B", 2},   {"MT", 2},
    {"TBU", 2}, {"TST", 1}, {"TSP", 1}, {"TMA", kScriptRun},
};
