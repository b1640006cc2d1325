#!/usr/bin/env python3
"""Fails when two files compiled in one unity unit define the same file-local
name: a name in an anonymous namespace, or a `static` or `constexpr` function
or variable at namespace scope. In one unit such names collide (a compile
error) or, with other parameters, quietly overload each other.

    tools/unit_names.py BUILD_DIR [TARGET...]

Reads the unity sources CMake generated (BUILD_DIR/**/Unity/unity_*.cxx, or
only those of the named targets' `TARGET.dir` folders) and scans the files
each one includes. Prints one line per clash and exits 1 if there is any.
"""
import pathlib
import re
import sys

TOKEN = re.compile(r"[A-Za-z_]\w*|::|->|\d[\w.']*|\S")
STRIP = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"(?P<d>[^(\s]*)\(.*?\)(?P=d)"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
    re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
CLASS_KEYS = {"class", "struct", "union", "enum"}
SPECIFIERS = {"static", "inline", "constexpr", "consteval", "constinit", "extern", "const",
              "thread_local", "[[", "nodiscard", "maybe_unused"}


def tokens_of(text):
    """The tokens of C++ source, without comments, literals or preprocessor lines."""
    text = STRIP.sub(lambda m: " 0 " if m.group(0)[0] in "\"'R" else " ", text)
    text = re.sub(r"^\s*#(?:[^\n]*\\\n)*[^\n]*", " ", text, flags=re.M)
    return TOKEN.findall(text)


def drop_template_head(stmt):
    """`stmt` without leading `template <...>` lists."""
    while stmt and stmt[0] == "template" and len(stmt) > 1 and stmt[1] == "<":
        depth, i = 0, 1
        while i < len(stmt):
            depth += {"<": 1, ">": -1}.get(stmt[i], 0)
            i += 1
            if depth == 0:
                break
        stmt = stmt[i:]
    return stmt


def is_name(token):
    return re.match(r"[A-Za-z_]\w*$", token) is not None


def declared_name(stmt):
    """The unqualified name a namespace-scope declaration introduces, or None
    (qualified definitions, operators, statements without a name)."""
    stmt = drop_template_head(stmt)
    if not stmt or not (is_name(stmt[0]) or stmt[0] in ("[[", "::")):
        return None  # the rest of a statement after braces, as in F(a)->Args({1, 2})
    if stmt[0] == "using":
        return stmt[1] if len(stmt) > 2 and stmt[2] == "=" else None
    depth = 0
    for i, tok in enumerate(stmt):
        if tok == "<":
            depth += 1
        elif tok == ">":
            depth -= 1
        elif depth == 0 and tok in CLASS_KEYS:
            rest = [t for t in stmt[i + 1:] if t not in CLASS_KEYS and t not in ("[", "]")]
            return rest[0] if rest and is_name(rest[0]) else None
        elif depth == 0 and tok in ("(", "=", "[", ",", ":", "{"):
            break
    else:
        i = len(stmt)
    if i == 0 or not is_name(stmt[i - 1]) or stmt[i - 1] in SPECIFIERS:
        return None
    if i >= 2 and stmt[i - 2] in ("::", "operator", "~"):
        return None
    if re.fullmatch(r"[A-Z][A-Z0-9_]*", stmt[i - 1]):
        return None  # a macro's use, such as TEST(...)
    return stmt[i - 1]


def file_local_names(path):
    """The file-local names `path` defines, each qualified by its enclosing
    named namespaces; a name declared twice in one file counts once."""
    found = set()
    scopes = []  # "ns:<name>", "anon", or "body" (class, function, initialiser)
    stmt = []
    for tok in tokens_of(pathlib.Path(path).read_text(errors="replace")):
        at_namespace_scope = all(s != "body" for s in scopes)
        if not at_namespace_scope:
            if tok == "{":
                scopes.append("body")
            elif tok == "}":
                scopes.pop()
                stmt = []
            continue
        if tok == "{":
            head = [t for t in stmt if t != "inline"]
            if head[:1] == ["namespace"]:
                scopes.append("ns:" + "".join(head[1:]) if len(head) > 1 else "anon")
            elif head[:2] == ["extern", "0"]:
                scopes.append("ns:")
            else:
                note(found, scopes, stmt)
                scopes.append("body")
            stmt = []
        elif tok == "}":
            if scopes:
                scopes.pop()
            stmt = []
        elif tok == ";":
            note(found, scopes, stmt)
            stmt = []
        else:
            stmt.append(tok)
    return found


def note(found, scopes, stmt):
    """Adds the name `stmt` declares to `found` if it is file-local."""
    head = drop_template_head(stmt)
    local = "anon" in scopes or "static" in head[:4] or (
        "constexpr" in head[:4] and "inline" not in head[:4])
    if not local or head[:1] == ["static_assert"]:
        return
    name = declared_name(stmt)
    if name:
        space = "::".join(s[3:] for s in scopes if s.startswith("ns:") and s[3:])
        found.add(space + "::" + name if space else name)


def unity_files(build, targets):
    if targets:
        for target in targets:
            yield from sorted(pathlib.Path(build).glob(f"**/{target}.dir/Unity/unity_*.cxx"))
    else:
        yield from sorted(pathlib.Path(build).glob("**/Unity/unity_*.cxx"))


def clashes(unit):
    """Lines naming each file-local name two files of `unit` define."""
    owners = {}
    for source in INCLUDE.findall(pathlib.Path(unit).read_text()):
        path = (pathlib.Path(unit).parent / source).resolve()
        if not path.exists():
            continue
        for name in file_local_names(path):
            owners.setdefault(name, []).append(str(path))
    return [f"{unit}: '{name}' is file-local in {' and '.join(files)}"
            for name, files in sorted(owners.items()) if len(files) > 1]


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    units = list(unity_files(argv[1], argv[2:]))
    if not units:
        print(f"no unity sources under {argv[1]}", file=sys.stderr)
        return 2
    found = [line for unit in units for line in clashes(unit)]
    for line in found:
        print(line)
    print(f"{len(units)} units, {len(found)} file-local names defined twice in a unit")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
