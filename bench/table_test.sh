#!/bin/bash
# The verdicts of bench/table.awk, one case a line: the rounds asked for, the records of one
# metric (rounds split by ";", each program,baseline[,why the round failed]), the target, and the
# verdict expected. Then the failures of a run, each through the step of bench/run.sh that meets
# it, with fake_wine.sh in place of Wine and the builds.
set -uo pipefail
cd "$(dirname "$0")" || exit 1

cases=(
  # name                         rounds  records           target       verdict
  "odd count, median holds|3|1,1;3,1;1.2,1|ratio<=1.5|ratio<=1.5: holds"
  "odd count, median missed|3|1,1;3,1;2,1|ratio<=1.5|ratio<=1.5: MISSED"
  "even count, upper middle|2|1,1;2,1|ratio<=1.5|ratio<=1.5: MISSED"
  "even count, lower middle alone|4|1,1;1.1,1;1.6,1;2,1|ratio<=1.5|ratio<=1.5: MISSED"
  "round missing|3|1,1;1,1|ratio<=1.5|ratio<=1.5: FAILED, 1 of 3 rounds missing"
  "empty round|3|1,1;,;1,1|ratio<=1.5|ratio<=1.5: FAILED, no program figure in round 2"
  "zero baseline|1|5,0|ratio<=1.5|ratio<=1.5: FAILED, baseline figure 0 in round 1"
  "empty baseline|1|5,|ratio<=1.5|ratio<=1.5: FAILED, no baseline figure in round 1"
  "negative baseline|1|5,-2|ratio<=1.5|ratio<=1.5: FAILED, baseline figure -2 in round 1"
  "zero program in a ratio|1|0,4|ratio<=1.5|ratio<=1.5: FAILED, program figure 0 in round 1"
  "negative program in a ratio|1|-3,4|ratio<=1.5|ratio<=1.5: FAILED, negative program figure in round 1"
  "negative program in a diff|1|-1,0|diff<=0|diff<=0: FAILED, negative program figure in round 1"
  "diff against a constant 0|3|0,0;0,0;0,0|diff<=0|diff<=0: holds"
  "diff missed|3|0,0;2,0;3,0|diff<=0|diff<=0: MISSED"
  "diff without a baseline|1|3,|diff<=5|diff<=5: FAILED, no baseline figure in round 1"
  "no target, program present|1|3,0|-|-"
  "no target, program missing|1|,0|-|FAILED, no program figure in round 1"
  "no target, negative program|1|-5,2|-|FAILED, negative program figure in round 1"
  "text as a figure|1|nan,1|ratio<=2|ratio<=2: FAILED, no program figure in round 1"
  "empty round, its reason|3|1,1;,,rooms not joined;1,1|ratio<=1.5|ratio<=1.5: FAILED, no program figure in round 2 (rooms not joined)"
  "empty baseline, its reason|1|0,,no baseline run|diff<=0|diff<=0: FAILED, no baseline figure in round 1 (no baseline run)"
  "a failed round's figures left out|3|1,1,raw run failed;1,1;1,1|ratio<=1.5|ratio<=1.5: FAILED, round 1 failed (raw run failed)"
)

