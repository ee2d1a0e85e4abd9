#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package as a new user meets it: built from this build directory, installed on this
# machine with dpkg, then `gridvane --version`, `gridvane-setup --demo ~/lakeshore` and
# `gridvane ~/lakeshore` run from /usr/bin with nothing of the build tree in sight, and removed
# again. Before that, lintian --pedantic on the package: an error or a warning fails the test.
# Installing needs root (CI runs as root); elsewhere the test says why it skips.
# Usage: deb_package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
skip() { echo "SKIPPED: $*"; exit 77; }

[ "$(id -u)" -eq 0 ] || skip "installing a package needs root (CI runs the tests as root)"
command -v dpkg >/dev/null || skip "dpkg is missing: not a Debian system"
command -v tmux >/dev/null || skip "tmux is missing (scripts/deps.sh installs it)"
# One run at a time on a machine: several build trees (or ctest runs) share its package database.
exec 9>/tmp/gridvane-package-test.lock
flock -w 600 9 || skip "another run of this test has held the machine's package for 10 minutes"
if dpkg-query -W -f='${Status}' gridvane 2>/dev/null | grep -q 'ok installed'; then
  skip "a gridvane package is installed on this machine already; the test would replace and remove it"
fi

work=$(mktemp -d)
socket="gv-deb-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  dpkg -r gridvane >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/package/gridvane_"$version"-*_*.deb)
echo "built $(basename "$deb")"

# Debian's own checks of a package; informational notes are shown, not counted.
command -v lintian >/dev/null || { echo "lintian is missing (scripts/deps.sh installs it)"; exit 1; }
lintian --pedantic --allow-root --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -qE '^[EW]: ' "$work/lintian.log"; then
  echo "lintian found errors or warnings in $(basename "$deb")"
  exit 1
fi

dpkg -i "$deb"

# A user's shell: the installed programs only, a home of its own.
home="$work/home"
mkdir -p "$home"
as_user() { env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 "$@"; }

[ "$(command -v gridvane)" = /usr/bin/gridvane ]
# Every library the programs need is there, by the package's dependencies alone.
if ldd /usr/bin/gridvane /usr/bin/gridvane-setup | grep -q 'not found'; then
  ldd /usr/bin/gridvane /usr/bin/gridvane-setup
  exit 1
fi
dpkg-deb -f "$deb" Depends | grep -q libncursesw6 ||
  { echo "the package does not depend on ncurses: $(dpkg-deb -f "$deb" Depends)"; exit 1; }
said=$(as_user gridvane --version | head -n 1)
[ "$said" = "gridvane $version" ] || { echo "gridvane --version said: $said"; exit 1; }
said=$(as_user gridvane-setup --version | head -n 1)
[ "$said" = "gridvane-setup $version" ] || { echo "gridvane-setup --version said: $said"; exit 1; }
said=$(as_user gridvane-tool --version | head -n 1)
[ "$said" = "gridvane-tool $version" ] || { echo "gridvane-tool --version said: $said"; exit 1; }
for page in man1/gridvane.1.gz man1/gridvane-setup.1.gz man1/gridvane-tool.1.gz man5/gridvane.ini.5.gz; do
  [ -f "/usr/share/man/$page" ] || { echo "missing manual page $page"; exit 1; }
done
for program in gridvane gridvane-setup gridvane-tool; do
  [ -f "/usr/share/bash-completion/completions/$program" ] ||
    { echo "missing the bash completion of $program"; exit 1; }
done
for doc in copyright changelog.Debian.gz; do
  [ -f "/usr/share/doc/gridvane/$doc" ] || { echo "missing /usr/share/doc/gridvane/$doc"; exit 1; }
done

said=$(cd "$home" && as_user gridvane-setup --demo "$home/lakeshore")
echo "$said"
# On PATH the setup program names gridvane by its name.
grep -qx "Start the league manager on it: gridvane $home/lakeshore" <<<"$said"

# The companion finds the new league sound.
as_user gridvane-tool check "$home/lakeshore" || { echo "gridvane-tool check failed"; exit 1; }

# The league manager in an 80x25 terminal: the title, the main menu, then Exit to DOS.
wait_for() {
  for _ in $(seq 1 300); do
    tmux -L "$socket" capture-pane -p -t deb 2>/dev/null | grep -qF "$1" && return 0
    sleep 0.1
  done
  echo "the screen never showed '$1':"
  tmux -L "$socket" capture-pane -p -t deb || true
  exit 1
}
tmux -L "$socket" -f /dev/null start-server \; set-option -g status off \; \
  set-option -g remain-on-exit on \; new-session -d -s deb -x 80 -y 25 -c "$home" \
  "env -i PATH=/usr/bin:/bin HOME=$home LANG=C.UTF-8 TERM=tmux-256color gridvane $home/lakeshore; echo \$? >$work/status"
wait_for "Release $version"
tmux -L "$socket" send-keys -t deb Space
wait_for "Lakeshore Fantasy League"
wait_for "Select Team"
tmux -L "$socket" send-keys -t deb Right
wait_for "Prize Fund Options"
tmux -L "$socket" send-keys -t deb Right
wait_for "Exit to DOS"
tmux -L "$socket" send-keys -t deb Down
sleep 0.2
tmux -L "$socket" send-keys -t deb Enter
# The shell around the program writes its exit status: tmux's own record of it can come late
# on a loaded machine. A program that never ends is shown with its process state.
for _ in $(seq 1 600); do
  [ -s "$work/status" ] && break
  sleep 0.1
done
if [ ! -s "$work/status" ]; then
  echo "gridvane did not end within 60 seconds of Exit to DOS:"
  ps -eo pid,stat,wchan:30,etime,args | grep -E '[g]ridvane' || echo "(no gridvane process left)"
  tmux -L "$socket" capture-pane -p -t deb || true
  exit 1
fi
[ "$(cat "$work/status")" = 0 ] || {
  echo "gridvane did not end with status 0 but $(cat "$work/status"):"
  tmux -L "$socket" capture-pane -p -t deb
  exit 1
}
[ -f "$home/lakeshore/DATA/lgrecord.dat" ]

dpkg -r gridvane
[ ! -e /usr/bin/gridvane ] && [ ! -e /usr/bin/gridvane-setup ] && [ ! -e /usr/bin/gridvane-tool ] &&
  [ ! -e /usr/share/man/man1/gridvane.1.gz ] || { echo "files left after dpkg -r"; exit 1; }
echo "installed, ran and removed $(basename "$deb")"
