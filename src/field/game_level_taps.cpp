// The level runner's work with the objects on the field: placing bugs,
// glass, traps and leaves, resolving taps, removing the dead, blasts, power
// items and the revive.

#include <algorithm>
#include <cmath>

#include "core/control_data.h"
#include "core/control_games.h"
#include "field/game_grid_tile.h"
#include "field/game_header.h"
#include "field/game_level.h"
#include "field/game_play.h"
#include "field/game_tile_line.h"
#include "field/object_combo.h"
#include "field/object_glass.h"
#include "field/object_item.h"
#include "field/object_leaf.h"
#include "field/object_move.h"
#include "field/object_trap.h"
#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/object/world.h"
#include "platform/random.h"
#include "platform/ui/image.h"

void GameLevel::describe(Describer<GameLevel>& d) {
    d.instance("mGL", &GameLevel::mGL);
    DESCRIBE_FIELDS(d, mTextLevels, arrLayout, mGlass, mTrap, mLeaf, arrGlass, arrTrap, arrLeaf, arrItem, arrTurnTime,
                    arrTurnIDGroup, arrTurnAmount, arrMissionBug, arrGOI, arrGroupMatrix, inBeginLoads, mTimeEndless,
                    inEndlessTurn, numBugLife, mTurnTime, mTimeUpdateBugBorn, mTimeUpdates, mTimeBugBorn, isCanWin,
                    inTurn, inBugGroupBorn, numBugBorn);
    DESCRIBE_OPS(d, mLoadObject, runMapMatrixLoad, updateBegin, updateTimeTurn, updateBornBug, bornBugs, bornBugSpider,
                 bornBugTile, updateTouch, clearItems, clearGlass, mmmBombEff, mmmBombExplo, isItemActive, sendLife);
}

// Raises the content fault itself, so callers only need to stop on null; reporting it again would
// be redundant.
GameObject* GameLevel::bugLayer() {
    if (!arrLayout.empty() && arrLayout[0]) return arrLayout[0]->gameObject();
    contentError("no bug layer (arrLayout 0)");
    return nullptr;
}

bool GameLevel::buildsBug(const Prefab& prefab) { return prefab.holds(ObjectItem::staticClassInfo()); }

// The template's component, not the layer or the word in what, decides which list receives the
// clone. The word serves only the error text. A false return also ends the reading of the level
// script.
bool GameLevel::placeOnLayer(int layer, const Prefab& prefab, int x, int y, const char* what) {
    if (layer >= static_cast<int>(arrLayout.size()) || !arrLayout[layer]) {
        contentError("no field layer " + std::to_string(layer) + " for a " + what);
        return false;
    }
    GameObject* go = prefab ? Resources::instantiate(prefab, arrLayout[layer]->gameObject()) : nullptr;
    // A missing template, a clone without a PlacedObject and one of another kind all leave the
    // three casts null, since dynamic_cast of null gives null. One branch below handles them all.
    auto* placed = go ? go->getComponent<PlacedObject>() : nullptr;
    auto* glass = dynamic_cast<ObjectGlass*>(placed);
    auto* trap = dynamic_cast<ObjectTrap*>(placed);
    auto* leaf = dynamic_cast<ObjectLeaf*>(placed);
    if (!glass && !trap && !leaf) {
        // The clone already hangs under the layer, so without this it would stay on the field in
        // no list, out of reach of taps and upkeep.
        if (go) go->world()->destroy(go);
        contentError(std::string("cannot place a ") + what + (prefab ? " from " + prefab.path() : " (no template)"));
        return false;
    }
    placed->setBegin({static_cast<float>(x), static_cast<float>(y)});
    if (glass) arrGlass.push_back(glass);
    else if (trap) arrTrap.push_back(trap);
    else arrLeaf.push_back(leaf);
    return true;
}

// The clone is not yet in arrItem: the caller sets its start, counts it if needed and appends it.
// On null the fault is already raised, and the caller just returns.
ObjectItem* GameLevel::cloneBug(int id) {
    GameObject* layer = bugLayer();
    if (!layer) return nullptr;
    auto it = arrGOI.find(id);
    GameObject* go = it != arrGOI.end() ? Resources::instantiate(it->second, layer) : nullptr;
    auto* bug = go ? go->getComponent<ObjectItem>() : nullptr;
    if (bug) return bug;
    // A bug that cannot be placed would leave the field emptier, or a turn winnable without it.
    if (go) go->world()->destroy(go);
    contentError(it == arrGOI.end() ? "no template for bug kind " + std::to_string(id)
                                    : "bug kind " + std::to_string(id) + " does not build a bug");
    return nullptr;
}

