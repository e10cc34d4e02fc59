#!/bin/bash
# Builds and runs the benchmarks and prints one table: each figure of the program beside its
# baseline, with min / median / max over the rounds, in which program and baseline alternate
# (A, B, A, B), and whether its target holds.
#
#   bash bench/run.sh [--rounds N] [--seconds S] [--lines N] [--pages N] [--only LIST]
#
# LIST: a comma-separated choice of idle (idle CPU and resident memory with 1 and 10 browsers,
# S seconds each, default 60, rounded up to whole beats of 86.4 s), start, join (N page changes
# each way per round, default 10), chat (N chat lines per path, default 10000), decode
# (natively) and flood (--users virtual users of the simulator join the program's room and say
# --rate lines a second between them for --flood-seconds); all of them but flood by default. A
# round that fails is reported as failed and left out; the other rounds count. Each
# benchmark runs in Wine prefixes of its own under build-win/bench, on the caller's display or
# else on an Xvfb display of the script's own. The stand-ins write no logs. CPU figures are
# process CPU time (all threads, from /proc); the table's head says how loaded the machine was.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

rounds=5 seconds=60 lines=10000 pages=10 only=idle,start,join,chat,decode
users=100 rate=100 flood_seconds=60
usage() {
  echo "usage: bash bench/run.sh [--rounds N] [--seconds S] [--lines N] [--pages N]" \
    "[--users N] [--rate R] [--flood-seconds S] [--only idle,start,join,chat,decode,flood]" >&2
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
    *) usage ;;
  esac
  shift 2
done
# Each verdict is read from the middle round.
[[ $rounds =~ ^[0-9]+$ ]] && ((rounds % 2 == 1)) || {
  echo "bench/run.sh: --rounds takes an odd number" >&2
  exit 1
}
wanted() { [[ ",$only," == *",$1,"* ]]; }

# The timers each chat frame runs while idle, as the baseline runs them for its frame windows
# (comma-separated periods in ms): the frame's one-second timer and the blink timer of each of
# its two user lists.
frame_timers=${KIV_BENCH_FRAME_TIMERS:-1000,500,500}

bash tools/setup.sh
jobs=${KIV_JOBS:-$(nproc)}
win=${KIV_WIN_BUILD:-build-win}
cmake -S . -B "$win" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build "$win" -j"$jobs" --target kiv_bench >/dev/null
if wanted decode; then
  native=${KIV_BENCH_NATIVE_BUILD:-build-bench}
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DKIV_SANITIZE=OFF >/dev/null
  cmake --build "$native" -j"$jobs" --target decode_bench >/dev/null
fi
bin=$root/$win/bin
work=$root/$win/bench
mkdir -p "$work"
results=$work/results.txt
: >"$results"

export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
export KIVCHATENG_LOG=off SKIVHOOK_LOG=off
unset KIVBANNER_LOG KIVLISTS_LOG KIVTOLV_PAGE_LOG KIVTOLV_CONTROL_LOG

xvfb_pid=
prefixes=()
# Only what this script started: the wineservers of its own prefixes, and its display.
cleanup() {
  for p in "${prefixes[@]}"; do WINEPREFIX=$p wineserver -k 2>/dev/null || true; done
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM
. tools/display.sh
kiv_own_display

# Every prefix maps the Unix root to drive Z:.
win() { printf 'Z:%s' "${1//\//\\}"; }

# Selects the benchmark's prefix (made once, as the tests make theirs) with a fresh wineserver.
use_prefix() {
  export WINEPREFIX=$work/$1
  prefixes+=("$WINEPREFIX")
  bash cmake/wine-run.sh "$WINEPREFIX" cmd /c exit >/dev/null
}
end_prefix() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}

