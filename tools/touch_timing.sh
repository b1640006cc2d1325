# Sourced by the build-measuring scripts.
#
# rebuild_after_touch FILE BUILD_DIR CPUS JOBS: touches FILE, rebuilds
# BUILD_DIR pinned to CPUS (a taskset list) with JOBS jobs, and prints
# "units wall cpu": the units compiled, wall seconds, and CPU seconds (user +
# system of every compiler and linker the build starts).
rebuild_after_touch() {
    touch "$1"
    local log t units
    log=$(mktemp)
    t=$(mktemp)
    /usr/bin/time -o "$t" -f '%e %U %S' taskset -c "$3" cmake --build "$2" -j"$4" >"$log" 2>&1 || true
    units=$(grep -c 'Building CXX object' "$log" || true)
    awk -v u="$units" '{ printf "%d %.1f %.1f\n", u, $1, $2 + $3 }' "$t"
    rm -f "$log" "$t"
}
