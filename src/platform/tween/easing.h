#pragma once

// The easings the game uses, as maps of the time fraction 0..1 to a progress
// fraction (0 at the start, 1 at the end; back and bounce may pass beyond).
enum class Ease { Linear, OutExpo, OutBack, OutBounce };

float applyEase(Ease ease, float t);
// "easeOutExpo", "easeOutBack", "easeOutBounce", "linear"; unknown names give OutExpo.
Ease easeByName(const char* name);
