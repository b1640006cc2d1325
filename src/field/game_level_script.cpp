// The level runner's reading of its level script, at stage 2 of the start-up:
// one handler per command, found in a table by the command's token.
#include <iterator>
#include <string_view>
#include <utility>

#include "core/control_data.h"
#include "core/control_games.h"
#include "field/game_header.h"
#include "field/game_level.h"
#include "field/level_script.h"
#include "field/mission_tab.h"
#include "platform/log.h"
#include "platform/saturate.h"

namespace {
// Whether a table of handlers lists exactly the script's commands, in their order.
template <class Table>
constexpr bool listsScriptCommands(const Table& table) {
    if (std::size(table) != std::size(kScriptCommands)) return false;
    for (size_t k = 0; k < std::size(table); ++k)
        if (table[k].command != kScriptCommands[k].token) return false;
    return true;
}
}  // namespace

// One script read from its first token to its last. A handler runs once the
// command's operands are read into mV; it says where reading goes on in
// mNext (past the operands unless it takes a run of its own, as TMA does) and
// returns false after a content error, which ends the reading.
class GameLevel::ScriptReader {
public:
    ScriptReader(GameLevel& level, std::vector<std::string> tokens) : mLevel(level), mTokens(std::move(tokens)) {}
    bool run();

private:
    using Handler = bool (ScriptReader::*)();
    static Handler handlerOf(std::string_view command);
    bool operand(size_t k, int& out);
    bool notDecimal(size_t at);
    bool fault(const std::string& what);

    bool readTurn();
    bool readGlass();
    bool readTrap();
    bool readLeaf();
    bool readMissionBugs();
    bool readMissionTarget();
    bool readTileScore();
    bool readTileSpeed();
    bool readTileBugs();
    bool readTileMatrices();

    GameLevel& mLevel;
    const std::vector<std::string> mTokens;
    size_t mAt = 0;    // the command being read
    size_t mNext = 0;  // the token reading goes on from
    int mV[kScriptMaxOperands] = {};
};

bool GameLevel::runReadScript() {
    ScriptReader reader(*this, splitLevelScript(mTextLevels));
    mTextLevels.clear();
    return reader.run();
}

GameLevel::ScriptReader::Handler GameLevel::ScriptReader::handlerOf(std::string_view command) {
    struct Entry {
        std::string_view command;
        Handler handler;
    };
    static constexpr Entry kHandlers[] = {
        {"T", &ScriptReader::readTurn},          {"G", &ScriptReader::readGlass},
        {"D", &ScriptReader::readTrap},          {"L", &ScriptReader::readLeaf},
        {"B", &ScriptReader::readMissionBugs},   {"MT", &ScriptReader::readMissionTarget},
        {"TBU", &ScriptReader::readTileBugs},    {"TST", &ScriptReader::readTileScore},
        {"TSP", &ScriptReader::readTileSpeed},   {"TMA", &ScriptReader::readTileMatrices},
    };
    static_assert(listsScriptCommands(kHandlers), "every script command has its handler");
    for (const Entry& e : kHandlers)
        if (e.command == command) return e.handler;
    return nullptr;
}

bool GameLevel::ScriptReader::run() {
    // A template a command loaded may have been a content fault: the reading stops there.
    while (mAt < mTokens.size() && !mLevel.mBroken) {
        const int count = scriptOperandCount(mTokens[mAt]);
        if (count == kScriptUnknown) {
            ++mAt;  // not a command: skipped
            continue;
        }
        for (int k = 0; k < count; ++k)
            if (!operand(k + 1, mV[k])) return false;
        mNext = mAt + 1 + (count > 0 ? count : 0);
        if (!(this->*handlerOf(mTokens[mAt]))()) return false;
        mAt = mNext;
    }
    if (mLevel.mBroken) return false;
    if (gameMode() == MODE_PLAY && mLevel.arrTurnTime.empty()) return fault("a level-play script without any turn (T)");
    return true;
}

