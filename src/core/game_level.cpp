/*
 * Starts a level in numbered steps: while the state is GAMES_BEGIN, each update runs updateBegin,
 * which does the step in inBeginLoads and moves on by one. Step 2 reads the level script in play,
 * mission and tile mode, step 3 loads the bugs of the play turns, and step 4 loads every bug for
 * endless and relax. The script fills the turn lists, the mission list and the field layers, while
 * bug prefabs collect in arrGOI by id. A content error sets mStartupHalted, which blocks the
 * remaining steps.
 */
#include "core/game_level.h"

#include "core/control_data.h"
#include "core/control_games.h"
#include "core/game_grid_tile.h"
#include "core/game_header.h"
#include "core/level_script.h"
#include "core/mission_tab.h"
#include "core/object_groups.h"
#include "field/object_glass.h"
#include "field/object_item.h"
#include "field/object_leaf.h"
#include "field/object_trap.h"
#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/saturate.h"

REGISTER_COMPONENT(GameLevel);

GameLevel* GameLevel::mGL = nullptr;

void GameLevel::describe(Describer<GameLevel>& d) {
    d.instance("mGL", &GameLevel::mGL);
    DESCRIBE_FIELDS(d, mTextLevels, arrLayout, mGlass, mTrap, mLeaf, arrGlass, arrTrap, arrLeaf, arrItem, arrTurnTime,
                    arrTurnIDGroup, arrTurnAmount, arrMissionBug, arrGOI, arrGroupMatrix, inBeginLoads, mTimeEndless,
                    inEndlessTurn, numBugLife, mTurnTime, mTimeUpdateBugBorn, mTimeUpdates, mTimeBugBorn, isCanWin,
                    inTurn, inBugGroupBorn, numBugBorn);
    DESCRIBE_OPS(d, mLoadObject, runMapMatrixLoad, updateBegin);
}

void GameLevel::awake() {
    // Update does the start-up only in this state, so a state left from the previous level has to
    // be replaced here.
    if (ControlGames::mCG) ControlGames::mCG->sendStatusBegin();
    mTimeEndless = 0;
    mGL = this;
    arrGOI.clear();
    arrGroupMatrix.clear();
}

void GameLevel::start() {
    inEndlessTurn = numBugLife = inBeginLoads = mTurnTime = 0;
    mTimeUpdateBugBorn = mTimeUpdates = 0;
    mTimeBugBorn = 0.3f;
    // The counter sits in the long-lived ControlData, so the last level's count would carry over
    // without this.
    if (ControlData::mControlData) ControlData::mControlData->inBugRobot = 0;
    isCanWin = false;
    if (ControlGames::mCG) ControlGames::mCG->isMissionMode = gameMode() == MODE_MISSION;
}

void GameLevel::update() {
    if (gameStatus() == GAMES_BEGIN) updateBegin();
}

void GameLevel::onDestroy() {
    // Only the lists are emptied; the objects they point to are not destroyed here.
    arrGlass.clear();
    arrTrap.clear();
    arrLeaf.clear();
    arrItem.clear();
    arrTurnTime.clear();
    arrTurnIDGroup.clear();
    arrTurnAmount.clear();
    arrMissionBug.clear();
    arrGOI.clear();
    arrGroupMatrix.clear();
    arrLayout.clear();
}

void GameLevel::contentError(const std::string& what) {
    // This only marks and logs the error; the caller must still return at once so that its step is
    // not counted as done.
    mStartupHalted = true;
    Log::line("level " + objectName() + ": " + what + "; the level does not start");
}

void GameLevel::updateBegin() {
    if (mStartupHalted) return;
    const int mode = gameMode();
    // Steps without a case only advance the counter, so the script is read on the third call at
    // the earliest.
    switch (inBeginLoads) {
        case 2:
            if (mode == MODE_PLAY || mode == MODE_MISSION || mode == MODE_TILE) {
                if (mTextLevels.empty()) {
                    // An empty script holds the start-up here until a script arrives.
                    if (!mEmptyReported) Log::line("level " + objectName() + ": empty level script; waiting");
                    mEmptyReported = true;
                    return;
                }
                // The step number stays at 2 after a failure, but the halt flag keeps the next
                // update from reading again.
                if (!runReadScript()) return;
            }
            break;
        case 3:
            if (mode == MODE_PLAY && !runLoadTurnGroups()) return;
            break;
        case 4:
            if (mode == MODE_ENDLESS || mode == MODE_RELAX)
                for (int id = 0; id < ControlData::BUG_MAX; ++id) mLoadObject(id);
            break;
        default: break;
    }
    ++inBeginLoads;
}

