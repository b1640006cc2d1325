#!/usr/bin/env python3
"""Writes the lane matrices tile/GridTile10..77 and the lane levels
tm/MapTile1..92 into assets/templates/ (GridTile0..9 are drawn by hand and
kept as they are).

A matrix is 4 rows of 4 lanes, row 0 nearest the field; its cells are
listed row by row, so they are placed bottom up. Matrices are made by
family: single notes, chords of two, bombs among the notes, and dense
mixes. A level takes its matrices from a window of the pool sorted by
weight (notes, chords, bombs) that moves up with the level, the least
played first, only matrices
whose placing keeps up with the level's speed ((cells + 1) x 0.1 s of fall
must stay under a matrix height of 720), and its two bug kinds in turn.
Matrices with bombs come from a pool of their own, for a share of each
level that rises from the fifth level on.

The targets come from the measured play of tools/lanecheck: --targets FILE
reads a lanecheck report (the good player's mean score per level) and sets
each level's target to a share of it that rises smoothly from the first
level to the last. Without it the targets are a share of the best score.

  make_content.py [--targets docs/lanes.md]
"""
import argparse
import json
import os
import random
import re

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "templates")
LEVELS = 92
MATRICES = 78
HAND_DRAWN = 10
KINDS = list(range(10))  # 10, 11 split into spiders, 13 takes three taps: not for lanes
FIRST_PRESSURE, LAST_PRESSURE = 0.58, 0.90


def cell(row, lane, bomb=False):
    return (row * 4 + lane, 1 if bomb else 0)


def family_singles(rng):
    lanes = [rng.randrange(4) for _ in range(4)]
    return [cell(r, lanes[r]) for r in range(4)]


def family_chords(rng, chords):
    rows = []
    chord_rows = set(rng.sample(range(4), chords))
    for r in range(4):
        if r in chord_rows:
            pair = sorted(rng.sample(range(4), 2))
            rows += [cell(r, pair[0]), cell(r, pair[1])]
        else:
            rows.append(cell(r, rng.randrange(4)))
    return rows


def family_bombs(rng, chords, bombs):
    cells = family_chords(rng, chords)
    free = [(r, l) for r in range(4) for l in range(4) if cell(r, l) not in cells]
    for r, l in rng.sample(free, bombs):
        cells.append(cell(r, l, True))
    return sorted(cells)


