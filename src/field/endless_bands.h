#pragma once

// What an endless turn draws, by the header's score: the object group and
// the number of bugs, in the order of the draws (the wait is drawn first, by
// the caller). Bands, replacements and ranges as the game designs them.
struct EndlessTurn {
    int group = 0;
    int bugs = 0;
};
EndlessTurn drawEndlessTurn(int score);

// How many three-hit bugs endless lets live at once at a score, and the ids
// (0..replacementMax) that stand in for one over the limit.
struct ThreeHitBand {
    int limit = 1;
    int replacementMax = 5;
};
ThreeHitBand threeHitBand(int score);
