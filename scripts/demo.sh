#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the two programs (nothing but the compiler, CMake and ncurses needed), writes the demo
# league into demo/ when it is not there yet, and starts the league manager on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --user
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  -DGRIDVANE_BENCH=OFF >/dev/null
cmake --build build --target gridvane gridvane-setup
[ -f demo/gvn.cfg ] || ./build/gridvane-setup --demo ./demo
exec ./build/gridvane ./demo
