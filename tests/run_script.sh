#!/usr/bin/env bash
# Runs one console script headless with a fresh store and a fixed seed;
# further arguments go to the game.
set -eu
game=$1 script=$2
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p test-output
"$game" --headless --seed 1 --store "$dir/store.json" --script "$script" "$@"
