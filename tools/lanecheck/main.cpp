// Plays every lane level headless with simulated players and checks the
// content: each level is won by a good player, its bugs are created above
// the field, and the pressure rises through the set without cliffs.
//
//   lanecheck [--first N] [--last N] [--seeds N] [--spread MS] [--report FILE.md] [--plot FILE.svg]
//
// --spread sets the good player's timing spread in milliseconds (30 by default).
//
// Exit status 1 when a check fails.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/control_games.h"
#include "platform/app/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "../checker_files.h"
#include "report.h"

namespace {
struct Args {
    int first = 1, last = 92, seeds = 3;
    float spread = -1;  // the good player's timing spread in seconds; below 0: its own
    std::string report, plot;
};

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string k = argv[i];
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        if (k == "--first") a.first = std::atoi(v);
        else if (k == "--last") a.last = std::atoi(v);
        else if (k == "--seeds") a.seeds = std::atoi(v);
        else if (k == "--report") a.report = v;
        else if (k == "--plot") a.plot = v;
        else if (k == "--spread") a.spread = static_cast<float>(std::atof(v)) / 1000;
        else return false;
    }
    return a.first >= 1 && a.last >= a.first && a.seeds >= 1;
}


}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) {
        std::fprintf(stderr, "usage: lanecheck [--first N] [--last N] [--seeds N] [--spread MS] [--report FILE.md] [--plot FILE.svg]\n");
        return 2;
    }
    const auto began = std::chrono::steady_clock::now();
    Options o;
    o.headless = true;
    o.storeFile = "/tmp/swatter-lanecheck-store.json";
    o.seeded = true;
    Log::setQuiet(true);
    Engine engine(o);
    std::string error;
    if (!engine.start("SceneLoading", error)) {
        std::fprintf(stderr, "lanecheck: %s\n", error.c_str());
        return 2;
    }
    engine.step(o.frameSeconds);
    PlayerSkill good;
    if (args.spread >= 0) good.spread = args.spread;
    const PlayerSkill casual{0.40f, 0.060f, 0.20f, 2};
    std::vector<LevelSummary> levels;
    for (int level = args.first; level <= args.last; ++level) {
        LevelSummary s;
        for (int seed = 0; seed < args.seeds; ++seed) {
            const unsigned key = static_cast<unsigned>(level * 1000 + seed);
            Random::seed(key);
            s.good.push_back(playLevel(engine, level, good, key));
            Random::seed(key);
            s.casual.push_back(playLevel(engine, level, casual, key + 500));
        }
        s.content = s.good.front();
        std::printf("level %2d: speed %4d target %4d max %4d good %6.1f casual %6.1f wins %d/%d lowest %5.0f %s\n", level,
                    s.content.speed, s.content.target, s.content.maxScore, static_cast<double>(s.goodMean()),
                    static_cast<double>(s.casualMean()), s.casualWins(), args.seeds,
                    static_cast<double>(s.good.front().lowestCreation), s.content.fault.c_str());
        levels.push_back(std::move(s));
    }
    engine.shutdown();
    const float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - began).count();
    const std::vector<std::string> failures = checkLevels(levels);
    for (const std::string& f : failures) std::printf("FAIL %s\n", f.c_str());
    std::printf("%zu levels in %.1f s, %zu checks failed\n", levels.size(), static_cast<double>(seconds), failures.size());
    if (!args.report.empty() && !checker::writeFile(args.report, tableMarkdown(levels, failures, checker::baseName(args.plot), seconds)))
        std::fprintf(stderr, "lanecheck: cannot write %s\n", args.report.c_str());
    if (!args.plot.empty() && !checker::writeFile(args.plot, curveSvg(levels)))
        std::fprintf(stderr, "lanecheck: cannot write %s\n", args.plot.c_str());
    return failures.empty() ? 0 : 1;
}
