#pragma once
#include <string>
#include <vector>

#include "level_run.h"

// One level over every seed, for the good and the casual player.
struct LevelSummary {
    LevelResult content;             // the first run: what the level is made of
    std::vector<LevelResult> good;   // one a seed
    std::vector<LevelResult> casual;
    float goodMean() const;
    int goodMin() const;
    float casualMean() const;
    int casualWins() const;
    float pressure() const;  // target over the good player's mean score
};

// The checks of the lane content; each failure is one line.
std::vector<std::string> checkLevels(const std::vector<LevelSummary>& levels);

// The table (Markdown) and the curve (SVG) of the report.
std::string tableMarkdown(const std::vector<LevelSummary>& levels, const std::vector<std::string>& failures,
                          const std::string& plotName, float runSeconds);
std::string curveSvg(const std::vector<LevelSummary>& levels);
