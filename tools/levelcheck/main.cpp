// Plays the field levels, the missions and endless headless with simulated
// players and checks the content: every level can be won by a good player,
// the first ones by a casual player, and the casual player's win rate falls
// through each set without a cliff to a real challenge at its end.
//
//   levelcheck [--levels A-B] [--missions A-B] [--endless N] [--seeds N] [--jobs N]
//              [--report FILE.md] [--plot FILE.svg]
//
// --levels 0 or --missions 0 leaves that set out; --endless sets the endless
// games per player and profile (0: none). --jobs: worker processes (all cores).
//
// Exit status 1 when a check fails, 2 on bad arguments.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "../checker_files.h"
#include "report.h"
#include "workers.h"

namespace {
struct Range {
    int first = 1, last = 0;
};

struct Args {
    Range levels{1, 80}, missions{1, 50};
    int endless = 5, seeds = 5, jobs = 0;
    std::string report, plot;
};

bool parseRange(const std::string& v, Range& r) {
    if (v == "0") return r = Range{1, 0}, true;
    const size_t dash = v.find('-');
    r.first = std::atoi(v.c_str());
    r.last = dash == std::string::npos ? r.first : std::atoi(v.c_str() + dash + 1);
    return r.first >= 1 && r.last >= r.first;
}

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string k = argv[i];
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        bool ok = true;
        if (k == "--levels") ok = parseRange(v, a.levels);
        else if (k == "--missions") ok = parseRange(v, a.missions);
        else if (k == "--endless") a.endless = std::atoi(v.c_str());
        else if (k == "--seeds") a.seeds = std::atoi(v.c_str());
        else if (k == "--jobs") a.jobs = std::atoi(v.c_str());
        else if (k == "--report") a.report = v;
        else if (k == "--plot") a.plot = v;
        else return false;
        if (!ok) return false;
    }
    return a.seeds >= 1 && a.endless >= 0 && a.jobs >= 0;
}

void addRuns(std::vector<RunPlan>& runs, FieldSet set, int number, int seeds) {
    for (int seed = 0; seed < seeds; ++seed)
        for (int items = 0; items < 2; ++items)
            for (int player = 0; player < 2; ++player) runs.push_back({set, number, player, items == 1, seed});
}



void append(std::vector<std::string>& to, const std::vector<std::string>& from) { to.insert(to.end(), from.begin(), from.end()); }
}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) {
        std::fprintf(stderr,
                     "usage: levelcheck [--levels A-B] [--missions A-B] [--endless N] [--seeds N] [--jobs N] "
                     "[--report FILE.md] [--plot FILE.svg]\n");
        return 2;
    }
    const auto began = std::chrono::steady_clock::now();
    std::vector<RunPlan> runs;
    // Endless games first: they are the longest, so the workers finish together.
    addRuns(runs, FieldSet::Endless, 0, args.endless);
    for (int n = args.levels.first; n <= args.levels.last; ++n) addRuns(runs, FieldSet::Levels, n, args.seeds);
    for (int n = args.missions.first; n <= args.missions.last; ++n) addRuns(runs, FieldSet::Missions, n, args.seeds);
    const int workers = args.jobs > 0 ? args.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::vector<RunResult> results = playAll(runs, workers);

    const std::vector<LevelRuns> levels = groupRuns(results, FieldSet::Levels);
    const std::vector<LevelRuns> missions = groupRuns(results, FieldSet::Missions);
    std::vector<RunResult> endless;
    for (const RunResult& r : results)
        if (r.plan.set == FieldSet::Endless) endless.push_back(r);
    ReportFacts facts;
    facts.seeds = args.seeds;
    facts.workers = workers;
    facts.plotName = checker::baseName(args.plot);
    append(facts.failures, checkSet(levels, args.seeds, args.levels.first == 1 && args.levels.last == 80));
    append(facts.failures, checkSet(missions, args.seeds, args.missions.first == 1 && args.missions.last == 50));
    for (const RunResult& r : endless)
        if (!r.fault.empty()) facts.failures.push_back("endless: " + r.fault);
    facts.seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - began).count();

    for (const auto* set : {&levels, &missions})
        for (const LevelRuns& l : *set) std::printf("%s\n", summaryLine(l).c_str());
    for (const std::string& f : facts.failures) std::printf("FAIL %s\n", f.c_str());
    std::printf("%zu runs in %.1f s on %d workers, %zu checks failed\n", results.size(), static_cast<double>(facts.seconds),
                workers, facts.failures.size());
    if (!args.report.empty() && !checker::writeFile(args.report, reportMarkdown(levels, missions, endless, facts)))
        std::fprintf(stderr, "levelcheck: cannot write %s\n", args.report.c_str());
    if (!args.plot.empty() && !checker::writeFile(args.plot, winRatesSvg(levels, missions)))
        std::fprintf(stderr, "levelcheck: cannot write %s\n", args.plot.c_str());
    return facts.failures.empty() ? 0 : 1;
}
