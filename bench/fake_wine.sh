#!/bin/bash
# What table_test.sh runs bench/run.sh with instead of Wine, the builds and the set-up's package
# checks: called by the name of the command it stands in for (wine, wineserver, wineboot, cmake,
# the cross objdump, dpkg and dpkg-query, links to this file), it answers as the bench's
# programs answered in a run, with figures recorded from one, and fails where KIV_FAKE_BENCH
# (comma-separated) says:
#   sim-fails        the simulator ends at once, without its port
#   settings-fail    the driver does not write the program's settings
#   browsers-fail    the browser stand-ins do not show their pages
#   join-drops       the page changes stop at the third, which is never shown
#   short-flood      a flood stops saying its lines halfway, without saying so
#   hostile-unseen   the normal line after a hostile flood never shows
#   catchup-read     a flood's catch-up is timed while reading the view every 20 ms
#   raw-line-fails   the raw RichEdit putting in each line on its own does not start
#   program-busy     the program never comes to rest after its start
#   start-polls-busy the driver asks the window list without pause while it times a start
# As sleep, it sleeps a hundredth of the time asked. The program and the idle baseline run until
# they are quit (kivtolv_quit.exe, wineserver -k); a page change to the host the browser stand-in
# is on costs less than one to a new host.
set -uo pipefail
faults=",${KIV_FAKE_BENCH:-},"
has() { [[ $faults == *",$1,"* ]]; }
unix() { local p=${1#Z:}; printf '%s' "${p//\\//}"; }
# The memory at each point of --memory-at S,... among the arguments.
marks() { # kinds argument...
  local kinds=$1
  shift
  while (($#)); do
    if [ "$1" = --memory-at ]; then
      for s in ${2//,/ }; do
        for k in $kinds; do echo "${k}_at${s}_kib=21000"; done
      done
    fi
    shift
  done
}

# Until the program is quit or its prefix's wineserver killed (at most 30 s), busy or not.
run_until_quit() { # busy
  local quit=$WINEPREFIX/fake-quit
  rm -f "$quit"
  while [ ! -e "$quit" ] && ((SECONDS < 30)); do
    if [ "${1:-}" = busy ]; then :; else /bin/sleep 0.01; fi
  done
  rm -f "$quit"
}
browser=${WINEPREFIX:-/nonexistent}/fake-browser.txt
host_of() {
  local host=${1#*://}
  echo "${host%%/*}"
}
# Each page change from the browser's address: its figure for the same host, or a new one.
page_changes() { # same_host_figure new_host_figure address...
  local same=$1 new=$2 from
  shift 2
  from=$(cat "$browser" 2>/dev/null)
  echo "from=$from"
  for address; do
    [ "$(host_of "$address")" = "$(host_of "$from")" ] && echo "$same" || echo "$new"
    from=$address
    echo "$address" >"$browser"
  done
}

case $(basename "$0") in
  sleep) exec /bin/sleep "$(awk -v s="$1" 'BEGIN {print s / 100}')" ;;
  wineserver) [ "${1:-}" = -k ] && [ -n "${WINEPREFIX:-}" ] && touch "$WINEPREFIX/fake-quit"; exit 0 ;;
  wine) ;;
  i686-w64-mingw32-objdump) printf '\tDLL Name: KERNEL32.dll\n'; exit 0 ;;
  dpkg) echo i386; exit 0 ;;
  dpkg-query) echo "install ok installed"; exit 0 ;;
  wineboot) mkdir -p "$WINEPREFIX"; exit 0 ;;
  *) exit 0 ;; # cmake
esac

