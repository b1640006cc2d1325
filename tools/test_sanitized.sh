#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ and runs the tests there (the sound tool's checks are left to ./test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
ensure_packages
if [ ! -f build-asan/CMakeCache.txt ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSWATTER_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" >/dev/null
fi
cmake --build build-asan -j"$(nproc)" --target swatter swatter_tests
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -E '^tools\.'
