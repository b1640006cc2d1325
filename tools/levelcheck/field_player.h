#pragma once
#include <cstdint>
#include <map>
#include <random>
#include <set>

class ObjectItem;

// How a simulated player plays the field: how soon it can act on a bug that
// has come into the tap band, how fast it can tap, how far its taps land
// from where it aims, and how wide a berth it gives what it must not tap.
struct FieldSkill {
    const char* name = "good";
    float reaction = 0.30f;  // seconds from a bug entering the tap band to the first tap on it
    float interval = 0.20f;  // seconds between two taps, at the least
    float aim = 0.10f;       // standard deviation of the tap's error on each axis, world units
    float berth = 0.15f;     // kept beyond the radius of a robot, trap or decoy, world units
};

// What a player saw and did in one run.
struct FieldTally {
    int bugs = 0;          // bugs that came onto the field
    uint32_t kinds = 0;    // bit per kind seen
    int escapes = 0;       // bugs that reached the end of their path alive
    int targetEscapes = 0; // ... of a mission's target kinds
    int taps = 0;
    int heartsLostToTaps = 0;  // in a frame right after a tap: a trap, a robot, a decoy
};

// A simulated player of the field modes. Each frame it picks, among the live
// bugs it has seen long enough, the one closest to escaping that it may tap:
// never a robot, never one under a leaf or with a robot, a trap or (in a
// mission) a bug of no target kind too close; in a mission only target kinds
// still short of their count. A bug under glass waits while another will do.
// It taps where the bug will be when the tap lands, with its aim error.
// One call a frame, before the frame is run.
class FieldPlayer {
public:
    FieldPlayer(FieldSkill skill, unsigned seed) : mSkill(skill), mRandom(seed) {}

    void think(float now, float dt);
    // Call after the frame has run: counts escapes and hearts lost to taps.
    void observe(float now, int heartsBefore, int heartsAfter);
    const FieldTally& tally() const { return mTally; }

private:
    struct Seen {
        float inBandAt = -1;  // when it came into the tap band; below 0: not yet
        bool escaped = false;
    };
    FieldSkill mSkill;
    std::mt19937 mRandom;
    std::map<ObjectItem*, Seen> mSeen;
    std::set<int> mTargets;  // mission: kinds still short of their count
    float mFingerFreeAt = 0;
    bool mTappedLastFrame = false;
    FieldTally mTally;

    void watch(float now);
    ObjectItem* choose(float now, float dt, bool& covered);
    float gaussian();
};
