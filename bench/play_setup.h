#pragma once
#include <string>

#include "platform/app/options.h"

class Engine;

// Set-up shared by the benchmarks of play: a headless run, the playing
// scene of a mode brought to GAMES_PLAY, and a field of bugs that stays as
// it is while it is measured.
namespace bench {

// A headless run with a fixed seed; width and height size the software
// renderer of runs that draw.
Options headless(int width = 450, int height = 800);

// The loading scene, then the playing scene in `mode`, then frames until the
// start intro lets play begin (each frame also drawn when `draw` is set).
// False with the reason in `error`.
bool startPlaying(Engine& engine, int mode, bool draw, std::string& error);

// No turn starts from now on and nothing waits to be placed.
void holdTurns();

// Places `count` bugs through the level runner, kinds 0 to 9 in turn, at
// `speed` (control-polygon units a second: slow ones stay on the field for
// the measure), and spreads them along their paths over two frames. A
// template without a movement gets a Bezier path.
void fillField(Engine& engine, int count, float speed);

// Live bugs on the field that have moved since they were placed (a check
// that the measure saw what it meant to).
int movingBugs();

// A tap at the first live bug, as a finger would (resolved in the next frame).
bool tapFirstBug();

}  // namespace bench
