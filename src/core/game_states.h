#pragma once

// Game states, held in ControlGames::mStatus. Field behaviours act only in GAMES_PLAY.
inline constexpr int GAMES_BEGIN = 0;
inline constexpr int GAMES_PLAY = 1;
inline constexpr int GAMES_END = 2;
inline constexpr int GAMES_DELAY = 3;  // declared; nothing enters it
inline constexpr int GAMES_PAUSE = 4;
inline constexpr int GAME_SHOP = 5;
inline constexpr int GAME_BUY_LIFE = 6;
inline constexpr int GAME_TUTORIAL = 7;  // declared; nothing enters it

// Modes, held in ControlGames::mMode.
inline constexpr int MODE_PLAY = 0;
inline constexpr int MODE_ENDLESS = 1;
inline constexpr int MODE_MISSION = 2;
inline constexpr int MODE_RELAX = 3;
inline constexpr int MODE_TILE = 4;
