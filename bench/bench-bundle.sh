#!/usr/bin/env bash
# Measures every deliverable of a build with tarnwell-host bench: ns per
# stereo frame at 44.1 kHz, block 512, at the defaults and at the engaged
# settings of bench/bundle-settings.txt, and what one more instance costs.
# Prints one table.
#   bench/bench-bundle.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
seconds=${2:-5}
host="$build/host/tarnwell-host"
settings="$here/bundle-settings.txt"
[ -x "$host" ] || { echo "no tarnwell-host in $build" >&2; exit 1; }
shopt -s nullglob
plugins=("$build"/bundle/*.so)
[ ${#plugins[@]} -gt 0 ] || { echo "no deliverables in $build/bundle" >&2; exit 1; }

ns_of() { sed -n 's/.*: \([0-9.]*\) ns per stereo sample.*/\1/p' <<<"$1" | head -n 1; }

printf '| %-28s | %12s | %12s | %10s | %13s |\n' "deliverable" "default ns" "engaged ns" "create ms" "KiB/instance"
printf '|%s|%s|%s|%s|%s|\n' "------------------------------" "--------------" "--------------" "------------" "---------------"
failed=0
for plugin in "${plugins[@]}"; do
  file=$(basename "$plugin")
  if ! out=$("$host" bench "$plugin" --seconds "$seconds" --instances 8 2>&1); then
    echo "FAILED $file: $out" >&2
    failed=1
    continue
  fi
  default_ns=$(ns_of "$out")
  create_ms=$(sed -n 's/^instances: [0-9]*, \([0-9.]*\) ms each.*/\1/p' <<<"$out")
  kib=$(sed -n 's/.* \([0-9.-]*\) KiB resident each.*/\1/p' <<<"$out")
  engaged_ns="-"
  line=$(awk -v f="$file" '$1 == f { $1 = ""; print; exit }' "$settings")
  if [ -n "$line" ]; then
    args=()
    for setting in $line; do args+=(--param "$setting"); done
    if out=$("$host" bench "$plugin" --seconds "$seconds" "${args[@]}" 2>&1); then
      engaged_ns=$(ns_of "$out")
    else
      echo "FAILED $file engaged: $out" >&2
      failed=1
    fi
  fi
  printf '| %-28s | %12s | %12s | %10s | %13s |\n' "${file%.so}" "$default_ns" "$engaged_ns" "$create_ms" "$kib"
done
exit $failed
