#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes, one at a time, small faults in the guards that keep league files whole and in the
# rules a commissioner relies on, rebuilds, runs the tests and names the tests that failed.
# A fault no test notices ("SURVIVED") is a gap in the tests. Each source is put back as it was
# afterwards, and the build is rebuilt from it.
#
#   scripts/mutants.sh [BUILD_DIR] [CTEST_REGEX]
#
# BUILD_DIR is an existing test build (default build/); CTEST_REGEX limits the tests that run
# (default all but the end-to-end and package tests, a few minutes for all faults on 2 cores).
# Not part of the normal suite. The files it changes must have no uncommitted changes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
only=${2:-}
[ -f "$build/build.ninja" ] || { echo "$build: not a configured build" >&2; exit 2; }

# name | file | text as written | text of the fault
mutants=(
  "no space reserved before a record write|src/store/record_file.cpp|if (calls_->Allocate(|if (false && calls_->Allocate("
  "no cut-back after a failed log append|src/platform/files.cpp|if (calls_->Truncate(fd.get(), st.st_size) != 0) {|if (false) {"
  "Prize Fund Options keep the selected team|src/shell/main_menu.cpp|case kPrizeFund:
    case kCloseOut: s.selectedTeam = 0;|case kCloseOut: s.selectedTeam = 0;"
  "a trade may not fill a roster exactly|src/roster/player_trades.cpp|side->count > s.RosterSize()|side->count >= s.RosterSize()"
)

for m in "${mutants[@]}"; do
  IFS='|' read -r -d '' name file _ <<<"$m" || true
  if ! git diff --quiet -- "$file"; then
    echo "$file has uncommitted changes; commit or stash them first" >&2
    exit 2
  fi
done

restore=""
trap '[ -z "$restore" ] || git checkout -q -- $restore' EXIT

survivors=0
for m in "${mutants[@]}"; do
  IFS='|' read -r -d '' name file from to <<<"$m" || true
  to=${to%$'\n'}
  python3 - "$file" "$from" "$to" <<'EOF'
import sys
path, old, new = sys.argv[1], sys.argv[2], sys.argv[3]
text = open(path).read()
if text.count(old) != 1:
    sys.exit(f"{path}: the text to change is there {text.count(old)} times, not once")
open(path, "w").write(text.replace(old, new))
EOF
  restore="$file"
  log=$(mktemp)
  echo "== $name ($file)"
  if ! cmake --build "$build" -j 2 >"$log" 2>&1; then
    echo "   the fault does not compile:"; tail -5 "$log"
  else
    args=(--test-dir "$build" -j 2 --timeout 300)
    if [ -n "$only" ]; then args+=(-R "$only"); else args+=(-E '^(E2e|DebianPackage)'); fi
    if ctest "${args[@]}" >"$log" 2>&1; then
      echo "   SURVIVED: every test passed"
      survivors=$((survivors + 1))
    else
      sed -n '/The following tests FAILED/,$p' "$log" | grep -E '^\s+[0-9]+ - ' | sed 's/^ */   failed: /'
    fi
  fi
  rm -f "$log"
  git checkout -q -- "$file"
  restore=""
done
cmake --build "$build" -j 2 >/dev/null
echo "$survivors of ${#mutants[@]} faults survived"
[ "$survivors" -eq 0 ]
