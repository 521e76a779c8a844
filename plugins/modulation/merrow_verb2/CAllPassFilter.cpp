/*
 * Runs all-pass delays on float lines that setBuffer points at and nothing here frees, either one
 * sample at a time or a block through several in series. Both ways continue from the same line and
 * index, so they can follow one another.
 */
#include "CAllPassFilter.h"

#include "TankFlush.h"

void CAllPassFilter::setBuffer(float* b, int32_t size) {
  buffer = b;
  bufferSize = size;
}

void CAllPassFilter::mute() {
  for (int32_t i = 0; i < bufferSize; ++i) buffer[i] = 0.f;
}

void CAllPassFilter::reset() { bufferIndex = 0; }

float CAllPassFilter::process(float input) {
  // setBuffer keeps the index, so one beyond a shorter line wraps before the read.
  if (bufferIndex >= bufferSize) bufferIndex = 0;
  const float b = flushTankValue(buffer[bufferIndex]);
  buffer[bufferIndex] = input + b * feedback;
  if (++bufferIndex >= bufferSize) bufferIndex = 0;
  // With feedback 0.5 and a cleared line, an input of 1 returns -1 now and 1 after bufferSize
  // samples.
  return b - input;
}

void CAllPassFilter::processChain(CAllPassFilter* const* chain, int count, float* x, int32_t n) {
  for (int j = 0; j < count; ++j) {
    CAllPassFilter& a = *chain[j];
    if (a.bufferIndex >= a.bufferSize) a.bufferIndex = 0;
    const float fb = a.feedback;
    for (int32_t done = 0; done < n;) {
      // Stops at the line's end: size 100, index 90 and n 64 run 10 samples, then 54.
      const int32_t m = n - done < a.bufferSize - a.bufferIndex ? n - done : a.bufferSize - a.bufferIndex;
      float* line = a.buffer + a.bufferIndex;
      float* run = x + done;
      int32_t i = 0;
#if TARNWELL_TANK_LANES
      const __m128 f = _mm_set1_ps(fb);
      for (; i + 4 <= m; i += 4) {
        const __m128 v = flushTankLanes(_mm_loadu_ps(line + i));
        const __m128 in = _mm_loadu_ps(run + i);
        _mm_storeu_ps(line + i, _mm_add_ps(in, _mm_mul_ps(v, f)));
        _mm_storeu_ps(run + i, _mm_sub_ps(v, in));
      }
#endif
      for (; i < m; ++i) {
        const float v = flushTankValue(line[i]);
        const float in = run[i];
        line[i] = in + v * fb;
        run[i] = v - in;
      }
      done += m;
      a.bufferIndex += m;
      if (a.bufferIndex >= a.bufferSize) a.bufferIndex = 0;
    }
  }
}
