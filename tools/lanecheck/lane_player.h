#pragma once
#include <map>
#include <random>
#include <vector>

// Canvas y where a bug comes into view; no bug may be created below it.
inline constexpr float kFieldTop = 720;

class ObjectItem;

// A simulated player of the lane levels. It sees a bug once it has entered
// the field, needs a fixed reaction time before it can act on it, aims its
// tap at the moment the bug crosses the hit line with a normal timing error
// of fixed spread, and has two fingers that each need a moment between
// taps. It never taps a bomb. One call a frame, between frames.
struct PlayerSkill {
    float reaction = 0.30f;  // seconds from a bug entering the field to the first possible tap
    float spread = 0.030f;   // standard deviation of the timing error, seconds
    float recovery = 0.15f;  // seconds a finger needs between two taps
    int fingers = 2;
};

class LanePlayer {
public:
    LanePlayer(PlayerSkill skill, unsigned seed) : mSkill(skill), mRandom(seed) {}

    // Plans taps for bugs seen for the first time and taps those due in the
    // next frame. `now` is the time of the frame just run, `dt` the frame time.
    void think(float now, float dt);
    int tapsMade() const { return mTaps; }
    // The lowest anchored y at which a bug was first seen (creation height).
    float lowestCreation() const { return mLowestCreation; }

private:
    struct Plan {
        float seenAt = 0;   // entered the field
        float tapAt = -1;   // planned tap time; below 0: not planned yet
        bool done = false;
    };
    PlayerSkill mSkill;
    std::mt19937 mRandom;
    std::map<ObjectItem*, Plan> mPlans;
    std::vector<float> mFingerFree;
    int mTaps = 0;
    float mLowestCreation = 1e9f;

    void plan(ObjectItem* bug, Plan& p, float now, float lineY, float speed);
};
