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
      bufferLeft(new float[static_cast<size_t>(capacity)]()),
      bufferRight(new float[static_cast<size_t>(capacity)]()) {
  depthSamples = static_cast<int>(sampleRate * kDepthSeconds);
}

int CWowFlutter::wrapLength() const {
  const int whole = static_cast<int>(std::min(sampleRate, static_cast<float>(capacity)));
  return whole > 0 ? whole : 1;
}

void CWowFlutter::setParam(int type, float value) {
  if (std::isnan(value)) return;
  if (type == 0) modulation = unit(value);
  if (type == 3) mix = unit(value);
  wet = std::sqrt(mix);
  dry = std::sqrt(1.f - mix);
  baseDelay = 0;
  depthSamples = static_cast<int>(sampleRate * kDepthSeconds);
}

void CWowFlutter::reset() {
  std::fill(bufferLeft.get(), bufferLeft.get() + capacity, 0.f);
  std::fill(bufferRight.get(), bufferRight.get() + capacity, 0.f);
  writeLeft = writeRight = 0;
}

void CWowFlutter::setSampleRate(float rate) {
  rate = usableRate(rate);
  if (rate == sampleRate) return;
  sampleRate = rate;
  reset();
}

float CWowFlutter::read(const float* buffer, int writePosition, float delay, int wrap) const {
  // In double, so the fraction keeps its resolution far into the buffer.
  double p = static_cast<double>(writePosition) - delay;
  if (p < 0.0) p += wrap;
  int i = static_cast<int>(p);
  const float t = static_cast<float>(p - i);
  if (i >= wrap) i -= wrap;
  const int next = i + 1 >= wrap ? 0 : i + 1;
  return (1.f - t) * buffer[i] + t * buffer[next];
}

void CWowFlutter::process(float left, float right, float& outLeft, float& outRight) {
  // A sample that is not finite enters as silence, so the buffers never hold one.
  if (!std::isfinite(left)) left = 0.f;
  if (!std::isfinite(right)) right = 0.f;
  const int wrap = wrapLength();
  // The read comes before this sample is stored, so the slot at the write
  // position still holds audio a whole wrap old: a delay below one sample
  // would lean towards it. The delay therefore never falls below one.
  float delay = static_cast<float>(depthSamples) * modulation + static_cast<float>(baseDelay);
  if (delay < kShortestDelay) delay = kShortestDelay;
  const float valueLeft = read(bufferLeft.get(), writeLeft, delay, wrap);
  const float valueRight = read(bufferRight.get(), writeRight, delay, wrap);
  bufferLeft[writeLeft] = left;
  bufferRight[writeRight] = right;
  if (++writeLeft >= wrap) writeLeft = 0;
  if (++writeRight >= wrap) writeRight = 0;
  outLeft = std::clamp(left * dry + valueLeft * wet, -kLimit, kLimit);
  outRight = std::clamp(right * dry + valueRight * wet, -kLimit, kLimit);
}
