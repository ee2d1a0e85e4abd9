#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the sources' layout, builds everything and runs every test: once in a normal build
# (unit, screen and end-to-end tests in tmux), then clang-tidy over the program's sources, then
# once more under AddressSanitizer and UndefinedBehaviorSanitizer. Compiler warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/format.sh --check
jobs=$(nproc 2>/dev/null || echo 2)
# The options are given every time: scripts/demo.sh builds in build/ without the tests.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DGRIDVANE_BENCH=ON \
  -DGRIDVANE_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j 2
# The checks of .clang-tidy on every source of src/ (about 5 minutes on 2 cores).
run-clang-tidy -p build -j "$jobs" -quiet "$(pwd)/src/.*\.cpp\$" >build/clang-tidy.log 2>&1 ||
  { grep -a -B2 -A6 'error:' build/clang-tidy.log; exit 1; }
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGRIDVANE_SANITIZE=ON -DBUILD_TESTING=ON \
  -DGRIDVANE_BENCH=OFF -DGRIDVANE_WERROR=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure --no-tests=error -j 2
