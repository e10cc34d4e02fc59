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
# Only what this script started: the wineservers of the build's own prefixes, and its display.
cleanup() {
  for p in "$PWD/$win"/wineprefix*/; do
    [ -f "$p/system.reg" ] && WINEPREFIX="${p%/}" wineserver -k 2>/dev/null || true
  done
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
. tools/display.sh
kiv_own_display

# The tests that need the keyboard focus, the mouse capture or the foreground window run last,
# one at a time: any other test's window, in any prefix on the display, could take it from them.
status=0
export KIV_WINESERVER_PERSIST=30
ctest --test-dir "$win" -j"$jobs" --output-on-failure --timeout 300 -LE desktop || status=$?
ctest --test-dir "$win" -j"$jobs" --output-on-failure --timeout 300 -L desktop || status=$?
unset KIV_WINESERVER_PERSIST
# Then each program runs once more, all its cases in one process, each in a prefix and on a
# display of its own: what one case leaves behind for the next shows only there. Not beside the
# desktop tests: their load slows the other processes a desktop test waits on.
bash tools/whole-suites.sh "$win" "$((jobs > 2 ? jobs - 1 : 1))" || status=$?
exit $status