namespace {

// False is for bugs whose position the caller sets itself. A bug without an ObjectMove is left as
// it is.
void setStartsItself(ObjectItem* bug, bool itself) {
    if (auto* move = bug->getComponent<ObjectMove>()) move->setBegin(itself);
}

// The live counters count the robots and three-hit bugs on the field.
void countPlaced(int id) {
    ControlData* data = ControlData::mControlData;
    if (!data) return;
    if (id == ControlData::BUG_ROBOT) ++data->inBugRobot;
    else if (id == ControlData::BUG_BLOOD3) ++data->inBugBlood3;
}
}  // namespace

void GameLevel::bornBugs(int id) {
    // One birth in twenty crawls out from under a leaf.
    ObjectLeaf* leaf = nullptr;
    // The empty test comes first, as there would be nothing to index. A null entry in the list
    // leaves leaf null, and the bug then starts by itself like any other.
    if (!arrLeaf.empty() && Random::range(0, 20) == 0) leaf = arrLeaf[Random::range(0, static_cast<int>(arrLeaf.size()))];
    ObjectItem* bug = cloneBug(id);
    if (!bug) return;
    setStartsItself(bug, leaf == nullptr);
    if (leaf) bug->rect().setWorldPosition(leaf->rect().worldPosition());
    // Counted only once the clone exists, so a failed birth does not raise the live counters.
    countPlaced(id);
    arrItem.push_back(bug);
}

// Both small spiders appear at the given point with their rotation reset. If the first cannot be
// built, the second is not tried.
void GameLevel::bornBugSpider(Vec3 mPos) {
    for (int i = 0; i < 2; ++i) {
        ObjectItem* bug = cloneBug(ControlData::BUG_SPIDER_SMALL);
        if (!bug) return;
        setStartsItself(bug, false);
        bug->rect().setWorldPosition(mPos);
        bug->rect().setRotation(0);
        // Appending may move the vector's storage. A loop over arrItem that can lead here must go
        // by index and not hold iterators or references into it.
        arrItem.push_back(bug);
    }
}

// A bomb is always the robot kind. Otherwise one id is drawn from arrTurnIDGroup, where TBU has
// put its two: for "TBU 3 5" the list is 3, 5 and the index is 0 or 1. An id listed twice is drawn
// twice as often.
void GameLevel::bornBugTile(bool isBomb) {
    int id = ControlData::BUG_ROBOT;
    if (!isBomb) {
        if (arrTurnIDGroup.empty()) {
            contentError("no lane bug kinds (TBU) to place");
            return;
        }
        id = arrTurnIDGroup[Random::range(0, static_cast<int>(arrTurnIDGroup.size()))];
    }
    // The drop reads its cell from the hit line while it is cloned.
    ObjectItem* bug = cloneBug(id);
    if (!bug) return;
    countPlaced(id);
    arrItem.push_back(bug);
}

// Captures this frame's taps, then hands the active ones to updateTouch in list order. Without a
// combo or control data nothing is captured.
void GameLevel::resolveTaps() {
    ObjectCombo* combo = ObjectCombo::mOC;
    ControlData* data = ControlData::mControlData;
    if (!combo || !data) return;
    combo->captureTaps();
    if (!combo->isTouch) return;
    for (size_t i = 0; i < data->arrDataTouch.size(); ++i) {
        if (!data->arrDataTouch[i].isActive) continue;
        updateTouch(static_cast<int>(i));
        // Marks the slot as used, so that the same tap is not resolved again on a later frame.
        data->arrDataTouch[i].isActive = false;
    }
    combo->isTouch = false;
}

