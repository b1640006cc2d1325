#!/usr/bin/env bash
# Runs a console script twice with the same seed and frame time; the two
# outputs must match line for line.
set -eu
game=$1 script=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for run in 1 2; do
  "$game" --headless --seed 7 --dt 0.02 --store "$dir/store$run.json" --script "$script" > "$dir/out$run.txt" 2>/dev/null || true
done
diff "$dir/out1.txt" "$dir/out2.txt"
