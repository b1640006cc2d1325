#pragma once
#include <vector>

#include "field_run.h"

// The two simulated players, good first.
const FieldSkill& playerSkill(int player);

// Plays every run, spread over `workers` processes that each run their own
// headless game and take the next run as they finish one. Results come back
// in the order of `runs`. A worker that dies leaves its runs with a fault.
std::vector<RunResult> playAll(const std::vector<RunPlan>& runs, int workers);
