#!/bin/bash
# Checks that no target reaches into a deliverable's folder but those it may: none of its sources
# lies there, no include folder it compiles with is there, and no header it includes ("name" or
# <name>, by a path of its own or through its include folders, header after header) is found
# there.
# Usage: check_reach.sh SOURCE_DIR BINARY_DIR LIST_FILE DELIVERABLES
#   LIST_FILE: blocks of "target NAME", "dir FOLDER", "sources A;B", "may D;E" (the deliverables
#   it may reach: a deliverable's own targets name it), "includes X;Y".
#   DELIVERABLES: the deliverables' folders, "app;control;...".
src=$(realpath -m "$1") bin=$(realpath -m "$2") list=$3
fail=0
complain() { echo "FAIL: $*"; fail=1; }

IFS=';' read -r -a deliverables <<<"$4"
[ ${#deliverables[@]} -gt 0 ] || { echo "FAIL: no deliverables named"; exit 1; }

# The path within the deliverable folder it lies in (of the sources or of the build), or nothing
# when it lies in none or in one the target may reach (names in "may").
deliverable_of() {
  local path=$1 root d
  for root in "$src" "$bin"; do
    for d in "${deliverables[@]}"; do
      case "$path/" in
        "$root/$d/"*)
          case ";$may;" in *";$d;"*) return ;; esac
          echo "${path#"$root"/}"
          return
          ;;
      esac
    done
  done
}

# The includes of a file, a line each: "q name" for #include "name", "a name" for #include <name>.
includes_of() {
  sed -n -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/q \1/p' \
         -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/a \1/p' "$1"
}

# Follows the includes from the target's sources, as the compiler finds them: a quoted name
# beside the including file first, then in the include folders; an angled name in the include
# folders only, and only when it is found inside the sources or the build (anywhere else it is a
# system header).
check_target() {
  local target=$1 dir=$2 sources=$3 includes=$4
  local -a queue=() folders=()
  local -A seen=() told=() angled=()
  local entry path where kind name folder found
  IFS=';' read -r -a folders <<<"$includes"
  for folder in "${folders[@]}"; do
    [ -n "$folder" ] || continue
    where=$(deliverable_of "$(realpath -m "$folder")")
    if [ -n "$where" ] && [ -z "${told[$where]}" ]; then
      told[$where]=1
      complain "$target compiles with the include folder $where"
    fi
  done
  IFS=';' read -r -a entries <<<"$sources"
  for entry in "${entries[@]}"; do
    [ -n "$entry" ] || continue
    case "$entry" in /*) path=$entry ;; *) path=$dir/$entry ;; esac
    path=$(realpath -m "$path")
    where=$(deliverable_of "$path")
    [ -n "$where" ] && complain "$target builds $where"
    queue+=("$path")
  done
  while [ ${#queue[@]} -gt 0 ]; do
    path=${queue[0]}
    queue=("${queue[@]:1}")
    [ -n "${seen[$path]}" ] && continue
    seen[$path]=1
    case "$path" in *.c|*.cpp|*.h|*.rc) ;; *) continue ;; esac
    [ -f "$path" ] || continue
    while read -r kind name; do
      found=
      if [ "$kind" = q ]; then
        for folder in "$(dirname "$path")" "${folders[@]}"; do
          [ -n "$folder" ] && [ -f "$folder/$name" ] && { found=$(realpath -m "$folder/$name"); break; }
        done
      else
        # Where an angled name leads depends on the include folders alone: looked up once.
        if [ -z "${angled[$name]+set}" ]; then
          angled[$name]=
          for folder in "${folders[@]}"; do
            [ -n "$folder" ] && [ -f "$folder/$name" ] && { found=$(realpath -m "$folder/$name"); break; }
          done
          case "$found/" in "$src/"* | "$bin/"*) angled[$name]=$found ;; esac
        fi
        found=${angled[$name]}
      fi
      [ -n "$found" ] || continue
      where=$(deliverable_of "$found")
      if [ -n "$where" ]; then
        complain "$target includes $where (from ${path#"$src"/})"
      else
        queue+=("$found")
      fi
    done < <(includes_of "$path")
  done
}

[ -f "$list" ] || { echo "FAIL: no $list"; exit 1; }
count=0 target= dir= sources= may=
while IFS= read -r line; do
  case "$line" in
    "target "*) target=${line#target } may= ;;
    "dir "*) dir=${line#dir } ;;
    "sources "*) sources=${line#sources } ;;
    "may "*) may=${line#may } ;;
    "includes "*) check_target "$target" "$dir" "$sources" "${line#includes }"; count=$((count + 1)) ;;
  esac
done <"$list"
[ $count -gt 0 ] || complain "no targets listed in $list"
[ $fail = 0 ] && echo "$count targets reach no deliverable they may not"
exit $fail
