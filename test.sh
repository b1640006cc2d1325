#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test: the
# desktop build's, then the browser build's in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
ensure_packages
build_targets
ctest --test-dir build --output-on-failure -j"$(nproc)"
tools/web/build_game.sh
/usr/bin/python3 tools/web/browser_test.py
