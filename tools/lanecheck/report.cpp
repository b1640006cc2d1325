/*
 * Turns the summaries of simulated lane runs into three kinds of text: a list of failed checks, a
 * Markdown report and an SVG chart. The means, the minimum, the win count and the pressure are
 * worked out from the stored runs at every call, so nothing is cached. The failure lines from
 * checkLevels are handed to tableMarkdown by the caller, so the checks have to run first. Both use
 * the same two pressure limits, which keeps the limits quoted in the report equal to those
 * applied. Nothing is written to disk here.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr float kMaxFall = 0.04f;   // the pressure may ease this much from one level to the next
constexpr float kMaxCliff = 0.06f;  // ... and rise at most this much

// The output is cut at 31 characters, the buffer less its terminator; 0.0449 with two digits gives
// "0.04".
std::string fixed(float v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(v));
    return buf;
}
}  // namespace

// No runs give 0 instead of a division by zero, and pressure() relies on that 0 to spot a level
// without a usable mean.
float LevelSummary::goodMean() const {
    float sum = 0;
    for (const LevelResult& r : good) sum += static_cast<float>(r.score);
    return good.empty() ? 0 : sum / static_cast<float>(good.size());
}

// The search starts from the first score, not from 0, because a start at 0 would hide every
// positive minimum.
int LevelSummary::goodMin() const {
    int m = good.empty() ? 0 : good[0].score;
    for (const LevelResult& r : good) m = std::min(m, r.score);
    return m;
}

float LevelSummary::casualMean() const {
    float sum = 0;
    for (const LevelResult& r : casual) sum += static_cast<float>(r.score);
    return casual.empty() ? 0 : sum / static_cast<float>(casual.size());
}

int LevelSummary::casualWins() const {
    return static_cast<int>(std::count_if(casual.begin(), casual.end(), [](const LevelResult& r) { return r.won; }));
}

// A target of 600 against a mean of 1200 gives 0.5. Without a positive mean the result is 99, far
// above any ordinary ratio, so such a level stands out as a cliff after a normal one and sits at
// the top edge of the chart.
float LevelSummary::pressure() const {
    const float mean = goodMean();
    return mean > 0 ? static_cast<float>(content.target) / mean : 99;
}

// Levels are compared in the order of the vector, not by their numbers, so the caller must pass
// them sorted. Failures are kept per run: a fault that shows up with three seeds gives three
// lines.
std::vector<std::string> checkLevels(const std::vector<LevelSummary>& levels) {
    std::vector<std::string> out;
    const LevelSummary* before = nullptr;
    for (const LevelSummary& s : levels) {
        const std::string name = "level " + std::to_string(s.content.level) + ": ";
        for (const auto* runs : {&s.good, &s.casual})
            for (const LevelResult& r : *runs)
                if (!r.fault.empty()) out.push_back(name + r.fault);
        if (s.content.target <= 0) out.push_back(name + "no target");
        if (s.content.matrices < 4) out.push_back(name + "fewer than four matrices");
        for (const LevelResult& r : s.good)
            if (!r.won) out.push_back(name + "the good player loses (score " + std::to_string(r.score) + ")");
        // Where bugs are created depends on the play too: a full field holds the placing back.
        for (const auto* runs : {&s.good, &s.casual})
            for (const LevelResult& r : *runs)
                if (r.lowestCreation < kFieldTop)
                    out.push_back(name + "a bug is created inside the field, at y " + fixed(r.lowestCreation, 0));
        // The first level has no predecessor and skips the comparison. The pointer stays valid
        // because it points into the caller's vector, which does not change during the loop.
        if (before) {
            // From 0.80 to 0.75 the step is -0.05, below -0.04, and fails; from 0.80 to 0.85 it is
            // +0.05, within 0.06, and passes.
            const float step = s.pressure() - before->pressure();
            if (step < -kMaxFall) out.push_back(name + "easier than the level before (pressure " + fixed(step, 3) + ")");
            if (step > kMaxCliff) out.push_back(name + "a cliff after the level before (pressure +" + fixed(step, 3) + ")");
        }
        before = &s;
    }
    return out;
}

// The seed count is read from the first level's good runs, so it describes the whole set only if
// every level was played with equally many. The reaction, timing and tap figures and the 720 are
// plain text: they must be edited by hand when the values they describe change.
std::string tableMarkdown(const std::vector<LevelSummary>& levels, const std::vector<std::string>& failures,
                          const std::string& plotName, float runSeconds) {
    std::string t = "# Lane levels: difficulty report\n\n";
    t += "Written by `build/lanecheck` (tools/lanecheck), which plays every lane level headless through the "
         "real game with simulated players. The good player sees a bug once it enters the field, needs "
         "0.30 s before it can act on it, aims at the moment the bug crosses the hit line with a normal "
         "timing error of 30 ms, and has two fingers that each need 0.15 s between taps; the casual player "
         "has 0.40 s, 60 ms and 0.20 s. Neither taps a bomb. Each plays every level with " +
         std::to_string(levels.empty() ? 0 : levels[0].good.size()) +
         " seeds. Pressure is the target over the good player's mean score; it must rise "
         "through the set, ease by at most " + fixed(kMaxFall, 2) + " and jump by at most " + fixed(kMaxCliff, 2) +
         " from one level to the next. Every bug must be created above the field (y >= 720).\n\n";
    t += "All levels played in " + fixed(runSeconds, 1) + " s. ";
    t += failures.empty() ? "Every check passed.\n\n" : std::to_string(failures.size()) + " checks failed:\n\n";
    for (const std::string& f : failures) t += "- " + f + "\n";
    if (!failures.empty()) t += "\n";
    t += "![curve](" + plotName + ")\n\n";
    t += "| Level | Speed | Matrices | Bugs | Bombs | Bugs/s | Target | Max | Good min | Good mean | Pressure | "
         "Casual mean | Casual wins | Lowest start |\n";
    t += "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const LevelSummary& s : levels) {
        const LevelResult& c = s.content;
        // Starts above any real height so that the first run replaces it; a level without runs
        // would print 1000000000.
        float lowest = 1e9f;
        for (const auto* runs : {&s.good, &s.casual})
            for (const LevelResult& r : *runs) lowest = std::min(lowest, r.lowestCreation);
        t += "| " + std::to_string(c.level) + " | " + std::to_string(c.speed) + " | " + std::to_string(c.matrices) +
             " | " + std::to_string(c.cells) + " | " + std::to_string(c.bombs) + " | " + fixed(c.density, 2) + " | " +
             std::to_string(c.target) + " | " + std::to_string(c.maxScore) + " | " + std::to_string(s.goodMin()) +
             " | " + fixed(s.goodMean(), 0) + " | " + fixed(s.pressure(), 3) + " | " + fixed(s.casualMean(), 0) +
             " | " + std::to_string(s.casualWins()) + "/" + std::to_string(s.casual.size()) + " | " +
             fixed(lowest, 0) + " |\n";
    }
    return t;
}

std::string curveSvg(const std::vector<LevelSummary>& levels) {
    const float w = 900, h = 420, left = 60, right = 20, top = 30, bottom = 50;
    const float pw = w - left - right, ph = h - top - bottom;
    const size_t n = levels.size();
    // Spreads the levels evenly by index over the 820 units of plot width: with 81 levels, index
    // 40 lands at 60 + 820 * 40 / 80 = 470. A single level sits at the left edge, which avoids
    // dividing by n - 1 = 0.
    auto x = [&](size_t i) { return left + (n > 1 ? pw * static_cast<float>(i) / static_cast<float>(n - 1) : 0); };
    // SVG's y grows downwards, hence the 1 minus. A value of 0.6 gives 30 + 340 * 0.5 = 200;
    // anything outside 0 to 1.2 is pinned to the plot's edge.
    auto y = [&](float v) { return top + ph * (1 - std::clamp(v, 0.0f, 1.2f) / 1.2f); };
    // The first point gets the move command and the later ones a line command. An empty dash
    // string leaves the attribute out, which draws a solid line.
    auto line = [&](auto value, const char* colour, const char* dash) {
        std::string d;
        for (size_t i = 0; i < n; ++i) d += (i ? " L" : "M") + fixed(x(i), 1) + " " + fixed(y(value(levels[i])), 1);
        std::string path = "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2\"";
        if (dash[0]) path.append(" stroke-dasharray=\"").append(dash).append("\"");
        return path + "/>\n";
    };
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + fixed(w, 0) + "\" height=\"" + fixed(h, 0) +
                    "\" viewBox=\"0 0 " + fixed(w, 0) + " " + fixed(h, 0) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    // The bound lies a little above 1.2 because repeated adding of 0.2f gathers rounding error,
    // which could otherwise drop the top grid line.
    for (float v = 0; v <= 1.2001f; v += 0.2f) {
        s += "<line x1=\"" + fixed(left, 0) + "\" x2=\"" + fixed(w - right, 0) + "\" y1=\"" + fixed(y(v), 1) +
             "\" y2=\"" + fixed(y(v), 1) + "\" stroke=\"#dddddd\"/>\n";
        s += "<text x=\"" + fixed(left - 8, 0) + "\" y=\"" + fixed(y(v) + 4, 1) + "\" text-anchor=\"end\">" +
             fixed(v, 1) + "</text>\n";
    }
    // Labels every tenth entry by position, so a set that starts at level 1 without gaps shows 1,
    // 11, 21 and so on.
    for (size_t i = 0; i < n; i += 10) {
        s += "<text x=\"" + fixed(x(i), 1) + "\" y=\"" + fixed(h - bottom + 18, 0) + "\" text-anchor=\"middle\">" +
             std::to_string(levels[i].content.level) + "</text>\n";
    }
    s += "<text x=\"" + fixed(left + pw / 2, 0) + "\" y=\"" + fixed(h - 10, 0) + "\" text-anchor=\"middle\">lane level</text>\n";
    // Dividing by each level's own maximum puts levels of different sizes on one axis; a level
    // without a positive maximum is drawn at 0.
    auto ofMax = [](float v, const LevelSummary& l) { return l.content.maxScore > 0 ? v / static_cast<float>(l.content.maxScore) : 0; };
    s += line([&](const LevelSummary& l) { return ofMax(static_cast<float>(l.content.target), l); }, "#d03020", "");
    s += line([&](const LevelSummary& l) { return ofMax(l.goodMean(), l); }, "#2060c0", "");
    s += line([&](const LevelSummary& l) { return ofMax(l.casualMean(), l); }, "#30a040", "");
    // Pressure is already a ratio and is not divided by the maximum: a target at 0.3 and a good
    // mean at 0.6 put it at 0.5.
    s += line([&](const LevelSummary& l) { return l.pressure(); }, "#000000", "6 4");
    s += line([&](const LevelSummary& l) { return static_cast<float>(l.content.speed) / 1000; }, "#9040b0", "2 3");
    // The colours repeat those passed to line() above, so a change has to be made in both places.
    const char* keys[][2] = {{"#d03020", "target / max score"}, {"#2060c0", "good player / max"},
                             {"#30a040", "casual player / max"}, {"#000000", "pressure (target / good)"},
                             {"#9040b0", "speed / 1000"}};
    float ky = top + 6;
    for (const auto& k : keys) {
        s += "<rect x=\"" + fixed(left + 12, 0) + "\" y=\"" + fixed(ky, 0) + "\" width=\"14\" height=\"4\" fill=\"" +
             k[0] + "\"/>\n<text x=\"" + fixed(left + 32, 0) + "\" y=\"" + fixed(ky + 6, 0) + "\">" + k[1] + "</text>\n";
        ky += 16;
    }
    s += "</svg>\n";
    return s;
}
