#!/usr/bin/env python3
"""Start-up of the game against the bare SDL program, measured side by side.

  (a) headless start: `swatter --headless --store S --script F` (F holds `quit`:
      the loading scene loads, the store is read and saved) against
      `bare_sdl --headless`; wall time of the whole run.
  (b) first windowed frame under a private Xvfb: from just before the process
      is spawned to the monotonic_s of the first line of its --frame-times CSV
      (`frames 1` then `quit` for the game, `--frames 1` for the bare program,
      which draws the game's loading picture rasterized before its first
      frame, or with --gradient a generated picture).

Every kind runs in turn, round after round (forwards, then backwards), all
pinned to the same cores, so a machine's drift touches all alike. Prints
medians and ratios to the bare program as a Markdown table: the ratio of the
medians, and the median of each round's ratio (a round's runs are close in
time, so drift touches that one least).

  bench/start_bench.py [--game [NAME=]PATH]... [--bare PATH] [--rounds N]
                       [--cores 10,11] [--sizes 450x800,1080x1920] [--display :N]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def parse_args():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--game", action="append", default=[],
                   help="a game binary, NAME=PATH to label it (repeat to compare builds; default build/swatter)")
    p.add_argument("--bare", default=os.path.join(ROOT, "build", "bare_sdl"))
    p.add_argument("--rounds", type=int, default=15)
    p.add_argument("--cores", default="10,11", help="taskset core list for every process, Xvfb too")
    p.add_argument("--sizes", default="450x800", help="window sizes, comma-separated")
    p.add_argument("--display", default=":87", help="display number of the private Xvfb")
    p.add_argument("--no-window", action="store_true", help="only the headless start")
    p.add_argument("--no-headless", action="store_true", help="only the first windowed frame")
    return p.parse_args()


def games_of(args):
    games = []
    for item in args.game or [os.path.join(ROOT, "build", "swatter")]:
        name, _, path = item.rpartition("=")
        games.append((name or "game", path))
    return games


class Runner:
    def __init__(self, cores, work):
        self.pin = ["taskset", "-c", cores]
        self.work = work
        self.count = 0

    def file(self, name, text=None):
        path = os.path.join(self.work, name)
        if text is not None:
            with open(path, "w") as f:
                f.write(text)
        return path

    def run(self, argv, env):
        """Seconds from just before the spawn (time.monotonic) to the exit, and the spawn time."""
        start = time.monotonic()
        done = subprocess.run(self.pin + argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if done.returncode != 0:
            sys.exit(f"{argv[0]} failed ({done.returncode}): {done.stderr.decode(errors='replace')[-400:]}")
        return time.monotonic() - start, start

    def wall(self, argv, env=None):
        """Seconds from spawn to exit."""
        return self.run(argv, env)[0]

    def first_frame(self, argv, env):
        """Seconds from spawn to the first frame's present (first CSV line of --frame-times)."""
        self.count += 1
        csv = self.file(f"frames{self.count}.csv")
        _, start = self.run(argv + ["--frame-times", csv], env)
        try:
            with open(csv) as f:
                first = float(f.read().split("\n")[1].split(",")[3])
        except (OSError, IndexError, ValueError):
            sys.exit(f"{argv[0]} wrote no frame times to {csv} (does it know --frame-times?)")
        os.remove(csv)
        return first - start


def start_xvfb(runner, display):
    xvfb = subprocess.Popen(runner.pin + ["Xvfb", display, "-screen", "0", "1200x2000x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=display)
    env.pop("WAYLAND_DISPLAY", None)
    for _ in range(100):
        if subprocess.run(["xdpyinfo"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
            return xvfb, env
        if xvfb.poll() is not None:
            break
        time.sleep(0.05)
    xvfb.kill()
    sys.exit(f"Xvfb did not start on {display}")


def median_ms(values):
    return statistics.median(values) * 1000


def table(title, samples, references):
    """samples by label; each row but the references' gets its ratio to
    every reference: of the medians, and (in brackets) the median of each
    round's ratio, as a round's runs are close in time and drift touches
    that one least."""
    print(f"\n{title}\n")
    print("| run | median ms | min ms | max ms |" + "".join(f" ratio to {r} |" for r in references))
    print("|---|---|---|---|" + "---|" * len(references))
    for label, values in samples.items():
        ratios = ""
        for reference in references:
            bare = samples[reference]
            ratios += "  |" if label in references else (
                f" {median_ms(values) / median_ms(bare):.2f}x "
                f"({statistics.median(a / b for a, b in zip(values, bare)):.2f}x) |")
        print(f"| {label} | {median_ms(values):.1f} | {min(values) * 1000:.1f} | {max(values) * 1000:.1f} |{ratios}")


def measure_rounds(kinds, measure, rounds):
    """kinds: (label, argv) pairs. Each round runs
    every kind once, in turn, forwards and then backwards in the next round,
    so that no kind always runs first. Returns the samples by label."""
    samples = {label: [] for label, _ in kinds}
    for round_number in range(rounds):
        for label, argv in kinds if round_number % 2 == 0 else reversed(kinds):
            samples[label].append(measure(argv))
    return samples


def main():
    args = parse_args()
    games = games_of(args)
    with tempfile.TemporaryDirectory(prefix="start_bench.") as work:
        runner = Runner(args.cores, work)
        quit_script = runner.file("quit.txt", "quit\n")
        frame_script = runner.file("frame.txt", "frames 1\nquit\n")
        stores = {name: runner.file(f"{name}.store.json") for name, _ in games}
        headless = [(f"{name} headless start", [path, "--headless", "--store", stores[name], "--script", quit_script])
                    for name, path in games]
        headless.append(("bare_sdl --headless", [args.bare, "--headless"]))
        # One run each first, so every measured start reads a store and warm files.
        for _, argv in headless:
            runner.wall(argv)

        if not args.no_headless:
            table(f"Headless start ({args.rounds} rounds, cores {args.cores})",
                  measure_rounds(headless, runner.wall, args.rounds), ["bare_sdl --headless"])

        if args.no_window:
            return
        xvfb, env = start_xvfb(runner, args.display)
        try:
            for size in args.sizes.split(","):
                windowed = [(f"{name} first frame {size}",
                             [path, "--size", size, "--store", stores[name], "--script", frame_script])
                            for name, path in games]
                bare = [args.bare, "--size", size, "--frames", "1"]
                windowed += [("bare_sdl", bare), ("bare_sdl --gradient", bare + ["--gradient"])]
                table(f"First windowed frame at {size} ({args.rounds} rounds, cores {args.cores}, Xvfb {args.display})",
                      measure_rounds(windowed, lambda argv: runner.first_frame(argv, env), args.rounds),
                      ["bare_sdl", "bare_sdl --gradient"])
        finally:
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    main()