bool GameLevel::ScriptReader::operand(size_t k, int& out) {
    if (mAt + k >= mTokens.size())
        return fault("token " + std::to_string(mAt) + " \"" + mTokens[mAt] + "\" is missing an operand at the end");
    return parseScriptInt(mTokens[mAt + k], out) || notDecimal(mAt + k);
}

bool GameLevel::ScriptReader::notDecimal(size_t at) {
    return fault("token " + std::to_string(at) + " \"" + mTokens[at] + "\" is not a decimal integer");
}

bool GameLevel::ScriptReader::fault(const std::string& what) {
    mLevel.contentError(what);
    return false;
}

bool GameLevel::ScriptReader::readTurn() {
    mLevel.arrTurnTime.push_back(addSaturating(mV[0], -4));
    mLevel.arrTurnIDGroup.push_back(mV[1]);
    mLevel.arrTurnAmount.push_back(mV[2]);
    return true;
}

bool GameLevel::ScriptReader::readGlass() { return mLevel.placeOnLayer(2, mLevel.mGlass, mV[0], mV[1], "glass pane"); }

bool GameLevel::ScriptReader::readTrap() { return mLevel.placeOnLayer(1, mLevel.mTrap, mV[0], mV[1], "trap"); }

bool GameLevel::ScriptReader::readLeaf() {
    if (!mLevel.mLeaf) mLevel.mLeaf = Resources::load("P/ObjectLeaf");
    return mLevel.placeOnLayer(1, mLevel.mLeaf, mV[0], mV[1], "leaf");
}

bool GameLevel::ScriptReader::readMissionBugs() {
    const int id = mV[0], count = mV[1];
    if (count > kScriptMaxMissionBugs - static_cast<int>(mLevel.arrMissionBug.size()))
        return fault("token " + std::to_string(mAt) + " \"B\" makes the mission list longer than " +
                     std::to_string(kScriptMaxMissionBugs) + " bugs");
    for (int k = 0; k < count; ++k) mLevel.arrMissionBug.push_back(id);
    mLevel.mLoadObject(id);
    return true;
}

bool GameLevel::ScriptReader::readMissionTarget() {
    if (!MissionTab::mMissionTab)
        return fault("token " + std::to_string(mAt) + " \"MT\" needs a mission panel, and this level has none");
    MissionTab::mMissionTab->setBugTarget(mV[0], mV[1]);
    return true;
}

bool GameLevel::ScriptReader::readTileScore() {
    if (GameHeader::mGH) {
        GameHeader::mGH->mScorePass = mV[0];
        GameHeader::mGH->drawTileProgress();
    } else {
        Log::line("level " + mLevel.objectName() + ": TST without a header; the target is not kept");
    }
    return true;
}

bool GameLevel::ScriptReader::readTileSpeed() {
    if (ControlData::mControlData) ControlData::mControlData->mBugSpeedConstant = static_cast<float>(mV[0]);
    return true;
}

bool GameLevel::ScriptReader::readTileBugs() {
    for (int id : {mV[0], mV[1]}) {
        mLevel.mLoadObject(id);
        mLevel.arrTurnIDGroup.push_back(id);
    }
    return true;
}

// Matrix numbers 1..kScriptTileMatrices up to the first token outside them,
// which is read again as the next command; at least one number must follow.
bool GameLevel::ScriptReader::readTileMatrices() {
    int m = 0;
    if (!operand(1, m)) return false;
    for (mNext = mAt + 1; mNext < mTokens.size(); ++mNext) {
        if (!parseScriptInt(mTokens[mNext], m)) return notDecimal(mNext);
        if (m < 1 || m > kScriptTileMatrices) break;
        mLevel.arrMissionBug.push_back(m - 1);
        if (!mLevel.runMapMatrixLoad(m - 1))
            return fault("token " + std::to_string(mNext) + ": tile matrix " + std::to_string(m - 1) + " does not exist");
    }
    return true;
}
