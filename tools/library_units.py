#!/usr/bin/env python3
"""Keeps cmake/library_units.cmake, the listing of the library's unity units,
in step with the library's sources.

    tools/library_units.py --check     exit 1 when a source is unlisted or a listed file is gone
    tools/library_units.py --place     put unlisted sources in units, drop gone files
    tools/library_units.py --regroup   rewrite the whole listing from what each file includes
    (--root DIR: the source tree, by default the one this tool lives in)

A file's kind comes from what it reaches through its quoted includes: a
header of the object model (src/platform/object/, apart from
world_service.h and record.h) or <nlohmann/json.hpp>. --place puts a new
file in a unit of its kind that holds a file of its folder and has room,
else in a new unit, and never moves a listed file; --regroup sorts every
file by kind and cuts each kind, in path order, into even units of at most
eight files.
"""
import argparse
import pathlib
import re
import sys

LISTING = "cmake/library_units.cmake"
FOLDERS = ["src/platform", "src/core", "src/field", "src/screens", "src/ads", "src/effects"]
UNIT_SIZE = 8
# Each kind of unit, its name prefix and what its units hold. The two JSON
# kinds are one unit each, so the JSON library's templates are made once.
KINDS = {
    "lib_engine": "Engine files that use the object model (src/platform/).",
    "lib_game": "Game files that use the object model.",
    "lib_plain": "Files that reach no object-model header, which object-model changes leave alone.",
    "json": "Files that reach the JSON library and the object model.",
    "json_plain": "Files that reach the JSON library but no object-model header.",
}
SINGLE_UNIT = {"json", "json_plain"}
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.M)
UNIT_START = re.compile(r"^swatter_unit\((\w+)\s*$")


def library_sources(root):
    """The library's sources, as paths relative to `root`, in path order."""
    found = set()
    for folder in FOLDERS:
        found.update(p.relative_to(root).as_posix() for p in (root / folder).rglob("*.cpp"))
    return sorted(found)


def reaches(root, path, seen):
    """What `path` reaches through its includes: "OBJECTS", "JSON" or both."""
    if path in seen:
        return seen[path]
    seen[path] = set()  # a circle of includes ends here
    found = set()
    if "/src/platform/object/" in path.as_posix() and path.name not in ("world_service.h", "record.h"):
        found.add("OBJECTS")
    for quote, name in INCLUDE.findall(path.read_text(errors="replace")):
        if quote == "<":
            if name == "nlohmann/json.hpp":
                found.add("JSON")
            continue
        for header in (path.parent / name, root / "src" / name):
            if header.is_file():
                found |= reaches(root, header.resolve(), seen)
                break
    seen[path] = found
    return found


def kind_of(root, rel, seen):
    """The kind of unit the source `rel` belongs in, from what it includes."""
    found = reaches(root, (root / rel).resolve(), seen)
    if "JSON" in found:
        return "json" if "OBJECTS" in found else "json_plain"
    if "OBJECTS" not in found:
        return "lib_plain"
    return "lib_engine" if rel.startswith("src/platform/") else "lib_game"


def unit_kind(name):
    """The kind a unit's name gives: `lib_game_3` is a lib_game unit."""
    return name if name in SINGLE_UNIT else re.sub(r"_\d+$", "", name)


class Listing:
    """The listing's lines and, for each unit, its name and the lines of its files."""

    def __init__(self, text):
        self.lines = text.splitlines()

    def units(self):
        """(name, first line, closing line, files) of each unit, in listing order."""
        found, unit = [], None
        for i, line in enumerate(self.lines):
            start = UNIT_START.match(line)
            text = line.split("#")[0].strip()
            if start:
                unit = [start.group(1), i, None, []]
            elif unit and text == ")":
                unit[2] = i
                found.append(tuple(unit))
                unit = None
            elif unit and text:
                unit[3].append(text)
        return found

    def files(self):
        return {f: name for name, _, _, files in self.units() for f in files}

    def add(self, unit, rel):
        """Adds `rel` to `unit`, among its files in path order."""
        _, first, _, files = next(u for u in self.units() if u[0] == unit)
        at = first + 1 + sum(1 for f in files if f < rel)
        self.lines.insert(at, "  " + rel)

    def new_unit(self, name, rel):
        """Adds a unit `name` holding `rel`, after the last unit of its kind."""
        ends = [last for unit, _, last, _ in self.units() if unit_kind(unit) == unit_kind(name)]
        at = ends[-1] + 1 if ends else len(self.lines)
        folder = rel.rsplit("/", 1)[0]
        self.lines[at:at] = ["", f"# {folder}/", f"swatter_unit({name}", "  " + rel, ")"]

    def drop(self, rel):
        self.lines = [line for line in self.lines if line.split("#")[0].strip() != rel]

    def text(self):
        return "\n".join(self.lines) + "\n"


