#include "field/game_play.h"

#include "core/control_data.h"
#include "core/control_games.h"
#include "core/screen_requests.h"
#include "field/game_level.h"
#include "field/object_combo.h"
#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/object/routine.h"
#include "platform/object/world.h"
#include "platform/scene/prefab.h"

REGISTER_COMPONENT(GamePlay);

void GamePlay::describe(Describer<GamePlay>& d) {
    DESCRIBE_FIELDS(d, mRT, mTouchLimitUp, mTouchLimitBottom);
    DESCRIBE_OPS(d, levelTemplatePath);
}

namespace {
// How long the notice of a level that cannot be played stays before the menu returns.
constexpr float kLevelNotReadySeconds = 2.5f;
}  // namespace

std::string GamePlay::levelTemplatePath() const {
    const int level = ControlData::mControlData ? ControlData::mControlData->inLvPlay : 1;
    switch (gameMode()) {
        case MODE_PLAY: return "GL" + std::to_string(level);
        case MODE_ENDLESS: return "Endless";
        case MODE_MISSION: return "GM" + std::to_string(level);
        case MODE_RELAX: return "Relax";
        case MODE_TILE: return "tm/MapTile" + std::to_string(level);
        default: return "";
    }
}

void GamePlay::start() {
    mRT = &rect();
    const std::string path = levelTemplatePath();
    Prefab level = path.empty() ? Prefab() : Resources::load(path);
    GameObject* clone = level ? Resources::instantiate(level, gameObject()) : nullptr;
    if (clone && !clone->getComponent<GameLevel>()) {
        Log::line("level template " + path + " has no level runner (GameLevel)");
        clone->world()->destroy(clone);
        clone = nullptr;
    }
    if (!clone) {
        // A level past the last one, a broken one, or a mode that does not
        // exist: say so, then go back rather than wait on an empty field.
        Log::line(path.empty() ? "no mode " + std::to_string(gameMode()) + "; back to the menu"
                               : "level " + path + " cannot be played; back to the menu");
        sendLevelNotReady(*this);
    }
    setTouchBand();
    if (ControlData::mControlData) ControlData::mControlData->runClear();
}

void GamePlay::sendLevelNotReady(Component& holder) {
    if (ControlGames::mCG) ControlGames::mCG->sendStatusGameEnd();
    if (!screens::showNotice("Notice", "This level is not ready yet. Try another one!"))
        Log::line("level not ready (no notice dialog in this scene)");
    // A lambda rather than a free routine: clang 14 cannot build a free
    // coroutine under its function sanitizer (the fuzz build).
    holder.startRoutine([]() -> Routine {
        co_await WaitForSeconds{kLevelNotReadySeconds};
        screens::requestMenu();
    }());
}

void GamePlay::setTouchBand() {
    if (mTouchLimitBottom) ObjectCombo::mY_Min = mTouchLimitBottom->rect().worldPosition().y;
    if (mTouchLimitUp) ObjectCombo::mY_Max = mTouchLimitUp->rect().worldPosition().y;
}
