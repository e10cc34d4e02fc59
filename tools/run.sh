#!/bin/bash
# Builds the system for 32-bit Windows and runs it under Wine: the chat-service simulator and two
# users who meet in the rooms of one page; each one's chat frame lists the other, a line alice
# types into hers shows in bob's chat view and a beep bob sends shows in hers. alice's program
# runs in this script's Wine prefix, bob's in a second one (the program is one per prefix), each
# beside a browser stand-in on the page, on an Xvfb display of its own when none is set. Each
# program starts with its login dialog and then shows its tray icon (in Wine's system tray
# window). Everything it started is stopped when it ends (Ctrl-C, or the end of alice's program).
#
#   bash tools/run.sh [--seconds N] [--url ADDRESS] [--shot FILE]
#
# --seconds N stops everything after N seconds (a smoke run); --url is the browser's page;
# --shot FILE saves a picture of the display (PNG) once bob's beep has reached alice. On a
# display of the caller's and without --seconds the user answers alice's login dialog; otherwise
# it is shown for a moment and answered with OK, so that a smoke run goes on by itself. bob's is
# always answered by a stand-in user.
set -euo pipefail

seconds=0
url=http://meet.test/page
shot=
while (($#)); do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --url) url=$2; shift 2 ;;
    # Where the caller stands, before the script moves to the repository.
    --shot) shot=$(realpath -m "$2"); shift 2 ;;
    *) echo "usage: bash tools/run.sh [--seconds N] [--url ADDRESS] [--shot FILE]" >&2; exit 1 ;;
  esac
done
cd "$(dirname "$0")/.."

bash tools/setup.sh
win=${KIV_WIN_BUILD:-build-win}
cmake -S . -B "$win" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build "$win" -j"$(nproc)"
bin=$PWD/$win/bin

# A prefix of its own, so that a run never meets the tests' windows and mutexes.
export WINEPREFIX=$PWD/$win/wineprefix-run
export WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
run=$PWD/$win/run
mkdir -p "$run"

