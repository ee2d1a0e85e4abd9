#!/usr/bin/env bash
# Builds the programs, writes the demo league into demo/ when it is not there yet, and starts
# the league manager on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target gridvane gridvane-setup
[ -f demo/gvn.cfg ] || ./build/gridvane-setup --demo demo
cd demo
exec ../build/gridvane
