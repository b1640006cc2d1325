#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/app/frame_pacer.h"

// The pacer on a simulated clock: each frame works for its time, then its
// present returns at once (no vsync) or at the display's next refresh.
namespace {
constexpr double kGrid = 1.0 / 60.0;

struct Display {
    double refresh = 0;  // seconds between refreshes; 0: presents never wait
    double phase = 0;    // when a refresh happens, modulo refresh
    bool saysVsync = false;
    double presentReturns(double at) const {
        if (refresh <= 0) return at;
        return phase + std::ceil((at - phase) / refresh - 1e-9) * refresh;
    }
};

// The seconds from one present's return to the next, for frames of the given work times.
std::vector<double> presentIntervals(const Display& display, const std::vector<double>& work, double period = kGrid) {
    FramePacer pacer;
    double clock = 0.0123, last = -1;
    std::vector<double> intervals;
    for (double w : work) {
        const double began = clock;
        clock = display.presentReturns(clock + w);
        if (last >= 0) intervals.push_back(clock - last);
        last = clock;
        clock += pacer.sleepAfter(clock, clock - began, period, display.saysVsync);
    }
    return intervals;
}

double mean(const std::vector<double>& v, size_t from = 0) {
    double sum = 0;
    for (size_t i = from; i < v.size(); ++i) sum += v[i];
    return sum / static_cast<double>(v.size() - from);
}
}  // namespace

TEST(FramePacer, ShortFramesWithoutVsyncKeepToTheGrid) {
    for (double work : {0.001, 0.005, 0.010, 0.016}) {
        const std::vector<double> intervals = presentIntervals({}, std::vector<double>(120, work));
        for (size_t i = 1; i < intervals.size(); ++i) EXPECT_NEAR(intervals[i], kGrid, 1e-9) << "work " << work;
    }
}

TEST(FramePacer, ALateFrameIsMadeUpByTheNext) {
    // 22 ms and 10 ms in turn: sixty frames a second all the same.
    std::vector<double> work;
    for (int i = 0; i < 120; ++i) work.push_back(i % 2 ? 0.010 : 0.022);
    const std::vector<double> intervals = presentIntervals({}, work);
    EXPECT_NEAR(mean(intervals, 1), kGrid, 2e-4);
}

TEST(FramePacer, AStallStartsTheGridAgainInsteadOfRacingToCatchUp) {
    std::vector<double> work(60, 0.004);
    work[30] = 0.200;
    const std::vector<double> intervals = presentIntervals({}, work);
    for (size_t i = 31; i < intervals.size(); ++i) EXPECT_NEAR(intervals[i], kGrid, 1e-9) << "frame " << i;
}

TEST(FramePacer, AWaitingPresentIsNotFollowedByASleep) {
    // Vsync at 60 and 50 Hz, in any phase against the loop: every frame that
    // works less than a refresh shows at the next one, none skips one.
    for (double refresh : {1.0 / 60.0, 1.0 / 50.0})
        for (double phase : {0.0, 0.004, 0.011}) {
            std::vector<double> work;
            for (int i = 0; i < 240; ++i) work.push_back(0.002 + 0.012 * ((i * 7) % 10) / 10.0);
            const std::vector<double> intervals = presentIntervals({refresh, phase, true}, work);
            for (size_t i = 1; i < intervals.size(); ++i)
                ASSERT_NEAR(intervals[i], refresh, 1e-9) << "refresh " << refresh << " phase " << phase << " frame " << i;
        }
}

TEST(FramePacer, AFasterDisplayShowsSixtyFramesASecond) {
    // At 75 and 144 Hz the grid holds frames to sixty a second, each shown at a refresh.
    for (double refresh : {1.0 / 75.0, 1.0 / 144.0}) {
        const std::vector<double> intervals = presentIntervals({refresh, 0.003, true}, std::vector<double>(240, 0.003));
        EXPECT_NEAR(mean(intervals, 1), kGrid, 2e-4) << "refresh " << refresh;
        for (size_t i = 1; i < intervals.size(); ++i)
            ASSERT_NEAR(std::fmod(intervals[i] + 1e-9, refresh), 0.0, 1e-8) << "refresh " << refresh << " frame " << i;
    }
}

TEST(FramePacer, AVsyncThatDoesNotWaitFallsBackOnTheGrid) {
    // The renderer says vsync, the presents return at once: after a few quick frames, the grid.
    const std::vector<double> intervals = presentIntervals({0, 0, true}, std::vector<double>(60, 0.005));
    for (size_t i = FramePacer::kQuickFramesForGrid; i < intervals.size(); ++i)
        EXPECT_NEAR(intervals[i], kGrid, 1e-9) << "frame " << i;
}

TEST(FramePacer, APausedGameWakesTenTimesASecond) {
    for (const Display& display : {Display{}, Display{1.0 / 60.0, 0, true}}) {
        const std::vector<double> intervals = presentIntervals(display, std::vector<double>(20, 0.001), 0.1);
        for (size_t i = 1; i < intervals.size(); ++i) EXPECT_NEAR(intervals[i], 0.1, 1e-9) << "vsync " << display.saysVsync;
    }
}
