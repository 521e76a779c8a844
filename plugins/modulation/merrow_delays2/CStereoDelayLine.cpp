/*
 * Records each channel into its own ring buffer, mixed with fed-back repeats, and returns the
 * sample written a set number of samples earlier, or the input when the channel is off. process
 * handles one sample, while runBlock does the same over whole blocks and serves both block calls.
 * They share the write positions, settings and write records, so calls can be mixed freely on a
 * channel.
 */
#include "CStereoDelayLine.h"

#include <algorithm>
#include <cmath>

#include "DspCommon.h"
#include "FloatLanes.h"

namespace {

// A rate below the floor, NaN or infinity becomes 44100, so the buffer length computed from it is
// positive.
double flooredRate(double r) { return r >= CStereoDelayLine::kLowestRate && std::isfinite(r) ? r : CStereoDelayLine::kLowestRate; }

}  // namespace

// length is computed from rate, which works because rate is declared first. At 44100 Hz it is
// 441000 samples.
CStereoDelayLine::CStereoDelayLine(double sampleRate)
    : rate(flooredRate(sampleRate)), length(static_cast<int32_t>(rate * kSeconds)) {
  for (auto& b : buffer) b.allocate((size_t)length);
}

void CStereoDelayLine::clear() {
  for (int c = 0; c < 2; ++c) {
    // Needs the record of writes made so far, so it must come before the restart.
    written[c].silenceIn(buffer[c].get(), length);
    written[c].restart(writeAt[c]);
  }
}

void CStereoDelayLine::setSampleRate(double r) { rate = flooredRate(r); }

void CStereoDelayLine::setDelay(int channel, float ms) {
  // The buffers hold ten seconds at the construction rate; a longer delay
  // (a higher host rate, a slow tempo) is held to the longest they can give.
  const double samples = rate * 0.001 * static_cast<double>(ms);
  // One less than the length, because a delay of the full length would land on the write position,
  // just like a delay of 0. At 44100 Hz, 500 ms gives 22050 samples; an infinite time also ends at
  // this limit.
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
  // The fraction of the delay is dropped. One added length is enough as the delay is below it: w =
  // 100 and a delay of 22050 give -21950, hence 419050 of 441000.
  int32_t r = w - static_cast<int32_t>(delay[c]);
  if (r < 0) r += length;
  const float a = b[r];
  // Written after the read, and whether or not the channel is on.
  b[w] = a * feedbackAmount + flushDenormal(x);
  written[c].wrote(length);
  if (++w >= length) w = 0;
  return on[c] != 0.f ? flushDenormal(a) : flushDenormal(x);
}

// The block in runs over which neither the read nor the write position
// wraps, so the loop carries no position tests and no write count.
template <bool Looped>
void CStereoDelayLine::runBlock(int channel, const float* in, float* out, int n, float loop) {
  const int c = channel & 1;
  float* b = buffer[c].get();
  int32_t w = writeAt[c];
  const int32_t back = static_cast<int32_t>(delay[c]);
  int32_t r = w - back;
  if (r < 0) r += length;
  const float fb = feedbackAmount;
  const bool wet = on[c] != 0.f;
#if TARNWELL_FLOAT_LANES
  // Four samples at a time, unless a read in the four would see one of
  // their writes.
  const bool lanes = back == 0 || back >= 4;
  const __m128 guard = _mm_set1_ps(kDenormalGuard), fbs = _mm_set1_ps(fb), loops = _mm_set1_ps(loop);
#endif
  for (int done = 0; done < n;) {
    // With w = 440900, r = 440000 and a length of 441000, 256 samples run as 100 and then 156
    // after w wraps.
    const int32_t room = std::min(length - w, length - r);
    const int32_t run = std::min(n - done, room);
    float* to = b + w;
    const float* from = b + r;
    const float* x = in + done;
    float* y = out + done;
    int32_t i = 0;
#if TARNWELL_FLOAT_LANES
    if (lanes) {
      for (; i + 4 <= run; i += 4) {
        const __m128 a = _mm_loadu_ps(from + i);
        const __m128 v = _mm_loadu_ps(x + i);
        const __m128 dry = _mm_sub_ps(_mm_add_ps(v, guard), guard);
        _mm_storeu_ps(to + i, _mm_add_ps(_mm_mul_ps(a, fbs), dry));
        __m128 line = wet ? _mm_sub_ps(_mm_add_ps(a, guard), guard) : dry;
        if (Looped) line = _mm_add_ps(line, _mm_mul_ps(v, loops));
        _mm_storeu_ps(y + i, line);
      }
    }
#endif
    // Takes the remainder, or the whole run for delays of 1 to 3.
    for (; i < run; ++i) {
      const float a = from[i];
      const float v = x[i];
      to[i] = a * fb + flushDenormal(v);
      const float line = wet ? flushDenormal(a) : flushDenormal(v);
      y[i] = Looped ? line + v * loop : line;
    }
    done += run;
    w += run;
    r += run;
    if (w >= length) w = 0;
    if (r >= length) r = 0;
  }
  written[c].wrote(length, n > 0 ? n : 0);
  writeAt[c] = w;
}

void CStereoDelayLine::processBlock(int channel, const float* in, float* out, int n) {
  runBlock<false>(channel, in, out, n, 0.f);
}

void CStereoDelayLine::processBlockLooped(int channel, float* v, int n, float loop) {
  runBlock<true>(channel, v, v, n, loop);
}
