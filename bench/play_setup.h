#pragma once
#include <benchmark/benchmark.h>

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

// The loading scene, then the playing scene in endless until the start intro
// lets play begin (each frame also drawn when `draw` is set); then no turn
// starts any more, and `bugs` bugs are placed through the level runner, kinds
// 0 to 9 in turn, so slow that they stay for the measure, spread along their
// paths. False, with the benchmark skipped, when play does not begin.
bool playingField(Engine& engine, int bugs, bool draw, benchmark::State& state);

// Live bugs on the field that have moved since they were placed (a check
// that the measure saw what it meant to).
int movingBugs();

// The first live bug of a kind takes a hit as from a tap, without the tap
// capture (a robot explodes); false when there is none.
bool hitFirstBug(int kind);

// A tap at the first live bug of a kind (-1: of any kind but the robot, whose
// tap blows up what is near) well inside the touch band, as a finger would:
// resolved in the next frame.
bool tapFirstBug(int kind = -1);

}  // namespace bench
