#!/bin/bash
# Usage: whole-suites.sh BUILD_DIR [JOBS [NAME_REGEX]]
# Runs every Windows test program of the build whole, once: all its cases in one process, in
# order, as a user of the program would meet them one after another. CTest runs each case in a
# process of its own, where state that a case leaves behind never reaches the next. Each program
# gets a Wine prefix and an Xvfb display of its own, so the programs run side by side, those
# that need the desktop too. The exit status is 1 when any program failed.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
jobs=${2:-$(nproc)}
only=${3:-.}
list=$build/whole-suites.txt
root=$build/wineprefix-whole
[ -f "$list" ] || { echo "whole-suites: no $list (configure the Windows build)" >&2; exit 2; }

# One prefix is made, then copied for each program: making a prefix is the slow part.
rm -rf "$root"
mkdir -p "$root/logs"
template=$root/template
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$root/template.display" \
     >/dev/null 2>&1 &
template_xvfb=$!
for _ in $(seq 100); do [ -s "$root/template.display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$root/template.display") "$here/cmake/wine-run.sh" "$template" cmd /c exit
WINEPREFIX=$template wineserver -w
kill "$template_xvfb" 2>/dev/null

# A line of the list: suite NAME DESKTOP ENVIRONMENT FIXTURES COST (see cmake/KivWindows.cmake).
run_one() {
  local name=$2 environment=$4 fixtures=$5 prefix=$root/$2 log=$root/logs/$2.log
  local display_file=$root/$2.display started rc=0 xvfb fixture library
  cp -a "$template" "$prefix"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
  started=$SECONDS
  # A crash ends the program at once instead of waiting in Wine's debugger.
  local -a env=(DISPLAY=":$(cat "$display_file")"
                WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d")
  [ "$environment" != - ] && env+=("$environment")
  : >"$log"
  # The libraries its fixtures register, as their set-up tests do in the per-case prefixes.
  for fixture in ${fixtures//,/ }; do
    for library in $(awk -v f="$fixture" '$1 == "fixture" && $2 == f { gsub(",", " ", $3); print $3 }' "$list"); do
      (cd "$build/bin" && env "${env[@]}" "$here/cmake/wine-run.sh" "$prefix" regsvr32 /s "$library") \
        >>"$log" 2>&1 || rc=$?
    done
  done
  if [ $rc -eq 0 ]; then
    (cd "$build/bin" &&
     env "${env[@]}" timeout -k 10 600 "$here/cmake/wine-run.sh" "$prefix" "./$name.exe") \
      >>"$log" 2>&1
    rc=$?
  fi
  WINEPREFIX=$prefix wineserver -k 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$prefix" "$prefix.lock" "$display_file"
  if [ $rc -eq 0 ]; then
    echo "whole: $name passed ($((SECONDS - started)) s)"
  else
    echo "whole: $name FAILED with $rc ($((SECONDS - started)) s)"
    echo "$name" >>"$root/failed"
  fi
}
export -f run_one
export here build root list template

# The costliest first, so that the longest programs do not start last.
awk -v only="$only" '$1 == "suite" && $2 ~ only' "$list" | sort -s -k6,6nr |
  xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _
WINEPREFIX=$template wineserver -k 2>/dev/null
rm -rf "$template" "$template.lock" "$root/template.display" # the logs stay
if [ -s "$root/failed" ]; then
  for name in $(sort "$root/failed"); do
    echo "----- $name whole: its failures"
    grep -E '^\[  FAILED  \]|Failure|^.*: error|timeout' "$root/logs/$name.log" | head -40
    echo "(all of it: $root/logs/$name.log)"
  done
  exit 1
fi
echo "whole: every program passed"
