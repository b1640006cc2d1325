/*
 * Runs one level: loads what it needs in numbered stages, then decides when and which bugs are
 * born and when the level ends. During the begin status each update tries one stage and moves on
 * only if it succeeds; bug templates land in arrGOI. In play, the turn timing sets what the birth
 * step then places. The modes share inTurn and mTurnTime with different meanings: level play
 * counts turns and seconds, tile mode indexes cells and matrices. A content error sets mBroken,
 * which stops the updates.
 */
#include "field/game_level.h"

#include "core/control_data.h"
#include "core/control_games.h"
#include "core/object_groups.h"
#include "core/screen_requests.h"
#include "field/endless_bands.h"
#include "field/game_grid_tile.h"
#include "field/game_header.h"
#include "field/game_play.h"
#include "field/game_tile_line.h"
#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/object/world.h"
#include "platform/random.h"
#include "platform/saturate.h"
#include "platform/scene/picture_preparer.h"
#include "platform/time/time.h"

REGISTER_COMPONENT(GameLevel);

GameLevel* GameLevel::mGL = nullptr;


void GameLevel::awake() {
    if (ControlGames::mCG) ControlGames::mCG->sendStatusBegin();
    // With no wait set, the first endless turn starts at the first counted second.
    mTimeEndless = 0;
    mGL = this;
    arrGOI.clear();
    arrGroupMatrix.clear();
}

void GameLevel::start() {
    inEndlessTurn = numBugLife = inBeginLoads = mTurnTime = 0;
    mTimeUpdateBugBorn = mTimeUpdates = 0;
    mTimeBugBorn = 0.3f;
    // Both live counters start from nothing with each level.
    if (ControlData::mControlData) ControlData::mControlData->inBugRobot = ControlData::mControlData->inBugBlood3 = 0;
    isCanWin = false;
    if (ControlGames::mCG) ControlGames::mCG->isMissionMode = gameMode() == MODE_MISSION;
}

void GameLevel::update() {
    if (mBroken) return;
    switch (gameStatus()) {
        case GAMES_BEGIN: updateBegin(); break;
        case GAMES_PLAY: updatePlay(); break;
        case GAMES_END: clearItems(); break;
        default: break;
    }
}

// Timing comes before births, so a turn that starts now can place a bug in the same frame. The win
// test is last and sees what the other steps left.
void GameLevel::updatePlay() {
    updateTimeTurn();
    updateBornBug();
    clearItems();
    clearGlass();
    resolveTaps();
    testWin();
}

void GameLevel::testWin() {
    // The last turn must also have placed its bugs: a field that is empty when
    // it starts is not yet a win.
    if (isCanWin && numBugBorn < 1 && arrItem.empty()) screens::showGameEnd(true, GameHeader::mGH ? GameHeader::mGH->inScore : 0);
}

void GameLevel::updateTimeTurn() {
    const int mode = gameMode();
    if (mode == MODE_MISSION || mode == MODE_RELAX) return;
    mTimeUpdates += Time::deltaTime();
    if (mode == MODE_TILE) {
        updateTile();
        return;
    }
    if (!(mTimeUpdates > 1.0f) || isCanWin) return;
    // Subtracting, not zeroing, keeps the remainder: at 1.02 the next second starts from 0.02.
    mTimeUpdates -= 1.0f;
    mTurnTime = addSaturating(mTurnTime, 1);
    if (mode == MODE_PLAY) {
        // Only the length of arrTurnTime is checked, so the other two turn lists must be at least
        // as long. Times count from the start of play: 5 and 12 start turns seven seconds apart.
        if (inTurn < static_cast<int>(arrTurnTime.size()) && mTurnTime >= arrTurnTime[inTurn]) {
            // Replaces the count, so bugs the previous turn has not yet placed are dropped.
            numBugBorn = arrTurnAmount[inTurn];
            inBugGroupBorn = arrTurnIDGroup[inTurn];
            ++inTurn;
            if (inTurn >= static_cast<int>(arrTurnTime.size())) isCanWin = true;
        }
    } else if (mode == MODE_ENDLESS && mTurnTime >= mTimeEndless) {
        startEndlessTurn();
    }
}

void GameLevel::startEndlessTurn() {
    // The wait before the next turn is 1 or 2 seconds, as the range leaves out 3.
    mTimeEndless = Random::range(1, 3);
    const int score = GameHeader::mGH ? GameHeader::mGH->inScore : 0;
    const EndlessTurn turn = drawEndlessTurn(score);
    inBugGroupBorn = turn.group;
    numBugBorn = turn.bugs;
    mTurnTime = 0;
}

