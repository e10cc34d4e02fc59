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
if [ -z "${DISPLAY:-}" ]; then
  display=99
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
  done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=:$display
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
fi
cd "$win/bin"
bash ../../cmake/wine-run.sh "$PWD/../wineprefix" ./chatview_bench.exe "$@"
