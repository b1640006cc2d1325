#!/usr/bin/env python3
"""Writes the combo banner words (assets/art/hud/combo_*.svg) as vector art.

The letters are the outlines of the game's own font (assets/fonts/game.ttf),
drawn as chunky arcade words: a drop shadow, a dark outline, a light rim, a
glossy two-tone gradient and, for the big multi-kills, a burst behind them.
Every picture has the same canvas so that one banner rectangle shows them all
undistorted. Needs Debian's python3-fonttools; run from the repository root:

    /usr/bin/python3 tools/wordart/wordart.py
"""

import math
import os
import sys

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

FONT = "assets/fonts/game.ttf"
OUT = "assets/art/hud"
WIDTH, HEIGHT = 800, 400        # canvas of every word picture
CAP = 150                       # cap height of a first line, canvas units
MAX_TEXT_WIDTH = 700            # a longer line is scaled down to this
INK = "#2b1d14"                 # the outline colour of all the game's art

# name: lines, gradient stops (top to bottom), rim colour, burst colours or None
WORDS = {
    "double": (["DOUBLE!"], ["#fff7b8", "#ffd72e", "#ffae14", "#ff7a0a"], "#fffbe6", None),
    "triple": (["TRIPLE!"], ["#f2ffb8", "#a8ec3a", "#5cc21c", "#2f8f12"], "#f4ffe0", None),
    "multi": (["MULTI", "KILL!"], ["#dcfbff", "#5fe0ff", "#22a6f2", "#1464c8"], "#eafcff",
              ("#ffe14a", "#ff9f1f")),
    "ultra": (["ULTRA", "KILL!"], ["#ffe0fb", "#ff7ae6", "#d43ad0", "#8a1fb0"], "#ffeefc",
              ("#7fe8ff", "#2a9df2")),
    "rampage": (["RAMPAGE!"], ["#fff6a0", "#ffc21a", "#ff5a14", "#c4161c"], "#fff3d0",
                ("#ff7a2a", "#8a0c22")),
    "perfect": (["PERFECT!"], ["#ffffff", "#fff07a", "#ffc21a", "#ff8a0a"], "#ffffff", None),
    "cool": (["COOL!"], ["#e6fffb", "#6ff2e0", "#1fc2c8", "#1280b8"], "#f0fffd", None),
    "bad": (["BAD"], ["#f0eef4", "#b8b4c4", "#8c879c", "#5e5a70"], "#f4f2f8", None),
}


def line_paths(font, text, scale, x0, baseline):
    """SVG path data of one line, glyph by glyph, in canvas units (y down)."""
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    hmtx = font["hmtx"]
    pen = SVGPathPen(glyphs)
    x = x0
    for ch in text:
        name = cmap.get(ord(ch))
        if name is None:
            continue
        t = TransformPen(pen, (scale, 0, 0, -scale, x, baseline))
        glyphs[name].draw(t)
        x += hmtx[name][0] * scale + TRACKING * scale
    return pen.getCommands()


TRACKING = -20  # font units between letters: a little tighter than set


def line_width(font, text, scale):
    cmap = font.getBestCmap()
    hmtx = font["hmtx"]
    names = [cmap[ord(c)] for c in text if ord(c) in cmap]
    return sum(hmtx[n][0] + TRACKING for n in names) * scale - TRACKING * scale


def burst(cx, cy, rx, ry, points, inner):
    pts = []
    for i in range(points * 2):
        a = math.pi * i / points - math.pi / 2
        k = 1 if i % 2 == 0 else inner
        wobble = 1 + 0.08 * math.sin(i * 2.3)
        pts.append((cx + math.cos(a) * rx * k * wobble, cy + math.sin(a) * ry * k * wobble))
    return "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"


def word_svg(font, lines, stops, rim, burst_colours):
    upm = font["head"].unitsPerEm
    cap = font["OS/2"].sCapHeight
    sizes = [CAP, CAP * 0.72][: len(lines)]
    scales = []
    for text, size in zip(lines, sizes):
        s = size / cap
        w = line_width(font, text, s)
        if w > MAX_TEXT_WIDTH:
            s *= MAX_TEXT_WIDTH / w
        scales.append(s)
    gap = 26
    heights = [cap * s for s in scales]
    total = sum(heights) + gap * (len(lines) - 1)
    top = (HEIGHT - total) / 2 - 6
    paths = []
    for text, s, h in zip(lines, scales, heights):
        w = line_width(font, text, s)
        baseline = top + h
        paths.append(line_paths(font, text, s, (WIDTH - w) / 2, baseline))
        top = baseline + gap
    d = " ".join(paths)
    y0 = (HEIGHT - total) / 2
    y1 = y0 + total
    g = stops
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">',
           "<defs>",
           f'<linearGradient id="face" gradientUnits="userSpaceOnUse" x1="0" y1="{y0:.0f}" x2="0" y2="{y1:.0f}">',
           f'  <stop offset="0%" stop-color="{g[0]}"/>',
           f'  <stop offset="46%" stop-color="{g[1]}"/>',
           f'  <stop offset="54%" stop-color="{g[2]}"/>',
           f'  <stop offset="100%" stop-color="{g[3]}"/>',
           "</linearGradient>"]
    if burst_colours:
        out += ['<radialGradient id="burst" cx="50%" cy="50%" r="50%">',
                f'  <stop offset="0%" stop-color="{burst_colours[0]}"/>',
                f'  <stop offset="100%" stop-color="{burst_colours[1]}"/>',
                "</radialGradient>"]
    out.append("</defs>")
    cx, cy = WIDTH / 2, HEIGHT / 2
    if burst_colours:
        b = burst(cx, cy, 362, 178, 14, 0.7)
        out.append(f'<path d="{b}" fill="url(#burst)" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>')
    # A slant gives the words their push; it is kept inside the canvas by the padding.
    out.append(f'<g transform="translate({cx:.0f} 0) skewX(-9) translate({-cx:.0f} 0)">')
    out.append(f'<path transform="translate(0 12)" d="{d}" fill="{INK}" fill-opacity="0.35" '
               f'stroke="{INK}" stroke-opacity="0.35" stroke-width="30" stroke-linejoin="round"/>')
    out.append(f'<path d="{d}" fill="{INK}" stroke="{INK}" stroke-width="30" stroke-linejoin="round"/>')
    out.append(f'<path d="{d}" fill="{rim}" stroke="{rim}" stroke-width="11" stroke-linejoin="round"/>')
    out.append(f'<path d="{d}" fill="url(#face)"/>')
    out.append("</g>")
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    font = TTFont(FONT)
    os.makedirs(OUT, exist_ok=True)
    for name, (lines, stops, rim, burst_colours) in WORDS.items():
        path = os.path.join(OUT, f"combo_{name}.svg")
        with open(path, "w") as f:
            f.write(word_svg(font, lines, stops, rim, burst_colours))
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
