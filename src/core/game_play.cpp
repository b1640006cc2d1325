#include "core/game_play.h"

#include "core/control_data.h"
#include "core/control_games.h"
#include "core/screen_requests.h"
#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/scene/prefab.h"

REGISTER_COMPONENT(GamePlay);

void GamePlay::describe(Describer<GamePlay>& d) {
    DESCRIBE_FIELDS(d, mRT, mTouchLimitUp, mTouchLimitBottom);
    DESCRIBE_OPS(d, levelTemplatePath, returnToMenu);
}

namespace {
// How long a missing level's notice stays before the menu returns.
constexpr float kMissingLevelSeconds = 2.5f;
}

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
    if (level) {
        Resources::instantiate(level, gameObject());
    } else {
        // A level past the last one, or a mode that does not exist: say so,
        // then go back rather than wait on an empty field.
        Log::line(path.empty() ? "no mode " + std::to_string(gameMode()) + "; back to the menu"
                               : "no level template " + path + "; back to the menu");
        screens::showNotice("Notice", "This level is not ready yet. Try another one!");
        invoke("returnToMenu", kMissingLevelSeconds);
    }
    setTouchBand();
    if (ControlData::mControlData) ControlData::mControlData->runClear();
}

void GamePlay::returnToMenu() {
    screens::requestMenu();
}
