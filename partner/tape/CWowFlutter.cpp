/*
 * Manages one delay buffer per channel with its modulation depth and wet and dry gains. The
 * buffers keep the size chosen at construction, and the wrap length follows the rate within it.
 */
#include "CWowFlutter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDepthSeconds = 0.00020000001;
constexpr int kBufferSeconds = 4;

float usableRate(float rate) { return rate > 0.f && std::isfinite(rate) ? rate : 44100.f; }

float unit(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

}  // namespace

CWowFlutter::CWowFlutter(float rate)
    : sampleRate(usableRate(rate)),
      capacity(static_cast<int>(sampleRate) * kBufferSeconds),
      bufferLeft(static_cast<size_t>(capacity)),
      bufferRight(static_cast<size_t>(capacity)) {
  depthSamples = static_cast<int>(sampleRate * kDepthSeconds);
}

int CWowFlutter::wrapLength() const {
  // Built at 44100 Hz the capacity is 176400, so a later rate of 192000 wraps there and not past
  // the end.
  const int whole = static_cast<int>(std::min(sampleRate, static_cast<float>(capacity)));
  return whole > 0 ? whole : 1;
}

void CWowFlutter::setParam(int type, float value) {
  if (std::isnan(value)) return;
  if (type == 0) modulation = unit(value);
  if (type == 3) mix = unit(value);
  wet = std::sqrt(mix);
  // The squares of both gains add up to 1: a mix of 0.25 gives wet 0.5 and dry 0.866.
  dry = std::sqrt(1.f - mix);
  baseDelay = 0;
  depthSamples = static_cast<int>(sampleRate * kDepthSeconds);
}

void CWowFlutter::reset() {
  // Only what was written since the last reset can be other than silent.
  const int slots = std::min(std::max(std::max(written, writeLeft), writeRight), capacity);
  std::fill(bufferLeft.get(), bufferLeft.get() + slots, 0.f);
  std::fill(bufferRight.get(), bufferRight.get() + slots, 0.f);
  written = 0;
  writeLeft = writeRight = 0;
}

void CWowFlutter::setSampleRate(float rate) {
  rate = usableRate(rate);
  // An unchanged rate keeps the buffered sound.
  if (rate == sampleRate) return;
  sampleRate = rate;
  reset();
}