def check(root, listing):
    """Problem lines: sources the listing misses and listed files that are gone."""
    sources, listed = set(library_sources(root)), listing.files()
    problems = [f"{rel}: a library source in no unit of {LISTING}" for rel in sorted(sources - set(listed))]
    problems += [f"{rel}: listed in unit {listed[rel]} of {LISTING} but gone"
                 for rel in sorted(listed) if not (root / rel).is_file()]
    return problems


def unit_for(root, listing, rel, seen):
    """The unit a new source joins, and whether that unit is new."""
    kind = kind_of(root, rel, seen)
    units = [(name, files) for name, _, _, files in listing.units() if unit_kind(name) == kind]
    if kind in SINGLE_UNIT:
        return kind, not units
    folder = rel.rsplit("/", 1)[0]
    roomy = [(len(files), name) for name, files in units
             if len(files) < UNIT_SIZE and any(f.rsplit("/", 1)[0] == folder for f in files)]
    if roomy:
        return min(roomy)[1], False
    numbers = [int(found.group(1)) for name, _ in units if (found := re.search(r"_(\d+)$", name))]
    return f"{kind}_{max(numbers, default=-1) + 1}", True


def place(root, listing):
    """Drops gone files from `listing` and puts unlisted sources in units; returns what it did."""
    done, seen = [], {}
    for rel, unit in sorted(listing.files().items()):
        if not (root / rel).is_file():
            listing.drop(rel)
            done.append(f"{rel}: gone, dropped from {unit}")
    listed = listing.files()
    for rel in library_sources(root):
        if rel not in listed:
            unit, new = unit_for(root, listing, rel, seen)
            (listing.new_unit if new else listing.add)(unit, rel)
            done.append(f"{rel}: placed in {'new unit ' if new else ''}{unit}")
    return done


def regroup(root):
    """A whole listing worked out from the includes of every source."""
    seen, by_kind = {}, {kind: [] for kind in KINDS}
    for rel in library_sources(root):
        by_kind[kind_of(root, rel, seen)].append(rel)
    lines = ["# The library's unity units (CMakeLists.txt): each swatter_unit() names a unit",
             "# and its files, one a line, from the source root. A unit's name starts with",
             "# its kind (" + ", ".join(KINDS) + ").",
             "# A file's unit changes only when this listing is edited;",
             "# tools/library_units.py --place puts new files in units and --regroup",
             "# rewrites the listing from the includes."]
    for kind, files in by_kind.items():
        if not files:
            continue
        parts = 1 if kind in SINGLE_UNIT else (len(files) + UNIT_SIZE - 1) // UNIT_SIZE
        cut = [[] for _ in range(parts)]
        for i, rel in enumerate(files):
            cut[i * parts // len(files)].append(rel)
        lines += ["", "# " + "-" * 76, "# " + KINDS[kind]]
        for n, unit in enumerate(cut):
            folders = dict.fromkeys(rel.rsplit("/", 1)[0] + "/" for rel in unit)
            name = kind if kind in SINGLE_UNIT else f"{kind}_{n}"
            lines += ["", "# " + ", ".join(folders), f"swatter_unit({name}"] + ["  " + f for f in unit] + [")"]
    return "\n".join(lines) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(description="Keeps the listing of the library's unity units in step.")
    parser.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent)
    action = parser.add_mutually_exclusive_group(required=True)
    action.add_argument("--check", action="store_true", help="fail when the listing and the sources differ")
    action.add_argument("--place", action="store_true", help="put unlisted sources in units, drop gone ones")
    action.add_argument("--regroup", action="store_true", help="rewrite the listing from the includes")
    args = parser.parse_args(argv[1:])
    root = args.root.resolve()
    path = root / LISTING
    if args.regroup:
        path.write_text(regroup(root))
        return 0
    if not path.is_file():
        print(f"{path}: no listing (tools/library_units.py --regroup writes one)", file=sys.stderr)
        return 2
    listing = Listing(path.read_text())
    if args.check:
        problems = check(root, listing)
        for line in problems:
            print(line, file=sys.stderr)
        if problems:
            print("tools/library_units.py --place puts new files in units and drops gone ones", file=sys.stderr)
        return 1 if problems else 0
    done = place(root, listing)
    path.write_text(listing.text())
    print("\n".join(done) or "every library source is listed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
