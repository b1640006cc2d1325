#!/usr/bin/env bash
# Builds the game for the browser: the web libraries first (built once, see
# libs.sh), then the game with emcmake into build-web/game: index.html (our
# own page), swatter.js, swatter.wasm and swatter.data (the assets folder).
#
#   tools/web/build_game.sh [--debug]
#
# Serve the folder with tools/web/serve.py build-web/game and open the address.
set -euo pipefail
source "$(dirname "$0")/libs.sh"
source "$SWATTER_WEB_ROOT/tools/setup.sh"
ensure_packages "${SWATTER_WEB_PACKAGES[@]}"
web_libs

type=Release
[ "${1:-}" = "--debug" ] && type=Debug
out="$SWATTER_WEB_BUILD/game"
log="$SWATTER_WEB_BUILD/logs/game.log"
start=$SECONDS
if ! { emcmake cmake -S "$SWATTER_WEB_ROOT" -B "$out" -DCMAKE_BUILD_TYPE="$type" \
         -DCMAKE_FIND_ROOT_PATH="$(web_libs_find_root)" &&
       cmake --build "$out" -j"$SWATTER_WEB_JOBS"; } >"$log" 2>&1; then
  echo "Building the game for the web failed; the end of $log:" >&2
  tail -n 30 "$log" >&2
  exit 1
fi
echo "Built the game for the web in $((SECONDS - start)) s: $out/index.html" >&2
