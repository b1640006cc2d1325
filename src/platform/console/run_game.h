#pragma once

// The whole run of the game binary: reads the command line, starts the engine
// in `firstScene` and plays, or drives it from a console script. Returns the
// process's exit status (0, 1 for a failed run or script, 2 for a bad command
// line). Kept apart from the engine's headers so that the entry point builds
// without them.
int runGame(int argc, char** argv, const char* firstScene);
