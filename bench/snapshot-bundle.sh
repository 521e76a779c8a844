#!/usr/bin/env bash
# Writes what every deliverable of a build shows a host, so two builds can be
# compared with `diff -r`: the `info` text, the chunk bytes at defaults and
# the editor's first picture.
#   bench/snapshot-bundle.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1
out=$2
host="$build/host/tarnwell-host"
[ -x "$host" ] || { echo "no tarnwell-host in $build" >&2; exit 1; }
mkdir -p "$out/info" "$out/chunk" "$out/shots"
docs=$(mktemp -d)
trap 'rm -rf "$docs"' EXIT
failed=0
for plugin in "$build"/bundle/*.so; do
  name=$(basename "$plugin" .so)
  "$host" info "$plugin" >"$out/info/$name.txt" 2>&1 || failed=1
  "$host" chunk "$plugin" get "$out/chunk/$name.bin" >/dev/null 2>&1 || rm -f "$out/chunk/$name.bin"
  HOME="$docs" XDG_DOCUMENTS_DIR="$docs" "$host" editor "$plugin" --png "$out/shots/$name.png" \
    --documents "$docs" >/dev/null 2>&1 || rm -f "$out/shots/$name.png"
done
exit $failed
