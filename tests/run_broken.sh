#!/usr/bin/env bash
# Runs one console script as run_script.sh does, against the game's assets
# with a few templates broken on purpose: each file under tests/broken/assets
# stands in for the game's own of the same path, in a fresh folder of links.
set -eu
game=$1 script=$2
shift 2
tests=$(cd "$(dirname "$0")" && pwd)
assets=$(mktemp -d)
trap 'rm -rf "$assets"' EXIT
cp -rs "$tests/../assets/." "$assets/"
cp -r --remove-destination "$tests/broken/assets/." "$assets/"
"$tests/run_script.sh" "$game" "$script" --assets "$assets" "$@"
