/*
 * Registers the level header and opens the pause screen from its button.
 */
#include "core/game_header.h"

#include "core/control_games.h"
#include "core/screen_requests.h"
#include "platform/object/describe.h"

REGISTER_COMPONENT(GameHeader);

void GameHeader::describe(Describer<GameHeader>& d) {
    d.instance("mGH", &GameHeader::mGH);
    DESCRIBE_FIELDS(d, inScore, inHeart, mScorePass);
    DESCRIBE_OPS(d, btnPause);
}

GameHeader* GameHeader::mGH = nullptr;

void GameHeader::btnPause() {
    // Without a controller gameStatus gives -1, so the button does nothing.
    if (gameStatus() == GAMES_PLAY) screens::showPause();
}
