#!/usr/bin/python3
"""Plays the browser build in headless Chromium: the test ./test.sh runs.

  tools/web/browser_test.py [--dir build-web/game] [--out DIR] [--size 450x800]

Serves the built page on 127.0.0.1 and plays it as a player would, with real
clicks: the menu appears, a click on ENDLESS starts play, bugs come and a
click on one kills it (the score rises), and so does a touch; the pause dialog
opens and closes.
A tour clicks through the level, mission and lane menus, the shop, the
leaderboard, and relax play out to the menu again.
Then a level is won through the page's console; the game opened a second
time beside it reads that progress but saves nothing; a reload and a browser
restart (the same profile) both keep the gold and the unlocked level; and
the console's quit leaves the page saying the game has closed.

Measures and prints: the download (wasm, data, js), the time from the page's
start to its first frame, frames per second on the menu and on a full field,
and beside them those of a bare page (page/bare.html: one opaque
full-canvas texture a frame on a canvas like the game's).
Screenshots (loading, menu, play, paused, full field, the tour) land in OUT (default
build-web/test-output). A failed step prints the browser console and exits 1.
"""
import argparse
import json
import os
import shutil
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "bench"))
import browser  # noqa: E402 (beside this file)
import serve  # noqa: E402
from window_bench import fill_field  # noqa: E402 (the desktop bench's full field, through the same console)
DOWNLOAD = ("swatter.wasm", "swatter.data", "swatter.js")
FULL_FIELD_BUGS = 40
MEASURE_SECONDS = 3
PLAYING, PAUSED = 1, 4  # ControlGames.mStatus
LEVELS, ENDLESS, RELAX = 0, 1, 3  # ControlGames.mMode


class Failed(Exception):
    pass