# The chat-service simulator, in a prefix of its own: the service is not on the user's machine.
sim_pid=
port=
start_sim() {
  local prefix=$work/sim
  prefixes+=("$prefix")
  bash cmake/wine-run.sh "$prefix" cmd /c exit >/dev/null
  rm -f "$work/sim.port"
  WINEPREFIX=$prefix wine "$bin/kivchatsim.exe" --port 0 --port-file "$(win "$work/sim.port")" \
    --log off >/dev/null 2>&1 &
  sim_pid=$!
  for _ in $(seq 300); do [ -s "$work/sim.port" ] && break; sleep 0.1; done
  [ -s "$work/sim.port" ] || { echo "the simulator did not start" >&2; exit 1; }
  port=$(tr -d '\r\n' <"$work/sim.port")
}
stop_sim() {
  WINEPREFIX=$work/sim wineserver -k 2>/dev/null || true
  wait "$sim_pid" 2>/dev/null || true
}

# A Windows program's output. Through a file: Wine services it starts on demand inherit its
# descriptors and outlive it, and a pipe would wait for them.
wine_output() {
  local status=0
  wine "$@" >"$work/output.txt" 2>&1 </dev/null || status=$?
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
    /d "$(win "$folder")" /f >/dev/null 2>&1
  wine "$bin/kivinstaller_presets.exe" >/dev/null 2>&1
  wine reg add 'HKCR\http\shell\open\command' /ve /t REG_SZ \
    /d "\"$(win "$bin")\\kivtolv_page_recorder.exe\" \"%1\"" /f >/dev/null 2>&1
  (cd "$bin" && wine regsvr32 /s KivChatEng.dll && wine regsvr32 /s TOLVWRAP.dll &&
    wine regsvr32 /s KivLists.dll && wine regsvr32 /s KivBanner.dll)
  printf '[Owner]\r\nNumber=1001\r\nNickName=bench\r\n[Service]\r\nHost=127.0.0.1\r\nPort=%s\r\n[Client]\r\nLog=off\r\n' \
    "$port" >"$folder/kivclient.ini"
  export KIVMAPI_INI
  KIVMAPI_INI=$(win "$folder/kivclient.ini")
  driver settings "$(win "$folder")" 1001 bench >/dev/null
}

program_pid=
start_program() {
  wine "$bin/kivtolv.exe" >/dev/null 2>&1 &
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
  driver browsers "$1" >/dev/null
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

# One line per round and figure: metric|unit|target|program|baseline.
record() { printf '%s|%s|%s|%s|%s\n' "$@" >>"$results"; }
# A round that failed: said, and listed after the table; its figures are left out.
failed_rounds=()
round_failed() { # benchmark round why
  echo "  round $2 of $1 FAILED: $3" >&2
  failed_rounds+=("$1 round $2: $3")
}
value() { sed -n "s/^$1=//p" <<<"$2" | head -1; }
# The median of the figures; of an even count, the upper middle.
median_of() { tr ' ' '\n' | sed '/^$/d' | sort -g | awk '{v[NR] = $1} END {if (NR) print v[int(NR / 2) + 1]}'; }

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
# 3 seconds running, after the settle time and within 60 s of it.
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
}
# CPU per minute and resident memory of a process: measured after it came to rest, over the
# window.
measure_idle() { # pid -> "cpu_ms_per_min rss_mib shm_mib"
  sleep "$settle"
  wait_quiet "$1"
  local before after
  before=$(cpu_ns "$1")
  sleep "$(printf '%d.%03d' $((idle_window_ms / 1000)) $((idle_window_ms % 1000)))"
  after=$(cpu_ns "$1")
  awk -v d=$((after - before)) -v w="$idle_window_ms" -v r="$(rss_kib "$1")" -v m="$(shm_kib "$1")" \
    'BEGIN {printf "%.2f %.1f %.1f\n", d / 1e6 * 60000 / w, r / 1024, m / 1024}'
}

# The program's frame size goes to frame-size.txt as "W,H": the baseline's shown frame windows
# take it, since each shown top-level window keeps a surface of its size.
idle_program() { # browsers -> "cpu rss shm"
  use_prefix idle
  start_browsers "$1" site
  # shellcheck disable=SC2046
  start_program_in $(rooms_of "$1" site) || { end_prefix; return 1; }
  measure_idle "$program_pid"
  local size
  size=$(driver frames) || true
  echo "$(value frame_width "$size"),$(value frame_height "$size")" >"$work/frame-size.txt"
  quit_program
  end_prefix
}
idle_baseline() { # frames -> "cpu rss shm"
  use_prefix idle
  wine "$bin/bench_window_imports.exe" --timers 1000,2000 --frames "$1" \
    --frame-timers "${frame_timers:-0}" --frame-size "$(cat "$work/frame-size.txt")" \
    >/dev/null 2>&1 &
  local pid=$!
  measure_idle "$pid"
  end_prefix
  wait "$pid" 2>/dev/null || true
}

