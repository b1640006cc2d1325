#!/usr/bin/env python3
"""Measures drawing as a player gets it: the game in a real window under Xvfb,
side by side with the bare SDL program (one opaque full-screen texture a
frame) in the same renderer at the same size.

For each renderer (SDL_RENDER_DRIVER) and window size, in alternating rounds
(game, bare, game, bare, ...), the game shows the home screen for a number of
frames, is started in endless by a real mouse click (xdotool; the console's
click when xdotool is missing or the click is not seen), and plays a full
field; both record frame times (--frame-times CSV). Xvfb and both programs run
pinned to the given cores. Prints a Markdown table; --out writes it to a file.

  bench/window_bench.py [--game build/swatter] [--bare build/bare_sdl] [--long]
"""

import argparse
import contextlib
import csv
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def percentile(values, p):
    """The p-th percentile (nearest rank) of a list of numbers."""
    if not values:
        return float("nan")
    s = sorted(values)
    k = max(0, min(len(s) - 1, int(round(p / 100.0 * len(s) + 0.5)) - 1))
    return s[k]


def read_frames(path, skip=0, after=None):
    """(work_ms, present_ms, ms since the frame before) of each frame line of a frame-times CSV;
    with `after`, only the frames numbered above it."""
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    out, last = [], None
    for r in rows:
        now = float(r["monotonic_s"])
        if after is None or int(r["frame"]) > after:
            out.append((float(r["work_ms"]), float(r["present_ms"]), (now - last) * 1000 if last is not None else None))
        last = now
    return out[skip:]


def summary(frames):
    work = [f[0] for f in frames]
    present = [f[1] for f in frames]
    total = [f[0] + f[1] for f in frames]
    apart = [f[2] for f in frames if f[2] is not None]
    return {
        "apart_med": statistics.median(apart) if apart else float("nan"),
        "apart_p99": percentile(apart, 99),
        "n": len(frames),
        "work_med": statistics.median(work) if work else float("nan"),
        "work_p99": percentile(work, 99),
        "work_max": max(work) if work else float("nan"),
        "present_med": statistics.median(present) if present else float("nan"),
        "frame_med": statistics.median(total) if total else float("nan"),
        "frame_p99": percentile(total, 99),
        "frame_max": max(total) if total else float("nan"),
    }


def memory_kib(pid):
    """VmHWM and VmRSS of a process, in KiB (None when it has gone)."""
    try:
        with open("/proc/%d/status" % pid) as f:
            fields = dict(line.split(":", 1) for line in f if ":" in line)
        return int(fields["VmHWM"].split()[0]), int(fields["VmRSS"].split()[0])
    except (OSError, KeyError, ValueError):
        return None


def gl_library(pid):
    """The Mesa driver a process has mapped (swrast_dri.so holds llvmpipe), or ''."""
    try:
        with open("/proc/%d/maps" % pid) as f:
            names = {line.split()[-1] for line in f if "/" in line}
    except OSError:
        return ""
    found = sorted(os.path.basename(n) for n in names if "_dri.so" in n or "libgallium" in n)
    return ",".join(found)


class Game:
    """The game in a window, driven through its console on standard input."""

    def __init__(self, args, path, env, size, workdir):
        cmd = ["taskset", "-c", args.cores, path, "--size", size, "--store",
               os.path.join(workdir, "store.json"), "--seed", "1", "--script", "-"]
        self.stderr = open(os.path.join(workdir, "game.err"), "w")
        self.proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.stderr,
                                     env=env, text=True, bufsize=1, cwd=ROOT)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        out = self.proc.stdout.readline()
        if not out:
            raise RuntimeError("the game ended at: " + line)
        return out.strip()

    def get(self, path):
        out = self.send("get " + path)
        if out.startswith("error:"):
            return None
        return json.loads(out)

    def wait_for(self, path, value, seconds):
        """Lets frames run until a path reads the value; False after `seconds` of wall time."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if self.get(path) == value:
                return True
            self.send("seconds 0.1")
        return False

    def frame_when(self, scene, seconds):
        """Lets frames run one by one until the scene is loaded; the frame number then (a window runs
        frames between commands too, so the scene may have loaded a few frames before), or None after
        `seconds` of wall time."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            state = json.loads(self.send("state"))
            if state.get("scene") == scene:
                return state.get("frame")
            self.send("frames 1")
        return None

    def quit(self):
        try:
            self.send("quit")
            self.proc.stdin.close()
            self.proc.wait(timeout=30)
        except (RuntimeError, OSError, subprocess.TimeoutExpired):
            self.proc.kill()
            self.proc.wait()
        self.stderr.close()