// A tap passes leaves, glass, traps and bugs in that order, and goes no further once
// combo->isTouch is false. An index outside the touch list is ignored.
void GameLevel::updateTouch(int index) {
    ObjectCombo* combo = ObjectCombo::mOC;
    ControlData* data = ControlData::mControlData;
    if (!combo || !data || index < 0 || index >= static_cast<int>(data->arrDataTouch.size())) return;
    const Vec3 p = data->arrDataTouch[index].mPosTouch;
    // A leaf swallows the tap.
    for (ObjectLeaf* leaf : arrLeaf)
        if (leaf && leaf->callTouchCheck(p)) {
            combo->isTouch = false;
            return;
        }
    // Every pane in reach cracks, and swallows it.
    for (size_t i = 0; i < arrGlass.size(); ++i)
        if (arrGlass[i]) arrGlass[i]->callTouchCheck(p);
    if (!combo->isTouch) return;
    // Traps cost a heart and let the tap through.
    for (size_t i = 0; i < arrTrap.size(); ++i)
        if (arrTrap[i]) arrTrap[i]->callTouchCheck(p);
    if (!combo->isTouch) return;
    // By index, size read again: a big spider killed here adds its two small ones.
    numBugLife = 0;
    // numBugLife counts a bug before its check, so one killed by this tap is still in it: with
    // three living bugs and one killed, it ends at 3. It is refreshed only when a tap gets this
    // far. Bugs without blood are passed over while they wait for clearItems.
    for (size_t i = 0; i < arrItem.size(); ++i) {
        ObjectItem* bug = arrItem[i];
        if (!bug || bug->mBlood <= 0) continue;
        ++numBugLife;
        bug->callTouchCheck(p);
    }
}

// Takes out the last dead or null entry and returns, so the win test runs only on a call that
// found nothing to remove. With three dead bugs, three calls remove them and the fourth tests for
// the win.
void GameLevel::clearItems() {
    for (size_t i = arrItem.size(); i-- > 0;) {
        ObjectItem* bug = arrItem[i];
        if (bug && !bug->isDead) continue;
        if (bug) bug->gameObject()->world()->destroy(bug->gameObject());
        arrItem.erase(arrItem.begin() + static_cast<std::ptrdiff_t>(i));
        return;  // one a frame
    }
    testWin();
}

// Works from the front and drops at most one pane a call. A null entry is erased with nothing to
// destroy.
void GameLevel::clearGlass() {
    for (size_t i = 0; i < arrGlass.size(); ++i) {
        ObjectGlass* glass = arrGlass[i];
        if (glass && !glass->isDead) continue;
        if (glass) {
            glass->isDead = false;
            glass->gameObject()->world()->destroy(glass->gameObject());
        }
        arrGlass.erase(arrGlass.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void GameLevel::mmmBombEff(Vec3 mPos) {
    ControlData* data = ControlData::mControlData;
    // Asked for before the effect is checked, so a level without a bug layer ends here even when
    // there is no effect to show.
    GameObject* layer = bugLayer();
    if (!data || !data->mBombEff || !layer) return;
    if (GameObject* go = Resources::instantiate(data->mBombEff, layer)) go->rect().setWorldPosition(mPos);
}

void GameLevel::mmmBombExplo(Vec3 mPos, bool isSubHeartPlayer) {
    // By index with the size read again, so bugs appended during the blast do not upset the loop
    // and are reached by it too.
    for (size_t i = 0; i < arrItem.size(); ++i)
        if (arrItem[i]) arrItem[i]->mmmBombExplosion(mPos, isSubHeartPlayer);
}

// This does more than ask: the first bug in list order that can take the item gets it run at once.
// False means no bug could, and nothing was run.
bool GameLevel::isItemActive(int mType) {
    for (size_t i = 0; i < arrItem.size(); ++i)
        if (ObjectItem* bug = arrItem[i]; bug && bug->mmmIsCan()) {
            bug->mmmItemRun(mType);
            return true;
        }
    return false;
}

void GameLevel::sendLife() {
    GameHeader* header = GameHeader::mGH;
    const int mode = gameMode();
    // Mission mode gets its hearts only; the bugs' addLife at the end is not reached.
    if (mode == MODE_MISSION) {
        if (header) header->inHeart = 3;
        return;
    }
    if (mode == MODE_TILE) {
        if (header) header->inHeart = 1;
        // A list shorter than four is appended as it is.
        const size_t placed = arrMissionBug.size();
        // The size is taken before appending, since the list grows in the loop. With 10 matrices
        // the first 4 are repeated, making 14. If mTurnTime is already 10, all were placed and the
        // hit line's offset is raised; at 7 it is left alone.
        const size_t first = std::min<size_t>(4, placed);
        for (size_t i = 0; i < first; ++i) arrMissionBug.push_back(arrMissionBug[i]);
        // Every matrix was placed, so no new matrix raised the offset: the
        // first appended one would be created where the offset has fallen to.
        if (first > 0 && mTurnTime >= static_cast<int>(placed) && GameTileLine::mGTL)
            GameTileLine::mGTL->runUpgradeDistanceRevive();
    } else if (header) {
        header->inHeart = 3;
    }
    for (size_t i = 0; i < arrItem.size(); ++i)
        if (arrItem[i]) arrItem[i]->addLife();
}
