#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object/component.h"
#include "platform/scene/prefab.h"

class GameGridTile;
class ObjectGlass;
class ObjectItem;
class ObjectLeaf;
class ObjectTrap;

// The level runner carried by every level template. Over its first frames
// it reads the level script and loads every template the level will spawn;
// then, once a frame of play, it runs the turn clock, places bugs, removes
// the dead, resolves the taps and tests for the win.
//
// Its files: game_level.cpp (lifecycle, start-up, turns), game_level_script.cpp
// (the script reader) and game_level_taps.cpp (the objects on the field:
// placing them, resolving taps, upkeep, blasts, items, revive).
class GameLevel : public Component {
    COMPONENT(GameLevel)
public:
    static GameLevel* mGL;

    std::string mTextLevels;  // the level script; emptied once read
    std::vector<RectTransform*> arrLayout;  // layers: 0 bugs, 1 traps and leaves, 2 glass
    Prefab mGlass, mTrap, mLeaf;
    std::vector<ObjectGlass*> arrGlass;
    std::vector<ObjectTrap*> arrTrap;
    std::vector<ObjectLeaf*> arrLeaf;
    std::vector<ObjectItem*> arrItem;
    std::vector<int> arrTurnTime;     // per turn: script time minus 4, whole seconds
    std::vector<int> arrTurnIDGroup;  // per turn its group; tile mode: the tile bug ids
    std::vector<int> arrTurnAmount;
    std::vector<int> arrMissionBug;   // mission bug list; tile mode: matrix numbers
    std::map<int, Prefab> arrGOI;     // templates by object id
    std::map<int, GameGridTile*> arrGroupMatrix;
    int inBeginLoads = 0;
    // The start-up's stages, 0 to 4: inBeginLoads reaches this once every template is loaded.
    static constexpr int kStartupStages = 5;

    int mTimeEndless = 0;
    int inEndlessTurn = 0;
    int numBugLife = 0;
    int mTurnTime = 0;
    float mTimeUpdateBugBorn = 0;
    float mTimeUpdates = 0;
    float mTimeBugBorn = 0.3f;
    bool isCanWin = false;
    int inTurn = 0;
    int inBugGroupBorn = 0;
    int numBugBorn = 0;

    // A bug kind's template, stored in arrGOI; one that does not load or
    // builds no bug is a content fault of the level.
    void mLoadObject(int id);
    // false when the matrix template does not exist.
    bool runMapMatrixLoad(int m);
    // One step of the staged start-up; once per frame in GAMES_BEGIN.
    void updateBegin();
    // The start intro (or the first lane level's tutorial) is over: whether
    // play may begin. A level whose start-up has not finished by then (an
    // empty script holds it at stage 2) cannot be played either, and ends as
    // not ready. Without a level runner, play begins unless the game has ended.
    static bool runPlayCheck();

    // Turns and placement.
    void updateTimeTurn();
    void updateBornBug();
    void bornBugs(int id);
    void bornBugSpider(Vec3 mPos);
    void bornBugTile(bool isBomb);
    // Taps and upkeep.
    void updateTouch(int index);
    void clearItems();
    void clearGlass();
    // Services for bugs and power items.
    void mmmBombEff(Vec3 mPos);
    void mmmBombExplo(Vec3 mPos, bool isSubHeartPlayer);
    bool isItemActive(int mType);
    // After a revive.
    void sendLife();

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    bool mBroken = false;  // a content fault ended the level; it is never played
    bool mEmptyReported = false;

    // The level script's reader, one handler per command (game_level_script.cpp).
    class ScriptReader;
    bool runReadScript();
    bool runLoadTurnGroups();
    bool loadBugTemplate(int id, const std::string& path);
    // Whether a template builds a bug: its root holds an ObjectItem (game_level_taps.cpp).
    static bool buildsBug(const Prefab& prefab);
    bool placeOnLayer(int layer, const Prefab& prefab, int x, int y, const char* what);
    // A clone of a bug kind's template under the bug layer, or null (a content fault).
    ObjectItem* cloneBug(int id);
    // Broken content: logged, and the level ends as not ready (GamePlay::sendLevelNotReady).
    void contentError(const std::string& what);
    // One frame of play, in its order; then the win test.
    void updatePlay();
    void resolveTaps();
    void testWin();
    // The endless turn of one tick, and the tile step.
    void startEndlessTurn();
    void updateTile();
    // The bug layer, or null (a content fault) when the level has none.
    GameObject* bugLayer();
};
