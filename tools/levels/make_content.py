#!/usr/bin/env python3
"""Writes the field levels GL3..GL80 and the missions GM4..GM50 into
assets/templates/ (GL1, GL2 and GM1..GM3 are written by hand and kept).

Levels. Each bug kind, field object and special has a level of its own that
introduces it with easy company (the table INTRO_LEVEL); every other level
mixes what the player has met. A level's pressure is the taps a second its
turns ask for: it rises with the level, eases on every fifth level and on
introductions, and a level's turns are built to meet it: more bugs a turn,
shorter gaps, tougher groups, more leaves, glass and traps as the set goes on.

Missions. Targets are kinds the player has met; the list holds every target
kind with slack (a kill by a power item does not count), decoys of other
kinds that cost a heart when tapped, and later robots, three-hit bugs and
big spiders as targets. Slack shrinks and decoys grow through the set.

The output is deterministic: run it again and nothing changes.

  make_content.py [--pressure FIRST KNEE LAST]
"""
import argparse
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "templates")
LEVELS, MISSIONS = 80, 50
HAND_LEVELS, HAND_MISSIONS = 2, 3
KNEE_LEVEL = 25

ROBOT, SPIDER, BLOOD3 = 12, 10, 13

# The object groups of the game controller, ids in list order.
GROUPS = [
    [0], [0, 1], [0, 2], [0, 3], [0, 1, 2], [1, 2, 3], [0, 1, 4], [2, 3, 4], [3, 4], [0, 1, 5], [2, 3, 5],
    [4, 5], [3, 4, 5], [0, 1, 6], [2, 3, 6], [5, 6], [0, 1, 7], [2, 3, 7], [6, 7], [0, 1, 8], [2, 3, 8], [7, 8],
    [6, 7, 8], [0, 1, 9], [2, 3, 9], [4, 5, 9], [6, 7, 9], [8, 9], [0, 1, 10], [2, 3, 10], [4, 5, 10],
    [6, 7, 10], [8, 10], [8, 9], [0, 1, 2, 3, 12], [4, 5, 12], [6, 7, 12], [8, 12], [9, 12], [10, 12], [12],
    [0, 1, 13], [2, 3, 13], [4, 5, 13], [6, 7, 13], [8, 13],
]

# What each level introduces: bug kinds and field objects.
INTRO_LEVEL = {
    1: {0, 1}, 2: {2}, 3: {3}, 4: {"leaf"}, 5: {4}, 7: {"trap"}, 9: {5}, 11: {"glass"}, 13: {6}, 16: {7},
    19: {ROBOT}, 22: {8}, 25: {BLOOD3}, 28: {9}, 32: {SPIDER},
}
# The same for missions: kinds first met as targets, objects first lying on the field.
INTRO_MISSION = {
    1: {0, 1}, 2: {2}, 3: {3}, 4: {4}, 5: {"leaf"}, 6: {5}, 7: {"glass"}, 8: {6}, 9: {"trap"}, 10: {7},
    12: {BLOOD3}, 14: {8}, 16: {ROBOT}, 18: {9}, 21: {SPIDER},
}

# Taps a bug asks for: a three-hit bug three, a big spider one and its two small ones; a robot none.
TAPS = {BLOOD3: 3, SPIDER: 3, ROBOT: 0}

FIELD_X, FIELD_LOW, FIELD_HIGH = 290, -480, 430  # where objects may lie (anchored canvas units)
MISSION_HIGH = 330  # in a mission the target rows hang below the header, down to about y = 470


def met(intro, upto):
    seen = set()
    for n, things in intro.items():
        if n <= upto:
            seen |= things
    return seen


def kinds_of(things):
    return {t for t in things if isinstance(t, int)}


def group_taps(group):
    return sum(TAPS.get(i, 1) for i in group) / len(group)


def place_objects(rng, counts, high=FIELD_HIGH):
    """Positions apart from each other for (command, count) pairs."""
    placed, out = [], []
    for command, count in counts:
        for _ in range(count):
            for _attempt in range(200):
                x = rng.randrange(-FIELD_X, FIELD_X + 1, 10)
                y = rng.randrange(FIELD_LOW, high + 1, 10)
                if all(math.hypot(x - px, y - py) >= 230 for px, py in placed):
                    break
            placed.append((x, y))
            out.append(f"{command} {x} {y}")
    return out


