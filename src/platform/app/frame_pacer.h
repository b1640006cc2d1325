#pragma once

// Paces a window's frames. Where the renderer says its present waits for the
// display (vsync), the present keeps time and the loop never sleeps on top
// of it, as long as frames show that it does wait: each takes about a
// display frame from its start to the present's return. Elsewhere, and when
// a few frames in a row are quicker than that, frames keep to a grid of
// deadlines one period apart: a frame that ends early sleeps until its
// deadline; one that ends late starts the next at once, so the grid catches
// up; more than a frame behind, the grid starts again at now.
class FramePacer {
public:
    // A frame that took at least this part of kDisplayFrameSeconds from its
    // start to the present's return waited for the display (or needed as long).
    static constexpr double kDisplayPacedPart = 0.9;
    static constexpr double kDisplayFrameSeconds = 1.0 / 60.0;
    // This many quicker frames in a row: the present does not wait after all.
    static constexpr int kQuickFramesForGrid = 4;

    // After a frame's present returned at `now`, `busySeconds` after the
    // frame began: how long to sleep before the next frame, on a grid of
    // `periodSeconds`. `vsync`: the renderer's present waits for the display.
    double sleepAfter(double now, double busySeconds, double periodSeconds, bool vsync);

private:
    double mDeadline = 0;  // when the frame that just ended was due
    bool mStarted = false;
    int mQuickFrames = 0;  // frames in a row quicker than a display frame
};
