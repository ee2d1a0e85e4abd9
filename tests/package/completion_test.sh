#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The bash completion of the three programs, as bash-completion loads it: options, gridvane-tool's
# commands, the values of --format and --type, and directories and league names.
# Usage: completion_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1
build=$2
skip() { echo "SKIPPED: $*"; exit 77; }
[ -f /usr/share/bash-completion/bash_completion ] ||
  skip "bash-completion is not installed (scripts/deps.sh installs it)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_DATA_HOME/gridvane/leagues/keeper" "$work/here/lakeshore"
touch "$work/here/week.csv"
cd "$work/here"
PATH="$build:$PATH"

# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1091
source "$source_dir/completion/gridvane.bash"

# The completions of a command line whose last word is being typed.
completions() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _gridvane
  printf '%s\n' "${COMPREPLY[@]}" | sort -u | tr '\n' ' '
}

failures=0
expect() {  # expect "WORDS" "a completion that must be offered"...
  local line=$1
  shift
  local got
  read -r -a words <<<"$line"
  [[ $line == *' ' ]] && words+=("")
  got=" $(completions "${words[@]}")"
  for want in "$@"; do
    if [[ $got != *" $want "* ]]; then
      echo "FAIL: '$line' does not offer '$want'; it offers:$got"
      failures=$((failures + 1))
    fi
  done
}

expect "gridvane --" --help --version --settings
expect "gridvane " lakeshore keeper
expect "gridvane-setup --t" --type --teams --team --trade-fee
expect "gridvane-setup --type " draft fee auction
expect "gridvane-setup --entry " season weekly
expect "gridvane-setup --real-teams " nfl week.csv
expect "gridvane-tool " check export import-week snapshots restore backup
expect "gridvane-tool export lakeshore --format " csv json html
expect "gridvane-tool export lakeshore --out " lakeshore
expect "gridvane-tool export lakeshore --" --format --out --help
expect "gridvane-tool import-week lakeshore " week.csv
expect "gridvane-tool check " lakeshore keeper

[ "$failures" -eq 0 ] || exit 1
echo "every completion offered"
