#!/usr/bin/env bash
# Fresh machine to running bundle: installs what is needed, builds every
# deliverable and runs each once through tarnwell-host.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j"$(nproc)"
"$root/scripts/run-bundle.sh" "$root/build"
