# Sourced by the build-measuring scripts.

# pinned_time CPUS LOG COMMAND...: runs COMMAND pinned to CPUS (a taskset
# list) with its output in LOG, and prints "wall cpu" in seconds (CPU: user +
# system of the command and of every process it starts).
pinned_time() {
    local cpus=$1 log=$2 t
    shift 2
    t=$(mktemp)
    /usr/bin/time -o "$t" -f '%e %U %S' taskset -c "$cpus" "$@" >"$log" 2>&1 || true
    awk '{ printf "%.1f %.1f\n", $1, $2 + $3 }' "$t"
    rm -f "$t"
}

# rebuild_after_touch FILE BUILD_DIR CPUS JOBS: touches FILE, rebuilds
# BUILD_DIR pinned to CPUS with JOBS jobs, and prints "units wall cpu": the
# units compiled, then the times as pinned_time gives them.
rebuild_after_touch() {
    touch "$1"
    local log wall cpu units
    log=$(mktemp)
    read -r wall cpu < <(pinned_time "$3" "$log" cmake --build "$2" -j"$4")
    units=$(grep -c 'Building CXX object' "$log" || true)
    echo "$units $wall $cpu"
    rm -f "$log"
}