xvfb_pid=
program=
second=
users=()
cleanup() {
  for user in "${users[@]}"; do kill "$user" 2>/dev/null || true; done
  # bob's program and its prefix first.
  if [ -n "$second" ]; then
    bash tools/kivtolv_prefix.sh stop "$second" "$run/b" "$bin" || true
    echo "bob's program ended"
  fi
  # The program first, the way its menu's "Close" ends it: it saves its settings and logs out.
  if [ -n "$program" ] && kill -0 "$program" 2>/dev/null; then
    wine "$bin/kivtolv_quit.exe" >/dev/null 2>&1 || true
    for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$program" 2>/dev/null; then echo "kivtolv.exe did not end"; else echo "kivtolv.exe ended"; fi
  fi
  # Then only what this script started: its own wineserver, and its own display.
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

. tools/display.sh
# Room for both users' browsers and frames side by side, below them for the notes the programs
# show in the middle of the display, and below those for the page opened for a new user.
kiv_own_display 1536x1600
if [ -n "$xvfb_pid" ]; then echo "display $DISPLAY (Xvfb $xvfb_pid)"; fi

# Wine draws the buttons of window captions, scroll bars and combo boxes with the symbol font of
# its own data folder, which it does not always find there: the prefix gets a copy.
system_fonts() { # prefix
  local font
  for font in /usr/share/wine/fonts/marlett.ttf /usr/lib/wine/fonts/marlett.ttf; do
    if [ -f "$font" ]; then
      mkdir -p "$1/drive_c/windows/Fonts"
      [ -f "$1/drive_c/windows/Fonts/marlett.ttf" ] || cp "$font" "$1/drive_c/windows/Fonts/"
      return 0
    fi
  done
}

# The prefix is made once, the same way the tests make theirs.
bash cmake/wine-run.sh "$WINEPREFIX" cmd /c exit >/dev/null
system_fonts "$WINEPREFIX"

# What an installer would write: the install folder of the program's settings and sounds, the
# chat frame control (TOLVWRAP.dll), and the stand-ins the program creates by class id: the chat
# engine, the messaging client's list server and interest chooser, and the banner control of the
# chat frames and the Vuv Irevud dialog. Pages open in a browser stand-in.
install=$(winepath -w "$run")
# ... and the animation the Vuv Irevud window plays, beside them.
cp "$bin/tolv.avi" "$run/"
wine reg add 'HKCU\Software\Velmorane\Kiv\Tavelon\Prefs' /v KivTolvPathDir /t REG_SZ \
  /d "$install" /f >/dev/null 2>&1
wine "$bin/kivinstaller_presets.exe" >/dev/null 2>&1
(cd "$bin" && wine regsvr32 /s KivChatEng.dll && wine regsvr32 /s TOLVWRAP.dll &&
  wine regsvr32 /s KivLists.dll && wine regsvr32 /s KivBanner.dll)
# Pages the program opens (the first one for a new user) come up below the two users.
wine reg add 'HKCR\http\shell\open\command' /ve /t REG_SZ \
  /d "\"$(winepath -w "$bin/browsers/iexplore.exe")\" --at 110,920 --url \"%1\"" /f >/dev/null 2>&1
export KIVCHATENG_LOG KIVBANNER_LOG
KIVCHATENG_LOG=$(winepath -w "$run/KivChatEng.log")
KIVBANNER_LOG=$(winepath -w "$run/banner.log")

echo "starting the chat-service simulator"
rm -f "$run/sim.port"
wine "$bin/kivchatsim.exe" --port 0 --port-file "$(winepath -w "$run/sim.port")" \
  --log "$(winepath -w "$run/sim.log")" >"$run/sim.out" 2>&1 &
for _ in $(seq 100); do [ -s "$run/sim.port" ] && break; sleep 0.1; done
[ -s "$run/sim.port" ] || { echo "the simulator did not start" >&2; exit 1; }
port=$(tr -d '\r\n' <"$run/sim.port")
echo "simulator on 127.0.0.1:$port"

# The messaging client stand-in: its owner and the simulator it asks for authorization.
client_ini() { # folder number nickname
  cat >"$1/kivclient.ini" <<EOF
[Owner]
Number=$2
NickName=$3
[Service]
Host=127.0.0.1
Port=$port
[Client]
Log=$(winepath -w "$1/KIVMAPI.log")
EOF
}
client_ini "$run" 1001 alice
export KIVMAPI_INI
KIVMAPI_INI=$(winepath -w "$run/kivclient.ini")

# The two browsers side by side, each with room at its left and below it for the frame that
# docks around it.
echo "starting a browser on $url"
wine "$bin/browsers/iexplore.exe" --url "$url" --at 110,40 >"$run/browser.out" 2>&1 &

echo "starting kivtolv.exe for alice (logs in $run)"
wine "$bin/kivtolv.exe" >"$run/kivtolv.out" 2>&1 &
program=$!

# Somebody answers alice's login dialog: the user on their own display, else a stand-in user.
if ((seconds > 0)) || [ -n "$xvfb_pid" ]; then
  wine "$bin/kivtolv_smoke_user.exe" --pause 2000 | sed -u 's/^/alice: /' &
else
  echo "alice's login dialog waits for you on $DISPLAY"
  wine "$bin/kivtolv_smoke_user.exe" --watch --timeout 600 | sed -u 's/^/alice: /' &
fi
users+=($!)

# bob: the same page and simulator, his own prefix and install folder.
mkdir -p "$run/b"
client_ini "$run/b" 1002 bob
second=$PWD/$win/wineprefix-run-b
echo "starting kivtolv.exe for bob in a second prefix (logs in $run/b)"
bash cmake/wine-run.sh "$second" cmd /c exit >/dev/null
system_fonts "$second"
KIVTOLV_FRAME_CONTROL=TOLVWRAP.dll KIVTOLV_BROWSER_ARGS="--at 880,40" \
  bash tools/kivtolv_prefix.sh start "$second" "$run/b" "$bin" "$url"
WINEPREFIX=$second wine "$bin/kivtolv_smoke_user.exe" --pause 500 | sed -u 's/^/bob: /' &
users+=($!)

# The simulator writes down every join: the meeting is the page's room with both of them.
met=
for _ in $(seq 600); do
  if grep -q "joined \".*\", 2 members" "$run/sim.log" 2>/dev/null; then met=1; break; fi
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
if [ -n "$met" ]; then
  grep "joined \".*\", 2 members" "$run/sim.log" | sed 's/^ *[0-9]* /  /'
  echo "alice and bob meet in the rooms of $url"
else
  echo "alice and bob did not meet (see $run/sim.log)"
fi

# What each program's frame shows, read from inside the program by the frame probe: the rows of
# its two user lists and the HTML of its chat views.
frames_of() { # alice | bob: the probe's dump of that program's frames
  if [ "$1" = alice ]; then
    wine "$bin/kivtolv_frame_probe.exe" dump "$(winepath -w "$run/frames.txt")" \
      </dev/null >/dev/null 2>&1 && cat "$run/frames.txt"
  else
    bash tools/kivtolv_prefix.sh probe "$second" "$run/b" "$bin" dump >/dev/null 2>&1 &&
      cat "$run/b/frames.txt"
  fi
}
# who whom: the window of who's frame whose two rooms list whom (a program may have other
# frames, such as the first run's page for new users).
frame_with() {
  frames_of "$1" | awk -v whom="$2" '
    $1 == "frame" { frame = $2; site = 0; domain = 0 }
    $0 == "user 0 " whom { site = 1 }
    $0 == "user 1 " whom { domain = 1 }
    site && domain { print frame; exit }'
}
if [ -n "$met" ]; then
  listed=
  for _ in $(seq 60); do
    alice_frame=$(frame_with alice bob)
    if [ -n "$alice_frame" ] && [ -n "$(frame_with bob alice)" ]; then listed=1; break; fi
    kill -0 "$program" 2>/dev/null || break
    sleep 1
  done
  if [ -n "$listed" ]; then
    echo "alice's frame lists bob and bob's frame lists alice, in both rooms"
  else
    echo "the frames do not list each other"
  fi
  # alice types a line into her frame's input and presses Enter; bob's site view shows it.
  line="hello bob"
  if [ -n "$listed" ] && wine "$bin/kivtolv_frame_probe.exe" say \
    "$(winepath -w "$run/said.txt")" "$line" "$alice_frame" </dev/null >/dev/null 2>&1; then
    echo "alice says \"$line\" in her frame"
    shown=
    for _ in $(seq 60); do
      if frames_of bob | grep '^view 0 ' | grep -qF -- "$(cat "$run/said.txt")"; then
        shown=1
        break
      fi
      sleep 1
    done
    if [ -n "$shown" ]; then
      echo "bob's frame shows alice's line in its chat view"
    else
      echo "bob's frame does not show alice's line (see $run/b/frames.txt)"
    fi
    # bob presses his frame's beep button and reads its note; alice's site view shows his beep.
    beeped=
    if bash tools/kivtolv_prefix.sh probe "$second" "$run/b" "$bin" click 5012 >/dev/null 2>&1; then
      echo "bob sends a beep from his frame"
      for _ in $(seq 20); do
        # The beep's note, pressed until it is gone (another "Kiv Tolv" window may come first).
        bash tools/kivtolv_prefix.sh probe "$second" "$run/b" "$bin" answer "Kiv Tolv" 1 \
          >/dev/null 2>&1 || true
        if frames_of alice | grep '^view 0 ' | grep -qF 'Beep!'; then beeped=1; break; fi
        sleep 1
      done
    fi
    if [ -n "$beeped" ]; then
      echo "alice's frame shows bob's beep in its chat view"
    else
      echo "alice's frame does not show bob's beep (see $run/frames.txt)"
    fi
    if [ -n "$shot" ]; then
      mkdir -p "$(dirname "$shot")"
      if wine "$bin/kivtolv_frame_probe.exe" shot "$(winepath -w "$shot")" </dev/null >/dev/null 2>&1
      then
        echo "the display is in $shot"
      else
        echo "the display could not be saved to $shot"
      fi
    fi
  else
    echo "alice's frame did not take the line"
  fi
fi

if ((seconds > 0)); then
  for _ in $(seq "$seconds"); do
    kill -0 "$program" 2>/dev/null || break
    sleep 1
  done
  if kill -0 "$program" 2>/dev/null; then
    echo "still running after ${seconds}s; asking it to quit"
  else
    wait "$program" && echo "kivtolv.exe ended" || echo "kivtolv.exe ended with code $?"
  fi
else
  echo "running; Ctrl-C stops everything"
  wait "$program" && echo "kivtolv.exe ended" || echo "kivtolv.exe ended with code $?"
fi
