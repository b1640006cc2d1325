#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
ensure_packages
build_targets
ctest --test-dir build --output-on-failure -j"$(nproc)"