def weight(cells):
    notes = sum(1 for _, b in cells if not b)
    bombs = sum(1 for _, b in cells if b)
    per_row = [sum(1 for i, b in cells if i // 4 == r and not b) for r in range(4)]
    chords = sum(max(0, n - 1) for n in per_row)
    return notes + 1.5 * chords + 1.2 * bombs


def read_matrix(n):
    with open(os.path.join(ROOT, "tile", f"GridTile{n}.json")) as f:
        grid = json.load(f)["components"]["GameGridTile"]["arrGrid"]
    return [(c["mIndex"], c.get("mIsBomb", 0)) for c in grid]


def write_matrix(n, cells):
    grid = ", ".join(f'{{"mIndex": {i}, "mIsBomb": {b}}}' for i, b in cells)
    text = f'{{ "name": "GridTile{n}", "components": {{ "GameGridTile": {{ "arrGrid": [ {grid} ] }} }} }}\n'
    with open(os.path.join(ROOT, "tile", f"GridTile{n}.json"), "w") as f:
        f.write(text)


def make_matrices():
    rng = random.Random(1701)
    plan = [("singles", 0, 0)] * 10 + [("chords", 1, 0)] * 12 + [("bombs", 0, 1)] * 12 + \
           [("bombs", 1, 1)] * 12 + [("chords", 2, 0)] * 8 + [("bombs", 2, 1)] * 8 + [("bombs", 2, 2)] * 6
    assert len(plan) == MATRICES - HAND_DRAWN
    seen = {tuple(read_matrix(n)) for n in range(HAND_DRAWN)}
    out = {n: read_matrix(n) for n in range(HAND_DRAWN)}
    n = HAND_DRAWN
    for family, chords, bombs in plan:
        while True:
            if family == "singles":
                cells = family_singles(rng)
            elif family == "chords":
                cells = sorted(family_chords(rng, chords))
            else:
                cells = family_bombs(rng, chords, bombs)
            if tuple(cells) not in seen:
                break
        seen.add(tuple(cells))
        out[n] = cells
        write_matrix(n, cells)
        n += 1
    return out


def level_plan(level):
    p = (level - 1) / (LEVELS - 1)
    speed = int(round((380 + 420 * p) / 10) * 10)
    count = 6 + round(8 * p)
    return p, speed, count


def read_targets(path):
    """The good player's mean score per level from a lanecheck report."""
    means = {}
    with open(path) as f:
        for line in f:
            cols = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cols) >= 10 and cols[0].isdigit():
                means[int(cols[0])] = float(cols[9])
    return means


def has_bomb(cells):
    return any(b for _, b in cells)


FIRST_BOMB_LEVEL = 5


def bomb_share(level, p):
    """The share of a level's matrices that hold bombs: none before the fifth level."""
    return 0 if level < FIRST_BOMB_LEVEL else 0.15 + 0.45 * p


def bomb_progress(level):
    """How far the bomb matrices have come, from 0 at the first level with bombs to 1 at the last."""
    return max(0, (level - FIRST_BOMB_LEVEL) / (LEVELS - FIRST_BOMB_LEVEL))


def pick(fits, wanted, count, p, uses):
    """count matrices from the window of the wanted ones at progress p, the least played
    and then the lightest first."""
    pool = [n for n in fits if wanted(n)]
    width = max(count, len(pool) // 4)
    start = int(round(p * (len(pool) - width)))
    window = pool[start:start + width]
    chosen = []
    for _ in range(count):
        n = min(window, key=lambda m: (uses[m], window.index(m)))
        uses[n] += 1
        chosen.append(n)
    return chosen


def make_levels(matrices, measured):
    pool = sorted(matrices, key=lambda n: (weight(matrices[n]), n))
    uses = {n: 0 for n in matrices}
    for level in range(1, LEVELS + 1):
        p, speed, count = level_plan(level)
        if level == 1:
            chosen = [0, 1, 2, 3, 0, 1]  # the tutorial level: single notes only
        else:
            fits = [n for n in pool if (len(matrices[n]) + 1) * 0.1 * speed <= 720]
            bombs = round(count * bomb_share(level, p))
            chosen = pick(fits, lambda n: not has_bomb(matrices[n]), count - bombs, p, uses) + \
                pick(fits, lambda n: has_bomb(matrices[n]), bombs, bomb_progress(level), uses)
            chosen.sort(key=lambda n: weight(matrices[n]))  # each level builds up
        best = 10 * sum(1 for n in chosen for _, b in matrices[n] if not b)
        pressure = FIRST_PRESSURE + (LAST_PRESSURE - FIRST_PRESSURE) * p
        if level in measured:
            target = int(round(pressure * measured[level] / 5) * 5)
        else:
            target = int(round(pressure * 0.93 * best / 5) * 5)
        kinds = (KINDS[(2 * level) % len(KINDS)], KINDS[(2 * level + 1) % len(KINDS)])
        script = f"TST {target} TSP {speed} TBU {kinds[0]} {kinds[1]} TMA " + " ".join(str(n + 1) for n in chosen)
        doc = {"base": "levels/LevelBase", "name": f"MapTile{level}",
               "components": {"GameLevel": {"mTextLevels": script}}}
        with open(os.path.join(ROOT, "tm", f"MapTile{level}.json"), "w") as f:
            json.dump(doc, f, indent=2)
            f.write("\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--targets", help="a lanecheck report to take the targets from")
    args = ap.parse_args()
    measured = read_targets(args.targets) if args.targets else {}
    make_levels(make_matrices(), measured)


if __name__ == "__main__":
    main()
