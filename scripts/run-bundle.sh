#!/usr/bin/env bash
# Loads every deliverable of the bundle in tarnwell-host and runs a second of
# audio through it; one line per plug-in.
set -euo pipefail
build=${1:-build}
host="$build/host/tarnwell-host"
shopt -s nullglob
plugins=("$build"/bundle/*.so)
if [ ${#plugins[@]} -eq 0 ]; then
  echo "no deliverables built yet in $build/bundle"
  exit 0
fi
failed=0
for plugin in "${plugins[@]}"; do
  if line=$("$host" run "$plugin" 2>&1); then
    echo "$line"
  else
    echo "FAILED $(basename "$plugin"): $line"
    failed=1
  fi
done
exit $failed
