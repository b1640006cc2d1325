#!/usr/bin/python3
"""Plays the browser build a little in headless Chromium and measures it.

  tools/web/game_check.py [--dir build-web/game] [--size 450x800] [--out DIR]

Loads the page, waits for the loading scene and then the menu, counts the
menu's frames for a few seconds, clicks ENDLESS and waits for the playing
scene. Screenshots of the loading scene, the menu and play land in OUT
(default: the build folder). Prints the time from the page's start to the
first frame, to the menu, the menu's frames per second and its frames' work
(median and 99th percentile, wasm time between the page's main-loop hooks).
Exit status 1, with the browser console, when a step fails.
"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402 (beside this file)
import serve  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The ENDLESS button of the menu, as a share of the canvas (a 9:16 box).
ENDLESS = (0.5, 0.45)
MENU_SECONDS = 5


def canvas_point(page, share):
    """Page pixels of a point given as a share of the canvas's box."""
    box = page.evaluate("(function(){var r = canvas.getBoundingClientRect();"
                        "return [r.left, r.top, r.width, r.height];})()")
    return box[0] + share[0] * box[2], box[1] + share[1] * box[3]


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(len(ordered) * share))] if ordered else 0.0


def check(page, url, out):
    page.open(url)
    steps = [("the loading scene", "scene SceneLoading", "loading.png"),
             ("the menu", "scene SceneHome", None)]
    for what, line, shot in steps:
        if page.wait_console(line, 60) is None:
            return "no %s" % what
        if shot:
            time.sleep(0.5)
            page.screenshot(os.path.join(out, shot))
    menu_ms = page.evaluate("performance.now()")
    time.sleep(1.5)  # the menu's own drop-in
    page.screenshot(os.path.join(out, "menu.png"))
    frames0, t0 = page.evaluate("[Module.frames, performance.now()]")
    time.sleep(MENU_SECONDS)
    frames1, t1 = page.evaluate("[Module.frames, performance.now()]")
    work = page.evaluate("Module.frameWorkMs.slice(-%d)" % (frames1 - frames0))
    print("first frame %.0f ms after the page began, the menu %.0f ms" % (page.evaluate("Module.firstFrameMs"), menu_ms))
    print("menu: %.1f frames per second, work median %.2f ms, 99th percentile %.2f ms" % (
        (frames1 - frames0) * 1000.0 / (t1 - t0), percentile(work, 0.5), percentile(work, 0.99)))
    page.click(*canvas_point(page, ENDLESS))
    if page.wait_console("scene SceneGames", 20) is None:
        return "no playing scene after a click on ENDLESS"
    time.sleep(5)
    page.screenshot(os.path.join(out, "play.png"))
    print("screenshots: %s/{loading,menu,play}.png" % out)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", default=os.path.join(ROOT, "build-web", "game"))
    parser.add_argument("--size", default="450x800", help="page size WxH in pixels")
    parser.add_argument("--out", help="folder of the screenshots (default: --dir)")
    args = parser.parse_args()
    width, height = (int(v) for v in args.size.split("x"))
    out = args.out or args.dir
    os.makedirs(out, exist_ok=True)
    _, address = serve.start(args.dir)
    page = browser.Browser(width, height)
    try:
        failed = None if page.start() else "Chromium did not start"
        if failed is None:
            failed = check(page, address + "index.html", out)
        return 0 if failed is None else browser.report_failure(page, failed)
    finally:
        page.close()


if __name__ == "__main__":
    sys.exit(main())
