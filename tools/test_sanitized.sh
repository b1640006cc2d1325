#!/usr/bin/env bash
# Builds every target with clang 14 (the compiler of Debian's Emscripten, so the
# tree keeps building for the browser too), AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-asan/ or the folder given, and runs the
# tests there (the tools' checks are left to ./test.sh).
#   tools/test_sanitized.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
ensure_packages
dir=${1:-build-asan}
# A folder set up with another compiler (GCC, once) is set up afresh.
if ! grep -q '^CMAKE_CXX_COMPILER:.*clang++-14$' "$dir/CMakeCache.txt" 2>/dev/null; then
  cmake --fresh -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 -DSWATTER_BENCHMARKS=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" >/dev/null
fi
cmake --build "$dir" -j"$(nproc)"
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" -E '^tools\.'