# A run of bench/run.sh for one round with the faults of fake_wine.sh and the options, whose
# rows named by the pattern end their verdict as given (a failure's reason, or that the target
# holds), every other row standing, and the table printed, with the failures listed after it.
run_cases=(
  # name               faults          options                          rows            reason
  "a dropped page change|join-drops|--only join --pages 2|^page change|(a page change was not shown: http://r1h1.bench/r1p2 not shown)"
  "the simulator not started|sim-fails|--only flood --flood-seconds 2 --long-flood-seconds 2 --users 5 --view-lines 300|.|FAILED, no program figure in round 1 (the simulator did not start)"
  "the settings not written|settings-fail|--only start|.|FAILED, no program figure in round 1 (the program's settings were not written)"
  "the browsers not shown|browsers-fail|--only join --pages 2|.|FAILED, no program figure in round 1 (the browsers did not show their pages)"
  "a short flood|short-flood|--only flood --flood-seconds 2 --long-flood-seconds 2 --users 5 --view-lines 300|.|FAILED, no program figure in round 1 (2 s: 100 of 200 lines sent)"
  "the hostile flood's simulator not started|sim-fails|--only hostile --hostile-items 10|.|FAILED, no program figure in round 1 (the simulator did not start)"
  "a normal line unseen after a hostile flood|hostile-unseen|--only hostile --hostile-items 10|^hostile flood|(the normal line did not show)"
  "page changes that keep the host|-|--only join --pages 2|^page change.*same host \(2 changes\)|diff<=5: holds"
  "a catch-up timed while reading the view|catchup-read|--only flood --flood-seconds 2 --long-flood-seconds 2 --users 5 --view-lines 300|catch-up after the last line|FAILED, no program figure in round 1 (the catch-up was timed over 150 reads of the view)"
  "a round's other figures after a failure|raw-line-fails|--only flood --flood-seconds 2 --long-flood-seconds 2 --users 5 --view-lines 300|^flood 2 s|(raw RichEdit, paced line by line: the RichEdit was not made)"
  "a span after the last join that ran to its limit|program-busy|--only idle --seconds 1|^CPU from the last join|FAILED, no program figure in round 1 (the program was not at rest within 60 s of the settle time)"
  "a start timed while polling without pause|start-polls-busy|--only start|.|round 1 failed (the window list was polled without pause)"
)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/fake" "$scratch/build/bin"
for name in wine wineserver wineboot cmake i686-w64-mingw32-objdump dpkg dpkg-query sleep; do
  ln -s "$PWD/fake_wine.sh" "$scratch/fake/$name"
done

failed=0
for c in "${run_cases[@]}"; do
  IFS='|' read -r name faults options rows expected <<<"$c"
  # shellcheck disable=SC2086
  table=$(KIV_FAKE_BENCH=$faults KIV_WIN_BUILD=$scratch/build PATH=$scratch/fake:$PATH \
    DISPLAY=:fake bash run.sh --rounds 1 $options 2>"$scratch/stderr")
  head=$(grep -m1 '^metric ' <<<"$table")
  if [ -z "$head" ]; then
    echo "FAILED: $name: no table; the run said: $(tail -3 "$scratch/stderr" | tr '\n' ' ')"
    failed=1
    continue
  fi
  # The metric ends where the head says "unit", the verdict begins where it says "target".
  unit_at=${head%%unit*}
  verdict_at=${head%target}
  matched=0
  while IFS= read -r row; do
    metric=${row:0:${#unit_at}}
    metric=${metric%"${metric##*[! ]}"}
    verdict=${row:${#verdict_at}}
    if [[ $metric =~ $rows ]]; then
      matched=$((matched + 1))
      [[ $verdict == *"$expected" ]] && continue
      echo "FAILED: $name: $metric: got \"$verdict\", expected \"...$expected\""
    else
      [[ $verdict != *FAILED* ]] && continue
      echo "FAILED: $name: $metric: got \"$verdict\", expected it to stand"
    fi
    failed=1
  done < <(sed -n '/^metric /,$p' <<<"$table" | sed '1d; /^failed: /,$d')
  if ((matched == 0)); then
    echo "FAILED: $name: no row of \"$rows\""
    failed=1
  fi
  [[ $expected == *holds ]] || grep -q '^failed: ' <<<"$table" ||
    { echo "FAILED: $name: no failed round listed"; failed=1; }
done

for c in "${cases[@]}"; do
  IFS='|' read -r name rounds records target expected <<<"$c"
  input=$(tr ';' '\n' <<<"$records" | awk -F, -v t="$target" '{print "m|ms|" t "|" $1 "|" $2 "|" $3}')
  table=$(awk -F'|' -v rounds="$rounds" -f table.awk <<<"$input")
  # The verdict is the last column, where the head says "target".
  head=$(head -1 <<<"$table")
  head=${head%target}
  got=$(tail -1 <<<"$table" | cut -c$((${#head} + 1))-)
  if [ "$got" != "$expected" ]; then
    echo "FAILED: $name: got \"$got\", expected \"$expected\""
    failed=1
  fi
done
if [ "$failed" = 0 ]; then echo "all ${#cases[@]} cases and ${#run_cases[@]} runs hold"; fi
exit $failed
