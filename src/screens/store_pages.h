#pragma once
#include <string>

// App-store pages opened in the system browser. The host and the developer
// id are build settings; the game's id is the package identifier.
std::string storePageOfGame();
std::string storePageOfDeveloper();
