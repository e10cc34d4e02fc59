#!/bin/bash
# Builds and runs every test: the window-free code natively under the sanitizers, then the whole
# system for 32-bit Windows under Wine, on an Xvfb display of its own when none is set.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)

native=${KIV_NATIVE_BUILD:-build-native}
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$native" -j"$jobs"
# Each program case by case and also whole, all its cases in one process (label "whole").
ctest --test-dir "$native" -j"$jobs" --output-on-failure --timeout 300

# The fuzz harnesses, built by clang, each replaying its corpus once (fuzz/run.sh fuzzes).
fuzz=${KIV_FUZZ_BUILD:-build-fuzz}
cmake -S . -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
      -DCMAKE_CXX_COMPILER=clang++ -DKIV_FUZZ=ON >/dev/null
cmake --build "$fuzz" -j"$jobs" --target kiv_fuzzers
ctest --test-dir "$fuzz" -L fuzz -j"$jobs" --output-on-failure --timeout 300

win=${KIV_WIN_BUILD:-build-win}
cmake -S . -B "$win" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build "$win" -j"$jobs"
xvfb_pid=
meet_xvfb_pid=
meet_display=$(mktemp)
# Only what this script started: the wineservers of the build's own prefixes, and its display.
cleanup() {
  for p in "$PWD/$win"/wineprefix*/; do
    [ -f "$p/system.reg" ] && WINEPREFIX="${p%/}" wineserver -k 2>/dev/null || true
  done
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  if [ -n "$meet_xvfb_pid" ]; then kill "$meet_xvfb_pid" 2>/dev/null || true; fi
  rm -f "$meet_display"
}
trap cleanup EXIT
. tools/display.sh
kiv_own_display

# The tests that need the keyboard focus, the mouse capture or the foreground window run last,
# one at a time: any other test's window, in any prefix on the display, could take it from them.
# The two-program tests (label "meet") need no focus but minutes of a machine that is not busy:
# they run beside the desktop tests, which leave the processors idle, on a display of their own.
status=0
export KIV_WINESERVER_PERSIST=30
ctest --test-dir "$win" -j"$jobs" --output-on-failure --timeout 300 -LE 'desktop|meet' ||
  status=$?
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$meet_display" >/dev/null 2>&1 &
meet_xvfb_pid=$!
for _ in $(seq 100); do [ -s "$meet_display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$meet_display") ctest --test-dir "$win" -j"$jobs" --output-on-failure \
  --timeout 300 -L meet >"$win/meet-tests.log" 2>&1 &
meet_pid=$!
ctest --test-dir "$win" -j"$jobs" --output-on-failure --timeout 300 -L desktop || status=$?
wait "$meet_pid" || status=$?
cat "$win/meet-tests.log"
unset KIV_WINESERVER_PERSIST
# Then each program runs once more, all its cases in one process, each in a prefix and on a
# display of its own: what one case leaves behind for the next shows only there. Not beside the
# desktop tests: their load slows the other processes a desktop test waits on.
bash tools/whole-suites.sh "$win" "$((jobs > 2 ? jobs - 1 : 1))" || status=$?
exit $status
