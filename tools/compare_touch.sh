#!/usr/bin/env bash
# Compares what touching headers costs in this tree against a reference tree
# (an older commit, say), at the same moment: a shared machine's speed can
# drift by a fifth within minutes, so figures taken apart say little. Runs
#   reference, header 1, reference, header 2, ..., reference
# on the given cores and prints each rebuild's units, wall and CPU seconds,
# and each header's CPU as a share of the mean of the two references around it.
#
#   tools/compare_touch.sh REF_HEADER REF_BUILD BUILD HEADER...
#
# REF_HEADER is a file of the reference tree (its reflection header, say);
# REF_BUILD and BUILD are Ninja build folders already up to date; HEADERs are
# paths in this tree. CORES (default 0,1) picks the cores; -j follows their count.
set -euo pipefail
[ $# -ge 4 ] || { sed -n '2,14p' "$0"; exit 2; }
ref_header=$1 ref_build=$2 build=$3
shift 3
cores=${CORES:-0,1}
jobs=$(awk -F, '{ print NF }' <<<"$cores")

source "$(dirname "$0")/touch_timing.sh"
rebuild() { rebuild_after_touch "$1" "$2" "$cores" "$jobs"; }

read -r units wall before < <(rebuild "$ref_header" "$ref_build")
echo "reference: $units units, wall $wall s, cpu $before s"
for header in "$@"; do
    read -r units wall cpu < <(rebuild "$header" "$build")
    read -r runits rwall after < <(rebuild "$ref_header" "$ref_build")
    share=$(awk -v c="$cpu" -v a="$before" -v b="$after" 'BEGIN { printf "%.1f", 200 * c / (a + b) }')
    echo "$header: $units units, wall $wall s, cpu $cpu s, $share% of the references around it"
    echo "reference: $runits units, wall $rwall s, cpu $after s"
    before=$after
done
