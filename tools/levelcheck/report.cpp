/*
 * Turns finished runs into text: a Markdown report, a console line for one level and an SVG plot.
 * Small formatters at the top build strings that the tables, the endless section and the plot
 * panels append to one another, and the callers get the finished string back, since nothing here
 * writes a file. The figures come from LevelRuns and from casualBlocks and smoothedCasual, so the
 * report and the checks count wins in the same way. Player 0 is the good player and player 1 the
 * casual one throughout.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>

#include "workers.h"

namespace {
// The lower bounds of the score bands by which endless draws its turns.
constexpr int kEndlessBands[] = {0, 100, 400, 800, 1400, 2000, 3000, 5000, 7000, 10000};

// Rounds to the given number of decimals; with 0 digits the decimal point goes too. The buffer
// holds 31 characters and snprintf cuts off what lies beyond them.
std::string fixed(float v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(v));
    return buf;
}

// Reads the mask bit by bit, so kinds 0, 1 and 3 (mask 11) give "0 1 3". An empty mask gives an
// empty table cell, and bits from 14 up are not listed.
std::string kindsList(uint32_t kinds) {
    std::string s;
    for (int k = 0; k < 14; ++k)
        if (kinds & (1u << k)) s += (s.empty() ? "" : " ") + std::to_string(k);
    return s;
}

std::string skillLine(const FieldSkill& s) {
    return "the " + std::string(s.name) + " player acts on a bug " + fixed(s.reaction, 2) +
           " s after it comes into the tap band, taps at most every " + fixed(s.interval, 2) + " s (" +
           fixed(1 / s.interval, 1) + " taps a second), lands its taps with an error of " +
           fixed(s.aim * 100, 0) + " canvas units (standard deviation on each axis; a bug's radius is 55 to 90) and "
           "keeps " + fixed(s.berth * 100, 0) + " units clear of a robot, a trap or a decoy";
}

// These four are plain functions because LevelRuns::mean takes a function pointer that returns
// float; the whole numbers are converted here.
float bugsSeen(const RunResult& r) { return static_cast<float>(r.tally.bugs); }
float heartsLeft(const RunResult& r) { return static_cast<float>(r.hearts); }
float scoreOf(const RunResult& r) { return static_cast<float>(r.score); }
float secondsOf(const RunResult& r) { return r.seconds; }

// Leaves the profile at its default, so the cell counts the runs of both profiles together.
std::string winsCell(const LevelRuns& l, int player) {
    return std::to_string(l.wins(player)) + "/" + std::to_string(l.runs(player));
}

// Every block ends in a comma and the last comma is then overwritten with a full stop, as in "1-5
// 100%, 6-10 92%." The early return matters: without blocks the colon of the heading would be
// overwritten instead.
std::string blocksLine(const std::vector<LevelRuns>& set) {
    if (set.empty()) return "";
    std::string t = "The casual player's win rate by five:";
    for (const Block& b : casualBlocks(set))
        t += " " + std::to_string(b.first) + "-" + std::to_string(b.last) + " " + percentText(b.casualRate) + ",";
    t.back() = '.';
    return t + "\n\n";
}

// Writes one row per level. The header, the alignment row and the cells added in the loop have to
// keep the same fourteen columns in the same order, or the Markdown table breaks.
std::string setTable(const std::vector<LevelRuns>& set, const char* title) {
    std::string t = std::string("## ") + title + "\n\n" + blocksLine(set);
    t += "| # | Listed | Bugs | Kinds | Glass | Traps | Leaves | Seconds | Good wins | Good hearts | Good score | "
         "Casual wins | Casual hearts | Casual score |\n";
    t += "|---:|---:|---:|:---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const LevelRuns& l : set) {
        // Listed, Glass, Traps and Leaves are read from the first good run and not averaged. This
        // needs at least one good run, which groupRuns ensures by leaving out levels without one.
        const RunResult& c = l.content();
        // Gathers the kinds over both players' runs, so a kind that turned up in a single run is
        // listed, while the Bugs column is a mean over the good player's runs alone.
        uint32_t kinds = 0;
        for (int p = 0; p < 2; ++p)
            for (const RunResult& r : l.of(p)) kinds |= r.tally.kinds;
        t += "| " + std::to_string(l.number) + " | " + std::to_string(c.listed) + " | " + fixed(l.mean(0, bugsSeen), 0) +
             " | " + kindsList(kinds) + " | " + std::to_string(c.glass) + " | " + std::to_string(c.traps) + " | " +
             std::to_string(c.leaves) + " | " + fixed(l.mean(0, secondsOf), 0) + " | " + winsCell(l, 0) + " | " +
             fixed(l.mean(0, heartsLeft), 1) + " | " + fixed(l.mean(0, scoreOf), 0) + " | " + winsCell(l, 1) + " | " +
             fixed(l.mean(1, heartsLeft), 1) + " | " + fixed(l.mean(1, scoreOf), 0) + " |\n";
    }
    return t + "\n";
}

// Adds one bullet per player who has endless runs, with the median, the range and how many runs
// reached each score band.
std::string endlessLine(const std::vector<RunResult>& endless) {
    if (endless.empty()) return "";
    std::string t = "## Endless\n\n";
    for (int player = 0; player < 2; ++player) {
        std::vector<int> scores;
        int playing = 0;  // still alive when the run was stopped
        // Both steps after the condition hang on the same if through the comma, so a run of the
        // other player adds neither a score nor a count.
        for (const RunResult& r : endless)
            if (r.plan.player == player) scores.push_back(r.score), playing += r.hearts > 0;
        // A player without runs gets no bullet; the median, front() and back() below need at least
        // one score.
        if (scores.empty()) continue;
        // The median, the lowest and the highest score are all read by position, so the sort has
        // to come first.
        std::sort(scores.begin(), scores.end());
        // With an even number of runs this picks the upper of the two middle scores: of 10 sorted
        // scores, index 5 is the sixth.
        t += std::string("- The ") + playerSkill(player).name + " player's median score at game over is " +
             std::to_string(scores[scores.size() / 2]) + " (" + std::to_string(scores.front()) + " to " +
             std::to_string(scores.back()) + " over " + std::to_string(scores.size()) + " runs); bands reached:";
        // Counts are cumulative: scores of 90, 450 and 900 give 0+ in 3, 100+ in 2, 400+ in 2 and
        // 800+ in 1.
        for (size_t b = 0; b < std::size(kEndlessBands); ++b) {
            const int n = static_cast<int>(std::count_if(scores.begin(), scores.end(), [b](int s) { return s >= kEndlessBands[b]; }));
            // The bounds rise, so once no run reaches a band, none can reach a later one. Keep
            // kEndlessBands in ascending order for this.
            if (n == 0) break;
            t += (b ? ", " : " ") + std::to_string(kEndlessBands[b]) + "+ in " + std::to_string(n);
        }
        if (playing) t += " (" + std::to_string(playing) + " still playing after 15 minutes, counted with their score then)";
        t += ".\n";
    }
    return t + "\n";
}
}  // namespace

// Fixed field widths make the console lines stand in columns; "level  " is padded to the seven
// letters of "mission". Calls content(), so the level needs at least one good run.
std::string summaryLine(const LevelRuns& l) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s %2d: listed %3d, good %2d/%-2d hearts %.1f, casual %2d/%-2d hearts %.1f, %3.0f s",
                  l.set == FieldSet::Levels ? "level  " : "mission", l.number, l.content().listed, l.wins(0), l.runs(0),
                  static_cast<double>(l.mean(0, heartsLeft)), l.wins(1), l.runs(1),
                  static_cast<double>(l.mean(1, heartsLeft)), static_cast<double>(l.mean(0, secondsOf)));
    return buf;
}

// Joins the sections in reading order: players, checks, outcome, plot, legend, endless games, then
// the two tables.
std::string reportMarkdown(const std::vector<LevelRuns>& levels, const std::vector<LevelRuns>& missions,
                           const std::vector<RunResult>& endless, const ReportFacts& facts) {
    std::string t = "# Field levels and missions: difficulty report\n\n";
    t += "Written by `build/levelcheck` (tools/levelcheck), which plays every level, mission and endless game "
         "headless through the real game with two simulated players, each with a fresh profile (ice at level 1, "
         "as a new player has) and with a profile that owns ice and fire at level " +
         std::to_string(kItemProfileLevel) + " and the bomb, " + std::to_string(facts.seeds) +
         " seeds each, at the age class a new player starts with (paths take 0.7 of their time). In words: " + skillLine(playerSkill(0)) + "; " +
         skillLine(playerSkill(1)) +
         ". Both aim at the bug closest to escaping among those they may tap, never tap a robot or a trap, wait "
         "while a bug is under a leaf, prefer a bug in the open to one under glass, and in a mission tap only the "
         "target kinds still short of their count. Neither takes a revive.\n\n";
    // This prose restates the rules of checkSet. Some bounds come from the constants in verdict.h,
    // but "4 of 5", "half" and "last ten" are typed in, so a change to those checks has to be
    // repeated here.
    t += "Checks: the good player wins every level and mission in at least 4 of 5 seeds with either profile; the "
         "casual player wins levels 1-" + std::to_string(kEasyLevels) + " and missions 1-" +
         std::to_string(kEasyMissions) + " in every run; the casual win rate over each five levels in turn (1-5, "
         "6-10, ...) falls from the first five to the last of each set and never by more than " +
         fixed(kMaxBlockDrop, 1) + " from one five to the next; the casual player wins at most half the runs of the last ten levels; and no "
         "run ends without the player's doing (a win with no bug, a loss with nothing escaped and no heart lost "
         "to a tap, a mission list that runs out with no target escaped).\n\n";
    t += "All " + std::to_string(levels.size() + missions.size()) + " levels and missions and " +
         std::to_string(endless.size()) + " endless games played in " + fixed(facts.seconds, 1) + " s by " +
         std::to_string(facts.workers) + " workers. ";
    // Either sentence ends in a blank line, which lets the failures below start a Markdown list;
    // the extra newline after the loop closes that list when there is one.
    t += facts.failures.empty() ? "Every check passed.\n\n" : std::to_string(facts.failures.size()) + " checks failed:\n\n";
    for (const std::string& f : facts.failures) t += "- " + f + "\n";
    if (!facts.failures.empty()) t += "\n";
    // Only the name goes into the image link, so the plot has to lie where that name resolves from
    // the report. An empty name leaves the picture out.
    if (!facts.plotName.empty()) t += "![win rates](" + facts.plotName + ")\n\n";
    t += "Listed: bugs the script names; Bugs: bugs that came onto the field in the good player's runs (small "
         "spiders included); Seconds: the good player's play time; hearts and scores are means over the runs.\n\n";
    // Without endless runs this adds nothing, not even a heading, whereas an empty set still gets
    // its title and table header.
    t += endlessLine(endless);
    t += setTable(levels, "Levels");
    t += setTable(missions, "Missions");
    return t;
}

namespace {
// Draws one set as gridlines, labels and three curves, in a plot area that reaches from top to 160
// units below it. Labels stand outside that area, 8 above and 16 below, so the caller has to leave
// room for them.
std::string panel(const std::vector<LevelRuns>& set, const char* title, float top) {
    const float w = 900, left = 60, right = 20, ph = 160;
    const float pw = w - left - right;
    const size_t n = set.size();
    // Spreads levels by their position in the set, not by their number: of 80 levels, index 0 lies
    // at 60 and index 79 at 880. A set of one would divide by zero, so it stays at the left edge.
    auto x = [&](size_t i) { return left + (n > 1 ? pw * static_cast<float>(i) / static_cast<float>(n - 1) : 0); };
    // SVG counts y downwards, so the rate is flipped: with top at 40, a rate of 1 lies at 40, 0.5
    // at 120 and 0 at 200.
    auto y = [&](float v) { return top + ph * (1 - std::clamp(v, 0.0f, 1.0f)); };
    std::string s;
    // Five gridlines, from 0.00 to 1.00 in quarters; the slack in the bound makes sure the line at
    // 1.00 is among them.
    for (float v = 0; v <= 1.0001f; v += 0.25f) {
        s += "<line x1=\"" + fixed(left, 0) + "\" x2=\"" + fixed(w - right, 0) + "\" y1=\"" + fixed(y(v), 1) +
             "\" y2=\"" + fixed(y(v), 1) + "\" stroke=\"#dddddd\"/>\n";
        s += "<text x=\"" + fixed(left - 8, 0) + "\" y=\"" + fixed(y(v) + 4, 1) + "\" text-anchor=\"end\">" +
             fixed(v, 2) + "</text>\n";
    }
    // Labels the first level and those whose number is a multiple of ten; a label at every level
    // would overlap its neighbours.
    for (size_t i = 0; i < n; ++i)
        if (set[i].number % 10 == 0 || i == 0)
            s += "<text x=\"" + fixed(x(i), 1) + "\" y=\"" + fixed(top + ph + 16, 0) + "\" text-anchor=\"middle\">" +
                 std::to_string(set[i].number) + "</text>\n";
    s += "<text x=\"" + fixed(left, 0) + "\" y=\"" + fixed(top - 8, 0) + "\" font-weight=\"bold\">" + title + "</text>\n";
    const std::vector<float> smooth = smoothedCasual(set);
    // Takes a function from index to rate, so the measured and the averaged curve share one path
    // builder. The first point moves the pen (M) and later ones draw to it (L); an empty dash
    // string leaves the line solid.
    auto line = [&](auto value, const char* colour, const char* dash) {
        std::string d;
        for (size_t i = 0; i < n; ++i) d += (i ? " L" : "M") + fixed(x(i), 1) + " " + fixed(y(value(i)), 1);
        std::string path = "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2\"";
        if (dash[0]) path.append(" stroke-dasharray=\"").append(dash).append("\"");
        return path + "/>\n";
    };
    s += line([&](size_t i) { return set[i].winRate(0); }, "#2060c0", "");
    s += line([&](size_t i) { return set[i].winRate(1); }, "#30a040", "");
    s += line([&](size_t i) { return smooth[i]; }, "#30a040", "6 4");
    return s;
}
}  // namespace

// Stacks the panels in one picture: their plot areas span y 40 to 200 and 290 to 450, which leaves
// room for the number labels at 216 and 466 and the caption at 512. The width of 900 is also set
// in panel, and the two must agree.
std::string winRatesSvg(const std::vector<LevelRuns>& levels, const std::vector<LevelRuns>& missions) {
    const float w = 900, h = 520;
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + fixed(w, 0) + "\" height=\"" + fixed(h, 0) +
                    "\" viewBox=\"0 0 " + fixed(w, 0) + " " + fixed(h, 0) +
                    "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    s += panel(levels, "Levels: win rate", 40);
    s += panel(missions, "Missions: win rate", 290);
    // Colour, dash pattern and label of each curve. They repeat what panel passes to its line
    // helper, so a colour changed there must change here as well.
    const char* keys[][3] = {{"#2060c0", "", "good player"}, {"#30a040", "", "casual player"},
                             {"#30a040", "6 4", "casual, averaged over 5"}};
    // The entries start at x 420, 570 and 720, to the right of the first panel's title, with each
    // label 28 units after its line begins.
    float kx = 420;
    for (const auto& k : keys) {
        s += "<line x1=\"" + fixed(kx, 0) + "\" x2=\"" + fixed(kx + 22, 0) + "\" y1=\"22\" y2=\"22\" stroke=\"" + k[0] +
             "\" stroke-width=\"2\"" + (k[1][0] ? std::string(" stroke-dasharray=\"") + k[1] + "\"" : "") + "/>\n";
        s += "<text x=\"" + fixed(kx + 28, 0) + "\" y=\"26\">" + k[2] + "</text>\n";
        kx += 150;
    }
    s += "<text x=\"450\" y=\"" + fixed(h - 8, 0) + "\" text-anchor=\"middle\">level or mission</text>\n";
    return s + "</svg>\n";
}
