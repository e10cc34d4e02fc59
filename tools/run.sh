#!/bin/bash
# Builds the system for 32-bit Windows and runs it under Wine, on an Xvfb display of its own when
# none is set.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
win=${KIV_WIN_BUILD:-build-win}
cmake -S . -B "$win" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build "$win" -j"$(nproc)"
echo "Built into $win/bin:"
ls "$win/bin"