def window_origin(display):
    """Top-left of the game's window on the X screen, through xdotool."""
    env = dict(os.environ, DISPLAY=display)
    ids = subprocess.run(["xdotool", "search", "--sync", "--name", "^Swatter$"], env=env, capture_output=True,
                         text=True, timeout=10).stdout.split()
    if not ids:
        return None
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", ids[0]], env=env, capture_output=True,
                         text=True, timeout=10).stdout
    geo = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return int(geo["X"]), int(geo["Y"])


def click_button(game, name, display):
    """A real mouse click at the centre of a button; 'xdotool' or 'console' (the fallback)."""
    found = game.send("find " + name)
    if shutil.which("xdotool") and not found.startswith("error:"):
        x, y, w, h = json.loads(found)["screen"]
        origin = window_origin(display)
        if origin:
            px, py = origin[0] + x + w // 2, origin[1] + y + h // 2
            env = dict(os.environ, DISPLAY=display)
            subprocess.run(["xdotool", "mousemove", str(px), str(py), "click", "1"], env=env, timeout=10)
            loaded = game.frame_when("SceneGames", 3)
            if loaded is not None:
                return "xdotool", loaded
    game.send("click " + name)
    return "console", game.frame_when("SceneGames", 20)


def bug_positions(game, count):
    """World positions of the live bugs well inside the touch band, but robots (their blast clears the field)."""
    out = []
    for i in range(count):
        kind = game.get("GameLevel.arrItem.%d.inBug" % i)
        pos = game.get("GameLevel.arrItem.%d._world" % i)
        if kind is None or pos is None or kind == 12:
            continue
        if -5.5 < pos[1] < 4.5 and -3.5 < pos[0] < 3.5:
            out.append(pos)
    return out


def fill_field(game, bugs):
    """The most bugs endless shows, spread along their paths and kept there; no new turn comes."""
    game.send("set GameLevel.mTimeEndless 1000000")
    game.send("set GameLevel.numBugBorn 0")
    game.send("set ControlData.mBugSpeedMin 0.5")
    game.send("set ControlData.mBugSpeedMax 0.5")
    for i in range(bugs):
        game.send("call GameLevel.bornBugs %d" % (i % 10))
    game.send("frames 1")
    n = len(game.get("GameLevel.arrItem") or [])
    for i in range(n):
        t = game.get("GameLevel.arrItem.%d.mObjMove.mTimeMax" % i)
        if t is not None:
            game.send("set GameLevel.arrItem.%d.mObjMove.mTimeUpdate %g" % (i, t * (i + 0.5) / n))
    game.send("frames 1")
    return n


def kill_some(game, count, bugs):
    """Taps `count` bugs, one every few frames, and places as many new ones: marks and pop-ups stay on."""
    for pos in bug_positions(game, min(bugs, 24))[:count]:
        game.send("tap %g %g" % (pos[0], pos[1]))
        game.send("frames 3")
    for i in range(count):
        game.send("call GameLevel.bornBugs %d" % (i % 10))


def scene_start(path, seen):
    """The first frame of a scene first seen loaded at frame `seen`: the first of the frames that wait for
    its pictures (drawn, not presented: present 0) up to then, else the frame after `seen`."""
    with open(path, newline="") as f:
        waiting = [int(r["frame"]) for r in csv.DictReader(f) if float(r["present_ms"]) == 0 and int(r["frame"]) <= seen + 1]
    return min(waiting) if waiting else seen + 1


def record(game, workdir, name, run):
    """Frame times of what `run` lets the game do, summed up; the CSV's path."""
    path = os.path.join(workdir, name + ".csv")
    game.send("frame-times " + path)
    run()
    game.send("frame-times off")
    return summary(read_frames(path)), path