class Game:
    """The page's game: console lines, the canvas's box, real clicks on objects."""

    def __init__(self, page):
        self.page = page

    def send(self, line):
        out = self.page.evaluate("Module.console(%s)" % json.dumps(line))
        if out is None or out.startswith("error"):
            raise Failed("the console line %r: %s" % (line, out))
        return out

    def get(self, path):
        return json.loads(self.send("get " + path))

    def wait_for(self, path, value, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.get(path) == value:
                return True
            time.sleep(0.1)
        return False

    def wait_play(self, mode, timeout=20):
        """Play of a mode under way: its scene loaded, the intro over, bugs on the field."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            state = json.loads(self.send("state"))
            if (state["scene"], state["mMode"], state["mStatus"]) == ("SceneGames", mode, PLAYING) and state["bugs"]:
                return True
            time.sleep(0.1)
        return False

    def to_page(self, px, py):
        """Page pixels of a canvas pixel."""
        box = self.page.evaluate("(function(){var r = canvas.getBoundingClientRect();"
                                 "return [r.left, r.top, r.width / canvas.width, r.height / canvas.height];})()")
        return box[0] + px * box[2], box[1] + py * box[3]

    def click_object(self, name):
        x, y, w, h = json.loads(self.send("find " + name))["screen"]
        self.page.click(*self.to_page(x + w / 2, y + h / 2))

    def world_to_canvas(self, world):
        """Canvas pixels of a world point: the header's top edge is the canvas's top, 100 canvas units a world unit."""
        half_height = json.loads(self.send("find Header"))["world"][1]
        width, height = self.page.evaluate("[canvas.width, canvas.height]")
        half_width = half_height * width / height
        return (0.5 + world[0] / (2 * half_width)) * width, (0.5 - world[1] / (2 * half_height)) * height

    def measure(self, figures, what, seconds):
        """Frames per second, and the median and 99th percentile of each frame's work in the game (ms)."""
        frames = measure_frames(self.page, figures, what, seconds)
        work = sorted(self.page.evaluate("Module.frameWorkMs.slice(-%d)" % frames) or [0])
        figures[what + ", work median / p99 (ms)"] = "%.1f / %.1f" % (
            work[len(work) // 2], work[min(len(work) - 1, int(len(work) * 0.99))])


def measure_frames(page, figures, what, seconds):
    """The page's frames per second over `seconds` (Module.frames counts them) into figures; the frames counted."""
    frames0, t0 = page.evaluate("[Module.frames, performance.now()]")
    time.sleep(seconds)
    frames1, t1 = page.evaluate("[Module.frames, performance.now()]")
    figures[what + " (frames per second)"] = round((frames1 - frames0) * 1000.0 / (t1 - t0), 1)
    return frames1 - frames0


def wait_home(page, after, timeout=60):
    if page.wait_console("scene SceneHome", timeout, after) is None:
        raise Failed("no menu")
    time.sleep(1.5)  # the menu's own drop-in


def field_bugs(game):
    """World positions of the live bugs well inside the field."""
    out = []
    for item in range(len(game.get("GameLevel.arrItem") or [])):
        pos = game.get("GameLevel.arrItem.%d._world" % item)
        if pos and -5 < pos[1] < 4 and -3 < pos[0] < 3:
            out.append(pos)
    return out


def kill_a_bug(game, press, how):
    """Real presses (a mouse click or a finger's touch) on bugs in the field until the score rises."""
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        score = json.loads(game.send("state"))["inScore"]
        bugs = field_bugs(game)
        if not bugs:
            time.sleep(0.2)
            continue
        press(*game.to_page(*game.world_to_canvas(bugs[0])))
        time.sleep(0.3)
        if json.loads(game.send("state"))["inScore"] > score:
            return
    raise Failed("no %s on a bug raised the score in 20 s" % how)


def progress(game):
    return {"gold": game.get("ControlData.inCoins"), "level": game.get("ControlData.inLvMax")}


def bare_page(page, url, figures):
    """The browser's own frame rate: one opaque full-canvas texture a frame, on a canvas like the game's."""
    page.open(url)
    if page.wait_console("bare page ready", 30) is None:
        raise Failed("the bare page did not start")
    time.sleep(1)
    measure_frames(page, figures, "bare page", MEASURE_SECONDS)


def play(page, url, out, figures):
    game = Game(page)
    mark = len(page.console)
    page.open(url)
    if page.wait_console("scene SceneLoading", 60, mark) is None:
        raise Failed("no loading scene")
    time.sleep(0.5)
    page.screenshot(os.path.join(out, "loading.png"))
    wait_home(page, mark)
    figures["canvas (pixels)"] = "%dx%d" % tuple(page.evaluate("[canvas.width, canvas.height]"))
    figures["first frame after the page began (ms)"] = round(page.evaluate("Module.firstFrameMs"))
    page.screenshot(os.path.join(out, "menu.png"))
    game.measure(figures, "menu", MEASURE_SECONDS)

    game.click_object("BtnEndless")
    if not game.wait_play(ENDLESS):
        raise Failed("no play after a click on ENDLESS")
    # A slow machine's escaped bugs must not end the game before the steps below.
    game.send("set GameHeader.inHeart 1000")
    kill_a_bug(game, page.click, "click")
    kill_a_bug(game, page.tap, "touch")
    page.screenshot(os.path.join(out, "play.png"))

    game.click_object("BtnPause")
    if not game.wait_for("ControlGames.mStatus", PAUSED, 5):
        raise Failed("the pause dialog did not open")
    time.sleep(0.5)
    page.screenshot(os.path.join(out, "paused.png"))
    game.click_object("BtnResume")
    if not game.wait_for("ControlGames.mStatus", PLAYING, 5):
        raise Failed("the pause dialog did not close")

    figures["full field (bugs)"] = fill_field(game, FULL_FIELD_BUGS)
    game.measure(figures, "full field", MEASURE_SECONDS)
    page.screenshot(os.path.join(out, "full_field.png"))


def scene_is(game, name, timeout=10):
    return game.wait_for("ControlScene.mTextScene", name, timeout)


def pause_to_menu(game, mode):
    game.click_object("BtnPause")
    if not game.wait_for("ControlGames.mStatus", PAUSED, 5):
        raise Failed("the pause dialog did not open in %s play" % mode)
    time.sleep(1)  # the dialog drops in
    game.click_object("BtnHome")
    if not scene_is(game, "SceneHome"):
        raise Failed("no menu after HOME in the pause dialog of %s play" % mode)
    time.sleep(1.5)


def tour(game, out):
    """Every menu and the other modes, by real clicks from the menu and back; a screenshot of each."""
    page = game.page
    for button, scene, shot in (("BtnLevels", "SceneLevel", "levels"), ("BtnMission", "SceneLvMission", "missions"),
                                ("BtnTile", "SceneLvTile", "lanes")):
        game.click_object(button)
        if not scene_is(game, scene):
            raise Failed("no %s after a click on %s" % (scene, button))
        time.sleep(1)
        page.screenshot(os.path.join(out, "tour_%s.png" % shot))
        game.click_object("BtnBack")
        if not scene_is(game, "SceneHome"):
            raise Failed("no menu after BtnBack in " + scene)
        time.sleep(1)
    for button, dialog, close, shot in (("BtnShop", "ShopPanel", "BtnCloseShop", "shop"),
                                        ("BtnHighScore", "LeaderboardPanel", "BtnClose", "leaderboard")):
        game.click_object(button)
        time.sleep(1)  # the dialog drops in
        if not json.loads(game.send("find " + dialog))["active"]:
            raise Failed("no %s after a click on %s" % (dialog, button))
        page.screenshot(os.path.join(out, "tour_%s.png" % shot))
        game.click_object(close)
        time.sleep(0.5)
    game.click_object("BtnRelax")
    if not game.wait_play(RELAX):
        raise Failed("no relax play after a click on RELAX")
    time.sleep(1)
    page.screenshot(os.path.join(out, "tour_relax.png"))
    pause_to_menu(game, "relax")


def win_level(game):
    """Level 1 played and won through the console; the progress it left."""
    before = progress(game)
    for line in ("set ControlGames.mMode %d" % LEVELS, "set ControlData.inLvPlay 1", "load SceneGames"):
        game.send(line)
    if not game.wait_play(LEVELS):
        raise Failed("level 1 did not start")
    game.send("call Gameover.showGameEnd true 120")
    after = progress(game)
    if after["gold"] <= before["gold"] or after["level"] <= before["level"]:
        raise Failed("winning level 1 left %s (before: %s)" % (after, before))
    return after


def second_page(page, wanted):
    """The game opened again beside itself (in a frame of the page) reads the progress and saves nothing."""
    mark = len(page.console)
    page.evaluate("(function(){var f = document.createElement('iframe'); f.id = 'second';"
                  "f.style = 'position:absolute;left:0;top:0;width:450px;height:800px'; f.src = 'index.html';"
                  "document.body.appendChild(f);})()")
    if page.wait_console("in use by another running game", 30, mark) is None:
        raise Failed("the second page did not find the saves in use")
    if page.wait_console("scene SceneHome", 30, mark) is None:
        raise Failed("the second page showed no menu")
    second = "document.getElementById('second').contentWindow.Module.console(%s)"
    read = json.loads(page.evaluate(second % json.dumps("get ControlData.inCoins")))
    if read != wanted["gold"]:
        raise Failed("the second page read %s gold, not %s" % (read, wanted["gold"]))
    page.evaluate(second % json.dumps("call ControlData.mAddCoins 500"))
    time.sleep(1)
    page.evaluate("document.getElementById('second').remove()")


def check_kept(game, wanted, when):
    time.sleep(0.5)
    kept = progress(game)
    if kept != wanted:
        raise Failed("after %s the progress is %s, not %s" % (when, kept, wanted))


def run(args, out, figures):
    """Plays it all; what failed (None when nothing did) and the browser console."""
    width, height = (int(v) for v in args.size.split("x"))
    _, address = serve.start(args.dir)
    url = address + "index.html"
    _, bare_address = serve.start(os.path.join(os.path.dirname(os.path.abspath(__file__)), "page"))
    profile = tempfile.mkdtemp(prefix="swatter-browser-test-")
    page = browser.Browser(width, height, profile=profile, scale=args.scale)
    try:
        if not page.start():
            raise Failed("Chromium did not start")
        bare_page(page, bare_address + "bare.html", figures)
        play(page, url, out, figures)
        game = Game(page)
        pause_to_menu(game, "endless")
        tour(game, out)
        won = win_level(Game(page))
        time.sleep(1)  # the write-back to IndexedDB
        second_page(page, won)
        mark = len(page.console)
        page.reload()
        wait_home(page, mark)
        check_kept(Game(page), won, "a reload")
        page.close()
        if not page.start():
            raise Failed("Chromium did not start again")
        page.open(url)
        wait_home(page, len(page.console))
        check_kept(Game(page), won, "a browser restart")
        Game(page).send("quit")
        if page.wait_console("swatter closed", 10, mark) is None:
            raise Failed("the page did not say the game had closed after quit")
        failed = None
    except Failed as failure:
        page.screenshot(os.path.join(out, "failed.png"))
        page.pump(1)  # the lines still on their way
        failed = str(failure)
    finally:
        page.close()
        shutil.rmtree(profile, ignore_errors=True)
    # Whatever happened, the console is kept beside the screenshots.
    with open(os.path.join(out, "browser_console.txt"), "w") as f:
        f.write("\n".join(page.console) + "\n")
    return failed, page.console


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", default=os.path.join(ROOT, "build-web", "game"))
    parser.add_argument("--out", default=os.path.join(ROOT, "build-web", "test-output"))
    parser.add_argument("--size", default="450x800", help="page size WxH in pixels (a phone's)")
    parser.add_argument("--scale", type=float, default=1, help="device pixels per page pixel (2.4: a 1080x1920 canvas)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    if os.path.exists(os.path.join(args.out, "failed.png")):
        os.remove(os.path.join(args.out, "failed.png"))  # an earlier run's
    figures = {"download: " + name + " (MB)": round(os.path.getsize(os.path.join(args.dir, name)) / 1e6, 2)
               for name in DOWNLOAD}
    failed, console = run(args, args.out, figures)
    for what, value in figures.items():
        print("%s: %s" % (what, value))
    if failed:
        print("browser test failed: %s; the browser console:" % failed, file=sys.stderr)
        for line in console:
            print("  " + line, file=sys.stderr)
        return 1
    print("browser test passed; screenshots in %s" % args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
