#!/usr/bin/env bash
# Proves the browser chain end to end: the web libraries (built when missing),
# the hello program built against them with emcmake, served on 127.0.0.1 and
# loaded in headless Chromium, which must log "hello ready", take a
# screenshot (build-web/hello/hello.png) and answer a click.
set -euo pipefail
source "$(dirname "$0")/../libs.sh"
source "$SWATTER_WEB_ROOT/tools/setup.sh"
ensure_packages "${SWATTER_WEB_PACKAGES[@]}"
web_libs

out="$SWATTER_WEB_BUILD/hello"
emcmake cmake -S "$SWATTER_WEB_TOOLS/hello" -B "$out" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$(web_libs_find_root)" >"$SWATTER_WEB_BUILD/logs/hello.log" 2>&1 &&
  cmake --build "$out" -j"$SWATTER_WEB_JOBS" >>"$SWATTER_WEB_BUILD/logs/hello.log" 2>&1 ||
  { tail -n 20 "$SWATTER_WEB_BUILD/logs/hello.log" >&2; exit 1; }

"$SWATTER_WEB_TOOLS/browser.py" --serve "$out" --size 480x270 \
  --wait "hello ready" --screenshot "$out/hello.png" --click 240,100 --wait "hello click 240 100"
