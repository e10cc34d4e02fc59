#!/bin/bash
# The launch hook library is loaded into other programs' processes: it exports its two functions
# under their plain names and imports only system libraries that every process has.
# Usage: check_library.sh OBJDUMP LIBRARY
objdump=$1 library=$2
fail=0
info=$("$objdump" -p "$library") || exit 1
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$info" | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
[ "$imports" = "advapi32.dll kernel32.dll shell32.dll user32.dll " ] ||
  { echo "FAIL: imports $imports"; fail=1; }
exports=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$info" |
          sed -n 's/^\s*\[ *[0-9]*\] //p' | sort | tr '\n' ' ')
[ "$exports" = "InstallHook SetWindow " ] || { echo "FAIL: exports $exports"; fail=1; }
[ $fail = 0 ] && echo "library ok"
exit $fail
