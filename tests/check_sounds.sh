#!/usr/bin/env bash
# Regenerates the sounds into a scratch folder and compares them byte for byte.
set -eu
tool=$1 committed=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$tool" "$dir" >/dev/null
status=0
for f in "$dir"/*.wav; do
  cmp -s "$f" "$committed/$(basename "$f")" || { echo "differs: $(basename "$f")"; status=1; }
done
exit $status
