#!/bin/bash
# Runs kivtolv.exe with a browser stand-in in a Wine prefix of its own, the way a second user
# meets the first in one room: the program is one per prefix, and the prefixes share the display
# and the chat-service simulator.
#
#   bash tools/kivtolv_prefix.sh start PREFIX FOLDER BIN PAGE
#   bash tools/kivtolv_prefix.sh stop PREFIX FOLDER BIN
#   bash tools/kivtolv_prefix.sh probe PREFIX FOLDER BIN dump
#   bash tools/kivtolv_prefix.sh probe PREFIX FOLDER BIN say TEXT
#   bash tools/kivtolv_prefix.sh probe PREFIX FOLDER BIN enter | click ID | reconnect
#   bash tools/kivtolv_prefix.sh probe PREFIX FOLDER BIN open ROOM NICK
#   bash tools/kivtolv_prefix.sh probe PREFIX FOLDER BIN chats NICK
#   bash tools/kivtolv_prefix.sh probe PREFIX FOLDER BIN chatsay NICK TEXT
#   bash tools/kivtolv_prefix.sh probe PREFIX FOLDER BIN act|answer|popup ARGUMENTS...
#
# FOLDER (a Unix path) is the program's install folder. It holds the messaging client stand-in's
# kivclient.ini and, when the caller wants no login dialog, the owner's settings file, both
# written by the caller; the stand-ins' logs and the processes' ids go there too. BIN is the
# build's output folder, PAGE the browser's page. "start" ends once both processes run and then
# writes FOLDER/started; "stop" asks the program to quit, waits for its end, ends the prefix's
# wineserver and writes FOLDER/stopped. Pages the program opens go to the page recorder unless
# KIVTOLV_PAGE_HANDLER names a program for them. The chat frame control registered is the
# recording one the tests read, unless KIVTOLV_FRAME_CONTROL names another module of BIN (the
# run command's TOLVWRAP.dll); KIVTOLV_BROWSER_ARGS adds options to the browser's command line
# (its place on the display). "probe" reads the prefix's chat frames (dump: into
# FOLDER/frames.txt), types TEXT into a frame's input and sends it (say: its HTML into
# FOLDER/said.txt), presses Enter in a frame's input, a frame's button ID or the program's
# Reconnect (FOLDER/pressed.txt), opens the private chat with NICK from room ROOM's list (open),
# reads the private chats once the one with NICK is in front (chats: into FOLDER/chats.txt),
# types TEXT into the chat with NICK and sends it (chatsay: its HTML into FOLDER/said.txt), or
# runs the probe's window commands (act, answer, popup: their answer into FOLDER/probe.txt),
# through the frame probe; its exit code is the probe's, which it also writes to FOLDER/probed
# once done.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
usage() {
  echo "usage: $0 start PREFIX FOLDER BIN PAGE | stop PREFIX FOLDER BIN |" \
    "probe PREFIX FOLDER BIN dump | say TEXT | enter | click ID | reconnect |" \
    "open ROOM NICK | chats NICK | chatsay NICK TEXT | act|answer|popup ARGUMENTS..." >&2
  exit 2
}
(($# >= 4)) || usage
action=$1 prefix=$2 folder=$3 bin=$4
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'

# Every prefix maps the Unix root to drive Z:.
win() { printf 'Z:%s' "${1//\//\\}"; }

start() {
  local page=$1
  rm -f "$folder"/started "$folder"/stopped "$folder"/*.log "$folder"/*.pid "$folder"/*.out
  # The prefix is made once, the way the tests make theirs.
  bash "$here/../cmake/wine-run.sh" "$prefix" cmd /c exit >/dev/null
  # What an installer would write, and the stand-ins the program creates by class id.
  wine reg add 'HKCU\Software\Velmorane\Kiv\Tavelon\Prefs' /v KivTolvPathDir /t REG_SZ \
    /d "$(win "$folder")" /f >/dev/null 2>&1
  cp "$bin/tolv.avi" "$folder/"
  wine "$bin/kivinstaller_presets.exe" >/dev/null 2>&1
  local handler=${KIVTOLV_PAGE_HANDLER:-$(win "$bin")\\kivtolv_page_recorder.exe}
  wine reg add 'HKCR\http\shell\open\command' /ve /t REG_SZ /d "\"$handler\" \"%1\"" /f \
    >/dev/null 2>&1
  local control=${KIVTOLV_FRAME_CONTROL:-kivtolv_testcontrol.dll}
  (cd "$bin" && wine regsvr32 /s KivChatEng.dll && wine regsvr32 /s "$control" &&
    wine regsvr32 /s KivLists.dll && wine regsvr32 /s KivBanner.dll)
  export KIVMAPI_INI KIVTOLV_CONTROL_LOG KIVCHATENG_LOG KIVTOLV_PAGE_LOG KIVBANNER_LOG
  KIVMAPI_INI=$(win "$folder/kivclient.ini")
  KIVTOLV_CONTROL_LOG=$(win "$folder/control.log")
  KIVCHATENG_LOG=$(win "$folder/KivChatEng.log")
  KIVTOLV_PAGE_LOG=$(win "$folder/pages.log")
  KIVBANNER_LOG=$(win "$folder/banner.log")
  # shellcheck disable=SC2086 # the options are words of their own
  wine "$bin/browsers/iexplore.exe" --url "$page" ${KIVTOLV_BROWSER_ARGS:-} \
    >"$folder/browser.out" 2>&1 </dev/null &
  echo $! >"$folder/browser.pid"
  wine "$bin/kivtolv.exe" >"$folder/kivtolv.out" 2>&1 </dev/null &
  echo $! >"$folder/kivtolv.pid"
  touch "$folder/started"
}

stop() {
  local pid
  pid=$(cat "$folder/kivtolv.pid" 2>/dev/null || true)
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    # The way its menu's "Close" ends it: it saves its settings and logs out.
    wine "$bin/kivtolv_quit.exe" >/dev/null 2>&1 || true
    for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
  # Then what is left in this prefix, the browser among it.
  wineserver -k 2>/dev/null || true
  rm -f "$folder"/*.pid
  touch "$folder/stopped"
}

probe() {
  rm -f "$folder/probed"
  local code=0
  case $1 in
    dump) wine "$bin/kivtolv_frame_probe.exe" dump "$(win "$folder/frames.txt")" </dev/null ||
      code=$? ;;
    say) wine "$bin/kivtolv_frame_probe.exe" say "$(win "$folder/said.txt")" "$2" </dev/null ||
      code=$? ;;
    enter | reconnect) wine "$bin/kivtolv_frame_probe.exe" "$1" "$(win "$folder/pressed.txt")" \
      </dev/null || code=$? ;;
    click) wine "$bin/kivtolv_frame_probe.exe" click "$(win "$folder/pressed.txt")" "$2" \
      </dev/null || code=$? ;;
    open) wine "$bin/kivtolv_frame_probe.exe" open "$(win "$folder/opened.txt")" "$2" "$3" \
      </dev/null || code=$? ;;
    chats) wine "$bin/kivtolv_frame_probe.exe" chats "$(win "$folder/chats.txt")" "$2" \
      </dev/null || code=$? ;;
    chatsay) wine "$bin/kivtolv_frame_probe.exe" chatsay "$(win "$folder/said.txt")" "$2" "$3" \
      </dev/null || code=$? ;;
    act | answer | popup)
      wine "$bin/kivtolv_frame_probe.exe" "$1" "$(win "$folder/probe.txt")" "${@:2}" </dev/null ||
        code=$? ;;
    *) usage ;;
  esac
  echo "$code" >"$folder/probed"
  return "$code"
}

case $action in
  start) (($# == 5)) || usage; start "$5" ;;
  stop) stop ;;
  probe) (($# >= 5)) || usage; probe "${@:5}" ;;
  *) usage ;;
esac
