#!/bin/bash
# Builds and runs the benchmarks under Wine, on an Xvfb display of their own when DISPLAY is
# not set. Arguments go to the chat view benchmark (lines, --visible).
set -euo pipefail
cd "$(dirname "$0")/.."
win=${KIV_WIN_BUILD:-build-win}
[ -f "$win/CMakeCache.txt" ] ||
  cmake -S . -B "$win" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build "$win" -j"$(nproc)" --target chatview_bench >/dev/null
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
. tools/display.sh
kiv_own_display
cd "$win/bin"
bash ../../cmake/wine-run.sh "$PWD/../wineprefix" ./chatview_bench.exe "$@"
