// A level script read as the game reads it: the level runner's staged
// start-up in every mode, and the script helpers on their own.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/control_games.h"
#include "field/game_level.h"
#include "field/level_script.h"
#include "fuzz_support.h"
#include "platform/app/engine.h"
#include "platform/assets.h"
#include "platform/object/game_object.h"
#include "platform/scene/object_builder.h"
#include "platform/scene/prefab.h"

namespace {

// The start-up takes five frames; a few more let a loaded level run.
constexpr int kFrames = 6;

// "B id count" repeats a mission bug `count` times, and the reader has no
// bound on it yet: a count near INT_MAX exhausts memory (saved in
// fuzz/findings/level_script/). Until it has one, such scripts are left out
// here so the fuzzer can look past it; remove this when the reader refuses them.
constexpr int kMaxMissionRepeat = 10000;

bool repeatsTooOften(const std::vector<std::string>& tokens) {
    for (size_t i = 0; i + 2 < tokens.size(); ++i) {
        int count = 0;
        if (tokens[i] == "B" && parseScriptInt(tokens[i + 2], count) && count > kMaxMissionRepeat) return true;
    }
    return false;
}

void checkHelpers(const std::string& script) {
    for (const std::string& token : splitLevelScript(script)) {
        fuzz::check(token.find(' ') == std::string::npos, "a token holds no blank");
        fuzz::check(token.find("/n") == std::string::npos, "a token holds no /n");
        const int operands = scriptOperandCount(token);
        fuzz::check(operands == kScriptUnknown || operands == kScriptRun ||
                        (operands >= 1 && operands <= kScriptMaxOperands),
                    "an operand count the reader handles");
        int value = 0;
        if (!parseScriptInt(token, value)) continue;
        const std::string digits = token[0] == '+' ? token.substr(1) : token;
        fuzz::check(std::strtoll(digits.c_str(), nullptr, 10) == value, "an operand reads as its decimal value");
    }
}

// The controllers, header and mission panel a level finds in the game, and
// the base level template, read once: each run builds them afresh.
struct Nodes {
    std::vector<Json> controllers;
    Json level;
};

const Nodes& nodes() {
    static const Nodes n = [] {
        Nodes out;
        for (const char* text :
             {R"({"name":"ControlGames","components":{"ControlGames":{}}})",
              R"({"name":"ControlData","components":{"ControlData":{"arrAgeCost":[0,600,1200,2000],
                 "arrDataTouch":[{},{},{}]}}})",
              R"({"name":"Header","components":{"GameHeader":{}}})",
              R"({"name":"Missions","components":{"MissionTab":{"mObj":"ui/Row"}}})"})
            out.controllers.push_back(jsonOf(text));
        out.level = jsonOf(R"({"base":"levels/LevelBase","name":"GLfuzz"})");
        std::string error;
        fuzz::check(Resources::expandBases(out.level, "fuzz", error), "the base level reads");
        return out;
    }();
    return n;
}

GameObject* build(const Json& node) {
    ObjectBuilder builder("fuzz");
    return builder.buildOne(node, nullptr);
}

void startLevel(int mode, const std::string& script) {
    Engine engine{Options{}};
    for (const Json& node : nodes().controllers) build(node);
    ControlGames::mCG->mMode = mode;
    Json level = nodes().level;
    level["components"]["GameLevel"]["mTextLevels"] = script;
    GameObject* built = build(level);
    fuzz::check(built && built->getComponent<GameLevel>(), "the base level builds");
    for (int i = 0; i < kFrames; ++i) engine.step(1.0f / 60);
    fuzz::quietLogs();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Assets::setRoot(SWATTER_TEST_ASSETS);
    return 0;
}

// The first byte picks the mode, a digit as ControlGames numbers them (0 play,
// 1 endless, 2 mission, 3 relax, 4 tile; other bytes wrap round), the rest is
// the script. One mode a run keeps runs quick, and
// the fuzzer can still move a script between modes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::quietLogs();
    const std::string script = fuzz::text(data + 1, size - 1);
    checkHelpers(script);
    if (repeatsTooOften(splitLevelScript(script))) return 0;
    startLevel(static_cast<uint8_t>(data[0] - '0') % 5, script);
    return 0;
}
