#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game; arguments go to the game.
#   ./play.sh --web [--port N]   builds the browser version and serves it on 127.0.0.1
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
if [ "${1:-}" = "--web" ]; then
  shift
  tools/web/build_game.sh
  exec python3 tools/web/serve.py build-web/game "$@"
fi
ensure_packages
build_targets --target swatter
exec build/swatter "$@"
