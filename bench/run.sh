#!/bin/bash
# Builds and runs the benchmarks and prints one table: each figure of the program beside its
# baseline, with min / median / max over the rounds, in which program and baseline alternate
# (A, B, A, B), and whether its target holds for the middle round.
#
#   bash bench/run.sh [--rounds N] [--seconds S] [--lines N] [--pages N] [--users N] [--rate R]
#                     [--flood-seconds S] [--long-flood-seconds S] [--view-lines N]
#                     [--hostile-items N] [--hostile-rate R] [--hostile-kinds LIST]
#                     [--return-users N] [--return-rate R] [--return-outage S]
#                     [--bigroom-users N,...] [--bigroom-rate R] [--only LIST]
#
# LIST: a comma-separated choice of idle (idle CPU and resident memory with 1 and 10 browsers,
# S seconds each, default 60, rounded up to whole beats of 86.4 s, and the CPU from the last join
# until the program was at rest), start (to the hub answering, to the frame shown, to the room
# joined; beside baselines with the program's imports and doing the frame's work), join (N page
# changes each way per round, default 10: the join, the frame showing the room, and page changes
# 200 ms apart), chat (N chat lines per path, default 10000, and lines
# paced as a room's come), decode (natively), flood (--users virtual users, default 200,
# brought up to the service and joining the program's room in a burst, then saying --rate lines
# a second between them, default 100, for --flood-seconds, default 60, and in a program of its
# own for --long-flood-seconds, default 600, its chat views keeping the lines they ship with
# (1000), or fewer with --view-lines), hostile (a hostile peer's --hostile-items items, default
# 10000, at --hostile-rate a second, default 250, into the program's room at the views' shipped
# limit, then a normal line; --hostile-kinds LIST sends only the kinds of items listed) and return
# (the service crashed under a talking room and started again: the time to the program back in
# its rooms, see bench_return), all of them by default; and bigroom, only when asked (a room of
# thousands, see bench_bigroom). N rounds, default 5, an odd number:
# each verdict is the middle round's. A round that fails (its set-up, a measurement, a flood that
# did not send every line) is reported as failed and gives none of its figures to its rows, each
# failing, saying why; the table is printed whatever failed. Each benchmark runs in Wine prefixes of
# its own under build-win/bench (KIV_WIN_BUILD/bench), on the caller's display or else on an Xvfb
# display of the script's own. The stand-ins write no logs. CPU figures are process CPU time (all
# threads, from /proc); the table's head says how loaded the machine was.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

rounds=5 seconds=60 lines=10000 pages=10 only=idle,start,join,chat,decode,flood,hostile,return
users=200 rate=100 flood_seconds=60 long_flood_seconds=600
hostile_items=10000 hostile_rate=250 hostile_kinds=
return_users=60 return_rate=10 return_outage=10
bigroom_users=1000,2000 bigroom_rate=100
# The lines a room's chat view keeps as the program ships (kRoomViewLines of the chat frame): the
# flood runs at that unless --view-lines lowers it (the program takes no higher limit), and the
# flood fails where the view kept another number.
shipped_view_lines=1000
view_lines=$shipped_view_lines
usage() {
  echo "usage: bash bench/run.sh [--rounds N] [--seconds S] [--lines N] [--pages N]" \
    "[--users N] [--rate R] [--flood-seconds S] [--long-flood-seconds S] [--view-lines N]" \
    "[--hostile-items N] [--hostile-rate R] [--hostile-kinds LIST]" \
    "[--return-users N] [--return-rate R] [--return-outage S]" \
    "[--bigroom-users N,...] [--bigroom-rate R]" \
    "[--only idle,start,join,chat,decode,flood,hostile,return,bigroom]" >&2
  exit 1
}
while (($#)); do
  (($# >= 2)) || usage
  case $1 in
    --rounds) rounds=$2 ;;
    --seconds) seconds=$2 ;;
    --lines) lines=$2 ;;
    --pages) pages=$2 ;;
    --only) only=$2 ;;
    --users) users=$2 ;;
    --rate) rate=$2 ;;
    --flood-seconds) flood_seconds=$2 ;;
    --long-flood-seconds) long_flood_seconds=$2 ;;
    --view-lines) view_lines=$2 ;;
    --hostile-items) hostile_items=$2 ;;
    --hostile-rate) hostile_rate=$2 ;;
    --hostile-kinds) hostile_kinds=$2 ;;
    --return-users) return_users=$2 ;;
    --return-rate) return_rate=$2 ;;
    --return-outage) return_outage=$2 ;;
    --bigroom-users) bigroom_users=$2 ;;
    --bigroom-rate) bigroom_rate=$2 ;;
    *) usage ;;
  esac
  shift 2
done
# Each verdict is read from the middle round.
[[ $rounds =~ ^[0-9]+$ ]] && ((rounds % 2 == 1)) || {
  echo "bench/run.sh: --rounds takes an odd number" >&2
  exit 1
}
[[ $view_lines =~ ^[0-9]+$ ]] && ((view_lines >= 1 && view_lines <= shipped_view_lines)) || {
  echo "bench/run.sh: --view-lines takes 1 to $shipped_view_lines" >&2
  exit 1
}
wanted() { [[ ",$only," == *",$1,"* ]]; }

# The timers each chat frame runs while idle, one window each, as the baseline runs them for its
# frame windows (comma-separated periods in ms): the frame's one-second timer, its clock's, the
# blink timer of each of its two user lists and the tick of each of its two rate meters.
frame_timers=${KIV_BENCH_FRAME_TIMERS:-1000,1000,500,500,6000,6000}

