#pragma once
#include <string>
#include <vector>

#include "verdict.h"

// What the report says about the run as a whole.
struct ReportFacts {
    int seeds = 0;
    int workers = 0;
    float seconds = 0;
    std::string plotName;
    std::vector<std::string> failures;
};

// One line about a level for the console: its bugs, both players' wins and hearts.
std::string summaryLine(const LevelRuns& l);

// The report (Markdown): the players, the checks, a table per set, the endless line.
std::string reportMarkdown(const std::vector<LevelRuns>& levels, const std::vector<LevelRuns>& missions,
                           const std::vector<RunResult>& endless, const ReportFacts& facts);
// Both players' win rates against the level, one panel per set (SVG).
std::string winRatesSvg(const std::vector<LevelRuns>& levels, const std::vector<LevelRuns>& missions);