program=$(basename "${1:-}")
shift
case $program in
  --version) echo "wine-fake" ;;
  kivtolv.exe) if has program-busy; then run_until_quit busy; else run_until_quit; fi ;;
  bench_window_imports.exe) run_until_quit ;;
  kivtolv_quit.exe) touch "$WINEPREFIX/fake-quit" ;;
  iexplore.exe) [ "${1:-}" = --url ] && echo "$2" >"$browser" ;;
  kivchatsim.exe)
    has sim-fails && exit 1
    while (($#)); do
      [ "$1" = --port-file ] && echo 5555 >"$(unix "$2")"
      shift
    done
    ;;
  bench_frame_work.exe)
    # What a frame is made of, for the same-work baseline.
    [ "${1:-}" = --list ] && printf 'frame 0 0 640 210 0 0\nwindow -1 Button 0 0 1 0 0 16 16\n' >"$(unix "$2")"
    ;;
  bench_driver.exe)
    command=$1
    shift
    case $command in
      settings) has settings-fail && exit 1 ;;
      browsers) has browsers-fail && { echo "1 of 1 browsers shown"; exit 1; } ;;
      start)
        has start-polls-busy || echo "poll_pause_ms=2"
        printf 'window_ms=310.2\nanswered_ms=311.0\nframe_ms=702.5\nframe_width=640\nframe_height=210\njoined_ms=820.4\nround_trip_ms=0.6\n'
        ;;
      frames) printf 'frame_width=640\nframe_height=210\n' ;;
      join)
        shift # the port
        if has join-drops; then
          page_changes $'join_ms=40.1\nshown_ms=42.4' $'join_ms=90.1\nshown_ms=95.4' "$1" "$2"
          echo "$3 not shown" >&2
          exit 1
        fi
        page_changes $'join_ms=40.1\nshown_ms=42.4' $'join_ms=90.1\nshown_ms=95.4' "$@"
        echo "round_trip_ms=0.6"
        ;;
      navigate)
        [ "${1:-}" = --apart ] && shift 2
        page_changes navigate_ms=38.5 navigate_ms=38.5 "$@"
        ;;
    esac
    ;;
  flood_bench.exe)
    sent=$(($4 * $5))
    has short-flood && sent=$((sent / 2))
    cat <<EOF
view_width=623
view_height=96
join_listed_ms=887.9
rss_before_kib=38952
private_before_kib=17484
join_post_max_ms=46.9
join_real_max_ms=25.3
sent=$sent
shown=$sent
catchup_ms=47.6
catchup_reads=$(has catchup-read && echo 150 || echo 1)
post_p50_ms=3.0
post_p99_ms=12.7
post_max_ms=18.6
posts=401
real_p50_ms=3.5
real_p99_ms=11.9
real_max_ms=13.9
reals=401
keys_lost=0
held=300
said_when_full=306
rss_full_kib=42068
private_full_kib=20600
end_held=300
most_held=300
view_read_max_ms=15.3
view_reads_ms=268.7
rss_end_kib=42904
private_end_kib=21436
lines_cpu_ms=$((sent * 4))
EOF
    marks "rss private" "$@"
    ;;
  hostile_flood_bench.exe)
    printf 'rss_before_kib=37900\nprivate_before_kib=16180\nitems=%s\nitems_ms=39996.4\n' "$3"
    has hostile-unseen || echo "line_shown_ms=1070.9"
    printf 'answer_p50_ms=11.5\nanswer_p99_ms=101.9\nanswer_max_ms=134.2\nview_read_max_ms=52.1\n'
    printf 'rss_shown_kib=44400\nprivate_shown_kib=22100\nrss_after_kib=44400\n'
    printf 'private_after_kib=22100\n'
    has hostile-unseen && { echo "the normal line did not show"; exit 1; }
    ;;
  raw_richedit_flood.exe)
    if has raw-line-fails && [[ " $* " == *" --line-by-line "* ]]; then
      echo "the RichEdit was not made"
      exit 1
    elif [[ " $* " == *" --rate "* ]]; then
      printf 'lines=2000\nchars=16740\nprivate_full_kib=9756\nlines_when_full=300\n'
      printf 'private_end_kib=10536\ncpu_ms=3800.5\n'
      marks private "$@"
    else
      printf 'lines=299\nchars=16342\nrss_before_kib=22660\nrss_after_kib=25840\n'
      printf 'private_before_kib=6552\nprivate_after_kib=9464\n'
    fi
    ;;
esac
exit 0
