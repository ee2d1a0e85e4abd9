#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Formats the C++ sources of src/, tests/ and bench/ with .clang-format. `format.sh --check`
# changes nothing and fails, naming the lines, when a file is not formatted (scripts/test.sh).
# The deliberately wrong fixtures of the layer check in tests/layers/planted/ stay as written.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find src tests bench \( -name '*.cpp' -o -name '*.h' \) \
  -not -path 'tests/layers/planted/*' | sort)
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run -Werror "${files[@]}"
else
  clang-format -i "${files[@]}"
fi