def for_seconds(seconds, step):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        step()


def start_endless(game, display):
    """From the home screen into endless play by a click on its button; how it was clicked, and the
    frame number at which the play scene was seen loaded (Game.frame_when)."""
    how, loaded = click_button(game, "BtnEndless", display)
    if loaded is None or not game.wait_for("ControlGames.mStatus", 1, 20):
        raise RuntimeError("endless play did not begin")
    return how, loaded


def run_game(args, path, env, size, workdir, display):
    """One game case: home screen, start of play, the field without bugs, a full field."""
    game = Game(args, path, env, size, workdir)
    res = {}
    try:
        if not game.wait_for("ControlScene.mTextScene", "SceneHome", 20):
            raise RuntimeError("no home screen")
        game.send("frames 30")
        res["home"] = record(game, workdir, "home", lambda: game.send("frames %d" % args.home_frames))[0]

        def begin():
            res["click"], res["loaded"] = start_endless(game, display)
            # No turn comes: the field stays empty but for header and background.
            game.send("set GameLevel.mTimeEndless 1000000")
            game.send("set GameLevel.numBugBorn 0")
            game.send("seconds 2")
        res["start"], start_csv = record(game, workdir, "start", begin)
        # The play scene's own frames: the home screen's last ones, after the click, are the home screen's.
        res["scene"] = summary(read_frames(start_csv, after=scene_start(start_csv, res["loaded"]) - 1))
        res["empty"] = record(game, workdir, "empty", lambda: game.send("seconds %g" % args.play_seconds))[0]
        res["bugs"] = fill_field(game, args.bugs)
        kill_some(game, 5, args.bugs)
        game.send("seconds 1")

        def play():
            for_seconds(args.play_seconds, lambda: (kill_some(game, 1, args.bugs), game.send("seconds 0.5")))
        res["play"] = record(game, workdir, "play", play)[0]
        res["memory"] = memory_kib(game.proc.pid)
        res["gl"] = gl_library(game.proc.pid)
        res["textures"] = json.loads(game.send("textures"))
    finally:
        game.quit()
    return res


def run_long(args, path, env, size, workdir, display):
    """Endless as it comes for a long while, by a player who taps now and then and never loses."""
    game = Game(args, path, env, size, workdir)
    try:
        if not game.wait_for("ControlScene.mTextScene", "SceneHome", 20):
            raise RuntimeError("no home screen")
        start_endless(game, display)

        def step():
            game.send("set GameHeader.inHeart 3")
            for pos in bug_positions(game, 6)[:2]:
                game.send("tap %g %g" % (pos[0], pos[1]))
            game.send("seconds 0.3")
        return {"long": record(game, workdir, "long", lambda: for_seconds(args.long_seconds, step))[0]}
    finally:
        game.quit()


def run_bare(args, env, size, workdir):
    frames = os.path.join(workdir, "bare.csv")
    cmd = ["taskset", "-c", args.cores, args.bare, "--size", size, "--frames", str(args.bare_frames),
           "--frame-times", frames]
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    memory, gl = None, ""
    while proc.poll() is None:
        # The last reading before it ends stands for "near the end".
        m = memory_kib(proc.pid)
        if m:
            memory = m
            gl = gl_library(proc.pid) or gl
        time.sleep(0.05)
    err = proc.stderr.read()
    if proc.returncode != 0:
        raise RuntimeError("bare program failed: " + err.strip())
    return {"frame": summary(read_frames(frames, skip=30)), "memory": memory, "gl": gl}


def pool(cases, key):
    """Medians over rounds of a summary's figures (each round measured apart)."""
    items = [c[key] for c in cases if key in c]
    if not items:
        return None
    return {k: statistics.median(i[k] for i in items) for k in items[0]}


def mib(kib):
    return kib / 1024.0


@contextlib.contextmanager
def work_dir(args, name):
    """A run's folder: kept under --keep, else temporary."""
    if args.keep:
        path = os.path.join(args.keep, name)
        os.makedirs(path, exist_ok=True)
        yield path
    else:
        with tempfile.TemporaryDirectory(prefix="window-bench-") as tmp:
            yield tmp


