#include "core/game_header.h"

#include "core/control_games.h"
#include "screens/game_pause.h"

REGISTER_COMPONENT(GameHeader);

GameHeader* GameHeader::mGH = nullptr;

void GameHeader::btnPause() {
    if (gameStatus() == GAMES_PLAY && GamePause::mGP) GamePause::mGP->showPause();
}
