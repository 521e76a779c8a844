#include "CPhaser.h"

#include <cmath>

#include "DspCommon.h"
#include "PredictedFlush.h"

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>
#define TARNWELL_PHASER_LANES 1
#else
#define TARNWELL_PHASER_LANES 0
#endif

namespace {

constexpr double kTwoPi = 6.283185307179586;

#if TARNWELL_PHASER_LANES
inline __m128 pairOf(float a, float b) { return _mm_unpacklo_ps(_mm_set_ss(a), _mm_set_ss(b)); }

// flushDenormalPredicted of the two low lanes: when one needs its flush
// pair, the pair on all four gives each lane's result.
inline __m128 flushPairPredicted(__m128 v) { return rarely(!flushKeepsLanes(v, 3)) ? flushDenormalLanes(v) : v; }
#endif

int32_t flooredRate(double r) {
  // NaN and rates beyond int land on the floor too.
  if (!(r >= CPhaser::kLowestRate && r < 2147483647.0)) return CPhaser::kLowestRate;
  return static_cast<int32_t>(r);
}

}  // namespace

CPhaser::CPhaser(int sampleRate) : rate(flooredRate(sampleRate)) {
  reset();
  setParam(kMix, 1.f);
  setParam(kStages, 0.5f);
  setParam(kLowContour, 0.1f);
  setParam(kResonance, 0.f);
  setParam(kInvert, 0.f);
  setParam(kWidth, 1.f);
  setParam(kAnalog, 0.f);
  setParam(kHighContour, 0.5f);
}

float CPhaser::cornerFor(float value) const {
  const float power = std::exp2(value * (std::log(kCornerSpan) / std::log(2.f)));
  return static_cast<float>(kTwoPi * kLowestCornerHz * static_cast<double>(power) / static_cast<double>(rate));
}

void CPhaser::setParam(int type, float value) {
  // NaN counts as 0.
  const float v = value > 1.f ? 1.f : (value >= 0.f ? value : 0.f);
  switch (type) {
    case kMix:
      mix = v;
      dry = std::sqrt(1.f - v);
      wet = std::sqrt(v);
      break;
    case kStages: stages = 2 + static_cast<int32_t>(std::floor(v * 22.99f)); break;
    case kLowContour: lowW = cornerFor(v); break;
    case kHighContour: highW = cornerFor(v); break;
    case kResonance: resonance = v; break;
    case kInvert: invert = v >= 0.5f ? 1.f : 0.f; break;
    case kWidth: widthShare = v < 0.01f ? 0.01f : v; break;
    case kAnalog: analog = v; break;
    default: break;
  }
}

void CPhaser::setSweep(double position) { sweepPos = static_cast<float>(position); }

void CPhaser::reset() {
  for (int s = 0; s < kMaxStages; ++s)
    for (float& v : rows[s]) v = 0.f;
}

void CPhaser::setSampleRate(double r) { rate = flooredRate(r); }

float CPhaser::processChannel(int channel, float x) {
  const int c = channel & 1;
  const float f = resonance * (invert == 1.f ? -kFeedbackLimit : kFeedbackLimit);
  lastFeedback = f;
  const float span = highW - lowW;
  const float g = lowW + sweepPos * span;
  float w = g;
  if (c == 1) {
    const float m = lowW + (1.f - sweepPos) * span;
    w = g + widthShare * (m - g);
  }
  const float k = (1.f - w) / (1.f + w);
  const int last = stages - 1;
  float v = flushDenormal(x) + f * flushDenormal(rows[last][c]);
  for (int s = 0; s < stages; ++s) {
    const float y = k * flushDenormal(v + rows[s][c]) - rows[s][2 + c];
    rows[s][2 + c] = flushDenormal(v);
    rows[s][c] = y;
    v = y;
  }
  return flushDenormal(rows[last][c]);
}

float CPhaser::process(int channel, float x, float& out) {
  float v = flushDenormal(x);
  if (analog > 0.5f) v = flushDenormal(1.5f * v / (1.f + std::fabs(v)));
  const float y = processChannel(channel, v);
  out = flushDenormal(y * wet + x * dry);
  return out;
}