def start_xvfb(args):
    display = ":%d" % args.display
    sock = "/tmp/.X11-unix/X%d" % args.display
    if os.path.exists(sock):
        sys.exit("window_bench: display %s is in use; give another with --display" % display)
    proc = subprocess.Popen(["taskset", "-c", args.cores, "Xvfb", display, "-screen", "0", "1200x2000x24",
                             "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(sock):
            return proc, display
        time.sleep(0.05)
    proc.kill()
    sys.exit("window_bench: Xvfb did not start on " + display)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", action="append", metavar="[NAME=]PATH",
                    help="a game build (default build/swatter); give several to compare them in one run")
    ap.add_argument("--bare", default=os.path.join(ROOT, "build", "bare_sdl"))
    ap.add_argument("--renderers", default="opengl,opengles2,software")
    ap.add_argument("--sizes", default="450x800,1080x1920")
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--cores", default="8,9", help="cores for Xvfb and the programs (taskset -c)")
    ap.add_argument("--display", type=int, default=97)
    ap.add_argument("--home-frames", type=int, default=180)
    ap.add_argument("--play-seconds", type=float, default=5)
    ap.add_argument("--bugs", type=int, default=40, help="bugs of the full field")
    ap.add_argument("--bare-frames", type=int, default=300)
    ap.add_argument("--long", action="store_true", help="also a 60 s endless run per case (first round)")
    ap.add_argument("--long-seconds", type=float, default=60)
    ap.add_argument("--vsync", action="store_true",
                    help="keep SDL's vsync (by default SDL_RENDER_VSYNC=0, so present shows what drawing costs "
                         "rather than the wait for Xvfb's refresh)")
    ap.add_argument("--out", help="also write the table to this file")
    ap.add_argument("--keep", metavar="DIR", help="keep each run's frame times and standard error under DIR")
    args = ap.parse_args()

    missing = [t for t in ("Xvfb", "taskset") if not shutil.which(t)]
    if missing:
        sys.exit("window_bench: missing %s (bench-only packages: SWATTER_BENCH_PACKAGES in tools/setup.sh)"
                 % ", ".join(missing))
    if not shutil.which("xdotool"):
        print("window_bench: no xdotool: play starts through the console's click", file=sys.stderr)
    games = []
    for g in args.game or [os.path.join(ROOT, "build", "swatter")]:
        name, _, path = g.rpartition("=")
        games.append((name or "game", path))
        if not os.access(path, os.X_OK):
            sys.exit("window_bench: no game at %s (build it first)" % path)
    if len({n for n, _ in games}) != len(games):
        sys.exit("window_bench: name the builds apart: --game before=PATH --game after=PATH")
    has_bare = os.access(args.bare, os.X_OK)
    if not has_bare:
        print("window_bench: no bare program at %s: the game alone is measured" % args.bare, file=sys.stderr)

    xvfb, display = start_xvfb(args)
    results = {}
    try:
        for rnd in range(args.rounds):
            for renderer in args.renderers.split(","):
                for size in args.sizes.split(","):
                    env = dict(os.environ, DISPLAY=display, SDL_RENDER_DRIVER=renderer)
                    if not args.vsync:
                        env["SDL_RENDER_VSYNC"] = "0"
                    case = results.setdefault((renderer, size), {"games": {n: [] for n, _ in games}, "bare": []})
                    for name, path in games:
                        with work_dir(args, "%d-%s-%s-%s" % (rnd + 1, renderer, size, name)) as tmp:
                            print("round %d: %s %s %s" % (rnd + 1, renderer, size, name), file=sys.stderr)
                            try:
                                case["games"][name].append(run_game(args, path, env, size, tmp, display))
                                if args.long and rnd == 0:
                                    case["games"][name][-1].update(run_long(args, path, env, size, tmp, display))
                            except RuntimeError as e:
                                print("  %s: %s" % (name, e), file=sys.stderr)
                    with work_dir(args, "%d-%s-%s-bare" % (rnd + 1, renderer, size)) as tmp:
                        if not has_bare:
                            continue
                        print("round %d: %s %s bare" % (rnd + 1, renderer, size), file=sys.stderr)
                        try:
                            case["bare"].append(run_bare(args, env, size, tmp))
                        except RuntimeError as e:
                            print("  bare: %s" % e, file=sys.stderr)
    finally:
        xvfb.terminate()
        xvfb.wait()

    lines = report(results, args)
    text = "\n".join(lines) + "\n"
    sys.stdout.write(text)
    if args.out:
        with open(args.out, "w") as f:
            f.write(text)


def report(results, args):
    lines = [
        "Frame times in ms (work: update and drawing up to the present; present: the present call; "
        "frame: both; apart: from one present's return to the next, pacing included), medians over %d alternating rounds; %d bugs on the full field; cores %s; %s."
        % (args.rounds, args.bugs, args.cores, "SDL's vsync" if args.vsync else "no vsync (SDL_RENDER_VSYNC=0)"),
        "",
        "| renderer | size | what | work med | work p99 | work max | present med | frame med | frame p99 "
        "| frame max | /bare (frame med) | apart med | apart p99 | VmHWM MiB | VmRSS MiB | peak textures MiB |",
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    notes = []
    labels = {"home": "home", "start": "start of play", "scene": "play scene's start", "empty": "field without bugs",
              "play": "full field",
              "long": "%g s endless" % args.long_seconds}
    for (renderer, size), case in results.items():
        bare = pool(case["bare"], "frame")

        def row(what, s, memory=None, textures=None):
            ratio = "%.2f" % (s["frame_med"] / bare["frame_med"]) if bare and what != "bare" else ""
            mem = ("%.0f" % mib(statistics.median(m[0] for m in memory)),
                   "%.0f" % mib(statistics.median(m[1] for m in memory))) if memory else ("", "")
            tex = "%.1f" % (statistics.median(textures) / 1048576.0) if textures else ""
            lines.append("| %s | %s | %s | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %s | %.2f | %.2f | %s | %s | %s |"
                         % (renderer, size, what, s["work_med"], s["work_p99"], s["work_max"], s["present_med"],
                            s["frame_med"], s["frame_p99"], s["frame_max"], ratio, s["apart_med"], s["apart_p99"],
                            mem[0], mem[1], tex))

        for name, runs in case["games"].items():
            memory = [c["memory"] for c in runs if c.get("memory")]
            peak = [c["textures"]["peakBytes"] for c in runs if "textures" in c]
            for what in ("home", "start", "scene", "empty", "play", "long"):
                s = pool(runs, what)
                if s:
                    row("%s: %s" % (name, labels[what]), s, memory if what == "play" else None,
                        peak if what == "play" else None)
            steady = pool(runs, "empty")
            for what, since in (("start", "the click into play"), ("scene", "the play scene's first frame")):
                start = pool(runs, what)
                if steady and start:
                    # The machine's own hiccups, for scale: the longest frames of the steady field and of the bare program.
                    notes.append("%s %s %s: from %s: longest frame %.1f ms; steady frame of the field "
                                 "%.1f ms + 16 = %.1f (%s); longest steady frame of the field %.1f ms, of the bare program %s"
                                 % (renderer, size, name, since, start["frame_max"], steady["frame_med"],
                                    steady["frame_med"] + 16,
                                    "within" if start["frame_max"] <= steady["frame_med"] + 16 else "over",
                                    steady["frame_max"], "%.1f ms" % bare["frame_max"] if bare else "not measured"))
            drivers = {c["textures"].get("driver", "") for c in runs if "textures" in c}
            gl = {c.get("gl", "") for c in runs if c.get("gl")}
            clicks = {c.get("click", "") for c in runs}
            notes.append("%s %s %s: draws with %s; Mesa driver mapped: %s; play started by %s"
                         % (renderer, size, name, ", ".join(sorted(d for d in drivers if d)) or "?",
                            ", ".join(sorted(gl)) or "none", ", ".join(sorted(clicks))))
        if bare:
            row("bare", bare, [c["memory"] for c in case["bare"] if c.get("memory")])
            gl = {c.get("gl", "") for c in case["bare"] if c.get("gl")}
            notes.append("%s %s bare: Mesa driver mapped: %s" % (renderer, size, ", ".join(sorted(gl)) or "none"))
    lines.append("")
    lines.extend("- " + n for n in notes)
    return lines


if __name__ == "__main__":
    main()
