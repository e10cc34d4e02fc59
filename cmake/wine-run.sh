#!/bin/bash
# Usage: wine-run.sh WINEPREFIX_DIR PROGRAM [ARGS...]
# Runs a Windows program under Wine with the given prefix, creating the prefix on first use.
prefix=$1; shift
export WINEPREFIX=$prefix
export WINEARCH=${WINEARCH:-win32}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
export DISPLAY=${DISPLAY:-:99}
if [ ! -f "$WINEPREFIX/.kiv-ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  ( flock 9
    if [ ! -f "$WINEPREFIX/.kiv-ready" ]; then
      wineboot -i >/dev/null 2>&1
      # Without a window manager, managed windows make every hide or destroy wait 2 s.
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
      wineserver -w
      touch "$WINEPREFIX/.kiv-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
# A wineserver left idle exits after 3 s; a program starting in that moment dies with "recvmsg:
# Connection reset by peer" before it runs (seen in test discovery under load). A test pass sets
# KIV_WINESERVER_PERSIST (seconds) and stops its servers at its end, so that none is left idle
# between its runs; where a server runs already, this start is refused and changes nothing.
if [ -n "${KIV_WINESERVER_PERSIST:-}" ]; then
  wineserver -p"$KIV_WINESERVER_PERSIST" </dev/null >/dev/null 2>&1 || true
fi
# Wine services started on demand inherit our file descriptors and outlive the program; if those
# were ctest's pipes, ctest would wait for the services. Write to files and replay them at exit.
out=$(mktemp "$WINEPREFIX.out.XXXXXX")
err=$out.err
trap 'cat "$out"; cat "$err" >&2; rm -f "$out" "$err"' EXIT
trap 'exit 143' TERM INT
wine "$@" >"$out" 2>"$err" </dev/null
