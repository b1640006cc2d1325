/*
 * Builds a measurable state of endless play for the benchmarks and gives them ways to hit and
 * count bugs. playingField runs three steps in order: it brings the engine to GAMES_PLAY, stops
 * the turns, then fills the field, since the last two work on the level that exists only once play
 * has begun. The helpers share no state of their own; they reach the running game through its
 * static pointers.
 */
#include "play_setup.h"

#include "core/control_data.h"
#include "core/control_games.h"
#include "field/game_level.h"
#include "field/object_combo.h"
#include "field/object_item.h"
#include "field/object_move.h"
#include "field/object_move_bezier.h"
#include "platform/app/engine.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/camera.h"

#include <climits>

namespace bench {

Options headless(int width, int height) {
    Options o;
    o.headless = true;
    o.storeFile = "/tmp/swatter-bench-store.json";
    o.seeded = true;
    o.width = width;
    o.height = height;
    return o;
}

namespace {
bool startPlaying(Engine& engine, bool draw, std::string& error) {
    Log::setQuiet(true);
    if (!engine.start("SceneLoading", error)) return false;
    engine.frame();
    if (!ControlGames::mCG) {
        error = "no game controller in the loading scene";
        return false;
    }
    ControlGames::mCG->mMode = MODE_ENDLESS;
    if (!SceneManager::loadNow("SceneGames")) {
        error = "cannot load the playing scene";
        return false;
    }
    // The bound turns an intro that never ends into an error after 600 frames instead of a hang.
    for (int i = 0; i < 600 && gameStatus() != GAMES_PLAY; ++i) {
        engine.frame();
        if (draw) engine.render();
    }
    if (gameStatus() != GAMES_PLAY || !GameLevel::mGL) {
        error = "play did not begin";
        return false;
    }
    return true;
}

void holdTurns() {
    GameLevel* level = GameLevel::mGL;
    if (!level) return;
    level->mTimeEndless = INT_MAX;
    level->numBugBorn = 0;
    level->isCanWin = true;  // level play: the turn clock stops too
}

// Both speed bounds are made equal before any bug is born, leaving no range to pick from.
void fillField(Engine& engine, int count, float speed) {
    GameLevel* level = GameLevel::mGL;
    if (!level) return;
    if (ControlData::mControlData) ControlData::mControlData->mBugSpeedMin = ControlData::mControlData->mBugSpeedMax = speed;
    // A template without a movement gets a Bezier path.
    for (int i = 0; i < count; ++i) {
        // A birth may add nothing; without this check back() would be an earlier bug, or invalid
        // on an empty list. The field can thus end up with fewer than `count` bugs.
        const size_t before = level->arrItem.size();
        level->bornBugs(i % 10);
        if (level->arrItem.size() == before) continue;
        ObjectItem* bug = level->arrItem.back();
        if (!bug->getComponent<ObjectMove>()) bug->gameObject()->addComponent<ObjectMoveBezier>();
    }
    engine.frame();  // the paths are chosen
    const size_t n = level->arrItem.size();
    // Half steps keep bugs off both ends of their paths: with 40 entries the first stands at
    // 0.0125 of its mTimeMax and the last at 0.9875.
    for (size_t i = 0; i < n; ++i)
        if (auto* move = dynamic_cast<ObjectMoveBezier*>(level->arrItem[i] ? level->arrItem[i]->mObjMove : nullptr))
            move->mTimeUpdate = move->mTimeMax * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    engine.frame();
}
}  // namespace

bool playingField(Engine& engine, int bugs, bool draw, benchmark::State& state) {
    std::string error;
    if (!startPlaying(engine, draw, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    holdTurns();
    fillField(engine, bugs, 0.5f);
    return true;
}

// fillField already gives Bezier bugs a share of mTimeMax as their time, so this tells little
// about distance covered.
int movingBugs() {
    GameLevel* level = GameLevel::mGL;
    int n = 0;
    if (level)
        for (ObjectItem* bug : level->arrItem)
            if (bug && bug->mBlood > 0 && !bug->isDead && bug->mObjMove && bug->mObjMove->mTimeUpdate > 0) ++n;
    return n;
}

bool hitFirstBug(int kind) {
    GameLevel* level = GameLevel::mGL;
    if (!level) return false;
    for (ObjectItem* bug : level->arrItem)
        if (bug && bug->mBlood > 0 && bug->isStart && bug->inBug == kind) {
            bug->callTouchCheck(bug->rect().worldPosition());
            return true;
        }
    return false;
}

bool tapFirstBug(int kind) {
    GameLevel* level = GameLevel::mGL;
    if (!level) return false;
    for (ObjectItem* bug : level->arrItem) {
        // With a negative kind the bug is compared with itself, so every kind passes and the last
        // test drops the robot; asking for the robot by kind still finds it.
        if (!bug || bug->mBlood <= 0 || !bug->isStart || bug->inBug != (kind >= 0 ? kind : bug->inBug) ||
            (kind < 0 && bug->inBug == ControlData::BUG_ROBOT))
            continue;
        // Within the touch band: above it the header's buttons take the tap.
        const float y = bug->rect().worldPosition().y;
        if (!(ObjectCombo::mY_Min + 0.5f < y && y < ObjectCombo::mY_Max - 0.5f)) continue;
        const Vec3 at = Camera::main().worldToScreenPoint(bug->rect().worldPosition());
        // True means a tap was injected, not that the bug was hit.
        Input::injectTap({at.x, at.y});
        return true;
    }
    return false;
}

}  // namespace bench