void GameLevel::updateBornBug() {
    const int mode = gameMode();
    const float dt = Time::deltaTime();
    if (mode == MODE_TILE) return;
    if (mode == MODE_MISSION) {
        mTimeUpdateBugBorn -= dt;
        if (!(mTimeUpdateBugBorn < 0)) return;
        mTimeUpdateBugBorn = Random::range(0.5f, 1.2f);
        if (!arrMissionBug.empty()) {
            const int pick = Random::range(0, static_cast<int>(arrMissionBug.size()));
            const int id = arrMissionBug[pick];
            // The pick leaves the list, so each entry is born once, in random order.
            arrMissionBug.erase(arrMissionBug.begin() + pick);
            bornBugs(id);
        } else if (arrItem.empty()) {
            screens::showGameEnd(false, GameHeader::mGH ? GameHeader::mGH->inScore : 0);
        }
        return;
    }
    if (mode == MODE_RELAX) {
        mTimeUpdateBugBorn -= dt;
        if (!(mTimeUpdateBugBorn < 0)) return;
        mTimeUpdateBugBorn = Random::range(0.2f, 0.5f);
        bornBugs(Random::range(0, ControlData::BUG_MAX));
        return;
    }
    // Level play and endless.
    if (numBugLife > 16 || numBugBorn < 1) return;
    // Reached only with a bug due and at most 16 alive; otherwise the timer stands still.
    mTimeUpdateBugBorn -= dt;
    if (!(mTimeUpdateBugBorn < 0)) return;
    --numBugBorn;
    mTimeUpdateBugBorn = mTimeBugBorn;
    // The conditional makes a temporary map, which this reference keeps alive while the iterator
    // below points into it.
    const auto& groups = ControlGames::mCG ? ControlGames::mCG->arrGroupObject : std::map<int, std::vector<int>>{};
    const auto group = groups.find(inBugGroupBorn);
    if (group == groups.end() || group->second.empty()) {
        contentError("no object group " + std::to_string(inBugGroupBorn) + " to draw a bug from");
        return;
    }
    const int id = group->second[Random::range(0, static_cast<int>(group->second.size()))];
    ControlData* data = ControlData::mControlData;
    // The live counters rise in bornBugs; here they cap what is placed.
    if (id == ControlData::BUG_BLOOD3 && mode == MODE_ENDLESS && data) {
        const ThreeHitBand band = threeHitBand(GameHeader::mGH ? GameHeader::mGH->inScore : 0);
        // At score 500 the band is {2, 7}: with two alive already, a kind from 0 to 7 is born
        // instead.
        bornBugs(data->inBugBlood3 < band.limit ? id : Random::range(0, band.replacementMax + 1));
    } else if (id == ControlData::BUG_ROBOT && data) {
        // With three robots alive, a kind from 0 to 3 takes the place of the next. Level play
        // loads these kinds in runLoadTurnGroups, so the two ranges must agree.
        bornBugs(data->inBugRobot < 3 ? id : Random::range(0, 4));
    } else {
        bornBugs(id);
    }
}

void GameLevel::updateTile() {
    GameTileLine* line = GameTileLine::mGTL;
    if (line) line->runUpgradeDistance();
    if (!(mTimeUpdates > 0.1f)) return;
    mTimeUpdates -= 0.1f;
    if (isCanWin) return;
    // The tenth of a second is already spent here, so waiting on a full field does not save up a
    // burst of births.
    if (arrItem.size() > 18) return;
    // mTurnTime indexes arrMissionBug, the matrices in playing order. Once all are placed, the
    // level ends when the last item has gone.
    if (mTurnTime >= static_cast<int>(arrMissionBug.size())) {
        if (arrItem.empty() && GameHeader::mGH) GameHeader::mGH->runTileOver();
        return;
    }
    auto matrix = arrGroupMatrix.find(arrMissionBug[mTurnTime]);
    if (matrix == arrGroupMatrix.end() || !matrix->second) {
        contentError("tile matrix " + std::to_string(arrMissionBug[mTurnTime]) + " is gone");
        return;
    }
    if (inTurn >= static_cast<int>(matrix->second->arrGrid.size())) {
        // Moving on to the next matrix is a step of its own, without a bug.
        inTurn = 0;
        ++mTurnTime;
        if (mTurnTime < static_cast<int>(arrMissionBug.size()) && line) line->runUpgradeDistanceNewMatrix();
        return;
    }
    const TilePath& cell = matrix->second->arrGrid[inTurn];
    if (line) line->runUpgradeBugNew(cell.mIndex);
    bornBugTile(cell.mIsBomb == 1);
    ++inTurn;
}

