#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
ensure_packages
build_targets --target swatter
exec build/swatter "$@"
