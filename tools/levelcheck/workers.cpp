/*
 * Plays a list of runs in forked processes and gathers their results. The workers draw run indexes
 * from one atomic counter in shared memory, play them on an engine of their own and append a text
 * line per result to their own file in /tmp. The parent waits for them all, then reads the files
 * and puts each result back at its index. A run without a readable line keeps the fault it was
 * given at the start.
 */
#include "workers.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include "platform/app/engine.h"
#include "platform/log.h"

namespace {
const FieldSkill kGood{"good", 0.30f, 0.22f, 0.15f, 0.20f};
const FieldSkill kCasual{"casual", 0.60f, 0.45f, 0.35f, 0.40f};

// Files of one worker, named after the checker's own process.
std::string scratch(pid_t owner, const char* what, int worker) {
    // The owner's process id is passed in because getpid() in a forked child gives the child's own
    // id, and the parent has to find these names again.
    return "/tmp/swatter-levelcheck-" + std::to_string(owner) + "-" + what + "-" + std::to_string(worker);
}

// One result a line: the run's index, then its fields.
void writeResult(std::ostream& out, size_t index, const RunResult& r) {
    // The order must match readResult field for field. The fault comes last because it may contain
    // spaces, and the plan is left out since the parent restores it from the index.
    const FieldTally& t = r.tally;
    out << index << ' ' << r.glass << ' ' << r.traps << ' ' << r.leaves << ' ' << r.listed << ' ' << t.bugs << ' '
        << t.kinds << ' ' << t.escapes << ' ' << t.targetEscapes << ' ' << t.taps << ' ' << t.heartsLostToTaps << ' '
        << r.seconds << ' ' << r.won << ' ' << r.hearts << ' ' << r.score << ' ' << r.fault << '\n';
}

bool readResult(const std::string& line, size_t& index, RunResult& r) {
    std::istringstream in(line);
    FieldTally& t = r.tally;
    in >> index >> r.glass >> r.traps >> r.leaves >> r.listed >> t.bugs >> t.kinds >> t.escapes >> t.targetEscapes >>
        t.taps >> t.heartsLostToTaps >> r.seconds >> r.won >> r.hearts >> r.score;
    if (!in) return false;
    // An empty fault makes this read fail, which is no error: the numbers were checked before, and
    // the text just stays empty.
    std::getline(in >> std::ws, r.fault);
    return true;
}

// Runs in the child and leaves through _exit, so the parent's exit handlers do not run a second
// time here.
[[noreturn]] void work(const std::vector<RunPlan>& runs, std::atomic<size_t>* next, pid_t owner, int worker) {
    Options o;
    o.headless = true;
    o.storeFile = scratch(owner, "store", worker) + ".json";
    o.seeded = true;
    Log::setQuiet(true);
    std::ofstream out(scratch(owner, "results", worker));
    {
        // The inner block destroys the engine before its store file is removed below.
        Engine engine(o);
        std::string error;
        if (!engine.start("SceneLoading", error)) {
            std::fprintf(stderr, "levelcheck: %s\n", error.c_str());
            _exit(2);
        }
        engine.step(o.frameSeconds);
        // fetch_add hands an index to one worker only, and a quick worker simply draws more of
        // them.
        for (size_t i = next->fetch_add(1); i < runs.size(); i = next->fetch_add(1)) {
            writeResult(out, i, playRun(engine, runs[i], playerSkill(runs[i].player)));
            // Flushed after every run, so a worker that dies later loses only the run in hand.
            out.flush();
        }
        engine.shutdown();
    }
    out.close();
    std::remove(o.storeFile.c_str());
    std::remove((o.storeFile + ".lock").c_str());
    // A failed write or close leaves the stream in error and turns into exit code 2, which the
    // parent reports.
    _exit(out ? 0 : 2);
}
}  // namespace

const FieldSkill& playerSkill(int player) { return player == 0 ? kGood : kCasual; }

std::vector<RunResult> playAll(const std::vector<RunPlan>& runs, int workers) {
    // Shared mapping keeps the counter common after fork; ordinary memory would give each child a
    // private copy, and all would play the same runs.
    void* shared = mmap(nullptr, sizeof(std::atomic<size_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    std::vector<RunResult> results(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) results[i].plan = runs[i], results[i].fault = "not played";
    if (shared == MAP_FAILED) return results;
    auto* next = new (shared) std::atomic<size_t>(0);
    // Empties the stdio buffers before forking, so the children do not inherit pending output.
    std::fflush(nullptr);
    const pid_t owner = getpid();
    std::vector<pid_t> children;
    for (int w = 0; w < workers; ++w) {
        // A failed fork only means fewer workers; the others draw the remaining runs.
        const pid_t pid = fork();
        if (pid == 0) work(runs, next, owner, w);
        if (pid > 0) children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::fprintf(stderr, "levelcheck: a worker ended badly (status %d); its run in hand is reported not played\n", status);
    }
    // Reading starts after all children have ended, so the files are complete. The file of a
    // worker that did not start fails to open and yields no lines.
    for (int w = 0; w < workers; ++w) {
        const std::string file = scratch(owner, "results", w);
        std::ifstream in(file);
        size_t index = 0;
        for (std::string line; std::getline(in, line);) {
            RunResult r;
            if (readResult(line, index, r) && index < runs.size()) {
                r.plan = runs[index];
                results[index] = r;
            }
        }
        std::remove(file.c_str());
    }
    munmap(shared, sizeof(std::atomic<size_t>));
    return results;
}
