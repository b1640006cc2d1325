#pragma once
#include <string>

// What the game core asks of the screens above it: panels, notices, scene
// changes. Declared here and defined with the screens
// (screens/screen_requests.cpp), so the core never includes them and the
// screens may include the core. A request does nothing while its screen or
// controller is not loaded.
namespace screens {
void showPause();                                                     // the pause panel
void showShopItems();                                                 // the shop, on its items tab
bool showNotice(const std::string& title, const std::string& text);  // the notice dialog; false when none
bool isNoticeShown();                                                 // the notice dialog is open
void requestMenu();                                                   // back to the main menu
void requestScene(const std::string& name);                          // any scene by name
// The game-end panel (win or loss, with the score), which acts on the first
// call only. Without a panel in the scene the game still ends: a log line and
// the state GAMES_END.
void showGameEnd(bool isGameWin, int mScore);
// The out-of-lives offer; false when the scene has none.
bool showOutOfLives();
}  // namespace screens
