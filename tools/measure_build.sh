#!/usr/bin/env bash
# Measures what a build costs on a given number of cores: a clean build of
# everything (tests and benchmarks included), single component files, and the
# rebuild after touching engine headers. Prints one line per figure.
#
#   tools/measure_build.sh [BUILD_DIR] [CORES] [CPUS]
#
# Defaults: /tmp/swatter-measure, 2 cores, pinned to the first ones (0-1); CPUS
# is a taskset list of other cores, so two measurements can run side by side.
#
# The build dir is wiped first. CPU time is user + system of every compiler and
# linker the build starts.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$(pwd)
dir=${1:-/tmp/swatter-measure}
cores=${2:-2}
cpus=${3:-0-$((cores - 1))}
source tools/touch_timing.sh

rm -rf "$dir"
cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

# Runs a command pinned to the cores; prints "wall cpu" in seconds.
timed() { pinned_time "$cpus" /dev/null "$@"; }

read -r wall cpu < <(timed cmake --build "$dir" -j"$cores")
echo "clean build on $cores cores: wall ${wall} s, cpu ${cpu} s"

# One source file compiled alone with its target's flags, and the unit an
# edit of it rebuilds (its unity unit, if it is in one).
compile_one() {
    local file=$src/$1
    local found
    found=$(python3 - "$dir/compile_commands.json" "$file" <<'EOF'
import json, sys
entries = json.load(open(sys.argv[1]))
for e in entries:
    if e["file"] == sys.argv[2]:
        print(e["directory"] + "\x1f" + e["command"] + "\x1f")
        sys.exit()
for e in entries:
    if "/Unity/" in e["file"] and '#include "%s"' % sys.argv[2] in open(e["file"]).read():
        alone = e["command"].replace(e["file"], sys.argv[2])
        print(e["directory"] + "\x1f" + alone + "\x1f" + e["command"])
        sys.exit()
EOF
)
    [ -n "$found" ] || { echo "$1: not in the build" >&2; return; }
    local wd=${found%%$'\x1f'*} rest=${found#*$'\x1f'}
    local alone=${rest%%$'\x1f'*} unit=${rest#*$'\x1f'}
    local t
    t=$(cpu_of_compile "$wd" "$alone")
    if [ -z "$unit" ]; then
        echo "compile $1: $t s cpu"
    else
        echo "compile $1: $t s cpu alone, $(cpu_of_compile "$wd" "$unit") s cpu with its unit"
    fi
}
# CPU seconds of a compile command run in a folder; the object goes elsewhere
# so the build tree stays as it was.
cpu_of_compile() {
    local line
    line=$(sed -E 's| -o [^ ]+| -o /tmp/swatter-measure-one.o|' <<<"$2")
    (cd "$1" && timed bash -c "$line") | awk '{print $2}'
}
for f in src/field/object_item.cpp src/core/game_level.cpp; do
    [ -f "$f" ] && compile_one "$f"
done

headers="src/platform/object/class_info.h src/platform/object/describe.h src/platform/object/component.h"
headers="$headers src/platform/object/game_object.h src/platform/object/world.h"
for h in "${SWATTER_MEASURE_HEADERS[@]:-$headers}"; do
    for one in $h; do
        [ -f "$one" ] || continue
        read -r units wall cpu < <(rebuild_after_touch "$one" "$dir" "$cpus" "$cores")
        echo "touch $one: $units units, wall ${wall} s, cpu ${cpu} s"
    done
done
