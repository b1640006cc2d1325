// Defines the same static clamp as clamp_a.cpp.
static int clamp01(int v) { return v < 0 ? 0 : v; }

int other() { return clamp01(2); }
