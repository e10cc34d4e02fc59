#!/bin/bash
# Fuzzes for real: fuzz/run.sh SECONDS [JOBS] [HARNESS...] runs each harness (all by default)
# for SECONDS, JOBS of them at a time (default 4), each growing a working corpus of its own
# under build-fuzz/fuzz-work from its seeds in fuzz/corpus. Crashes go to build-fuzz/fuzz-found;
# at the end a line per harness gives its executions and coverage.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz/run.sh SECONDS [JOBS] [HARNESS...]}
jobs=${2:-4}
shift $(($# < 2 ? $# : 2))
build=${KIV_FUZZ_BUILD:-build-fuzz}

bash tools/setup.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
      -DCMAKE_CXX_COMPILER=clang++ -DKIV_FUZZ=ON >/dev/null
cmake --build "$build" -j"$jobs" --target kiv_fuzzers >/dev/null

harnesses=("$@")
if ((${#harnesses[@]} == 0)); then
  for dir in fuzz/corpus/*/; do harnesses+=("$(basename "$dir")"); done
fi
mkdir -p "$build/fuzz-work" "$build/fuzz-found" "$build/fuzz-logs"

run_one() {
  local name=$1 build=$2 seconds=$3
  local work="$build/fuzz-work/$name" found="$build/fuzz-found/$name"
  mkdir -p "$work" "$found"
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 \
    -timeout=10 -artifact_prefix="$found/" "$work" "fuzz/corpus/$name" \
    >"$build/fuzz-logs/$name.log" 2>&1 || echo "$name: FOUND something, see $found and $build/fuzz-logs/$name.log"
}
export -f run_one
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$build" "$seconds"

printf '%-16s %14s %8s %8s\n' harness executions cov ft
status=0
for name in "${harnesses[@]}"; do
  log="$build/fuzz-logs/$name.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  printf '%-16s %14s %8s %8s\n' "$name" "${runs:-?}" "${cov:-?}" "${ft:-?}"
  if compgen -G "$build/fuzz-found/$name/*" >/dev/null; then status=1; fi
done
exit $status