bool GameLevel::runLoadTurnGroups() {
    // The two arms make a temporary map, a copy that the reference keeps alive. Without a
    // controller it is empty, so the first turn's group is reported as missing.
    const auto& groups = ControlGames::mCG ? ControlGames::mCG->arrGroupObject : std::map<int, std::vector<int>>{};
    // The entries are taken as group numbers here. TBU puts plain bug ids into the same list.
    for (int g : arrTurnIDGroup) {
        auto it = groups.find(g);
        if (g < 0 || g >= OBJECT_GROUP_COUNT || it == groups.end()) {
            contentError("object group " + std::to_string(g) + " does not exist");
            return false;
        }
        for (int id : it->second) mLoadObject(id);
    }
    return true;
}

void GameLevel::mLoadObject(int id) {
    // Groups and script commands may name the same bug repeatedly; it is loaded once. A prefab
    // that is not found leaves no entry, so a later call looks for it again.
    if (arrGOI.count(id)) return;
    if (gameMode() == MODE_TILE) {
        // Tile mode has its own prefabs: bug 3 is "P/OIL3" here and "P/OI3" in the other modes.
        if (Prefab p = Resources::load("P/OIL" + std::to_string(id))) arrGOI[id] = p;
        return;
    }
    if (Prefab p = Resources::load("P/OI" + std::to_string(id))) arrGOI[id] = p;
    // The small spider comes along with the big one, even when no group or command names it.
    if (id == ControlData::BUG_SPIDER_BIG) {
        Prefab small = Resources::load("P/OI" + std::to_string(ControlData::BUG_SPIDER_SMALL));
        if (small && !arrGOI.count(ControlData::BUG_SPIDER_SMALL)) arrGOI[ControlData::BUG_SPIDER_SMALL] = small;
    }
}

bool GameLevel::runMapMatrixLoad(int m) {
    // A matrix is instantiated once per level, however often the script names it; m counts from 0.
    if (arrGroupMatrix.count(m)) return true;
    Prefab p = Resources::load("tile/GridTile" + std::to_string(m));
    GameObject* go = p ? Resources::instantiate(p, nullptr) : nullptr;
    auto* grid = go ? go->getComponent<GameGridTile>() : nullptr;
    if (!grid) return false;
    arrGroupMatrix[m] = grid;
    return true;
}

void GameLevel::placeOnLayer(int layer, const Prefab& prefab, int x, int y, const char* what) {
    // A missing layer or prefab costs only this one object: it is logged and the level still
    // starts, unlike after contentError.
    if (layer >= static_cast<int>(arrLayout.size()) || !arrLayout[layer]) {
        Log::line("level " + objectName() + ": no field layer " + std::to_string(layer) + " for a " + what);
        return;
    }
    GameObject* go = prefab ? Resources::instantiate(prefab, arrLayout[layer]->gameObject()) : nullptr;
    auto* placed = go ? go->getComponent<PlacedObject>() : nullptr;
    if (!placed) {
        Log::line("level " + objectName() + ": cannot place a " + what);
        return;
    }
    placed->setBegin({static_cast<float>(x), static_cast<float>(y)});
    // The list is chosen by the component's real type, not by the script command. An object of
    // another type stays on the field but enters none of these lists.
    if (auto* g = dynamic_cast<ObjectGlass*>(placed)) arrGlass.push_back(g);
    else if (auto* t = dynamic_cast<ObjectTrap*>(placed)) arrTrap.push_back(t);
    else if (auto* l = dynamic_cast<ObjectLeaf*>(placed)) arrLeaf.push_back(l);
}

