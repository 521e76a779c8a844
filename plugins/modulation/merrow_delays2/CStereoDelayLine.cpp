#include "CStereoDelayLine.h"

#include <algorithm>
#include <cmath>

#include "DspCommon.h"

namespace {

double flooredRate(double r) { return r >= CStereoDelayLine::kLowestRate && std::isfinite(r) ? r : CStereoDelayLine::kLowestRate; }

}  // namespace

CStereoDelayLine::CStereoDelayLine(double sampleRate)
    : rate(flooredRate(sampleRate)), length(static_cast<int32_t>(rate * kSeconds)) {
  for (auto& b : buffer) b.allocate((size_t)length);
}

void CStereoDelayLine::clear() {
  for (int c = 0; c < 2; ++c) {
    written[c].silenceIn(buffer[c].get(), length);
    written[c].restart(writeAt[c]);
  }
}

void CStereoDelayLine::setSampleRate(double r) { rate = flooredRate(r); }

void CStereoDelayLine::setDelay(int channel, float ms) {
  // The buffers hold ten seconds at the construction rate; a longer delay
  // (a higher host rate, a slow tempo) is held to the longest they can give.
  const double samples = rate * 0.001 * static_cast<double>(ms);
  const double longest = static_cast<double>(length - 1);
  delay[channel] = static_cast<float>(samples < longest ? samples : longest);
}

void CStereoDelayLine::setParam(int type, float value) {
  const float v = value >= 0.f ? value : 0.f;  // NaN too
  switch (type) {
    case kLeftOn: on[0] = v; break;
    case kRightOn: on[1] = v; break;
    case kLeftDelayMs: setDelay(0, v); break;
    case kRightDelayMs: setDelay(1, v); break;
    case kFeedback: feedbackAmount = v < 1.f ? v : 1.f; break;
    default: break;
  }
}

float CStereoDelayLine::process(int channel, float x) {
  const int c = channel & 1;
  float* b = buffer[c].get();
  int32_t& w = writeAt[c];
  int32_t r = w - static_cast<int32_t>(delay[c]);
  if (r < 0) r += length;
  const float a = b[r];
  b[w] = a * feedbackAmount + flushDenormal(x);
  written[c].wrote(length);
  if (++w >= length) w = 0;
  return on[c] != 0.f ? flushDenormal(a) : flushDenormal(x);
}

void CStereoDelayLine::processBlock(int channel, const float* in, float* out, int n) {
  const int c = channel & 1;
  float* b = buffer[c].get();
  int32_t w = writeAt[c];
  const int32_t back = static_cast<int32_t>(delay[c]);
  const float fb = feedbackAmount;
  const bool wet = on[c] != 0.f;
  for (int i = 0; i < n; ++i) {
    const float x = in[i];
    int32_t r = w - back;
    if (r < 0) r += length;
    const float a = b[r];
    b[w] = a * fb + flushDenormal(x);
    written[c].wrote(length);
    if (++w >= length) w = 0;
    out[i] = wet ? flushDenormal(a) : flushDenormal(x);
  }
  writeAt[c] = w;
}
