#!/bin/bash
# Runs a harness once over every file of its corpus: deterministic, no mutation, and a failure
# when the corpus is missing or empty.
set -euo pipefail
harness=$1 corpus=$2
shopt -s nullglob
files=("$corpus"/*)
if ((${#files[@]} == 0)); then
  echo "no corpus in $corpus" >&2
  exit 1
fi
exec "$harness" -rss_limit_mb=2048 -timeout=25 "${files[@]}"