bash tools/setup.sh
jobs=${KIV_JOBS:-$(nproc)}
win=${KIV_WIN_BUILD:-build-win}
[[ $win == /* ]] || win=$root/$win
cmake -S . -B "$win" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build "$win" -j"$jobs" --target kiv_bench >/dev/null
if wanted decode; then
  native=${KIV_BENCH_NATIVE_BUILD:-build-bench}
  [[ $native == /* ]] || native=$root/$native
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DKIV_SANITIZE=OFF >/dev/null
  cmake --build "$native" -j"$jobs" --target decode_bench >/dev/null
fi
bin=$win/bin
work=$win/bench
mkdir -p "$work"
results=$work/results.txt
: >"$results"

export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
export KIVCHATENG_LOG=off SKIVHOOK_LOG=off
unset KIVBANNER_LOG KIVLISTS_LOG KIVTOLV_PAGE_LOG KIVTOLV_CONTROL_LOG
# The views' limit is the flood's to set (--view-lines), not the caller's environment's.
unset KIVBENCH_CHAT_VIEW_LINES

xvfb_pid=
prefixes=()
# Only what this script started: the wineservers of its own prefixes, and its display.
cleanup() {
  for p in "${prefixes[@]}"; do WINEPREFIX=$p wineserver -k 2>/dev/null || true; done
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
# A run that ends inside a benchmark (a failed command, an interrupt) still prints the table of
# what it recorded, saying where it ended.
running=
finish() {
  local status=$?
  if [ -n "$running" ]; then
    failed_rounds+=("$running: the run ended early (status $status)")
    running=
    print_table || true
  fi
  cleanup
}
trap finish EXIT
trap 'exit 130' INT TERM
. tools/display.sh
kiv_own_display

# Every prefix maps the Unix root to drive Z:.
win() { printf 'Z:%s' "${1//\//\\}"; }

# The set-up steps that fail say why in fault and return 1: the benchmark fails its rounds with
# that reason and goes on to record its rows.
fault=
fail() {
  fault=$1
  echo "  $1" >&2
  return 1
}

# Selects the benchmark's prefix (made once, as the tests make theirs) with a fresh wineserver.
use_prefix() {
  export WINEPREFIX=$work/$1
  prefixes+=("$WINEPREFIX")
  bash cmake/wine-run.sh "$WINEPREFIX" cmd /c exit >/dev/null || fail "the Wine prefix $1 was not made"
}
end_prefix() {
  # Only a prefix of the bench's own: a set-up that failed before its prefix leaves the caller's.
  [[ ${WINEPREFIX:-} == "$work"/* ]] || return 0
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}

# The chat-service simulator, in a prefix of its own: the service is not on the user's machine.
# It takes the flood's users and the program's connections.
sim_pid=
port=
start_sim() { # [users it takes, default the flood's]
  local prefix=$work/sim
  prefixes+=("$prefix")
  bash cmake/wine-run.sh "$prefix" cmd /c exit >/dev/null ||
    fail "the simulator's Wine prefix was not made" || return
  rm -f "$work/sim.port"
  WINEPREFIX=$prefix wine "$bin/kivchatsim.exe" --port 0 --port-file "$(win "$work/sim.port")" \
    --max-clients $((${1:-$users} + 100)) --log off >/dev/null 2>&1 &
  sim_pid=$!
  for _ in $(seq 300); do
    [ -s "$work/sim.port" ] || ! kill -0 "$sim_pid" 2>/dev/null && break
    sleep 0.1
  done
  [ -s "$work/sim.port" ] || fail "the simulator did not start" || return
  port=$(tr -d '\r\n' <"$work/sim.port")
}
stop_sim() {
  WINEPREFIX=$work/sim wineserver -k 2>/dev/null || true
  wait "$sim_pid" 2>/dev/null || true
}

# A Windows program's output. Through a file: Wine services it starts on demand inherit its
# descriptors and outlive it, and a pipe would wait for them. The program learns its Unix process
# id (KIVBENCH_UNIX_PID), so it can read its own CPU time from /proc.
wine_output() {
  local status=0
  # shellcheck disable=SC2016
  bash -c 'export KIVBENCH_UNIX_PID=$$; exec wine "$@"' wine "$@" >"$work/output.txt" 2>&1 \
    </dev/null || status=$?
  tr -d '\r' <"$work/output.txt"
  return $status
}
driver() { wine_output "$bin/bench_driver.exe" "$@"; }

# What an installer and the messaging client leave in the prefix, and the settings file of a
# former run: the program starts logged in, without its login dialog.
folder=
setup_program() {
  folder=$WINEPREFIX-install
  mkdir -p "$folder"
  wine reg add 'HKCU\Software\Velmorane\Kiv\Tavelon\Prefs' /v KivTolvPathDir /t REG_SZ \
    /d "$(win "$folder")" /f >/dev/null 2>&1 &&
    wine "$bin/kivinstaller_presets.exe" >/dev/null 2>&1 &&
    wine reg add 'HKCR\http\shell\open\command' /ve /t REG_SZ \
      /d "\"$(win "$bin")\\kivtolv_page_recorder.exe\" \"%1\"" /f >/dev/null 2>&1 ||
    fail "the installer's settings were not written" || return
  (cd "$bin" && wine regsvr32 /s KivChatEng.dll && wine regsvr32 /s TOLVWRAP.dll &&
    wine regsvr32 /s KivLists.dll && wine regsvr32 /s KivBanner.dll) ||
    fail "the program's libraries were not registered" || return
  printf '[Owner]\r\nNumber=1001\r\nNickName=bench\r\n[Service]\r\nHost=127.0.0.1\r\nPort=%s\r\n[Client]\r\nLog=off\r\n' \
    "$port" >"$folder/kivclient.ini"
  export KIVMAPI_INI
  KIVMAPI_INI=$(win "$folder/kivclient.ini")
  driver settings "$(win "$folder")" 1001 bench >/dev/null ||
    fail "the program's settings were not written" || return
}

program_pid=
program_env=() # NAME=VALUE for the program's environment
start_program() {
  env "${program_env[@]}" wine "$bin/kivtolv.exe" >/dev/null 2>&1 &
  program_pid=$!
}
quit_program() {
  wine "$bin/kivtolv_quit.exe" >/dev/null 2>&1 || true
  for _ in $(seq 300); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  wait "$program_pid" 2>/dev/null || true
}
# Starts the program and waits until it is in each room; a program that is not is quit.
start_program_in() { # room...
  start_program
  driver rooms "$port" "$@" >/dev/null && return 0
  quit_program
  return 1
}

# Browser stand-ins, one process and page each: http://<name>N.bench/page.
start_browsers() { # count name
  for i in $(seq "$1"); do
    wine "$bin/browsers/iexplore.exe" --url "http://$2$i.bench/page" >/dev/null 2>&1 &
  done
  driver browsers "$1" >/dev/null || fail "the browsers did not show their pages"
}
rooms_of() { # count name: the site and domain rooms of those browsers
  for i in $(seq "$1"); do printf 'http://%s%s.bench/page domain::http://%s%s.bench ' "$2" "$i" "$2" "$i"; done
}

# Process CPU time in ns, all threads; resident memory in KiB.
cpu_ns() {
  local sum=0 run _ t
  for t in /proc/"$1"/task/*/schedstat; do
    read -r run _ <"$t" 2>/dev/null && sum=$((sum + run))
  done
  echo "$sum"
}
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
# The resident part of the shared memory: under Wine nearly all of it the window surfaces, one
# per shown top-level window, of its size.
shm_kib() { awk '/^RssShmem:/ {print $2}' "/proc/$1/status"; }

# One line per round and figure: metric|unit|target|program|baseline|why, the last what the round
# said of its failures (a row that misses a figure of the round gives it as its reason).
record() { printf '%s|%s|%s|%s|%s|%s\n' "$1" "$2" "$3" "$4" "$5" "${round_why//|//}" >>"$results"; }
# A row that fails on its own in a round that stands: no figures, the reason after the round's.
record_failed() { # metric unit target why
  failed_rounds+=("$1: $4")
  local round_why=${round_why:+$round_why; }$4
  record "$1" "$2" "$3" "" ""
}
# A round that failed: said, listed after the table, and given as the reason of the rows it
# leaves without their figures; its figures are left out.
failed_rounds=()
round_why=
round_failed() { # benchmark round why
  echo "  round $2 of $1 FAILED: $3" >&2
  failed_rounds+=("$1 round $2: $3")
  round_why=${round_why:+$round_why; }$3
}
# Each round of a benchmark begins so; with the reason its set-up failed, it fails the round with
# it and returns 1, and the round records its rows without measuring.
new_round() { # benchmark round [why the set-up failed]
  round_why=
  [ -z "${3:-}" ] || { round_failed "$1" "$2" "$3"; return 1; }
}
value() { sed -n "s/^$1=//p" <<<"$2" | head -1; }
# An awk expression of the figures named, printed in the format; nothing when one is missing or
# the expression cannot be computed.
figure() { # format expression name=value...
  local format=$1 expression=$2 a args=()
  shift 2
  for a; do
    [ -n "${a#*=}" ] || return 0
    args+=(-v "$a")
  done
  awk "${args[@]}" "BEGIN {printf \"$format\", $expression}" 2>/dev/null || true
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# The median of the figures; of an even count, the upper middle. With a count, nothing unless
# there are as many.
median_of() { # [count]
  tr ' ' '\n' | sed '/^$/d' | sort -g |
    awk -v want="${1:-0}" '{v[NR] = $1} END {if (NR && (!want || NR == want)) print v[int(NR / 2) + 1]}'
}
host_of() { # address
  local host=${1#*://}
  echo "${host%%/*}"
}
# --pages page changes from the address, one a line: each to a page of the host the browser is
# on, then to a new host's, their names made of the two prefixes given.
page_changes() { # from same_prefix new_prefix
  local host i
  host=$(host_of "$1")
  for i in $(seq "$pages"); do
    echo "http://$host/$2$i"
    host=$3$i.bench
    echo "http://$host/page"
  done
}
# Of each page change from the first address to the next ones, whether it keeps the host: "same
# host" or "new host", one a line.
change_kinds() { # from address...
  local from=$1 to
  shift
  for to; do
    [ "$(host_of "$to")" = "$(host_of "$from")" ] && echo "same host" || echo "new host"
    from=$to
  done
}
# The median of a name's figures in a driver's output over its page changes of one kind (kinds
# as change_kinds gives them); nothing unless each page change of the kind gave one.
kind_median() { # name output kinds kind
  local want
  want=$(grep -cxF "$4" <<<"$3") || return 0
  sed -n "s/^$1=//p" <<<"$2" |
    KINDS=$3 awk -v kind="$4" 'BEGIN {split(ENVIRON["KINDS"], k, "\n")} k[NR] == kind' |
    median_of "$want"
}
# One run of page changes along the addresses in changes, from where the browser is
# (browser_at): the driver's output in changes_out, and in browser_at where the browser is after
# it. A run that failed, or began elsewhere than its list was made for, fails the round (why:
# what failed) and leaves no output; the browser is then taken to a page of a new host, so that
# the next run begins where the script takes it to be.
changes=() changes_out='' resyncs=0 browser_at=''
drive_changes() { # round what driver_command...
  local round=$1 what=$2 start=$browser_at from why='' said_
  shift 2
  if changes_out=$(driver "$@" "${changes[@]}"); then
    browser_at=${changes[-1]}
    from=$(value from "$changes_out")
    [ "$(host_of "$from")" = "$(host_of "$start")" ] ||
      why="the page changes began on ${from:-no page}, not on $(host_of "$start")"
  else
    said_=$(said "$changes_out")
    why=$what${said_:+: $said_}
  fi
  [ -n "$why" ] || return 0
  round_failed join "$round" "$why"
  changes_out=''
  resyncs=$((resyncs + 1))
  driver navigate "http://r${round}z$resyncs.bench/page" >/dev/null &&
    browser_at=http://r${round}z$resyncs.bench/page
  return 1
}
# What a program said of its failure: the last line of its output that is not a figure.
said() { grep -v '^[a-z0-9_]*=' <<<"$1" | tail -1; }

settle=5
# Each chat frame's Internet Time clock rolls its digits once a beat (86.4 s), a second of
# drawing that a window of 60 s held once or not at all, as its phase fell: the idle window is
# S seconds rounded up to whole beats, so that every window holds one roll a beat, as a long run
# does. Program and baseline are measured over the same window.
beat_ms=86400
idle_window_ms=$(((seconds * 1000 + beat_ms - 1) / beat_ms * beat_ms))
# Idle begins where start-up ends: with ten browsers the frames' last start-up work came up to
# seconds after their rooms were joined, and a window that opened on it counted a quarter of a
# second or more. The window opens once the process has used under 5 ms of CPU in each of
# 3 seconds running, after the settle time and within 60 s of it; false when it did not.
wait_quiet() { # pid
  local quiet=0 prev now
  prev=$(cpu_ns "$1")
  for _ in $(seq 60); do
    sleep 1
    now=$(cpu_ns "$1")
    if ((now - prev < 5000000)); then quiet=$((quiet + 1)); else quiet=0; fi
    prev=$now
    ((quiet < 3)) || return 0
  done
  echo "  process $1 did not come to rest within 60 s; measured as it is" >&2
  return 1
}
# CPU per minute and resident memory of a process, measured after it came to rest over the
# window; and the CPU of the span before (from the CPU time and the time in ms given, the end of
# its start: the last join, or the baseline's windows shown) to the window's start, in ms, with
# the span's length in ms, and whether the process came to rest (1) or the span ran to its limit
# (0).
measure_idle() { # pid span_cpu_ns span_start_ms -> "cpu_ms_per_min rss_mib shm_mib span_cpu_ms span_ms rested"
  sleep "$settle"
  local before after opened rested=1
  wait_quiet "$1" || rested=0
  before=$(cpu_ns "$1")
  opened=$(now_ms)
  sleep "$(printf '%d.%03d' $((idle_window_ms / 1000)) $((idle_window_ms % 1000)))"
  after=$(cpu_ns "$1")
  awk -v d=$((after - before)) -v w="$idle_window_ms" -v r="$(rss_kib "$1")" -v m="$(shm_kib "$1")" \
    -v s=$((before - $2)) -v l=$((opened - $3)) -v q=$rested \
    'BEGIN {printf "%.2f %.1f %.1f %.2f %d %d\n", d / 1e6 * 60000 / w, r / 1024, m / 1024, s / 1e6, l, q}'
}

# The program's frame size goes to frame-size.txt as "W,H": the baseline's shown frame windows
# take it, since each shown top-level window keeps a surface of its size.
idle_program() { # browsers -> "cpu rss shm span_cpu span rested"
  use_prefix idle || return 1
  # shellcheck disable=SC2046
  start_browsers "$1" site && start_program_in $(rooms_of "$1" site) || { end_prefix; return 1; }
  measure_idle "$program_pid" "$(cpu_ns "$program_pid")" "$(now_ms)"
  local size
  size=$(driver frames) || true
  echo "$(value frame_width "$size"),$(value frame_height "$size")" >"$work/frame-size.txt"
  quit_program
  end_prefix
}
idle_baseline() { # frames -> "cpu rss shm span_cpu span rested"
  use_prefix idle
  wine "$bin/bench_window_imports.exe" --timers 1000,2000 --frames "$1" \
    --frame-timers "${frame_timers:-0}" --frame-size "$(cat "$work/frame-size.txt")" \
    >/dev/null 2>&1 &
  local pid=$! status=0
  driver windows KivBenchFrame "$1" >/dev/null || status=1
  ((status)) || measure_idle "$pid" "$(cpu_ns "$pid")" "$(now_ms)"
  end_prefix
  wait "$pid" 2>/dev/null || true
  return $status
}

bench_idle() {
  echo "idle CPU and memory: $rounds rounds of $((idle_window_ms / 1000)).$((idle_window_ms % 1000 / 100)) s" \
    "(${seconds} s in whole beats of the clock) each way" >&2
  local r n p b p1 b1 p10 b10 broken='' measured name span
  local -A pc pm ps pspan plen prest bc bm bs bspan blen brest
  start_sim && use_prefix idle && setup_program || broken=$fault
  end_prefix
  for r in $(seq "$rounds"); do
    new_round idle "$r" "$broken" && measured=1 || measured=''
    for n in 1 10; do
      p='' b=''
      if [ -n "$measured" ]; then
        p=$(idle_program "$n") || round_failed idle "$r" "rooms not joined ($n browsers)"
        b=$(idle_baseline "$n") || round_failed idle "$r" "the baseline's $n frames not shown"
      fi
      read -r "pc[$n]" "pm[$n]" "ps[$n]" "pspan[$n]" "plen[$n]" "prest[$n]" <<<"$p"
      read -r "bc[$n]" "bm[$n]" "bs[$n]" "bspan[$n]" "blen[$n]" "brest[$n]" <<<"$b"
      [ "$n" = 1 ] && p1=$p b1=$b || p10=$p b10=$b
    done
    record "idle CPU, 1 browser" "ms/min" "ratio<=1.5" "${pc[1]}" "${bc[1]}"
    record "idle CPU, 10 browsers" "ms/min" "ratio<=1.5" "${pc[10]}" "${bc[10]}"
    record "idle CPU, 10 browsers vs 1" "ms/min" "ratio<=1.2" "${pc[10]}" "${pc[1]}"
    # What came after the start (the last join, the baseline's windows shown) until the process
    # was at rest; the baseline's over a span of the program's length, and the spans beside. A
    # span that ran to its limit ends in what would be measured again as idle.
    for n in 1 10; do
      name="from the last join to idle, $n browser$([ "$n" = 1 ] || echo s)"
      span=''
      [ "${prest[$n]}" != 0 ] || span="the program was not at rest within 60 s of the settle time"
      [ "${brest[$n]}" != 0 ] || span="${span:+$span; }the baseline was not at rest within 60 s"
      if [ -n "$span" ]; then
        record_failed "CPU $name" "ms" "ratio<=1.5" "$span"
      else
        record "CPU $name" "ms" "ratio<=1.5" "${pspan[$n]}" \
          "$(figure %.2f 's * l / bl' s="${bspan[$n]}" l="${plen[$n]}" bl="${blen[$n]}")"
      fi
      record "span $name" "ms" "-" "${plen[$n]}" "${blen[$n]}"
    done
    record "resident memory, 1 frame" "MiB" "ratio<=1.6" "${pm[1]}" "${bm[1]}"
    record "resident memory, 10 frames" "MiB" "ratio<=1.6" "${pm[10]}" "${bm[10]}"
    # Without the window surfaces: what the frames' own objects cost beside the baseline's.
    record "resident memory, 10 frames, less shared" "MiB" "-" \
      "$(figure %.1f 'a - b' a="${pm[10]}" b="${ps[10]}")" \
      "$(figure %.1f 'a - b' a="${bm[10]}" b="${bs[10]}")"
    record "shared memory (window surfaces), 10 frames" "MiB" "-" "${ps[10]}" "${bs[10]}"
    echo "  round $r: 1 browser $p1 / $b1, 10 browsers $p10 / $b10" \
      "(ms/min, MiB, shared MiB, ms from the last join to idle, its length in ms, at rest)" >&2
  done
  stop_sim
}

# A start timed while the driver asked the window list without pause (it shares the program's
# wineserver) was slowed by the asking: the round fails.
polled_with_pause() { # benchmark round driver_output...
  local b=$1 r=$2 out pause
  shift 2
  for out; do
    pause=$(value poll_pause_ms "$out")
    [ -z "$out" ] || [[ $pause =~ ^[1-9][0-9]*$ ]] ||
      { round_failed "$b" "$r" "the window list was polled without pause"; return 1; }
  done
}

# Start-up, three ways: to the hub answering its callers (the program's start goes on from its
# loop's first turn), to the chat frame shown and painted beside the browser, and to the site
# room joined at the service. The baselines start with the program's imports: one shows only its
# window, one also a window of the frame's size; the latter's start plus one round trip to the
# simulator is the floor of the join.
bench_start() {
  echo "start-up: $rounds rounds" >&2
  local hub=TavelonConnectorDispatcherWindow room=http://start1.bench/page r a b c d size
  local program imports broken='' first=''
  start_sim && use_prefix start && setup_program && start_browsers 1 start || broken=$fault
  program=$(win "$bin/kivtolv.exe")
  imports=$(win "$bin/bench_window_imports.exe")
  # The first run of the prefix opens the new-user page and writes what later runs find; it
  # gives the frame's size.
  [ -n "$broken" ] || first=$(driver start --frame KivTolvFrameClass "$hub" 0x411 "$program") || true
  size="$(value frame_width "$first"),$(value frame_height "$first")"
  for r in $(seq "$rounds"); do
    a='' b='' c='' d=''
    if new_round start "$r" "$broken"; then
      a=$(driver start --frame KivTolvFrameClass --join "$port" "$room" "$hub" 0x411 "$program") ||
        round_failed start "$r" "the program's start was not measured whole"
      b=$(driver start "bench window" 0x10 "$imports" --title "bench window") ||
        round_failed start "$r" "the baseline's start was not measured"
      c=$(driver start "bench window" 0x10 "$(win "$bin/bench_window.exe")" --title "bench window") ||
        round_failed start "$r" "the minimal baseline's start was not measured"
      d=$(driver start --frame KivBenchFrame --round-trip "$port" "bench window" 0x10 "$imports" \
        --title "bench window" --frames 1 --frame-size "$size") ||
        round_failed start "$r" "the frame baseline's start was not measured"
      polled_with_pause start "$r" "$a" "$b" "$c" "$d" || true
    fi
    record "start to the hub window" "ms" "ratio<=1.3" "$(value window_ms "$a")" "$(value window_ms "$b")"
    record "start to the hub window, minimal baseline" "ms" "-" "$(value window_ms "$a")" \
      "$(value window_ms "$c")"
    record "start to the hub answering" "ms" "ratio<=1.3" \
      "$(value answered_ms "$a")" "$(value answered_ms "$b")"
    record "start to the frame shown beside the browser" "ms" "ratio<=1.3" \
      "$(value frame_ms "$a")" "$(value frame_ms "$d")"
    record "start to the site room joined at the service" "ms" "ratio<=1.3" \
      "$(value joined_ms "$a")" \
      "$(figure %.3f 'f + t' f="$(value frame_ms "$d")" t="$(value round_trip_ms "$d")")"
    echo "  round $r: program $(tr '\n' ' ' <<<"$a")/ baseline $(tr '\n' ' ' <<<"$b")/" \
      "minimal $(tr '\n' ' ' <<<"$c")/ with a frame $(tr '\n' ' ' <<<"$d")" >&2
  done
  end_prefix
  stop_sim
}

# Start-up against the baseline that does the frame's work on the platform alone
# (bench_frame_work.exe): the modules the program had loaded when its frame showed, other than
# its own, and a frame of the same place, size and region with as many windows of the same
# classes, styles and places, from what a running program's frame was made of. Each round the
# program's start and the baseline's, to the frame shown and painted; the baseline's start plus
# one round trip to the simulator is the floor of the join.
bench_start_work() {
  echo "start-up against the same work: $rounds rounds" >&2
  local hub=TavelonConnectorDispatcherWindow room=http://start1.bench/page r a e list broken=''
  list=$work/frame-work.txt
  rm -f "$list"
  start_sim && use_prefix start && setup_program && start_browsers 1 start || broken=$fault
  if [ -z "$broken" ]; then
    if start_program_in "$room"; then
      wine "$bin/bench_frame_work.exe" --list "$(win "$list")" >/dev/null 2>&1 || true
      quit_program
    fi
    [ -s "$list" ] || broken="the frame's windows were not listed"
  fi
  for r in $(seq "$rounds"); do
    a='' e=''
    if new_round start-work "$r" "$broken"; then
      a=$(driver start --frame KivTolvFrameClass --join "$port" "$room" "$hub" 0x411 \
        "$(win "$bin/kivtolv.exe")") ||
        round_failed start-work "$r" "the program's start was not measured whole"
      e=$(driver start --frame KivBenchFrame --round-trip "$port" "bench window" 0x10 \
        "$(win "$bin/bench_frame_work.exe")" --title "bench window" --frame-work "$(win "$list")") ||
        round_failed start-work "$r" "the same-work baseline's start was not measured"
      polled_with_pause start-work "$r" "$a" "$e" || true
    fi
    record "start to the frame shown, same-work baseline" "ms" "ratio<=1.3" \
      "$(value frame_ms "$a")" "$(value frame_ms "$e")"
    record "start to the site room joined, same-work baseline" "ms" "ratio<=1.3" \
      "$(value joined_ms "$a")" \
      "$(figure %.3f 'f + t' f="$(value frame_ms "$e")" t="$(value round_trip_ms "$e")")"
    echo "  round $r: program $(tr '\n' ' ' <<<"$a")/ same work $(tr '\n' ' ' <<<"$e")" >&2
  done
  end_prefix
  stop_sim
}

# Page changes, alternately to a page of the host the browser is on and to a new host's. Each
# from a program at rest: Enter to the join read at the service, beside the browser's own
# navigation without the program; Enter to the frame showing the new room, beside that navigation
# plus one round trip to the simulator. And page changes 200 ms apart, as a redirect or a user
# clicking on meets them: the browser's own navigation with the program running, beside the same
# without it. Each row names the page changes of its kind it measured in a round.
bench_join() {
  echo "page changes: $rounds rounds of $pages each way" >&2
  local r joins=() quick=() navs=() out fast nav trip kind n q join_kinds quick_kinds nav_kinds
  local broken='' running_program
  browser_at=http://join1.bench/page
  start_sim && use_prefix join && setup_program && start_browsers 1 join || broken=$fault
  for r in $(seq "$rounds"); do
    # Each list is made from where the browser is when it runs; its kinds name the rows.
    mapfile -t joins < <(page_changes "$browser_at" "r${r}p" "r${r}h")
    join_kinds=$(change_kinds "$browser_at" "${joins[@]}")
    out='' fast='' nav='' running_program=''
    # A run of page changes that stopped early leaves out every figure of the run, not only its
    # last: the median of the page changes that came through would hide the one that did not.
    if ! new_round join "$r" "$broken"; then
      :
    elif start_program_in "$browser_at"; then
      running_program=1
      changes=("${joins[@]}")
      drive_changes "$r" "a page change was not shown" join "$port" && out=$changes_out
    else
      round_failed join "$r" "rooms not joined"
    fi
    mapfile -t quick < <(page_changes "$browser_at" "r${r}q" "r${r}k")
    quick_kinds=$(change_kinds "$browser_at" "${quick[@]}")
    if [ -n "$running_program" ]; then
      changes=("${quick[@]}")
      drive_changes "$r" "a page change 200 ms apart was not navigated" navigate --apart 200 &&
        fast=$changes_out
      quit_program
    fi
    mapfile -t navs < <(page_changes "$browser_at" "r${r}n" "r${r}m")
    nav_kinds=$(change_kinds "$browser_at" "${navs[@]}")
    if [ -z "$broken" ]; then
      changes=("${navs[@]}")
      drive_changes "$r" "the browser alone did not navigate" navigate --apart 200 &&
        nav=$changes_out
    fi
    trip=$(value round_trip_ms "$out")
    for kind in "same host" "new host"; do
      local navigation join shown
      n=$(grep -cxF "$kind" <<<"$join_kinds") || true
      q=$(grep -cxF "$kind" <<<"$quick_kinds") || true
      navigation=$(kind_median navigate_ms "$nav" "$nav_kinds" "$kind")
      join=$(kind_median join_ms "$out" "$join_kinds" "$kind")
      shown=$(kind_median shown_ms "$out" "$join_kinds" "$kind")
      record "page change to its site room, $kind ($n changes)" "ms" "diff<=5" "$join" "$navigation"
      record "page change to the frame showing it, $kind ($n changes)" "ms" "diff<=5" "$shown" \
        "$(figure %.3f 'n + t' n="$navigation" t="$trip")"
      record "page changes 200 ms apart, browser navigation, $kind ($q changes)" "ms" "diff<=5" \
        "$(kind_median navigate_ms "$fast" "$quick_kinds" "$kind")" "$navigation"
    done
    echo "  round $r: join, shown: $(sed -n 's/^\(join\|shown\)_ms=//p' <<<"$out" | tr '\n' ' ')" >&2
    echo "  round $r: navigation 200 ms apart with the program: $(sed -n 's/^navigate_ms=//p' \
      <<<"$fast" | tr '\n' ' ')" >&2
    echo "  round $r: navigation alone: $(sed -n 's/^navigate_ms=//p' <<<"$nav" | tr '\n' ' ')," \
      "round trip $trip ms" >&2
  done
  end_prefix
  stop_sim
}

# Chat lines back to back into a hidden view, and paced as a room's lines come (RATE:LINES) into
# a shown one, CPU per line; each beside a plain RichEdit given the view's rich text of the same
# lines, with their links, gathered and put in as the view gathers them, in a second row beside
# it putting in each line on its own, and back to back in a third beside the lines' text alone
# gathered (EM_REPLACESEL).
chat_paced=10:200,100:1000
bench_chat() {
  echo "chat lines: $rounds rounds of $lines lines each way, and paced ($chat_paced)" >&2
  local out='' r f rate broken='' mode name
  use_prefix chat || broken=$fault
  # The views showing different texts fail every round.
  if [ -z "$broken" ]; then
    out=$(cd "$bin" && wine_output ./chatview_bench.exe "$lines" --rounds "$rounds" \
      --paced "$chat_paced") || {
      broken=$(value error "$out")
      broken=${broken:-"chatview_bench failed: $(said "$out")"}
      out=''
    }
  fi
  end_prefix
  for r in $(seq "$rounds"); do
    new_round chat "$r" "$broken" || true
    f=$(grep "^round=$r " <<<"$out" | sed 's/ /\n/g') || true # a failed round: no figures
    for mode in scroll plain; do
      [ $mode = scroll ] && name="chat lines, scrolling after each" ||
        name="chat lines, without scrolling"
      record "$name" "us/line" "ratio<=2" \
        "$(value ${mode}_renderer_us "$f")" "$(value ${mode}_raw_us "$f")"
      record "$name, vs raw line by line" "us/line" "-" \
        "$(value ${mode}_renderer_us "$f")" "$(value ${mode}_rawline_us "$f")"
      record "$name, vs raw text alone" "us/line" "-" \
        "$(value ${mode}_renderer_us "$f")" "$(value ${mode}_rawtext_us "$f")"
    done
    for rate in $(tr ',' '\n' <<<"$chat_paced" | cut -d: -f1); do
      record "chat lines, shown, $rate a second (CPU)" "us/line" "ratio<=1.25" \
        "$(value "paced${rate}_renderer_cpu_us" "$f")" "$(value "paced${rate}_raw_cpu_us" "$f")"
      record "chat lines, shown, $rate a second (CPU), vs raw line by line" "us/line" "-" \
        "$(value "paced${rate}_renderer_cpu_us" "$f")" \
        "$(value "paced${rate}_rawline_cpu_us" "$f")"
    done
  done
}

bench_decode() {
  echo "decoding: $rounds rounds" >&2
  local out r f name broken=''
  out=$("$native/bench/decode_bench" "$rounds") || broken="decode_bench failed"
  for r in $(seq "$rounds"); do
    new_round decode "$r" "$broken" || true
    f=$(grep "^round=$r " <<<"$out" | sed 's/ /\n/g') || true # a failed round: no figures
    for name in envelope user hub_room_data hub_user_info; do
      record "decoding: ${name//_/ } ($(value "${name}_bytes" "$out") bytes)" "ns" "ratio<=3" \
        "$(value "$name" "$f")" "$(value "${name}_memcpy" "$f")"
    done
    record "decoding: reference, the envelope into a new block" "ns" "-" \
      "$(value new_block "$f")" "$(value new_block_memcpy "$f")"
  done
}

# The flood: one program on one page, whose site room virtual users join and flood, its chat
# views keeping view_lines lines (the shipped limit, or lower through KIVBENCH_CHAT_VIEW_LINES),
# so that the flood passes that limit; a flood of flood_seconds and a long one of
# long_flood_seconds, each in a program of its own. A flood that did not say rate x seconds lines
# fails every row of its round. Memory per line is the program's growth until the view was full
# over the lines it held then, beside a raw RichEdit's for the same lines (raw_richedit_flood.exe
# appends them as the view writes them): resident (VmRSS) and private (resident anonymous memory
# and swap, which Wine reports as a process' private usage). The raw RichEdit is also fed the
# lines the view showed at the flood's rate, keeping as many, each batch gathered and put in as
# the view does it: its CPU per line is set beside the program's from the first line to the view
# caught up, and its own growth after it first held its limit, per line passed, gives the memory
# the program may end with (since the control keeps some of every line that leaves it). Memory
# later in the flood is set beside memory when the view was first full, the raw RichEdit's own
# beside it. The short flood also sets the program's CPU beside the raw RichEdit putting in and
# trimming each line on its own.
per_line() { # kib_before kib_after lines -> bytes a line
  figure %.0f '(a - b) * 1024 / n' b="$1" a="$2" n="$3"
}
# Seconds into the long flood (after its first line) at which both sides' memory is read, besides
# at its end.
long_flood_marks=240
flood_out=
flood_run() { # round seconds [flood_bench option...]; flood_bench's output in flood_out
  local round=$1 seconds=$2 status=0 sent why
  shift 2
  flood_out=
  rm -f "$work/flood-lines.txt" "$work/flood-held.txt"
  program_env=()
  ((view_lines == shipped_view_lines)) || program_env=(KIVBENCH_CHAT_VIEW_LINES="$view_lines")
  if ! start_program_in "$flood_room"; then
    program_env=()
    round_failed flood "$round" "$seconds s: rooms not joined"
    return 1
  fi
  program_env=()
  sleep 2
  flood_out=$(wine_output "$bin/flood_bench.exe" "$port" "$flood_room" "$users" "$rate" "$seconds" \
    --program-pid "$program_pid" --view-lines "$view_lines" \
    --lines-file "$(win "$work/flood-lines.txt")" --held-file "$(win "$work/flood-held.txt")" \
    "$@") || status=1
  quit_program
  echo "  round $round, $seconds s: $(tr '\n' ' ' <<<"$flood_out")" >&2
  if ((status)); then
    why=$(value error "$flood_out")
    round_failed flood "$round" "$seconds s: ${why:-$(said "$flood_out")}"
  fi
  # A flood that said fewer lines was a lighter load than its rows name: none of its figures
  # stand.
  sent=$(value sent "$flood_out")
  if [ "$sent" != $((rate * seconds)) ]; then
    round_failed flood "$round" "$seconds s: ${sent:-no} of $((rate * seconds)) lines sent"
    flood_out=''
    return 1
  fi
  return $status
}
# The raw RichEdit fed the lines the view showed at the flood's rate, keeping as many, in a view
# of the flood's size; its output in paced_out, none when it failed.
paced_out=
raw_paced() { # round what option...
  local round=$1 what=$2
  shift 2
  paced_out=$(wine_output "$bin/raw_richedit_flood.exe" "$(win "$work/flood-lines.txt")" \
    --size "$size" --rate "$rate" --keep "$view_lines" "$@") || {
    round_failed flood "$round" "raw RichEdit, $what: $(said "$paced_out")"
    paced_out=''
  }
  echo "  round $round raw RichEdit, $what: $(tr '\n' ' ' <<<"$paced_out")" >&2
}
# The rows of the waits and the lines, which every flood has.
flood_rows() { # name output
  local name=$1 out=$2
  record "$name: lines lost (sent - shown)" "lines" "diff<=0" \
    "$(figure %d 'a - b' a="$(value sent "$out")" b="$(value shown "$out")")" 0
  # The catch-up is what the view's user sees only when nothing read the view meanwhile but the
  # one read that found the last line: a read puts in at once what waits for the view.
  local reads
  reads=$(value catchup_reads "$out")
  if [ -z "$out" ] || [ "$reads" = 1 ]; then
    record "$name: catch-up after the last line" "ms" "diff<=2000" "$(value catchup_ms "$out")" 0
  else
    record_failed "$name: catch-up after the last line" "ms" "diff<=2000" \
      "the catch-up was timed over ${reads:-uncounted} reads of the view"
  fi
  record "$name: posted key wait, p50" "ms" "-" "$(value post_p50_ms "$out")" 0
  record "$name: posted key wait, p99" "ms" "diff<=100" "$(value post_p99_ms "$out")" 0
  record "$name: posted key wait, max" "ms" "-" "$(value post_max_ms "$out")" 0
  record "$name: typed key wait, p50" "ms" "-" "$(value real_p50_ms "$out")" 0
  record "$name: typed key wait, p99" "ms" "diff<=100" "$(value real_p99_ms "$out")" 0
  record "$name: typed key wait, max" "ms" "-" "$(value real_max_ms "$out")" 0
  record "$name: keys the input dropped" "keys" "diff<=0" "$(value keys_lost "$out")" 0
}
# Memory at a point of the flood (at_S, or end) against memory when the view was first full:
# the program's, and beside it the raw RichEdit's own when it first held as many lines.
flood_memory_rows() { # name when label flood_output raw_paced_output
  local name=$1 when=$2 label=$3 out=$4 raw=$5
  record "$name: private memory $label vs the view full" "MiB" "ratio<=1.1" \
    "$(figure %.1f 'k / 1024' k="$(value "private_${when}_kib" "$out")")" \
    "$(figure %.1f 'k / 1024' k="$(value private_full_kib "$out")")"
  record "$name: resident memory $label vs the view full" "MiB" "-" \
    "$(figure %.1f 'k / 1024' k="$(value "rss_${when}_kib" "$out")")" \
    "$(figure %.1f 'k / 1024' k="$(value rss_full_kib "$out")")"
  record "$name: raw RichEdit at the rate, private memory $label vs full" "MiB" "-" \
    "$(figure %.1f 'k / 1024' k="$(value "private_${when}_kib" "$raw")")" \
    "$(figure %.1f 'k / 1024' k="$(value private_full_kib "$raw")")"
}
# The program's memory at the end against what it would be had it grown after the view was full
# as the raw RichEdit grew after it first held as many, per line that passed through: a few
# percent over that is memory of the program's own that the lines leave behind.
flood_growth_row() { # name flood_output raw_paced_output
  record "$1: private memory at the end vs the view full plus raw RichEdit's growth" "MiB" \
    "ratio<=1.05" \
    "$(figure %.1f 'k / 1024' k="$(value private_end_kib "$2")")" \
    "$(figure %.1f '(f + (re - rf) / (rn - rw) * (n - w)) / 1024' f="$(value private_full_kib "$2")" \
      n="$(value sent "$2")" w="$(value said_when_full "$2")" re="$(value private_end_kib "$3")" \
      rf="$(value private_full_kib "$3")" rn="$(value lines "$3")" rw="$(value lines_when_full "$3")")"
}
flood_cpu_row() { # name target label flood_output raw_paced_output
  record "$1: program CPU per line vs raw RichEdit at the rate$3" "us" "$2" \
    "$(figure %.0f 'c * 1000 / n' c="$(value lines_cpu_ms "$4")" n="$(value sent "$4")")" \
    "$(figure %.0f 'c * 1000 / n' c="$(value cpu_ms "$5")" n="$(value lines "$5")")"
}
bench_flood() {
  echo "flood: $rounds rounds, $users users, $rate lines/s for $flood_seconds s and for" \
    "$long_flood_seconds s, views of $view_lines lines" >&2
  local r out raw cpu lines size name broken='' marks='' mark measured
  start_sim && use_prefix flood && setup_program && start_browsers 1 flood || broken=$fault
  flood_room=http://flood1.bench/page
  for mark in $long_flood_marks; do
    ((mark >= long_flood_seconds)) || marks+=${marks:+,}$mark
  done
  for r in $(seq "$rounds"); do
    name="flood ${flood_seconds} s" raw='' cpu='' lines='' flood_out=''
    new_round flood "$r" "$broken" && measured=1 || measured=''
    if [ -n "$measured" ] && flood_run "$r" "$flood_seconds"; then
      size="$(value view_width "$flood_out"),$(value view_height "$flood_out")"
      raw=$(wine_output "$bin/raw_richedit_flood.exe" "$(win "$work/flood-held.txt")" \
        --size "$size") || { round_failed flood "$r" "raw RichEdit: $(said "$raw")"; raw=''; }
      echo "  round $r raw RichEdit: $(tr '\n' ' ' <<<"$raw")" >&2
      raw_paced "$r" "paced"
      cpu=$paced_out
      raw_paced "$r" "paced line by line" --line-by-line
      lines=$paced_out
    fi
    out=$flood_out
    flood_rows "$name" "$out"
    flood_memory_rows "$name" end "at the end" "$out" "$cpu"
    record "$name: join burst, longest wait of the message loop" "ms" "diff<=100" \
      "$(value join_post_max_ms "$out")" 0
    record "$name: join burst, longest typed key wait" "ms" "-" "$(value join_real_max_ms "$out")" 0
    record "$name: join burst, until every user listed" "ms" "-" "$(value join_listed_ms "$out")" 0
    record "$name: resident bytes per line held vs raw RichEdit" "bytes" "ratio<=2" \
      "$(per_line "$(value rss_before_kib "$out")" "$(value rss_full_kib "$out")" "$(value held "$out")")" \
      "$(per_line "$(value rss_before_kib "$raw")" "$(value rss_after_kib "$raw")" "$(value lines "$raw")")"
    record "$name: private bytes per line held vs raw RichEdit" "bytes" "ratio<=2" \
      "$(per_line "$(value private_before_kib "$out")" "$(value private_full_kib "$out")" \
        "$(value held "$out")")" \
      "$(per_line "$(value private_before_kib "$raw")" "$(value private_after_kib "$raw")" \
        "$(value lines "$raw")")"
    flood_growth_row "$name" "$out" "$cpu"
    flood_cpu_row "$name" "ratio<=1.25" "" "$out" "$cpu"
    flood_cpu_row "$name" "-" ", line by line" "$out" "$lines"
    name="long flood ${long_flood_seconds} s" cpu='' flood_out=''
    # The long flood's rows give its own failures.
    [ -z "$measured" ] || round_why=''
    if [ -n "$measured" ] && flood_run "$r" "$long_flood_seconds" ${marks:+--memory-at "$marks"}; then
      size="$(value view_width "$flood_out"),$(value view_height "$flood_out")"
      raw_paced "$r" "paced long" ${marks:+--memory-at "$marks"}
      cpu=$paced_out
    fi
    out=$flood_out
    flood_rows "$name" "$out"
    for mark in ${marks//,/ }; do
      flood_memory_rows "$name" "at$mark" "at $mark s" "$out" "$cpu"
    done
    flood_memory_rows "$name" end "at the end" "$out" "$cpu"
    flood_growth_row "$name" "$out" "$cpu"
    flood_cpu_row "$name" "ratio<=1.25" "" "$out" "$cpu"
  done
  end_prefix
  stop_sim
}

# The hostile flood: one program on one page, at the shipped limit of its views, into whose site
# room a hostile peer sends --hostile-items malformed and outsized items at --hostile-rate a
# second (hostile_flood_bench.exe); right after them another user says a normal line. The time
# until the view shows that line, and the program's private memory once its view is at rest after
# it against before the items. Each round in a program of its own.
bench_hostile() {
  echo "hostile flood: $rounds rounds of $hostile_items items at $hostile_rate a second" >&2
  local room=http://hostile1.bench/page r out kind key broken=''
  start_sim && use_prefix hostile && setup_program && start_browsers 1 hostile || broken=$fault
  for r in $(seq "$rounds"); do
    out=''
    if ! new_round hostile "$r" "$broken"; then
      :
    elif start_program_in "$room"; then
      sleep 2
      out=$(wine_output "$bin/hostile_flood_bench.exe" "$port" "$room" "$hostile_items" \
        "$hostile_rate" --program-pid "$program_pid" ${hostile_kinds:+--kinds "$hostile_kinds"}) ||
        round_failed hostile "$r" "$(said "$out")"
      quit_program
    else
      round_failed hostile "$r" "rooms not joined"
    fi
    echo "  round $r: $(tr '\n' ' ' <<<"$out")" >&2
    record "hostile flood: a normal line after it, until shown" "ms" "diff<=5000" \
      "$(value line_shown_ms "$out")" 0
    for kind in private:ratio\<=1.5 resident:-; do
      key=${kind%%:*}
      [ "$key" = resident ] && key=rss
      record "hostile flood: ${kind%%:*} memory after vs before" "MiB" "${kind#*:}" \
        "$(figure %.1f 'k / 1024' k="$(value "${key}_after_kib" "$out")")" \
        "$(figure %.1f 'k / 1024' k="$(value "${key}_before_kib" "$out")")"
    done
    record "hostile flood: the frame's answer, p99" "ms" "-" "$(value answer_p99_ms "$out")" 0
    record "hostile flood: the frame's answer, max" "ms" "-" "$(value answer_max_ms "$out")" 0
  done
  end_prefix
  stop_sim
}

# The lost service: one program in its page's rooms, where --return-users virtual users (default
# 60) say --return-rate lines a second between them (default 10); the service crashes (its
# connections reset) and starts again on its port after --return-outage seconds (default 10).
# The time from its return to the program back in both its rooms, against 5 s, and beside the
# time the virtual users take to be back in the room; by itself, and with the user's Reconnect
# pressed halfway through the outage.
restart_sim() { # the simulator again on its port; false when it did not come up
  local try
  for try in $(seq 20); do
    rm -f "$work/sim.port"
    WINEPREFIX=$work/sim wine "$bin/kivchatsim.exe" --port "$port" --port-file \
      "$(win "$work/sim.port")" --max-clients $((return_users + 100)) --log off >/dev/null 2>&1 &
    sim_pid=$!
    while kill -0 "$sim_pid" 2>/dev/null; do
      [ -s "$work/sim.port" ] && return 0
      sleep 0.05
    done
    sleep 0.2 # the port is not free yet
  done
  return 1
}
return_out=
return_run() { # round automatic|reconnect; return_bench's output in return_out
  local options=() pid status=0 why
  return_out=
  if ! start_program_in "$return_site" "$return_domain"; then
    round_failed return "$1" "$2: rooms not joined"
    return 1
  fi
  [ "$2" = reconnect ] && options=(--reconnect-at $((return_outage * 500)))
  rm -f "$work/crashed"
  wine "$bin/return_bench.exe" "$port" "$return_site" "$return_domain" "$return_users" \
    "$return_rate" "$(win "$work/crashed")" "${options[@]}" >"$work/return.txt" 2>&1 </dev/null &
  pid=$!
  while kill -0 "$pid" 2>/dev/null && [ ! -e "$work/crashed" ]; do sleep 0.05; done
  if [ -e "$work/crashed" ]; then
    wait "$sim_pid" 2>/dev/null || true
    sleep "$return_outage"
    restart_sim || status=1
  fi
  wait "$pid" || status=1
  return_out=$(tr -d '\r' <"$work/return.txt")
  quit_program
  echo "  round $1, $2: $(tr '\n' ' ' <<<"$return_out")" >&2
  if ((status)); then
    why=$(value error "$return_out")
    round_failed return "$1" "$2: ${why:-$(said "$return_out")}"
  fi
  return $status
}
bench_return() {
  echo "lost service: $rounds rounds, $return_users users at $return_rate lines/s, outages of" \
    "$return_outage s" >&2
  local r kind name broken=''
  start_sim && use_prefix return && setup_program && start_browsers 1 back || broken=$fault
  return_site=http://back1.bench/page return_domain=domain::http://back1.bench
  for r in $(seq "$rounds"); do
    for kind in automatic reconnect; do
      name="lost service"
      [ "$kind" = reconnect ] && name="lost service, Reconnect"
      return_out=''
      new_round return "$r" "$broken" && return_run "$r" "$kind" || true
      record "$name: program back after the return" "ms" "diff<=5000" \
        "$(value program_ms "$return_out")" 0
      record "$name: program vs virtual users back" "ms" "-" \
        "$(value program_ms "$return_out")" "$(value users_ms "$return_out")"
    done
  done
  end_prefix
  stop_sim
}

# The big room: for each of --bigroom-users (default 1,000 and 2,000), virtual users join the
# room of one program's page one by one (--bigroom-rate a second, default 100) and in a burst,
# and the program's browsers go to a page whose room already holds them (bigroom_bench.exe);
# with one browser on the page and with ten, each run in a program of its own. The longest wait
# of the frames' message loop, and from the last record (the simulator read the last join) to
# every frame's list showing every member and to a line said then shown in every frame.
bigroom_out=
bigroom_run() { # round users browsers mode; bigroom_bench's output in bigroom_out
  local page=http://bigroom.bench/page first=http://bigroom.bench/page options=() browsers=() i
  [ "$4" = enter ] && first=http://bigstart.bench/page options=(--address "$page")
  bigroom_out=
  for i in $(seq "$3"); do
    wine "$bin/browsers/iexplore.exe" --url "$first" >/dev/null 2>&1 &
    browsers+=($!)
  done
  if ! driver browsers "$3" >/dev/null; then
    round_failed bigroom "$1" "$2 users, $4, $3 browsers: the browsers did not show their pages"
  elif ! start_program_in "$first"; then
    round_failed bigroom "$1" "$2 users, $4, $3 browsers: rooms not joined"
  else
    # Ten frames' start-up work goes on for seconds after their rooms are joined.
    sleep "$settle"
    wait_quiet "$program_pid"
    bigroom_out=$(wine_output "$bin/bigroom_bench.exe" "$port" "$page" "$2" "$4" --frames "$3" \
      --rate "$bigroom_rate" "${options[@]}") ||
      round_failed bigroom "$1" "$2 users, $4, $3 browsers: $(said "$bigroom_out")"
    quit_program
  fi
  kill "${browsers[@]}" 2>/dev/null || true
  wait "${browsers[@]}" 2>/dev/null || true
  echo "  round $1, $2 users, $4, $3 browsers: $(tr '\n' ' ' <<<"$bigroom_out")" >&2
}
bench_bigroom() {
  echo "big room: $rounds rounds of $bigroom_users users, one by one at $bigroom_rate a second," \
    "in a burst, and the program joining them; 1 and 10 browsers" >&2
  local r n mode frames name out most=0 broken=''
  local -A longest listed
  for n in ${bigroom_users//,/ }; do ((n > most)) && most=$n; done
  start_sim "$most" && use_prefix bigroom && setup_program || broken=$fault
  for r in $(seq "$rounds"); do
    for n in ${bigroom_users//,/ }; do
      for mode in each burst enter; do
        case $mode in
          each) name="big room, $n users joining one by one" ;;
          burst) name="big room, $n users joining in a burst" ;;
          enter) name="big room, the program joining $n users" ;;
        esac
        for frames in 1 10; do
          out=''
          new_round bigroom "$r" "$broken" && bigroom_run "$r" "$n" "$frames" "$mode" &&
            out=$bigroom_out
          longest[$frames]=$(value answer_max_ms "$out") listed[$frames]=$(value listed_ms "$out")
          record "$name, $frames frame$([ "$frames" = 1 ] || echo s): longest wait of the message loop" \
            "ms" "diff<=100" "${longest[$frames]}" 0
          record "$name, $frames frame$([ "$frames" = 1 ] || echo s): list complete after the last record" \
            "ms" "diff<=2000" "${listed[$frames]}" 0
          record "$name, $frames frame$([ "$frames" = 1 ] || echo s): next line shown after the last record" \
            "ms" "diff<=2000" "$(value line_ms "$out")" 0
        done
        record "$name, 10 frames vs 1: longest wait of the message loop" "ms" "ratio<=10" \
          "${longest[10]}" "${longest[1]}"
        record "$name, 10 frames vs 1: list complete" "ms" "ratio<=10" "${listed[10]}" "${listed[1]}"
      done
    done
  done
  end_prefix
  stop_sim
}

imports() { i686-w64-mingw32-objdump -p "$bin/$1" | awk '/DLL Name/ {print toupper($3)}' | sort | tr '\n' ' '; }
print_table() {
  local same_imports=yes
  [ "$(imports kivtolv.exe)" = "$(imports bench_window_imports.exe)" ] || same_imports=NO
  load_after=$(cut -d' ' -f1-3 /proc/loadavg)
  {
    echo "Benchmarks of $started, $(git rev-parse --short HEAD) on $(git rev-parse --abbrev-ref HEAD)," \
      "$(wine --version), $(nproc) CPUs"
    echo "load average (1, 5, 15 min): $load_before at the start, $load_after at the end"
    echo "rounds: $rounds; baseline timers (one thread timer at their common step): 1000 and" \
      "2000 ms, per frame: ${frame_timers:-none};" \
      "baseline imports the program's: $same_imports"
    if wanted idle; then
      echo "idle window: $((idle_window_ms / 1000)).$((idle_window_ms % 1000 / 100)) s, whole beats of" \
        "the frames' clock, which rolls its digits once a beat"
    fi
    echo "each cell: min / median / max over the rounds; ratio = program / baseline per round;" \
      "diff = program - baseline"
    if [ -s "$results" ]; then awk -F'|' -v rounds="$rounds" -f bench/table.awk "$results"; fi
    for f in "${failed_rounds[@]}"; do echo "failed: $f"; done
  } | tee "$work/table.txt"
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
started=$(date -u '+%Y-%m-%d %H:%M UTC')
for b in idle start start_work join chat decode flood hostile return bigroom; do
  if wanted "${b%_work}"; then
    running=$b round_why=''
    "bench_$b"
  fi
done
running=
print_table
