/*
 * Runs feedback combs with a one-pole damping filter in the loop, singly through process or in
 * groups of four through processBank, which adds the outputs to the caller's sums. The bank cuts a
 * block into stretches; in each it reads all lines, runs the damping recursions, then writes all
 * lines. Both ways continue from the same index and damping store.
 */
#include "CCombFilter.h"

#include "TankFlush.h"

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

// The weights sum to 1, so damping leaves a constant signal's level alone: 0.2 keeps 0.2 of the
// store and takes 0.8 of the new output.
void CCombFilter::setDamp(float d) {
  damp1 = d;
  damp2 = 1.f - d;
}

// The line keeps its contents; mute clears them but keeps the index.
void CCombFilter::reset() {
  filterStore = 0.f;
  bufferIndex = 0;
}

float CCombFilter::process(float input) {
  // An index left beyond a shortened length by a rate change wraps here.
  if (bufferIndex >= bufferSize) bufferIndex = 0;
  const float y = flushTankValue(buffer[bufferIndex]);
  filterStore = flushTankValue(y * damp2 + filterStore * damp1);
  // Only the signal fed back is damped; the caller gets the undamped y.
  buffer[bufferIndex] = input + filterStore * feedback;
  if (++bufferIndex >= bufferSize) bufferIndex = 0;
  return y;
}

namespace {

// Row length of the scratch in processBank, so also the upper limit of its chunk.
constexpr int32_t kBankStretch = 128;

// y[i] = flushTankValue(line[i]) and sum[i] += y[i].
void readRun(const float* line, float* y, float* sum, int32_t m) {
  int32_t i = 0;
#if TARNWELL_TANK_LANES
  for (; i + 4 <= m; i += 4) {
    const __m128 v = flushTankLanes(_mm_loadu_ps(line + i));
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

// The damping recursions of G groups of four combs over m samples, the
// groups side by side: y[4g+k][i] (flushed outputs) becomes the store of
// comb 4g+k after sample i.
template <int G>
void dampGroups(float (*y)[kBankStretch], float* store, const float* d1, const float* d2, int32_t m) {
  int32_t i = 0;
#if TARNWELL_TANK_LANES
  // Each sample needs the store of the one before, so the lanes span four combs instead of four
  // samples.
  __m128 s[G];
  for (int g = 0; g < G; ++g) s[g] = _mm_loadu_ps(store + 4 * g);
  for (; i + 4 <= m; i += 4) {
#pragma GCC unroll 4
    for (int g = 0; g < G; ++g) {
      float(*row)[kBankStretch] = y + 4 * g;
      const __m128 v1 = _mm_loadu_ps(d1 + 4 * g), v2 = _mm_loadu_ps(d2 + 4 * g);
      __m128 r0 = _mm_loadu_ps(row[0] + i), r1 = _mm_loadu_ps(row[1] + i), r2 = _mm_loadu_ps(row[2] + i),
             r3 = _mm_loadu_ps(row[3] + i);
      // From a row per comb to a register per sample, so r0 to r3 can be damped in time order; the
      // second transpose restores the rows.
      _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
      __m128 t = s[g];
      t = flushTankLanes(_mm_add_ps(_mm_mul_ps(r0, v2), _mm_mul_ps(t, v1)));
      r0 = t;
      t = flushTankLanes(_mm_add_ps(_mm_mul_ps(r1, v2), _mm_mul_ps(t, v1)));
      r1 = t;
      t = flushTankLanes(_mm_add_ps(_mm_mul_ps(r2, v2), _mm_mul_ps(t, v1)));
      r2 = t;
      t = flushTankLanes(_mm_add_ps(_mm_mul_ps(r3, v2), _mm_mul_ps(t, v1)));
      r3 = t;
      s[g] = t;
      _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
      _mm_storeu_ps(row[0] + i, r0);
      _mm_storeu_ps(row[1] + i, r1);
      _mm_storeu_ps(row[2] + i, r2);
      _mm_storeu_ps(row[3] + i, r3);
    }
  }
  // The scalar tail continues from these stores: with m = 10 it takes samples 8 and 9.
  for (int g = 0; g < G; ++g) _mm_storeu_ps(store + 4 * g, s[g]);
#endif
  for (; i < m; ++i)
    for (int k = 0; k < 4 * G; ++k) {
      store[k] = flushTankValue(y[k][i] * d2[k] + store[k] * d1[k]);
      y[k][i] = store[k];
    }
}

}  // namespace

void CCombFilter::processBank(CCombFilter* const* bank, int count, const float* input, float* const* sums,
                              int32_t n) {
  // Other counts, such as 6, return with sums and lines untouched.
  if (count <= 0 || count > kBankMax || count % 4 != 0) return;
  int32_t chunk = kBankStretch;
  for (int j = 0; j < count; ++j) {
    CCombFilter& c = *bank[j];
    if (c.bufferIndex >= c.bufferSize) c.bufferIndex = 0;
    // No stretch exceeds the shortest line, so no comb has to read an element written in the same
    // stretch, and each wraps at most once. Lines of 100 and 300 give a chunk of 100.
    if (c.bufferSize < chunk) chunk = c.bufferSize;
  }
  if (chunk <= 0) return;
  float y[kBankMax][kBankStretch];
  float store[kBankMax], d1[kBankMax], d2[kBankMax];
  for (int j = 0; j < count; ++j) {
    store[j] = bank[j]->filterStore;
    d1[j] = bank[j]->damp1;
    d2[j] = bank[j]->damp2;
  }
  for (int32_t done = 0; done < n; done += chunk) {
    const int32_t m = n - done < chunk ? n - done : chunk;
    // Every comb's outputs over the stretch, into its sum.
    for (int j = 0; j < count; ++j) {
      const CCombFilter& c = *bank[j];
      // The part before the line's end: size 100, index 90 and m 64 read 10 here, then 54 from the
      // start.
      const int32_t first = c.bufferSize - c.bufferIndex < m ? c.bufferSize - c.bufferIndex : m;
      // Outputs are added, so combs may share a sum, and the caller sets its starting contents.
      readRun(c.buffer + c.bufferIndex, y[j], sums[j] + done, first);
      readRun(c.buffer, y[j] + first, sums[j] + done + first, m - first);
    }
    switch (count / 4) {
      case 1: dampGroups<1>(y, store, d1, d2, m); break;
      case 2: dampGroups<2>(y, store, d1, d2, m); break;
      case 3: dampGroups<3>(y, store, d1, d2, m); break;
      default: dampGroups<4>(y, store, d1, d2, m); break;
    }
    for (int j = 0; j < count; ++j) {
      CCombFilter& c = *bank[j];
      const int32_t first = c.bufferSize - c.bufferIndex < m ? c.bufferSize - c.bufferIndex : m;
      // y now holds the damping stores, not the outputs. The input must not overlap a sum, which
      // has already changed by this point.
      writeRun(c.buffer + c.bufferIndex, input + done, y[j], c.feedback, first);
      writeRun(c.buffer, input + done + first, y[j] + first, c.feedback, m - first);
      c.bufferIndex += m;
      // One subtraction is enough because m is at most bufferSize: 90 + 64 - 100 = 54.
      if (c.bufferIndex >= c.bufferSize) c.bufferIndex -= c.bufferSize;
    }
  }
  for (int j = 0; j < count; ++j) bank[j]->filterStore = store[j];
}
