#include "platform/app/frame_pacer.h"

double FramePacer::sleepAfter(double now, double busySeconds, double periodSeconds, bool vsync) {
    mQuickFrames = busySeconds >= kDisplayPacedPart * kDisplayFrameSeconds ? 0 : mQuickFrames + 1;
    // A slower grid (a paused game) is kept whatever the display does.
    const bool displayPaced = vsync && mQuickFrames < kQuickFramesForGrid && periodSeconds <= kDisplayFrameSeconds;
    mDeadline += periodSeconds;
    // The first frame, a stall, or a grid of another period (a pause ended): start again.
    if (displayPaced || !mStarted || now - mDeadline > periodSeconds || mDeadline - now > periodSeconds) {
        mStarted = true;
        mDeadline = now;
        return 0;
    }
    return now < mDeadline ? mDeadline - now : 0;  // late: the next frame starts at once
}
