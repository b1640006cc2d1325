#pragma once

// Settings-store keys of the player's profile (all integers). Per-class and
// per-item keys get the index appended in decimal: "agc" 0, "silv" 2.
inline constexpr const char* SAVE_COIN = "sc";
inline constexpr const char* SAVE_THUNDER = "sth";
inline constexpr const char* SAVE_ICE = "sic";
inline constexpr const char* SAVE_LEVEL = "slv";
inline constexpr const char* SAVE_MISSION_LV = "smlv";
inline constexpr const char* SAVE_LV_TILE = "slvt";
inline constexpr const char* SAVE_SCORE_BEST = "ssb";
inline constexpr const char* SAVE_RATE = "sra";
inline constexpr const char* SAVE_AGE_COST = "agc";
inline constexpr const char* SAVE_ITEM_LV = "silv";
inline constexpr const char* SAVE_SCORE_SUBMIT = "shsm";
inline constexpr const char* SAVE_RANK_RANKING = "srr";
inline constexpr const char* SAVE_MODE = "src";  // reserved; never read or written