void CPhaser::processBlockStereo(float* left, float* right, int n) {
  if (n <= 0) return;
  const float f = resonance * (invert == 1.f ? -kFeedbackLimit : kFeedbackLimit);
  lastFeedback = f;
  const float span = highW - lowW;
  const float g = lowW + sweepPos * span;
  const float mirrored = lowW + (1.f - sweepPos) * span;
  const float w[2] = {g, g + widthShare * (mirrored - g)};
  const float k0 = (1.f - w[0]) / (1.f + w[0]), k1 = (1.f - w[1]) / (1.f + w[1]);
  const int count = stages;
  const int last = count - 1;
  const bool shaped = analog > 0.5f;
  const float wetGain = wet, dryGain = dry;
#if TARNWELL_PHASER_LANES
  // Both channels' chains in the two low lanes, each stage's row of
  // outputs and inputs loaded and stored whole; the high lanes of v and y
  // carry nothing the low lanes read.
  const __m128 k = _mm_setr_ps(k0, k1, 0.f, 0.f);
  const __m128 feedback = _mm_set1_ps(f), wetGains = _mm_set1_ps(wetGain), dryGains = _mm_set1_ps(dryGain);
  // The last stage's outputs feed the next frame: kept in a register, so the
  // chain of one frame does not wait on a store and a load.
  __m128 fed = _mm_load_ps(rows[last]);
  for (int i = 0; i < n; ++i) {
    float s0 = flushDenormalPredicted(left[i]), s1 = flushDenormalPredicted(right[i]);
    if (shaped) {
      s0 = flushDenormalPredicted(1.5f * s0 / (1.f + std::fabs(s0)));
      s1 = flushDenormalPredicted(1.5f * s1 / (1.f + std::fabs(s1)));
    }
    __m128 v = _mm_add_ps(pairOf(flushDenormalPredicted(s0), flushDenormalPredicted(s1)),
                          _mm_mul_ps(feedback, flushPairPredicted(fed)));
    for (int s = 0; s < count; ++s) {
      const __m128 row = _mm_load_ps(rows[s]);
      __m128 sum = _mm_add_ps(v, row);
      // The stage's four flushes: v + output and v, for each channel. The
      // product takes the sum itself unless a flush acts, so the test
      // stays off the chain.
      __m128 flushed = _mm_movelh_ps(sum, v);
      if (rarely(!flushKeepsLanes(flushed))) {
        flushed = flushDenormalLanes(flushed);
        sum = flushed;
      }
      const __m128 y = _mm_sub_ps(_mm_mul_ps(k, sum), _mm_movehl_ps(row, row));
      _mm_store_ps(rows[s], _mm_shuffle_ps(y, flushed, _MM_SHUFFLE(3, 2, 1, 0)));
      v = y;
    }
    fed = v;
    const __m128 mixed = _mm_add_ps(_mm_mul_ps(flushPairPredicted(fed), wetGains),
                                    _mm_mul_ps(pairOf(left[i], right[i]), dryGains));
    const __m128 out = flushDenormalLanes(mixed);
    left[i] = _mm_cvtss_f32(out);
    right[i] = _mm_cvtss_f32(_mm_shuffle_ps(out, out, _MM_SHUFFLE(1, 1, 1, 1)));
  }
#else
  // The last stage's outputs feed the next frame: kept in registers, so the
  // chain of one frame does not wait on a store and a load.
  float fed0 = rows[last][0], fed1 = rows[last][1];
  for (int i = 0; i < n; ++i) {
    float s0 = flushDenormalPredicted(left[i]), s1 = flushDenormalPredicted(right[i]);
    if (shaped) {
      s0 = flushDenormalPredicted(1.5f * s0 / (1.f + std::fabs(s0)));
      s1 = flushDenormalPredicted(1.5f * s1 / (1.f + std::fabs(s1)));
    }
    float v0 = flushDenormalPredicted(s0) + f * flushDenormalPredicted(fed0);
    float v1 = flushDenormalPredicted(s1) + f * flushDenormalPredicted(fed1);
    for (int s = 0; s < count; ++s) {
      float* row = rows[s];
      const float y0 = k0 * flushDenormalPredicted(v0 + row[0]) - row[2];
      const float y1 = k1 * flushDenormalPredicted(v1 + row[1]) - row[3];
      row[2] = flushDenormalPredicted(v0);
      row[3] = flushDenormalPredicted(v1);
      row[0] = y0;
      row[1] = y1;
      v0 = y0;
      v1 = y1;
    }
    fed0 = v0;
    fed1 = v1;
    left[i] = flushDenormal(flushDenormalPredicted(fed0) * wetGain + left[i] * dryGain);
    right[i] = flushDenormal(flushDenormalPredicted(fed1) * wetGain + right[i] * dryGain);
  }
#endif
}
