#!/bin/bash
# Installs what the build and the tests need on Debian 12, and nothing that is already there.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
pkgs=(cmake make g++ g++-mingw-w64-i686-posix mingw-w64-tools googletest libwine-dev
      wine wine64 wine32:i386 xvfb xauth clang libclang-rt-14-dev)
sudo=()
[ "$(id -u)" = 0 ] || sudo=(sudo)
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  # Recommends stay on: Wine loads the X libraries and fonts it only recommends.
  "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi
