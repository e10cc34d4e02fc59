#!/bin/bash
# Builds the web search bar and runs it under Wine beside a browser stand-in: the messaging
# client's stand-in (kivsearchhost.exe) hosts the bar with the client's list server and filter
# library, as the client would. The bar docks below the browser and follows it as it moves, sizes,
# maximises or minimises (its placement is written for it, as a bar that ran there before with
# docking to the bottom chosen would have left it), or with --embedded sits in the host's own
# window. It shows the groups and tools of the client's "websearch" list; a text typed into its
# field and Enter (or GO) open the tool's search in the browser, Ctrl+Enter the text as an
# address; its tray icon is in Wine's system tray window. Everything it started is stopped when it ends (Ctrl-C, the host's
# window closed, or --seconds).
#
#   bash tools/run_searchbar.sh [--seconds N] [--embedded] [--url ADDRESS]
#
# --seconds N closes the host after N seconds (a smoke run) and prints what the bar and the
# filter library did; --url is the browser's page.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=0
embedded=
url=http://search.test/
while (($#)); do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --embedded) embedded=--embedded; shift ;;
    --url) url=$2; shift 2 ;;
    *) echo "usage: bash tools/run_searchbar.sh [--seconds N] [--embedded] [--url ADDRESS]" >&2
       exit 1 ;;
  esac
done

bash tools/setup.sh
win=${KIV_WIN_BUILD:-build-win}
cmake -S . -B "$win" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build "$win" -j"$(nproc)" --target KivWebSr KivLists kivsearchhost browser_standin
bin=$PWD/$win/bin

# A prefix of its own: a floating bar is one per desktop.
export WINEPREFIX=$PWD/$win/wineprefix-searchbar-run
export WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
run=$PWD/$win/run-searchbar
mkdir -p "$run"
rm -f "$run/host.log" "$run/KivHook.log"

xvfb_pid=
browser=
host=
cleanup() {
  if [ -n "$browser" ]; then kill "$browser" 2>/dev/null || true; fi
  if [ -n "$host" ]; then kill "$host" 2>/dev/null || true; fi
  # Only what this script started: its own wineserver, and its own display.
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -z "${DISPLAY:-}" ]; then
  display=99
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
  done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=:$display
  echo "display :$display (Xvfb $xvfb_pid)"
fi

bash cmake/wine-run.sh "$WINEPREFIX" cmd /c exit >/dev/null

# What the client's installer would have registered, and where the bar stood last time: below
# the browser stand-in's frame (40, 40, 640 x 480), as wide as it, always on top, shown, docking
# to the bottom of the browser.
(cd "$bin" && wine regsvr32 /s KivLists.dll && wine regsvr32 /s KivWebSr.dll)
owner=1001
prefs="HKCU\\Software\\Velmorane\\Kiv\\Owners\\$owner\\Prefs"
for value in "WebSearchSizeAndZOrder 0x00FF0280" "WebSearchWindowPos 0x02080028" \
             "WebSearchDockedState 0xFFFF0000"; do
  set -- $value
  wine reg add "$prefs" /v "$1" /t REG_DWORD /d "$(($2))" /f >/dev/null 2>&1
done
export KIVHOOK_LOG
KIVHOOK_LOG=$(winepath -w "$run/KivHook.log")

echo "starting a browser on $url"
wine "$bin/browsers/iexplore.exe" --url "$url" >"$run/browser.out" 2>&1 &
browser=$!

echo "starting the search bar's host${embedded:+ (embedded)} (logs in $run)"
close=()
((seconds > 0)) && close=(--close-after "$seconds")
(cd "$bin/searchhost" && exec wine kivsearchhost.exe --owner "$owner" $embedded --init \
  --log "$(winepath -w "$run/host.log")" "${close[@]}" >"$run/host.out" 2>&1) &
host=$!

for _ in $(seq 300); do
  grep -q "^Init -> " "$run/host.log" 2>/dev/null && break
  kill -0 "$host" 2>/dev/null || break
  sleep 0.1
done
if grep -q "^Init -> 1" "$run/host.log" 2>/dev/null; then
  echo "the search bar stands: its groups and tools come from the client's \"websearch\" list;"
  echo "type a text into its field and press Enter: the browser opens the tool's search for it"
else
  echo "the search bar did not start (see $run/host.log)"
  exit 1
fi

if ((seconds > 0)); then
  wait "$host" || true
  host=
  sed 's/^/  host: /' "$run/host.log"
  sed 's/^[0-9]* /  KivHook.dll: /' "$run/KivHook.log" 2>/dev/null || true
  grep -q "^Closed site-references=0" "$run/host.log" && echo "the search bar closed cleanly"
else
  echo "running; close the host's window or press Ctrl-C to stop"
  wait "$host" || true
  host=
fi
