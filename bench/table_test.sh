#!/bin/bash
# The verdicts of bench/table.awk, one case a line: the rounds asked for, the records of one
# metric (rounds split by ";", each program,baseline), the target, and the verdict expected.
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
)

failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r name rounds records target expected <<<"$c"
  input=$(tr ';' '\n' <<<"$records" | awk -F, -v t="$target" '{print "m|ms|" t "|" $1 "|" $2}')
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
if [ "$failed" = 0 ]; then echo "all ${#cases[@]} cases hold"; fi
exit $failed
