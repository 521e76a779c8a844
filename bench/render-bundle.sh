#!/usr/bin/env bash
# Renders every deliverable of a build at its defaults, at the engaged
# settings of bench/bundle-settings.txt and at two seeded random settings of
# every parameter, at two rates and two block sizes,
# into one folder; two folders made from two builds compare with `cmp` or
# `diff -r`, so a change meant to keep the sound can be shown to keep every
# sample.
#   bench/render-bundle.sh BUILD_DIR OUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
out=$2
host="$build/host/tarnwell-host"
settings="$here/bundle-settings.txt"
[ -x "$host" ] || { echo "no tarnwell-host in $build" >&2; exit 1; }
mkdir -p "$out"
signal="$out/signal.wav"
# Three seconds of a swept tone, noise bursts and a loud passage, stereo.
python3 - "$signal" <<'PY'
import math, random, struct, sys, wave
rate, n = 44100, 3 * 44100
random.seed(7)
w = wave.open(sys.argv[1], "wb")
w.setnchannels(2); w.setsampwidth(3); w.setframerate(rate)
frames = bytearray()
phase = 0.0
for i in range(n):
    t = i / rate
    phase += 2 * math.pi * (50 + 8000 * t / 3) / rate
    level = 0.9 if 1.0 <= t < 1.5 else 0.25
    burst = random.uniform(-0.5, 0.5) if int(t * 8) % 3 == 0 else 0.0
    for c in range(2):
        x = level * math.sin(phase + c) + burst * (1 if c == 0 else -0.7)
        v = max(-8388608, min(8388607, int(round(x * 8388607))))
        frames += struct.pack("<i", v)[:3]
w.writeframes(bytes(frames))
w.close()
PY
shopt -s nullglob
failed=0
for plugin in "$build"/bundle/*.so; do
  file=$(basename "$plugin")
  line=$(awk -v f="$file" '$1 == f { $1 = ""; print; exit }' "$settings")
  count=$("$host" info "$plugin" | sed -n 's/^parameters: \([0-9]*\).*/\1/p')
  for setting in default engaged random1 random2; do
    args=()
    case $setting in
      engaged)
        [ -n "$line" ] || continue
        for s in $line; do args+=(--param "$s"); done
        ;;
      random*)
        for s in $(python3 -c 'import random, sys
random.seed(sys.argv[1])
print(" ".join("%d=%.4f" % (i, random.random()) for i in range(int(sys.argv[2]))))' "$file-$setting" "${count:-0}"); do
          args+=(--param "$s")
        done
        ;;
    esac
    for rate in 44100 96000; do
      for block in 512 37; do
        dest="$out/${file%.so}-$setting-$rate-$block.wav"
        if ! "$host" render "$plugin" "$signal" "$dest" --rate "$rate" --block "$block" --tempo 123 \
          ${args[@]+"${args[@]}"} >/dev/null 2>"$dest.err"; then
          echo "FAILED $file $setting $rate $block: $(cat "$dest.err")" >&2
          failed=1
        fi
        rm -f "$dest.err"
      done
    done
  done
done
exit $failed
