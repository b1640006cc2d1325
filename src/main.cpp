#include "platform/console/run_game.h"

// The scene every run starts in.
static const char* const kFirstScene = "SceneLoading";

int main(int argc, char** argv) { return runGame(argc, argv, kFirstScene); }