bench_idle() {
  echo "idle CPU and memory: $rounds rounds of $((idle_window_ms / 1000)).$((idle_window_ms % 1000 / 100)) s" \
    "(${seconds} s in whole beats of the clock) each way" >&2
  start_sim
  use_prefix idle
  setup_program
  end_prefix
  local r p1 b1 p10 b10
  for r in $(seq "$rounds"); do
    p1=$(idle_program 1) || { round_failed idle "$r" "rooms not joined (1 browser)"; continue; }
    b1=$(idle_baseline 1)
    p10=$(idle_program 10) || { round_failed idle "$r" "rooms not joined (10 browsers)"; continue; }
    b10=$(idle_baseline 10)
    local p1c p1m p1s b1c b1m b1s p10c p10m p10s b10c b10m b10s
    read -r p1c p1m p1s <<<"$p1"
    read -r b1c b1m b1s <<<"$b1"
    read -r p10c p10m p10s <<<"$p10"
    read -r b10c b10m b10s <<<"$b10"
    record "idle CPU, 1 browser" "ms/min" "ratio<=1.5" "$p1c" "$b1c"
    record "idle CPU, 10 browsers" "ms/min" "ratio<=1.5" "$p10c" "$b10c"
    record "idle CPU, 10 browsers vs 1" "ms/min" "ratio<=1.2" "$p10c" "$p1c"
    record "resident memory, 1 frame" "MiB" "ratio<=1.6" "$p1m" "$b1m"
    record "resident memory, 10 frames" "MiB" "ratio<=1.6" "$p10m" "$b10m"
    # Without the window surfaces: what the frames' own objects cost beside the baseline's.
    record "resident memory, 10 frames, less shared" "MiB" "-" \
      "$(awk -v a="$p10m" -v b="$p10s" 'BEGIN {printf "%.1f", a - b}')" \
      "$(awk -v a="$b10m" -v b="$b10s" 'BEGIN {printf "%.1f", a - b}')"
    record "shared memory (window surfaces), 10 frames" "MiB" "-" "$p10s" "$b10s"
    echo "  round $r: 1 browser $p1 / $b1, 10 browsers $p10 / $b10 (ms/min, MiB, shared MiB)" >&2
  done
  stop_sim
}

bench_start() {
  echo "start-up: $rounds rounds" >&2
  start_sim
  use_prefix start
  setup_program
  start_browsers 1 start
  local hub=TavelonConnectorDispatcherWindow r a b c
  # The first run of the prefix opens the new-user page and writes what later runs find.
  driver start "$hub" 0x411 "$(win "$bin/kivtolv.exe")" >/dev/null
  for r in $(seq "$rounds"); do
    a=$(driver start "$hub" 0x411 "$(win "$bin/kivtolv.exe")")
    b=$(driver start "bench window" 0x10 "$(win "$bin/bench_window_imports.exe")" --title "bench window")
    c=$(driver start "bench window" 0x10 "$(win "$bin/bench_window.exe")" --title "bench window")
    record "start to the hub window" "ms" "ratio<=1.3" "$(value window_ms "$a")" "$(value window_ms "$b")"
    record "start to the hub window, minimal baseline" "ms" "-" "$(value window_ms "$a")" \
      "$(value window_ms "$c")"
    record "start to the hub answering (start-up done)" "ms" "ratio<=1.3" \
      "$(value answered_ms "$a")" "$(value answered_ms "$b")"
    echo "  round $r: $(value window_ms "$a") / $(value window_ms "$b") / $(value window_ms "$c") ms" >&2
  done
  end_prefix
  stop_sim
}

