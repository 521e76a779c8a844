#include "CCombFilter.h"

#include "TankFlush.h"

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>
#define TARNWELL_TANK_LANES 1
#endif

void CCombFilter::setBuffer(float* b, int32_t size) {
  buffer = b;
  bufferSize = size;
}

void CCombFilter::mute() {
  for (int32_t i = 0; i < bufferSize; ++i) buffer[i] = 0.f;
  // The damping store too: kept, it would write a fresh echo into the
  // cleared line that rings on for seconds in a large room.
  filterStore = 0.f;
}

void CCombFilter::setDamp(float d) {
  damp1 = d;
  damp2 = 1.f - d;
}

void CCombFilter::reset() {
  filterStore = 0.f;
  bufferIndex = 0;
}

float CCombFilter::process(float input) {
  // An index left beyond a shortened length by a rate change wraps here.
  if (bufferIndex >= bufferSize) bufferIndex = 0;
  const float y = flushTankValue(buffer[bufferIndex]);
  filterStore = flushTankValue(y * damp2 + filterStore * damp1);
  buffer[bufferIndex] = input + filterStore * feedback;
  if (++bufferIndex >= bufferSize) bufferIndex = 0;
  return y;
}

namespace {

constexpr int32_t kBankStretch = 128;

#if TARNWELL_TANK_LANES
inline __m128 flushLanes(__m128 v) {
  const __m128 exponent = _mm_castsi128_ps(_mm_set1_epi32(0x7f800000));
  const __m128 zero = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_castps_si128(_mm_and_ps(v, exponent)), _mm_setzero_si128()));
  return _mm_andnot_ps(zero, v);
}
#endif

// y[i] = flushTankValue(line[i]) and sum[i] += y[i].
void readRun(const float* line, float* y, float* sum, int32_t m) {
  int32_t i = 0;
#if TARNWELL_TANK_LANES
  for (; i + 4 <= m; i += 4) {
    const __m128 v = flushLanes(_mm_loadu_ps(line + i));
    _mm_storeu_ps(y + i, v);
    _mm_storeu_ps(sum + i, _mm_add_ps(_mm_loadu_ps(sum + i), v));
  }
#endif
  for (; i < m; ++i) {
    y[i] = flushTankValue(line[i]);
    sum[i] += y[i];
  }
}

// line[i] = input[i] + store[i] * feedback.
void writeRun(float* line, const float* input, const float* store, float feedback, int32_t m) {
  int32_t i = 0;
#if TARNWELL_TANK_LANES
  const __m128 fb = _mm_set1_ps(feedback);
  for (; i + 4 <= m; i += 4)
    _mm_storeu_ps(line + i, _mm_add_ps(_mm_loadu_ps(input + i), _mm_mul_ps(_mm_loadu_ps(store + i), fb)));
#endif
  for (; i < m; ++i) line[i] = input[i] + store[i] * feedback;
}

// The damping recursion of four combs over m samples: y[k][i] (their
// flushed outputs) becomes store[k] after sample i.
void dampFour(float* const y[4], float store[4], const float d1[4], const float d2[4], int32_t m) {
  int32_t i = 0;
#if TARNWELL_TANK_LANES
  const __m128 v1 = _mm_loadu_ps(d1), v2 = _mm_loadu_ps(d2);
  __m128 s = _mm_loadu_ps(store);
  for (; i + 4 <= m; i += 4) {
    __m128 r0 = _mm_loadu_ps(y[0] + i), r1 = _mm_loadu_ps(y[1] + i), r2 = _mm_loadu_ps(y[2] + i),
           r3 = _mm_loadu_ps(y[3] + i);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    s = flushLanes(_mm_add_ps(_mm_mul_ps(r0, v2), _mm_mul_ps(s, v1)));
    r0 = s;
    s = flushLanes(_mm_add_ps(_mm_mul_ps(r1, v2), _mm_mul_ps(s, v1)));
    r1 = s;
    s = flushLanes(_mm_add_ps(_mm_mul_ps(r2, v2), _mm_mul_ps(s, v1)));
    r2 = s;
    s = flushLanes(_mm_add_ps(_mm_mul_ps(r3, v2), _mm_mul_ps(s, v1)));
    r3 = s;
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    _mm_storeu_ps(y[0] + i, r0);
    _mm_storeu_ps(y[1] + i, r1);
    _mm_storeu_ps(y[2] + i, r2);
    _mm_storeu_ps(y[3] + i, r3);
  }
  _mm_storeu_ps(store, s);
#endif
  for (; i < m; ++i)
    for (int k = 0; k < 4; ++k) {
      store[k] = flushTankValue(y[k][i] * d2[k] + store[k] * d1[k]);
      y[k][i] = store[k];
    }
}

}  // namespace

void CCombFilter::processBank(CCombFilter* const* bank, int count, const float* input, float* const* sums,
                              int32_t n) {
  if (count <= 0 || count > kBankMax || count % 4 != 0) return;
  int32_t chunk = kBankStretch;
  for (int j = 0; j < count; ++j) {
    CCombFilter& c = *bank[j];
    if (c.bufferIndex >= c.bufferSize) c.bufferIndex = 0;
    if (c.bufferSize < chunk) chunk = c.bufferSize;
  }
  if (chunk <= 0) return;
  float y[kBankMax][kBankStretch];
  for (int32_t done = 0; done < n; done += chunk) {
    const int32_t m = n - done < chunk ? n - done : chunk;
    // Every comb's outputs over the stretch, into its sum.
    for (int j = 0; j < count; ++j) {
      const CCombFilter& c = *bank[j];
      const int32_t first = c.bufferSize - c.bufferIndex < m ? c.bufferSize - c.bufferIndex : m;
      readRun(c.buffer + c.bufferIndex, y[j], sums[j] + done, first);
      readRun(c.buffer, y[j] + first, sums[j] + done + first, m - first);
    }
    for (int j = 0; j < count; j += 4) {
      float* const rows[4] = {y[j], y[j + 1], y[j + 2], y[j + 3]};
      float store[4], d1[4], d2[4];
      for (int k = 0; k < 4; ++k) {
        store[k] = bank[j + k]->filterStore;
        d1[k] = bank[j + k]->damp1;
        d2[k] = bank[j + k]->damp2;
      }
      dampFour(rows, store, d1, d2, m);
      for (int k = 0; k < 4; ++k) bank[j + k]->filterStore = store[k];
    }
    for (int j = 0; j < count; ++j) {
      CCombFilter& c = *bank[j];
      const int32_t first = c.bufferSize - c.bufferIndex < m ? c.bufferSize - c.bufferIndex : m;
      writeRun(c.buffer + c.bufferIndex, input + done, y[j], c.feedback, first);
      writeRun(c.buffer, input + done + first, y[j] + first, c.feedback, m - first);
      c.bufferIndex += m;
      if (c.bufferIndex >= c.bufferSize) c.bufferIndex -= c.bufferSize;
    }
  }
}
