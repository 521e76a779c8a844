#!/usr/bin/env bash
# Builds the bundle and its thread test under ThreadSanitizer and runs it:
# every deliverable processes while a second thread sets parameters, chunks
# and programs, suspends and resumes and works the editor. Any race fails it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-tsan}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWELL_TSAN=ON -DTARNWELL_BENCH=OFF "$@"
cmake --build "$build" -j"$(nproc)" --target bundle_thread_test
export HOME="$build/test-home"
unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME XDG_DATA_HOME
mkdir -p "$HOME"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1}"
ctest --test-dir "$build" -R '^bundle\.threads\.' --output-on-failure -j"$(nproc)"