void GameLevel::onDestroy() {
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

// Only the first error is logged and sent. From then on update does nothing and runPlayCheck
// refuses to begin play.
void GameLevel::contentError(const std::string& what) {
    if (mBroken) return;
    mBroken = true;
    Log::line("level " + objectName() + ": " + what + "; the level cannot be played");
    GamePlay::sendLevelNotReady(*this);
}

// Tells whether play may begin. A start-up that has not passed its stages by now becomes a content
// error itself. Without a registered level the answer is yes, unless the game has ended.
bool GameLevel::runPlayCheck() {
    if (gameStatus() == GAMES_END) return false;
    GameLevel* level = mGL;
    if (level && !level->mBroken && level->inBeginLoads < kStartupStages)
        level->contentError("play would begin at stage " + std::to_string(level->inBeginLoads) +
                            " of the start-up (an empty script?)");
    return !level || !level->mBroken;
}

void GameLevel::updateBegin() {
    if (mBroken) return;
    const int mode = gameMode();
    // Stages 0 and 1 have no work and pass one update each. A return before the increment below
    // repeats the stage at the next update.
    switch (inBeginLoads) {
        case 2:
            if (mode == MODE_PLAY || mode == MODE_MISSION || mode == MODE_TILE) {
                if (mTextLevels.empty()) {
                    // An empty script holds the start-up here until a script arrives.
                    if (!mEmptyReported) Log::line("level " + objectName() + ": empty level script; waiting");
                    mEmptyReported = true;
                    return;
                }
                if (!runReadScript()) return;
                // The level's speed is known now: grade kills by time from the line.
                if (mode == MODE_TILE && GameTileLine::mGTL && ControlData::mControlData)
                    GameTileLine::mGTL->setHitWindows(ControlData::mControlData->mBugSpeedConstant);
            }
            break;
        case 3:
            if (mode == MODE_PLAY && !runLoadTurnGroups()) return;
            break;
        case 4:
            // Relax draws from the whole range of kinds, and endless has no turn list naming its
            // groups beforehand, so both load every kind.
            if (mode == MODE_ENDLESS || mode == MODE_RELAX)
                for (int id = 0; id < ControlData::BUG_MAX && !mBroken; ++id) mLoadObject(id);
            // Every mode places its bugs on the bug layer.
            if (mBroken || !bugLayer()) return;
            // Every template the level will clone is loaded: their pictures
            // are rasterized during the start intro, not at their first draw.
            PicturePreparer::main().refresh();
            break;
        default: break;
    }
    ++inBeginLoads;
}

// Loads every kind the listed turns can draw, so an unknown group breaks the level during
// start-up, not in the middle of play.
bool GameLevel::runLoadTurnGroups() {
    const auto& groups = ControlGames::mCG ? ControlGames::mCG->arrGroupObject : std::map<int, std::vector<int>>{};
    for (int g : arrTurnIDGroup) {
        auto it = groups.find(g);
        if (g < 0 || g >= OBJECT_GROUP_COUNT || it == groups.end()) {
            contentError("object group " + std::to_string(g) + " does not exist");
            return false;
        }
        for (int id : it->second) {
            mLoadObject(id);
            // A robot drawn over the cap becomes a kind 0..3, which the group may not hold.
            if (id == ControlData::BUG_ROBOT)
                for (int stand = 0; stand < 4; ++stand) mLoadObject(stand);
            // mLoadObject returns nothing; a failed load shows only in mBroken.
            if (mBroken) return false;
        }
    }
    return true;
}

void GameLevel::mLoadObject(int id) {
    if (arrGOI.count(id)) return;
    const bool lane = gameMode() == MODE_TILE;
    // Kind 3 loads from P/OIL3 in a lane level and from P/OI3 elsewhere.
    if (!loadBugTemplate(id, (lane ? "P/OIL" : "P/OI") + std::to_string(id)) || lane) return;
    // Small spiders are born from a dying big one.
    const int small = ControlData::BUG_SPIDER_SMALL;
    if (id == ControlData::BUG_SPIDER_BIG && !arrGOI.count(small)) loadBugTemplate(small, "P/OI" + std::to_string(small));
}

bool GameLevel::loadBugTemplate(int id, const std::string& path) {
    const Prefab p = Resources::load(path);
    if (!p || !buildsBug(p)) {
        // Resources::load has said why a template does not load.
        contentError("bug kind " + std::to_string(id) + ": template " + path +
                     (p ? " builds no bug (no ObjectItem)" : " does not load"));
        return false;
    }
    // Stored only after both checks, so a kind entered here has a template that builds a bug.
    arrGOI[id] = p;
    return true;
}

// Instantiates matrix m once and keeps its object, since arrGroupMatrix points to the grid on it.
// False means no grid was found and leaves mBroken alone; true can still come with mBroken set, if
// the robot's template fails.
bool GameLevel::runMapMatrixLoad(int m) {
    if (arrGroupMatrix.count(m)) return true;
    Prefab p = Resources::load("tile/GridTile" + std::to_string(m));
    GameObject* go = p ? Resources::instantiate(p, nullptr) : nullptr;
    auto* grid = go ? go->getComponent<GameGridTile>() : nullptr;
    if (!grid) {
        if (go) go->world()->destroy(go);
        return false;
    }
    arrGroupMatrix[m] = grid;
    // A bomb cell places the robot, which no TBU needs to name.
    for (const TilePath& cell : grid->arrGrid)
        if (cell.mIsBomb == 1) mLoadObject(ControlData::BUG_ROBOT);
    return true;
}
