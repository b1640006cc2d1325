/*
 * Passes requests from the game's core on to the panels and controllers of the screens, so that
 * callers need not know those classes. Each function looks up a static instance; where it is null
 * the request is dropped, or the result is false. Ending a game is the exception, as it must take
 * effect without a panel too.
 */
#include "core/screen_requests.h"

#include "core/control_games.h"
#include "platform/log.h"
#include "platform/object/game_object.h"
#include "screens/control_notify.h"
#include "screens/control_scene.h"
#include "screens/game_outoflife.h"
#include "screens/game_pause.h"
#include "screens/game_shop.h"
#include "screens/gameover.h"

namespace screens {

void showPause() {
    if (GamePause::mGP) GamePause::mGP->showPause();
}

// False means that no notice panel exists and the player saw nothing.
bool showNotice(const std::string& title, const std::string& text) {
    if (!ControlNotify::mControlNotify) return false;
    ControlNotify::mControlNotify->setNotify(title, text);
    return true;
}

bool isNoticeShown() {
    return ControlNotify::mControlNotify && ControlNotify::mControlNotify->gameObject()->activeSelf();
}

void requestMenu() {
    if (ControlScene::mControl) ControlScene::mControl->sendSceneMenu();
}

void showGameEnd(bool isGameWin, int mScore) {
    if (Gameover::mGameover) {
        Gameover::mGameover->showGameEnd(isGameWin, mScore);
        return;
    }
    // A game that has ended stays ended: later calls change nothing.
    if (gameStatus() == GAMES_END) return;
    // A scene without a game-end panel still ends the game.
    Log::line(std::string("game end: ") + (isGameWin ? "won" : "lost") + ", score " + std::to_string(mScore) +
              " (no game-end panel in this scene)");
    // The panel path returns earlier, so this status change is made here only when no panel took
    // the request.
    if (ControlGames::mCG) ControlGames::mCG->sendStatusGameEnd();
}

// On false nothing was shown, so the caller has to carry on without the offer.
bool showOutOfLives() {
    if (!GameOutoflife::mGameOutoflife) return false;
    GameOutoflife::mGameOutoflife->mShowBuyLife();
    return true;
}

void showShopItems() {
    if (GameShop::mGS) GameShop::mGS->showShop(false);
}

void requestScene(const std::string& name) {
    if (ControlScene::mControl) ControlScene::mControl->sendScene(name);
}

}  // namespace screens
