/*
 * Decides on waking whether the panel stays, and on OK tries to put the game into play and then
 * destroys the panel.
 */
#include "field/game_tile_tutorial.h"

#include "core/control_audio.h"
#include "core/control_data.h"
#include "core/control_games.h"
#include "core/screen_requests.h"
#include "field/game_level.h"
#include "platform/object/describe.h"
#include "platform/object/world.h"

REGISTER_COMPONENT(GameTileTutorial);

void GameTileTutorial::describe(Describer<GameTileTutorial>& d) {
    DESCRIBE_OPS(d, buttonOk);
}

void GameTileTutorial::awake() {
    // Without loaded player data the level counts as another one, so the panel goes.
    const bool firstLaneLevel =
        gameMode() == MODE_TILE && ControlData::mControlData && ControlData::mControlData->inLvPlay == 1;
    if (!firstLaneLevel) gameObject()->world()->destroy(gameObject());
}

void GameTileTutorial::buttonOk() {
    ControlAudio::playButtonSound();
    // Status changes only when runPlayCheck agrees; the panel closes either way.
    if (GameLevel::runPlayCheck() && ControlGames::mCG) ControlGames::mCG->mStatus = GAMES_PLAY;
    gameObject()->world()->destroy(gameObject());
}