def level_pressure(n, first, knee, last):
    """Taps a second the level's turns ask for: a quick rise to the knee at level
    KNEE_LEVEL, where a casual player begins to feel it, then a slow one."""
    if n <= KNEE_LEVEL:
        pressure = first + (knee - first) * (n - 1) / (KNEE_LEVEL - 1)
    else:
        pressure = knee + (last - knee) * (n - KNEE_LEVEL) / (LEVELS - KNEE_LEVEL)
    if n in INTRO_LEVEL:
        pressure *= 0.82
    elif n % 5 == 0 and n != LEVELS:  # a breather, but the last level is the last test
        pressure *= 0.9
    return pressure


def level_groups(rng, n):
    """The groups a level draws its turns from, and whether the turn is an introduction."""
    seen = kinds_of(met(INTRO_LEVEL, n))
    fresh = kinds_of(INTRO_LEVEL.get(n, set()))
    # A turn of robots alone asks nothing of the player: group 40 is left out.
    usable = [g for g, ids in enumerate(GROUPS) if set(ids) <= seen and ids != [ROBOT]]
    if fresh:
        new = [g for g in usable if set(GROUPS[g]) & fresh]
        easy = [g for g in usable if not set(GROUPS[g]) & (fresh | {ROBOT, SPIDER, BLOOD3})]
        return new, easy[:6]
    p = (n - 1) / (LEVELS - 1)
    # Later levels lean on the newer, tougher groups.
    weights = [1 + 4 * p * (max(GROUPS[g]) / 13) for g in usable]
    picks = set()
    while len(picks) < min(len(usable), 4 + int(3 * p)):
        picks.add(rng.choices(usable, weights)[0])
    return sorted(picks), []


def level_objects(rng, n):
    seen = met(INTRO_LEVEL, n)
    fresh = INTRO_LEVEL.get(n, set())
    p = (n - 1) / (LEVELS - 1)
    if fresh & {"leaf", "trap", "glass"}:
        return place_objects(rng, [({"leaf": "L", "trap": "D", "glass": "G"}[t], 2 if t != "trap" else 1)
                                   for t in sorted(fresh - kinds_of(fresh))])
    if fresh:
        return []  # a new kind comes without field objects in the way
    counts = []
    for thing, command, most in (("leaf", "L", 3), ("glass", "G", 4), ("trap", "D", 2)):
        if thing in seen and rng.random() < 0.45 + 0.4 * p:
            counts.append((command, rng.randint(1, 1 + round((most - 1) * p))))
    return place_objects(rng, counts)


def make_level(n, first, knee, last):
    """Turns whose bugs meet the level's pressure: each turn's gap is drawn (shorter as
    the set goes on) and its bugs follow from the gap, so the pressure is met finely."""
    rng = random.Random(1000 + n)
    pressure = level_pressure(n, first, knee, last)
    p = (n - 1) / (LEVELS - 1)
    main, easy = level_groups(rng, n)
    turns = 6 + round(10 * p)
    tokens = level_objects(rng, n)
    t = 5
    for i in range(turns):
        group = rng.choice(easy) if easy and i % 2 == 0 else rng.choice(main)
        gap = rng.choice((3, 4, 5) if p < 0.3 else (2, 3, 4, 5) if p < 0.7 else (2, 3, 4))
        amount = max(2, min(12, round(gap * pressure / group_taps(GROUPS[group]))))
        if n in INTRO_LEVEL and i == 0:
            amount = 3
        tokens.append(f"T {t} {group} {amount}")
        t += gap
    return " ".join(tokens)


def is_hunt(m):
    return m > MISSIONS * 0.45 and m % 3 == 0


def mission_kinds(rng, m):
    """The target kinds (a new kind leads), then the decoys: met kinds that are no target."""
    seen = kinds_of(met(INTRO_MISSION, m))
    fresh = kinds_of(INTRO_MISSION.get(m, set())) - {ROBOT}
    p = (m - 1) / (MISSIONS - 1)
    rows = 1 if m < 6 else 2 if m < 24 else 3
    targets = sorted(fresh)[:rows]
    ordinary = sorted(seen - {ROBOT, SPIDER, BLOOD3})
    # The three-hit bug, which takes three taps, is a target ever more often; every third
    # mission of the second half is a hunt among decoys instead.
    hunt = is_hunt(m)
    if BLOOD3 in seen and BLOOD3 not in targets and len(targets) < rows and not hunt and (p > 0.45 or rng.random() < 0.5):
        targets.append(BLOOD3)
    specials = sorted(seen & {SPIDER})
    while len(targets) < rows:
        pool = [k for k in ordinary + specials if k not in targets]
        targets.append(rng.choice(pool))
    decoys = [k for k in ordinary if k not in targets]
    rng.shuffle(decoys)
    decoys = decoys[:1 + int(2 * p)]
    if ROBOT in seen:
        decoys.append(ROBOT)
    return targets, decoys


