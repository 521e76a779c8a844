#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, after giving
# apt what some of them take: dpkg's i386 architecture (Wine's 32-bit half,
# which runs the i386 DLLs) and source entries beside the binary package
# sources (the Windows builds compile Debian's FFTW 2 source package).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
stale_index=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
  stale_index=1
fi
[ -z "$("${sudo_cmd[@]}" "$here/add-deb-src.sh")" ] || stale_index=1
# The source index is fetched by an update only.
[ -n "$(apt-get indextargets 'Identifier: Sources')" ] || stale_index=1
mapfile -t packages < <(grep -v '^#' "$here/packages.txt" | grep -v '^$')
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ "$stale_index" -eq 1 ]; then
  "${sudo_cmd[@]}" apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