bench_join() {
  echo "page changes: $rounds rounds of $pages each way" >&2
  start_sim
  use_prefix join
  setup_program
  start_browsers 1 join
  local last=http://join1.bench/page r i joins=() navs=() out same new nav
  for r in $(seq "$rounds"); do
    start_program_in "$last" || { round_failed join "$r" "rooms not joined"; continue; }
    joins=()
    for i in $(seq "$pages"); do
      joins+=("http://join1.bench/r${r}p$i" "http://r${r}h$i.bench/page")
    done
    if ! out=$(driver join "$port" "${joins[@]}"); then
      quit_program
      round_failed join "$r" "a page change was not joined"
      continue
    fi
    last=${joins[-1]}
    quit_program
    navs=()
    for i in $(seq "$pages"); do navs+=("http://join1.bench/r${r}n$i"); done
    nav=$(driver navigate "${navs[@]}" | sed -n 's/^navigate_ms=//p' | median_of)
    last=${navs[-1]}
    same=$(sed -n 's/^join_ms=//p' <<<"$out" | awk 'NR % 2 == 1' | median_of)
    new=$(sed -n 's/^join_ms=//p' <<<"$out" | awk 'NR % 2 == 0' | median_of)
    record "page change to its site room, same host" "ms" "diff<=5" "$same" "$nav"
    record "page change to its site room, new host" "ms" "diff<=5" "$new" "$nav"
    echo "  round $r: same host $same, new host $new, navigation $nav ms" >&2
  done
  end_prefix
  stop_sim
}

bench_chat() {
  echo "chat lines: $rounds rounds of $lines lines each way" >&2
  use_prefix chat
  local out r
  out=$(cd "$bin" && wine_output ./chatview_bench.exe "$lines" --rounds "$rounds")
  end_prefix
  grep -q '^error=' <<<"$out" && { echo "chat lines: $(value error "$out")" >&2; exit 1; }
  while read -r line; do
    r=$(sed 's/ /\n/g' <<<"$line")
    record "chat lines, scrolling after each" "us/line" "ratio<=1.25" \
      "$(value scroll_renderer_us "$r")" "$(value scroll_raw_us "$r")"
    record "chat lines, without scrolling" "us/line" "ratio<=1.25" \
      "$(value plain_renderer_us "$r")" "$(value plain_raw_us "$r")"
  done < <(grep '^round=' <<<"$out")
}

bench_decode() {
  echo "decoding: $rounds rounds" >&2
  local out line r name
  out=$("$root/$native/bench/decode_bench" "$rounds")
  while read -r line; do
    r=$(sed 's/ /\n/g' <<<"$line")
    for name in envelope user hub_room_data hub_user_info; do
      record "decoding: ${name//_/ } ($(value "${name}_bytes" "$out") bytes)" "ns" "ratio<=3" \
        "$(value "$name" "$r")" "$(value "${name}_memcpy" "$r")"
    done
    record "decoding: reference, the envelope into a new block" "ns" "-" \
      "$(value new_block "$r")" "$(value new_block_memcpy "$r")"
  done < <(grep '^round=' <<<"$out")
}

# The flood: one program on one page, whose site room virtual users join and flood. Memory per
# line is the program's growth over the lines shown, beside a raw RichEdit's for the same lines
# (raw_richedit_flood.exe appends the view's text at the end): resident (VmRSS) and private
# (resident anonymous memory and swap, which Wine reports as a process' private usage). The
# private growth over the flood is set beside the raw RichEdit's growth for the lines shown.
private_kib() { awk '/^(RssAnon|VmSwap):/ {s += $2} END {print s + 0}' "/proc/$1/status"; }
per_line() { # kib_before kib_after lines -> bytes a line
  awk -v b="$1" -v a="$2" -v n="$3" 'BEGIN {printf "%.0f", (n > 0 ? (a - b) * 1024 / n : 0)}'
}
bench_flood() {
  echo "flood: $rounds rounds, $users users, $rate lines/s for $flood_seconds s" >&2
  start_sim
  use_prefix flood
  setup_program
  start_browsers 1 flood
  local room=http://flood1.bench/page r out raw before after pbefore pafter shown cpu_before cpu_after
  local text=$work/flood-text.txt raw_rss raw_private
  for r in $(seq "$rounds"); do
    start_program_in "$room" || { round_failed flood "$r" "rooms not joined"; continue; }
    sleep 2
    before=$(rss_kib "$program_pid")
    pbefore=$(private_kib "$program_pid")
    cpu_before=$(cpu_ns "$program_pid")
    rm -f "$text"
    if ! out=$(wine_output "$bin/flood_bench.exe" "$port" "$room" "$users" "$rate" \
      "$flood_seconds" "$(win "$text")"); then
      quit_program
      round_failed flood "$r" "$(tail -1 <<<"$out")"
      continue
    fi
    after=$(rss_kib "$program_pid")
    pafter=$(private_kib "$program_pid")
    cpu_after=$(cpu_ns "$program_pid")
    quit_program
    if ! raw=$(wine_output "$bin/raw_richedit_flood.exe" "$(win "$text")"); then
      round_failed flood "$r" "raw RichEdit: $(tail -1 <<<"$raw")"
      continue
    fi
    shown=$(value shown "$out")
    raw_rss=$(per_line "$(value rss_before_kib "$raw")" "$(value rss_after_kib "$raw")" \
      "$(value lines "$raw")")
    raw_private=$(per_line "$(value private_before_kib "$raw")" \
      "$(value private_after_kib "$raw")" "$(value lines "$raw")")
    record "flood: lines lost (sent - shown)" "lines" "diff<=0" \
      "$(($(value sent "$out") - shown))" 0
    record "flood: catch-up after the last line" "ms" "diff<=2000" "$(value catchup_ms "$out")" 0
    record "flood: posted message wait, p50" "ms" "-" "$(value post_p50_ms "$out")" 0
    record "flood: posted message wait, p99" "ms" "diff<=100" "$(value post_p99_ms "$out")" 0
    record "flood: posted message wait, max" "ms" "-" "$(value post_max_ms "$out")" 0
    record "flood: join burst, ms per join" "ms" "-" \
      "$(awk -v t="$(value join_ms "$out")" -v n="$users" 'BEGIN {printf "%.2f", t / n}')" 0
    record "flood: join burst, longest posted wait" "ms" "diff<=100" \
      "$(value join_post_max_ms "$out")" 0
    record "flood: resident bytes per line vs raw RichEdit" "bytes" "ratio<=2" \
      "$(per_line "$before" "$after" "$shown")" "$raw_rss"
    record "flood: private bytes per line vs raw RichEdit" "bytes" "ratio<=2" \
      "$(per_line "$pbefore" "$pafter" "$shown")" "$raw_private"
    record "flood: private growth vs raw RichEdit's lines" "MiB" "diff<=25" \
      "$(awk -v b="$pbefore" -v a="$pafter" 'BEGIN {printf "%.1f", (a - b) / 1024}')" \
      "$(awk -v p="$raw_private" -v n="$shown" 'BEGIN {printf "%.1f", p * n / 1048576}')"
    record "flood: program CPU per line shown, joins included" "us" "-" \
      "$(awk -v c=$((cpu_after - cpu_before)) -v n="$shown" 'BEGIN {printf "%.0f", (n > 0 ? c / 1000 / n : 0)}')" 0
    echo "  round $r: $(tr '\n' ' ' <<<"$out")" >&2
    echo "  round $r raw RichEdit: $(tr '\n' ' ' <<<"$raw")" >&2
    echo "  round $r program kib: rss $before -> $after, private $pbefore -> $pafter" >&2
  done
  end_prefix
  stop_sim
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
started=$(date -u '+%Y-%m-%d %H:%M UTC')
for b in idle start join chat decode flood; do
  if wanted "$b"; then "bench_$b"; fi
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

imports() { i686-w64-mingw32-objdump -p "$bin/$1" | awk '/DLL Name/ {print toupper($3)}' | sort | tr '\n' ' '; }
same_imports=yes
[ "$(imports kivtolv.exe)" = "$(imports bench_window_imports.exe)" ] || same_imports=NO

{
  echo "Benchmarks of $started, $(git rev-parse --short HEAD) on $(git rev-parse --abbrev-ref HEAD)," \
    "$(wine --version), $(nproc) CPUs"
  echo "load average (1, 5, 15 min): $load_before at the start, $load_after at the end"
  echo "rounds: $rounds; baseline timers: 1000 and 2000 ms, per frame: ${frame_timers:-none};" \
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
