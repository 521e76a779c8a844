#!/usr/bin/env bash
# Builds (if needed) and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" -j"$(nproc)"
# The tests open editors, which make preset folders under the documents
# folder: give them a home of their own instead of the user's.
export HOME="$build/test-home"
unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME XDG_DATA_HOME
mkdir -p "$HOME"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
