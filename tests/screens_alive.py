#!/usr/bin/env python3
"""Drives the real game headless through its console and checks that the
screens come alive: each scene fades in from black and its overlay is gone
after a second, and each dialog drops in from above, coming to rest within
its first second.

  screens_alive.py GAME
"""
import json
import subprocess
import sys
import tempfile

from play_bot import Console

# Scenes: how to open one after the menu is up.
SCENES = [
    ("SceneHome", ["load SceneHome"]),
    ("SceneLevel", ["click BtnLevels"]),
    ("SceneLvMission", ["click BtnMission"]),
    ("SceneLvTile", ["click BtnTile"]),
    ("SceneGames", ["set ControlGames.mMode 0", "set ControlData.inLvPlay 1", "load SceneGames"]),
]

# Dialogs: the scene they are in, how to open one, the drop-in component on its card.
DIALOGS = [
    ("pause", "SceneGames", ["click BtnPause"], "EffDialog0"),
    ("out of lives", "SceneGames", ["set GameHeader.inHeart 0"], "EffDialog0"),
    ("game end", "SceneGames", ["call Gameover.showGameEnd true 100", "seconds 3.2"], "EffDialog0"),
    ("shop", "SceneHome", ["click BtnShop"], "EffDialog0"),
    ("notice", "SceneHome", ['call ControlNotify.setNotify "Notice" "Hello"'], "EffDialog0"),
    ("age", "SceneHome", ["click BtnAge"], "EffDialog"),
    ("exit", "SceneHome", ["click BtnExit"], "EffDialog"),
    ("how to play", "SceneHome", ["click BtnTutorial"], "EffDialog"),
    ("leaderboard", "SceneHome", ["click BtnHighScore"], "EffDialog"),
]


class Game(Console):
    """The bot's console (whose commands fail on an error line), and a reply that may be one."""

    def reply(self, line):
        try:
            return self.run(line)
        except RuntimeError as e:
            return str(e).split(": ", 1)[1]


def open_scene(game, steps):
    game.run("load SceneHome")
    game.run("seconds 1.2")  # the menu's own fade is over
    for step in steps:
        game.run(step)


def check_scene(game, name, steps, failures):
    open_scene(game, steps)
    game.run("frames 2")
    if json.loads(game.run("state"))["scene"] != name:
        failures.append(f"{name}: did not open")
        return
    first = json.loads(game.run("get EffSceneAppear.anpha"))
    game.run("seconds 0.5")
    half = json.loads(game.run("get EffSceneAppear.anpha"))
    game.run("seconds 0.6")
    gone = game.reply("find SceneAppear")
    if not first > 0.9:
        failures.append(f"{name}: the overlay starts at alpha {first}, not opaque")
    if not 0.3 < half < 0.6:
        failures.append(f"{name}: the overlay is at alpha {half} half a second on")
    if not gone.startswith("error: no object"):
        failures.append(f"{name}: the overlay is still there after a second")


def check_dialog(game, what, scene, steps, effect, failures):
    if scene == "SceneGames":
        open_scene(game, SCENES[-1][1])
        game.run("seconds 2")  # the start intro
    else:
        open_scene(game, [])
    for step in steps:
        game.run(step)
    heights = []
    for wait in ("frames 2", "seconds 0.2", "seconds 0.8"):
        game.run(wait)
        heights.append(json.loads(game.run(f"get {effect}.mRT._anchored"))[1])
    rest = heights[-1]
    if not heights[0] > rest + 900:
        failures.append(f"{what}: starts {heights[0] - rest:.0f} above its rest, not from off the screen")
    if not heights[0] > heights[1] >= rest - 1:
        failures.append(f"{what}: does not fall toward its rest ({heights})")
    game.run("seconds 0.2")
    if json.loads(game.run(f"get {effect}.mRT._anchored"))[1] != rest:
        failures.append(f"{what}: still moving after a second")


def main():
    with tempfile.TemporaryDirectory() as tmp:
        game = Game([sys.argv[1], "--headless", "--seed", "1", "--store", f"{tmp}/store.json", "--script", "-"])
        failures = []
        try:
            game.run("seconds 2.5")
            for name, steps in SCENES:
                try:
                    check_scene(game, name, steps, failures)
                except (AssertionError, RuntimeError) as e:
                    failures.append(f"{name}: {e}")
            for what, scene, steps, effect in DIALOGS:
                try:
                    check_dialog(game, what, scene, steps, effect, failures)
                except (AssertionError, RuntimeError) as e:
                    failures.append(f"{what}: {e}")
        finally:
            game.close()
    for f in failures:
        print("FAIL", f)
    print(f"{len(SCENES)} scenes and {len(DIALOGS)} dialogs checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
