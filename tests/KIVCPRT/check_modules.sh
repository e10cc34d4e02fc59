#!/bin/bash
# Checks the built modules: Kivcprt.dll alone carries the C++ runtime and exports the earlier
# stream interfaces; every module that links it imports it and none of those interfaces, and no
# module needs a stock runtime DLL of the toolchain.
# Usage: check_modules.sh OBJDUMP NM BINDIR MODULE...   (MODULE: the ones that must use Kivcprt)
objdump=$1 nm=$2 bin=$3
shift 3
fail=0
complain() { echo "FAIL: $*"; fail=1; }

imports() { "$objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p'; }

rt=$bin/Kivcprt.dll
[ -f "$rt" ] || complain "no Kivcprt.dll in $bin"
exports=$("$objdump" -p "$rt" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p')
for sym in _ZTV8ZIStream _ZTV13ZIInputStream _ZTV14ZIOutputStream _ZN8ZIStreamC2Ev \
           __cxa_throw _ZNSt13runtime_errorC1EPKc; do
  grep -q " $sym\$" <<<"$exports" || complain "Kivcprt.dll does not export $sym"
done
for dll in $(imports "$rt"); do
  case "${dll,,}" in kernel32.dll|msvcrt.dll|user32.dll|advapi32.dll) ;;
    *) complain "Kivcprt.dll imports $dll" ;; esac
done

for file in "$bin"/*.exe "$bin"/*.dll; do
  [ -f "$file" ] || continue
  name=$(basename "$file")
  [ "$name" = Kivcprt.dll ] && continue
  deps=$(imports "$file")
  for stock in libstdc++-6.dll libgcc_s_dw2-1.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    grep -qix "$stock" <<<"$deps" && complain "$name imports $stock"
  done
  if grep -qix Kivcprt.dll <<<"$deps"; then
    # A module on the shared runtime must not hold a copy of its own: a runtime function it
    # defines is only an import thunk, with its __imp_ pointer beside it.
    syms=$("$nm" --defined-only "$file" 2>/dev/null | awk '{print $3}')
    for fn in ___cxa_throw ___cxa_begin_catch __Unwind_RaiseException ___gxx_personality_v0 \
              __ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE7reserveEj; do
      if grep -qx -- "$fn" <<<"$syms" && ! grep -qx -- "__imp_$fn" <<<"$syms"; then
        complain "$name carries its own copy of $fn"
      fi
    done
    "$objdump" -p "$file" | grep -E '(ZIStream|ZIInputStream|ZIOutputStream)' | grep -q . &&
      complain "$name imports a stream interface from Kivcprt.dll"
  fi
done

for module in "$@"; do
  [ -f "$bin/$module" ] || { complain "missing module $module"; continue; }
  imports "$bin/$module" | grep -qix Kivcprt.dll || complain "$module does not import Kivcprt.dll"
done
[ $fail = 0 ] && echo "modules ok"
exit $fail
