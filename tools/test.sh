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
ctest --test-dir "$native" -j"$jobs" --output-on-failure --timeout 300

win=${KIV_WIN_BUILD:-build-win}
cmake -S . -B "$win" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build "$win" -j"$jobs"
# Only the wineservers of our own prefixes are ended (the hooks tests run in one of their own).
trap 'for p in wineprefix wineprefix-hooks; do
        WINEPREFIX="$PWD/$win/$p" wineserver -k 2>/dev/null || true; done' EXIT
run_ctest=(ctest --test-dir "$win" -j"$jobs" --output-on-failure --timeout 300)
if [ -n "${DISPLAY:-}" ]; then
  "${run_ctest[@]}"
else
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "${run_ctest[@]}"
fi
