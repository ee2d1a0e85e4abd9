#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that are missing. `deps.sh --user`: what building the programs
# needs (the compiler, CMake, ncurses, zlib and the CLI11 headers); without it also what the tests,
# the benchmarks and the Debian package need (GoogleTest, Google Benchmark, tmux, faketime,
# CUPS for the printing tests (cups-filters for a text-to-PDF queue, poppler-utils to count its
# pages), dpkg-dev and file for the package's dependency list, lintian for the package's checks,
# bash-completion for the completion test, the JSON reader, headless Chromium and tidy for the
# tests of gridvane-tool's exports, clang-tidy and clang-format for the lint and the layout
# check).
set -euo pipefail
packages=(cmake ninja-build g++ libncurses-dev libcli11-dev zlib1g-dev)
if [ "${1:-}" != "--user" ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev tmux faketime locales
             cups cups-bsd cups-filters poppler-utils dpkg-dev file lintian bash-completion
             nlohmann-json3-dev chromium tidy clang-tidy clang-format)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
