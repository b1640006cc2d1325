#pragma once
#include "platform/math.h"

// The three spaces of the game, in one place:
//
// Canvas units: the layout space of every rectangle. The canvas is
//   kCanvasWidth x kCanvasHeight units, portrait, with its origin at the
//   centre and y pointing up; anchored positions and sizes are in these units.
// World units: the space of touch points, hit radii and blast radii. One world
//   unit is kCanvasUnitsPerWorldUnit canvas units and the world origin is the
//   canvas centre, so world = canvas / 100 (x and y; z is always 0).
// Screen pixels: the window, origin top-left, y down. The canvas is scaled
//   uniformly to the largest size that fits the window and centred in it.
//   Drawing is clipped to the canvas; the bars left over on a wide or tall
//   window show the pictures that cover the whole canvas (a background, a
//   dialog's shade) scaled up to cover the window and dimmed.
constexpr float kCanvasWidth = 810.0f;
constexpr float kCanvasHeight = 1440.0f;
constexpr float kCanvasUnitsPerWorldUnit = 100.0f;

// An upright rectangle of screen pixels.
struct ScreenRect {
    Vec2 topLeft, bottomRight;
    bool operator==(const ScreenRect&) const = default;
};

// How the canvas sits in a window of a given pixel size.
struct CanvasFit {
    int windowWidth = 405, windowHeight = 720;
    float scale = 0.5f;  // pixels per canvas unit
    Vec2 offset;         // window pixel of the canvas's top-left corner

    static CanvasFit forWindow(int width, int height);
    Vec2 canvasToScreen(Vec2 p) const;
    Vec2 screenToCanvas(Vec2 p) const;

    // The canvas on the screen with its edges rounded to whole pixels, so
    // that it and the bars beside it share no pixel and leave none out.
    ScreenRect canvasPixels() const;
    // The bars beside the canvas, on its two sides or above and below it;
    // returns how many have any width (0 when the canvas fills the window).
    int bars(ScreenRect out[2]) const;
    // The canvas scaled about its centre just enough to cover the window.
    ScreenRect cover() const;
};

inline Vec2 canvasToWorld(Vec2 p) { return p * (1.0f / kCanvasUnitsPerWorldUnit); }
inline Vec2 worldToCanvas(Vec2 p) { return p * kCanvasUnitsPerWorldUnit; }
