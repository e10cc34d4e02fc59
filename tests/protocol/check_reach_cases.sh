#!/bin/bash
# Runs the reach check over a small tree of its own, a case a line: what a file of the control
# deliverable includes, and whether the check must fail it. The tree has the deliverables app and
# control, and the room shared below them; the case's file compiles with control and shared as
# its include folders.
# Usage: check_reach_cases.sh CHECK_REACH_SCRIPT
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/app" "$tree/src/control" "$tree/src/shared" "$tree/bin"
echo '#pragma once' >"$tree/src/app/AppOnly.h"
echo '#pragma once' >"$tree/src/control/Own.h"
printf '#pragma once\n#include <../app/AppOnly.h>\n' >"$tree/src/shared/LeadsToApp.h"
printf '#pragma once\n#include <Own.h>\n' >"$tree/src/shared/Plain.h"

# case | the include line | fails
cases='a quoted path into another deliverable|#include "../app/AppOnly.h"|1
an angled path into another deliverable|#include <../app/AppOnly.h>|1
an angled shared header that leads into another deliverable|#include <LeadsToApp.h>|1
an angled shared header that leads to the own deliverable|#include <Plain.h>|0
an angled header of the own deliverable|#include <Own.h>|0
an angled system header|#include <windows.h>|0
an angled name beside the file but in no include folder|#include <Beside.h>|0'

failed=0
while IFS='|' read -r what line fails; do
  mkdir -p "$tree/src/control/case"
  echo '#pragma once' >"$tree/src/control/case/Beside.h"
  printf '%s\n' "$line" >"$tree/src/control/case/Case.cpp"
  printf 'target case\ndir %s\nsources case/Case.cpp\nmay control\nincludes %s;%s\n' \
    "$tree/src/control" "$tree/src/control" "$tree/src/shared" >"$tree/list.txt"
  output=$(bash "$check" "$tree/src" "$tree/bin" "$tree/list.txt" "app;control")
  rc=$?
  if { [ "$fails" = 1 ] && [ $rc = 0 ]; } || { [ "$fails" = 0 ] && [ $rc != 0 ]; }; then
    echo "FAIL: $what ($line): the check exited with $rc"
    echo "$output" | sed 's/^/  /'
    failed=1
  else
    echo "ok: $what"
  fi
done <<<"$cases"
exit $failed
