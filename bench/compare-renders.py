#!/usr/bin/env python3
"""Compares two folders of renders made by render-bundle.sh sample for sample.

Only the audio data of each WAV file is compared (a float WAV's peak chunk
carries the time it was written). Prints each file whose samples differ, or
that one folder lacks; exits non-zero then.
  bench/compare-renders.py BEFORE_DIR AFTER_DIR
"""
import os
import struct
import sys


def samples(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path}: not a WAV file")
    pos = 12
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        if tag == b"data":
            return data[pos + 8:pos + 8 + size]
        pos += 8 + size + (size & 1)
    raise ValueError(f"{path}: no data chunk")


def main(before, after):
    names = sorted(set(os.listdir(before)) | set(os.listdir(after)))
    bad = 0
    compared = 0
    for name in names:
        if not name.endswith(".wav"):
            continue
        a, b = os.path.join(before, name), os.path.join(after, name)
        if not (os.path.exists(a) and os.path.exists(b)):
            print(f"only in one folder: {name}")
            bad += 1
            continue
        compared += 1
        if samples(a) != samples(b):
            print(f"samples differ: {name}")
            bad += 1
    print(f"{compared} renders compared, {bad} differ or are missing")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