bool GameLevel::runReadScript() {
    const std::vector<std::string> tokens = splitLevelScript(mTextLevels);
    // Only the tokens are needed from here on, and an empty text marks the script as used.
    mTextLevels.clear();
    const size_t n = tokens.size();
    size_t i = 0;
    // Operand k of the command at i, or a content error.
    auto operand = [&](size_t k, int& out) {
        // With 7 tokens and a T at token 5, operand 1 is token 6, but operand 2 would be token 7,
        // past the end.
        if (i + k >= n) {
            contentError("token " + std::to_string(i) + " \"" + tokens[i] + "\" is missing an operand at the end");
            return false;
        }
        if (!parseScriptInt(tokens[i + k], out)) {
            contentError("token " + std::to_string(i + k) + " \"" + tokens[i + k] + "\" is not a decimal integer");
            return false;
        }
        return true;
    };
    while (i < n) {
        const std::string& cmd = tokens[i];
        const int count = scriptOperandCount(cmd);
        if (count == kScriptUnknown) {
            ++i;  // not a command: skipped
            continue;
        }
        int v[kScriptMaxOperands] = {};
        // The counted operands are all parsed before the command acts, so a bad one leaves no
        // half-made turn behind.
        for (int k = 0; k < count; ++k)
            if (!operand(k + 1, v[k])) return false;
        const int a = v[0], b = v[1], c = v[2];
        if (cmd == "T") {
            // The three lists grow together, one entry per turn. The time is kept 4 lower than
            // written: 10 becomes 6, and 3 becomes -1.
            arrTurnTime.push_back(addSaturating(a, -4));
            arrTurnIDGroup.push_back(b);
            arrTurnAmount.push_back(c);
        } else if (cmd == "G") {
            placeOnLayer(2, mGlass, a, b, "glass pane");
        } else if (cmd == "D") {
            placeOnLayer(1, mTrap, a, b, "trap");
        } else if (cmd == "L") {
            // A leaf prefab that is already set is kept; otherwise it is loaded at the first L.
            if (!mLeaf) mLeaf = Resources::load("P/ObjectLeaf");
            placeOnLayer(1, mLeaf, a, b, "leaf");
        } else if (cmd == "B") {
            // Comparing b with the room left avoids the overflow that adding a huge b to the size
            // could cause. "B 4 3" appends 4, 4, 4; a zero or negative b appends nothing, but bug
            // a is still loaded.
            if (b > kScriptMaxMissionBugs - static_cast<int>(arrMissionBug.size())) {
                contentError("token " + std::to_string(i) + " \"B\" makes the mission list longer than " +
                             std::to_string(kScriptMaxMissionBugs) + " bugs");
                return false;
            }
            for (int k = 0; k < b; ++k) arrMissionBug.push_back(a);
            mLoadObject(a);
        } else if (cmd == "MT") {
            // A missing panel stops the level, whereas TST without a header is only logged.
            if (!MissionTab::mMissionTab) {
                contentError("token " + std::to_string(i) + " \"MT\" needs a mission panel, and this level has none");
                return false;
            }
            MissionTab::mMissionTab->setBugTarget(a, b);
        } else if (cmd == "TST") {
            if (GameHeader::mGH) GameHeader::mGH->mScorePass = a;
            else Log::line("level " + objectName() + ": TST without a header; the target is not kept");
        } else if (cmd == "TSP") {
            // The speed is kept in the long-lived ControlData, so it outlasts this level until it
            // is set again.
            if (ControlData::mControlData) ControlData::mControlData->mBugSpeedConstant = static_cast<float>(a);
        } else if (cmd == "TBU") {
            for (int id : {a, b}) {
                mLoadObject(id);
                arrTurnIDGroup.push_back(id);
            }
        } else if (cmd == "TMA") {
            int m = 0;
            // At least one number must follow TMA; the loop below then parses that same token
            // again.
            if (!operand(1, m)) return false;
            size_t j = i + 1;
            for (; j < n; ++j) {
                // The list runs to the end of the script or to a number outside the matrix range;
                // a word inside it is a content error.
                if (!parseScriptInt(tokens[j], m)) {
                    contentError("token " + std::to_string(j) + " \"" + tokens[j] + "\" is not a decimal integer");
                    return false;
                }
                if (m < 1 || m > kScriptTileMatrices) break;  // read again as the next command
                // The script counts matrices from 1 and the list from 0: "TMA 1" stores 0 and
                // loads GridTile0.
                arrMissionBug.push_back(m - 1);
                if (!runMapMatrixLoad(m - 1)) {
                    contentError("token " + std::to_string(j) + ": tile matrix " + std::to_string(m - 1) + " does not exist");
                    return false;
                }
            }
            // i already stands on the token that ended the list, so the common step at the loop's
            // end must be skipped.
            i = j;
            continue;
        }
        i += 1 + count;
    }
    // Checked after the whole script, because a T may stand anywhere in it.
    if (gameMode() == MODE_PLAY && arrTurnTime.empty()) {
        contentError("a level-play script without any turn (T)");
        return false;
    }
    return true;
}
