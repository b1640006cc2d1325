#!/usr/bin/env python3
"""Tests of tools/library_units.py on small source trees written to a temporary folder."""
import contextlib
import io
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import library_units  # noqa: E402

OBJECTS = '#include "platform/object/component.h"\n'
JSON = "#include <nlohmann/json.hpp>\n"
# A tree of each kind of file: the object model, a header that brings it in,
# a service header that does not count, and sources reaching each.
TREE = {
    "src/platform/object/component.h": "",
    "src/platform/object/world_service.h": "",
    "src/platform/object/component.cpp": '#include "component.h"\n',
    "src/field/bug.h": OBJECTS,
    "src/field/bug.cpp": '#include "bug.h"\n',
    "src/field/path.cpp": '#include "platform/object/world_service.h"\n',
    "src/field/board.cpp": '#include "bug.h"\n' + JSON,
    "src/core/text.cpp": JSON,
}
LISTING = """# Units.
swatter_unit(lib_engine_0
  src/platform/object/component.cpp
)

# src/field/
swatter_unit(lib_game_0
  src/field/bug.cpp
)

swatter_unit(lib_plain_0
  src/field/path.cpp
)

swatter_unit(json
  src/field/board.cpp
)

swatter_unit(json_plain
  src/core/text.cpp
)
"""


class Tree:
    """A source tree in a temporary folder, with the listing `listing`, gone when `test` ends."""

    def __init__(self, test, files, listing=LISTING):
        self.folder = tempfile.TemporaryDirectory()
        test.addCleanup(self.folder.cleanup)
        self.root = pathlib.Path(self.folder.name)
        (self.root / "cmake").mkdir()
        self.write(files)
        if listing is not None:
            self.write({library_units.LISTING: listing})

    def write(self, files):
        for rel, text in files.items():
            (self.root / rel).parent.mkdir(parents=True, exist_ok=True)
            (self.root / rel).write_text(text)

    def run(self, action):
        """The tool's exit code; what it prints is dropped."""
        with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
            return library_units.main(["library_units.py", "--root", str(self.root), action])

    def units(self):
        """Unit name -> its files, as the listing now has them."""
        listing = library_units.Listing((self.root / library_units.LISTING).read_text())
        return {name: files for name, _, _, files in listing.units()}


class CheckTest(unittest.TestCase):
    def test_check(self):
        cases = [
            ("every source listed", {}, [], 0, ""),
            ("a new source", {"src/field/swat.cpp": OBJECTS}, [], 1, "src/field/swat.cpp: a library source"),
            ("a listed file gone", {}, ["src/field/path.cpp"], 1, "src/field/path.cpp: listed in unit lib_plain_0"),
            ("a file outside the library's folders", {"tools/x/main.cpp": ""}, [], 0, ""),
        ]
        for what, added, removed, code, message in cases:
            with self.subTest(what):
                tree = Tree(self, {**TREE, **added})
                for rel in removed:
                    (tree.root / rel).unlink()
                problems = library_units.check(tree.root, library_units.Listing(LISTING))
                self.assertEqual(tree.run("--check"), code)
                self.assertEqual(bool(problems), bool(message))
                if message:
                    self.assertIn(message, problems[0])

    def test_no_listing(self):
        self.assertEqual(Tree(self, TREE, listing=None).run("--check"), 2)


class PlaceTest(unittest.TestCase):
    def place(self, added, listing=LISTING):
        tree = Tree(self, {**TREE, **added}, listing)
        self.assertEqual(tree.run("--place"), 0)
        self.assertEqual(tree.run("--check"), 0)
        return tree.units()

    def test_a_new_file_joins_a_unit_of_its_folder_and_kind(self):
        cases = [
            ("an object-model file", "src/field/swat.cpp", OBJECTS, "lib_game_0"),
            ("through a header", "src/field/hop.cpp", '#include "bug.h"\n', "lib_game_0"),
            ("a service header alone", "src/field/walk.cpp", '#include "platform/object/world_service.h"\n',
             "lib_plain_0"),
            ("an engine file", "src/platform/object/world.cpp", "", "lib_engine_0"),
            ("the JSON library from any folder", "src/screens/menu.cpp", JSON + OBJECTS, "json"),
            ("the JSON library without objects", "src/ads/ids.cpp", JSON, "json_plain"),
            ("no unit of its folder", "src/screens/menu.cpp", OBJECTS, "lib_game_1"),
            ("no unit of its kind in its folder", "src/core/clock.cpp", "", "lib_plain_1"),
        ]
        for what, rel, text, unit in cases:
            with self.subTest(what):
                units = self.place({rel: text})
                self.assertIn(rel, units[unit])
                self.assertEqual(sum(len(files) for files in units.values()), 6)

    def test_a_full_unit_takes_no_more(self):
        full = [f"src/field/f{i}.cpp" for i in range(library_units.UNIT_SIZE)]
        listing = LISTING.replace("  src/field/bug.cpp\n", "".join(f"  {rel}\n" for rel in full))
        units = self.place({rel: OBJECTS for rel in full}, listing)
        self.assertEqual(units["lib_game_0"], full)
        self.assertEqual(units["lib_game_1"], ["src/field/bug.cpp"])

    def test_listed_files_stay_and_gone_ones_go(self):
        # path.cpp now reaches the object model and board.cpp is gone: path.cpp
        # keeps its unit, board.cpp leaves the listing.
        tree = Tree(self, {**TREE, "src/field/path.cpp": OBJECTS})
        (tree.root / "src/field/board.cpp").unlink()
        self.assertEqual(tree.run("--place"), 0)
        self.assertEqual(tree.units(), {"lib_engine_0": ["src/platform/object/component.cpp"],
                                        "lib_game_0": ["src/field/bug.cpp"], "lib_plain_0": ["src/field/path.cpp"],
                                        "json": [], "json_plain": ["src/core/text.cpp"]})
        self.assertIn("# src/field/", (tree.root / library_units.LISTING).read_text())


class RegroupTest(unittest.TestCase):
    def test_kinds_and_cuts(self):
        # Eleven game files cut into two even units, in path order.
        game = {f"src/field/g{i}.cpp": OBJECTS for i in range(10)}
        tree = Tree(self, {**TREE, **game}, listing=None)
        self.assertEqual(tree.run("--regroup"), 0)
        self.assertEqual(tree.run("--check"), 0)
        names = sorted(game) + ["src/field/bug.cpp"]
        self.assertEqual(tree.units(), {
            "lib_engine_0": ["src/platform/object/component.cpp"],
            "lib_game_0": sorted(names)[:6], "lib_game_1": sorted(names)[6:],
            "lib_plain_0": ["src/field/path.cpp"],
            "json": ["src/field/board.cpp"], "json_plain": ["src/core/text.cpp"]})

    def test_circle_of_includes(self):
        tree = Tree(self, {**TREE, "src/core/a.h": '#include "b.h"\n', "src/core/b.h": '#include "a.h"\n' + OBJECTS,
                     "src/core/c.cpp": '#include "a.h"\n'}, listing=None)
        self.assertEqual(library_units.kind_of(tree.root, "src/core/c.cpp", {}), "lib_game")


if __name__ == "__main__":
    unittest.main()
