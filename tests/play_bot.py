#!/usr/bin/env python3
"""Plays the real game headless through its console, as a player would.

Starts the game with the console on standard input, picks a mode and level,
waits for play and then, every few frames, taps every live bug at its world
position (or never taps); in the lane levels it may instead tap each bug as
it crosses the hit line, never a bomb. Stops when the state reaches the one asked for, and
fails when it does not within the time given.

  play_bot.py GAME --mode 0 --level 1 --tap --until 2 --expect-log "game end: won"
  play_bot.py GAME --mode 1 --until 6 --after "seconds 10.5" --after "expect ControlGames.mStatus == 2"
  play_bot.py GAME --mode 4 --level 1 --before "click BtnOk" --tap-line --step 1 --until 2
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

GAMES_PLAY = 1
BUG_ROBOT = 12


class Console:
    def __init__(self, argv):
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def run(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        reply = self.proc.stdout.readline().strip()
        if reply.startswith("error:"):
            raise RuntimeError(f"{line!r}: {reply}")
        return reply

    def get(self, path):
        return json.loads(self.run("get " + path))

    def close(self):
        self.run("quit")
        self.proc.stdin.close()
        self.proc.wait(timeout=30)


def live_bugs(game, band_top):
    """World positions of the bugs a tap can still hurt, leaving out those
    above the touch band: there a tap reaches the header's buttons, never a
    bug (a player waits until they have crawled on)."""
    points = []
    for i in range(json.loads(game.run("state"))["bugs"] or 0):
        bug = game.get(f"GameLevel.arrItem.{i}")
        if bug["_world"][1] >= band_top:
            continue
        if bug["mBlood"] > 0 and bug["isStart"]:
            points.append(bug["_world"])
    return points


def bugs_at_line(game, line_y, fall):
    """World positions of the lane bugs (no bombs) that cross the hit line in
    the next frame, where a tap now is resolved; `fall` is a frame's drop."""
    points = []
    for i in range(json.loads(game.run("state"))["bugs"] or 0):
        bug = game.get(f"GameLevel.arrItem.{i}")
        if bug["mBlood"] <= 0 or not bug["isStart"] or bug["inBug"] == BUG_ROBOT:
            continue
        x, y = bug["_world"]
        if -fall / 2 <= y - fall - line_y < fall / 2:
            points.append((x, y - fall))
    return points


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("--mode", type=int, default=0)
    ap.add_argument("--level", type=int, default=1)
    ap.add_argument("--tap", action="store_true", help="tap every live bug")
    ap.add_argument("--tap-line", action="store_true",
                    help="lane levels: tap each bug but the bombs as it crosses the hit line")
    ap.add_argument("--before", action="append", default=[],
                    help="a console command run once the level has loaded (e.g. the tutorial's OK)")
    ap.add_argument("--through-menu", default=None, metavar="BUTTON",
                    help="reach the level as a player does: the menu's mode BUTTON, then the level's button")
    goal = ap.add_mutually_exclusive_group(required=True)
    goal.add_argument("--until", type=int, help="the game state to reach")
    goal.add_argument("--keep-playing", action="store_true",
                      help="pass when play goes on for the whole time")
    ap.add_argument("--seconds", type=float, default=600, help="play time allowed")
    ap.add_argument("--step", type=int, default=4, help="frames between looks at the field")
    ap.add_argument("--expect-log", default=None, help="text a log line must hold at the end")
    ap.add_argument("--expect", action="append", default=[],
                    help="a console expect (PATH OP JSON) that must hold at the end")
    ap.add_argument("--after", action="append", default=[],
                    help="a console command run once the state is reached (after --expect); any error fails")
    args = ap.parse_args()

    with tempfile.TemporaryDirectory() as tmp:
        game = Console([args.game, "--headless", "--seed", "1", "--store", f"{tmp}/store.json",
                        "--script", "-"])
        if args.through_menu:
            game.run("seconds 2.4")
            game.run("expect ControlScene.mTextScene == \"SceneHome\"")
            game.run(f"click {args.through_menu}")
            game.run("frames 3")
            game.run(f"click LevelBtnPlay")
            game.run("frames 3")
            game.run("expect ControlScene.mTextScene == \"SceneGames\"")
            game.run(f"expect ControlData.inLvPlay == {args.level}")
        else:
            game.run("frames 3")
            game.run(f"set ControlGames.mMode {args.mode}")
            game.run(f"set ControlData.inLvPlay {args.level}")
            game.run("load SceneGames")
        game.run("seconds 2")
        for command in args.before:
            game.run(command)
        band_top = game.get("ObjectCombo.mY_Max")
        dt = 1 / 60  # the console's default frame time
        line_y = fall = None
        if args.tap_line:
            line_y = game.get("GameTileLine._world")[1]
            fall = game.get("ControlData.mBugSpeedConstant") * dt / 100  # canvas units to world
        frames = 0
        reached = False
        left_play = None
        taps = 0
        while frames * dt < args.seconds:
            now = json.loads(game.run("state"))
            status = now["mStatus"]
            if status == args.until:
                reached = True
                break
            if args.keep_playing and status != GAMES_PLAY:
                left_play = f"state {status}"
                break
            if (args.tap or args.tap_line) and status == GAMES_PLAY:
                points = bugs_at_line(game, line_y, fall) if args.tap_line else live_bugs(game, band_top)
                if points:
                    game.run("taps " + " ".join(f"{x} {y}" for x, y in points))
                    taps += len(points)
            game.run(f"frames {args.step}")
            frames += args.step
        state = json.loads(game.run("state"))
        log = json.loads(game.run("log"))
        for check in args.expect:
            game.run("expect " + check)
        if reached:
            for command in args.after:
                if command.startswith("screenshot "):
                    os.makedirs(os.path.dirname(command.split(" ", 1)[1]) or ".", exist_ok=True)
                game.run(command)
        game.close()

    print(f"after {frames * dt:.1f} s of play and {taps} taps: {json.dumps(state)}")
    if args.keep_playing:
        if left_play is not None:
            print(f"play stopped: {left_play}", file=sys.stderr)
            return 1
        return 0
    if not reached:
        print(f"state {args.until} not reached in {args.seconds} s", file=sys.stderr)
        return 1
    if args.expect_log and not any(args.expect_log in line for line in log):
        print(f"no log line holds {args.expect_log!r}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
