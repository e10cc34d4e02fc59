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

case $(basename "$0") in
  wine) ;;
  i686-w64-mingw32-objdump) printf '\tDLL Name: KERNEL32.dll\n'; exit 0 ;;
  dpkg) echo i386; exit 0 ;;
  dpkg-query) echo "install ok installed"; exit 0 ;;
  wineboot) mkdir -p "$WINEPREFIX"; exit 0 ;;
  *) exit 0 ;; # wineserver, cmake
esac

program=$(basename "${1:-}")
shift
case $program in
  --version) echo "wine-fake" ;;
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
      start) printf 'window_ms=310.2\nanswered_ms=311.0\nframe_ms=702.5\nframe_width=640\nframe_height=210\njoined_ms=820.4\nround_trip_ms=0.6\n' ;;
      frames) printf 'frame_width=640\nframe_height=210\n' ;;
      join)
        shift # the port
        i=0
        for address; do
          i=$((i + 1))
          if has join-drops && ((i == 3)); then
            echo "$address not shown" >&2
            exit 1
          fi
          printf 'join_ms=%d.1\nshown_ms=%d.4\n' $((40 + i)) $((90 + i))
        done
        echo "round_trip_ms=0.6"
        ;;
      navigate)
        [ "${1:-}" = --apart ] && shift 2
        for address; do echo "navigate_ms=38.5"; done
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
  raw_richedit_flood.exe)
    if [[ " $* " == *" --rate "* ]]; then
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
