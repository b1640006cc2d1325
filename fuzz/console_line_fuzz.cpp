// Lines of the automation console run against the game headless: each input
// is a short script, run in a fresh engine holding the loading scene of the
// shipped assets.
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "platform/app/engine.h"
#include "platform/assets.h"
#include "platform/console/console.h"
#include "platform/console/line_source.h"
#include "platform/json.h"
#include "platform/random.h"
#include "platform/scene/object_builder.h"
#include "platform/scene/prefab.h"

namespace {

constexpr const char* kScene = "scenes/SceneLoading.json";

// The loading scene's roots with their bases merged in, read once: building
// them is what loading the scene does, without reading the files every run.
const Json& sceneRoots() {
    static const Json roots = [] {
        Json scene;
        std::string error;
        fuzz::check(Assets::readJson(kScene, scene, error) && scene.contains("objects"), "the loading scene reads");
        Json out = Json::array();
        for (Json node : scene["objects"]) {
            fuzz::check(Resources::expandBases(node, kScene, error), "the loading scene's templates read");
            out.push_back(std::move(node));
        }
        return out;
    }();
    return roots;
}

// The console lets `frames` and `seconds` run up to Console::kMaxFrames
// frames: minutes for one input, which libFuzzer would report as a hang. Each
// input gets kFrameBudget frames, five seconds of play (time enough to reach
// the home scene); a line asking for more than is left is skipped. Headless
// frames are fixed, so seconds count as frames of 1/60 s.
constexpr double kFrameBudget = 300;
constexpr double kFrameSeconds = 1.0 / 60;

bool withinFrameBudget(const std::string& line, double& left) {
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) return true;
    const size_t blank = line.find(' ', start);
    const std::string command = line.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
    if (command != "frames" && command != "seconds") return true;
    Json amount;
    if (blank == std::string::npos || !parseJson(line.substr(blank), amount) || !amount.is_number()) return true;
    double frames = amount.get<double>();
    if (command == "seconds") frames /= kFrameSeconds;
    if (!(frames <= left)) return false;  // NaN and infinities too
    if (frames > 0) left -= frames;
    return true;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Assets::setRoot(SWATTER_DEFAULT_ASSETS);
    sceneRoots();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    Options options;
    options.headless = true;  // frames run back to back, `seconds` counts frames
    Engine engine{options};   // not started: no store file, so nothing is ever written
    Random::seed(1);
    ObjectBuilder(kScene).buildMany(sceneRoots(), nullptr);
    LineSource none;
    Console console(engine, none);
    double framesLeft = kFrameBudget;
    for (const std::string& line : lines(fuzz::text(data, size))) {
        if (!withinFrameBudget(line, framesLeft)) continue;
        const std::string out = console.execute(line);
        fuzz::check(out.find('\n') == std::string::npos, "a command answers in one line");
    }
    fuzz::quietLogs();
    return 0;
}