def mission_objects(rng, m):
    seen = met(INTRO_MISSION, m)
    fresh = INTRO_MISSION.get(m, set())
    p = (m - 1) / (MISSIONS - 1)
    counts = []
    for thing, command, most in (("leaf", "L", 3), ("glass", "G", 3), ("trap", "D", 2)):
        if thing in fresh:
            counts.append((command, 1 if thing == "trap" else 2))
        elif thing in seen and not fresh and rng.random() < 0.4 + 0.5 * p:
            counts.append((command, rng.randint(1, 1 + round((most - 1) * p))))
    return place_objects(rng, counts, MISSION_HIGH)


PLACEMENTS_PER_SECOND = 1 / 0.85  # a mission places one bug of its list every 0.5 to 1.2 s


def mission_pressure(m):
    """Taps a second a mission's targets ask for."""
    p = (m - 1) / (MISSIONS - 1)
    pressure = 0.5 + 1.9 * p
    if m in INTRO_MISSION:
        pressure *= 0.85
    elif m % 5 == 0 and m != MISSIONS:
        pressure *= 0.88
    return pressure


def make_mission(m):
    """Targets with slack and decoys; where the targets ask fewer taps than the mission's
    pressure, the three-hit row (three taps a bug) grows until they do."""
    rng = random.Random(5000 + m)
    p = (m - 1) / (MISSIONS - 1)
    targets, decoys = mission_kinds(rng, m)
    tokens = mission_objects(rng, m)
    wants = {}
    hunt = is_hunt(m)
    for kind in targets:
        amount = round((7 + 6 * p + rng.uniform(-1.5, 1.5)) * (1.3 if hunt else 1))
        wants[kind] = max(3, round(amount * 0.7)) if kind == BLOOD3 else amount

    def listed(kind):
        # More of each target than it asks, a share that shrinks through the set (a hunt has little).
        share = 0.3 - 0.25 * p if hunt else 0.5 - 0.4 * p
        return wants[kind] + max(2, math.ceil(wants[kind] * share))

    decoy_total = round(sum(wants.values()) * (0.3 + 0.6 * p) * (1.6 if hunt else 1))
    if BLOOD3 in wants:
        others = sum(listed(k) for k in wants if k != BLOOD3)
        pressure = mission_pressure(m)
        rate = PLACEMENTS_PER_SECOND
        # Three-hit bugs x in a list of x + others + decoys: rate (3x + others) / (x + others + decoys) = pressure.
        need = (pressure * (others + decoy_total) - rate * others) / (3 * rate - pressure)
        wants[BLOOD3] = max(wants[BLOOD3], min(30, round(need)))
    bugs = [(kind, listed(kind)) for kind in targets]
    for i, kind in enumerate(decoys):
        share = decoy_total // len(decoys) + (1 if i < decoy_total % len(decoys) else 0)
        if kind == ROBOT:
            share = max(2, share // 2)
        if share > 0:
            bugs.append((kind, share))
    tokens += [f"B {k} {c}" for k, c in bugs]
    tokens += [f"MT {k} {wants[k]}" for k in targets]
    return " ".join(tokens)


def write(name, script):
    path = os.path.join(ROOT, name + ".json")
    doc = {"base": "levels/LevelBase", "name": name, "components": {"GameLevel": {"mTextLevels": script}}}
    with open(path, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--pressure", nargs=3, type=float, default=[1.1, 2.3, 2.9], metavar=("FIRST", "KNEE", "LAST"))
    args = ap.parse_args()
    for n in range(HAND_LEVELS + 1, LEVELS + 1):
        write(f"GL{n}", make_level(n, *args.pressure))
    for m in range(HAND_MISSIONS + 1, MISSIONS + 1):
        write(f"GM{m}", make_mission(m))


if __name__ == "__main__":
    main()
