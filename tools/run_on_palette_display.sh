#!/bin/bash
# Usage: run_on_palette_display.sh WINEPREFIX_DIR [--register LIBRARY]... PROGRAM [ARGS...]
# Runs a Windows program under Wine on an X display of 256 colours of its own, where realizing a
# palette changes the system palette. The prefix must be the program's own: a prefix's programs
# share the display that its first one started on. Each library named is registered in the
# prefix first, on that display. At the end the prefix's programs and the display are stopped.
set -u
prefix=$1; shift
libraries=()
while [ "${1:-}" = --register ]; do
  libraries+=("$2")
  shift 2
done
here=$(cd "$(dirname "$0")" && pwd)
number=$(mktemp)
trap 'rm -f "$number"' EXIT
# Xvfb takes the first free display and writes its number.
Xvfb -displayfd 3 -screen 0 1024x768x8 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$number" ] && break; sleep 0.1; done
if [ ! -s "$number" ]; then
  echo "no display of 256 colours" >&2
  kill "$xvfb_pid" 2>/dev/null
  exit 1
fi
export DISPLAY=:$(head -n 1 "$number")
rc=0
for library in "${libraries[@]}"; do
  "$here/../cmake/wine-run.sh" "$prefix" regsvr32 /s "$library" || rc=$?
done
if [ $rc -eq 0 ]; then
  "$here/../cmake/wine-run.sh" "$prefix" "$@"
  rc=$?
fi
WINEPREFIX=$prefix wineserver -k 2>/dev/null
kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
exit $rc
