#include "CTarnwellVerb.h"

#include <algorithm>

namespace {

// Comb lengths in units of 0.1 ms for each count: the left combs, then the
// right ones. Whole numbers, so trunc(rate x seconds) is exact.
struct CombSet {
  int32_t count;
  int32_t tenthsOfMs[CTarnwellVerb::kMaxCombs];
};

const CombSet kCombSets[] = {
    {4, {338, 367, 343, 372}},
    {6, {253, 276, 338, 258, 295, 343}},
    {8, {253, 290, 322, 368, 259, 295, 328, 359}},
    {12, {172, 215, 253, 290, 338, 368, 178, 221, 259, 295, 328, 359}},
    {16, {253, 269, 290, 307, 322, 338, 353, 368, 259, 275, 295, 313, 328, 344, 359, 372}},
    {24, {172, 215, 253, 269, 290, 307, 322, 338, 353, 368, 383, 398,
          178, 221, 259, 275, 295, 313, 328, 344, 359, 372, 386, 401}},
};

constexpr float kDampingScale = 0.4f;

float unit(float x) { return std::isnan(x) ? 0.f : std::min(std::max(x, 0.f), 1.f); }

}  // namespace

CTarnwellVerb::CTarnwellVerb(int32_t rate)
    : combBuffers(static_cast<size_t>(kMaxCombs) * kBufferStride),
      sampleRate(wholeSampleRate(rate)) {
  setCombCount(kMaxCombs);
}

CTarnwellVerb::~CTarnwellVerb() = default;

void CTarnwellVerb::setParam(int type, float x) {
  x = unit(x);
  if (type == kFeedback)
    feedbackAmount = x;
  else if (type == kDamping)
    dampingCoefficient = (1.f - x) * kDampingScale;
}

float CTarnwellVerb::getParam(int type) const {
  if (type == kFeedback) return feedbackAmount;
  if (type == kDamping) return dampingCoefficient;
  return 0.f;
}

void CTarnwellVerb::setSampleRate(double rate) {
  sampleRate = wholeSampleRate(rate);
  setCombCount(kMaxCombs);
}

void CTarnwellVerb::setCombCount(int32_t count) {
  // The combs beyond the table's largest count do not exist.
  combCount = std::min(std::max(count, int32_t{0}), int32_t{kMaxCombs});
  for (const CombSet& set : kCombSets) {
    if (set.count != count) continue;
    for (int i = 0; i < count; ++i) {
      const int64_t samples = static_cast<int64_t>(sampleRate) * set.tenthsOfMs[i] / 10000;
      combLengths[i] = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(samples, 1), kBufferLength));
    }
  }
  // Fewer or shorter combs would otherwise start beyond their new length.
  for (int32_t& p : combPositions) p = 0;
  reset();
}

void CTarnwellVerb::reset() {
  for (int i = 0; i < kMaxCombs; ++i) std::fill(combBuffer(i), combBuffer(i) + combLengths[i], 0.f);
}

void CTarnwellVerb::clear() {
  // Beyond its length a comb's buffer is silenced again before a longer length uses it.
  reset();
  for (int32_t& p : combPositions) p = 0;
  for (float& s : combStates) s = 0.f;
}

// Combs first .. first + K - 1 over a block: each adds its output to sum,
// in comb order, as process does.
template <int K>
void CTarnwellVerb::runCombs(int first, const float* feed, float* sum, int frames) {
  const float feedback = 0.7f + 0.28f * feedbackAmount;
  const float d = dampingCoefficient;
  const float pass = 1.f - d;
  float* buffer[K];
  int32_t pos[K], end[K];
  float state[K];
  for (int k = 0; k < K; ++k) {
    buffer[k] = combBuffer(first + k);
    pos[k] = combPositions[first + k];
    end[k] = combLengths[first + k];
    state[k] = combStates[first + k];
  }
  for (int n = 0; n < frames; ++n) {
    const float input = feed[n];
    float s = sum[n];
    // Unrolled, so each comb's position and state stay in registers.
#pragma GCC unroll 4
    for (int k = 0; k < K; ++k) {
      const float y = flushDenormal(buffer[k][pos[k]]);
      state[k] = flushDenormal(pass * y + d * state[k]);
      buffer[k][pos[k]] = feedback * state[k] + input;
      if (++pos[k] >= end[k]) pos[k] = 0;
      s += y;
    }
    sum[n] = s;
  }
  for (int k = 0; k < K; ++k) {
    combPositions[first + k] = pos[k];
    combStates[first + k] = state[k];
  }
}

void CTarnwellVerb::processBlock(int channel, const float* in, float* out, int frames) {
  // The input term of every comb, and the sum the combs add to.
  float feed[kMaxBlock];
  const int half = combCount / 2;
  const int first = channel == 0 ? 0 : half;
  const int last = channel == 0 ? half : combCount;
  for (int start = 0; start < frames; start += kMaxBlock) {
    const int n = frames - start < kMaxBlock ? frames - start : kMaxBlock;
    float* sum = out + start;
    for (int i = 0; i < n; ++i) {
      const float x = std::isfinite(in[start + i]) ? in[start + i] : 0.f;
      feed[i] = 0.25f * (x + kDenormalGuard);
      sum[i] = 0.f;
    }
    int i = first;
    for (; i + 4 <= last; i += 4) runCombs<4>(i, feed, sum, n);
    switch (last - i) {
      case 3: runCombs<3>(i, feed, sum, n); break;
      case 2: runCombs<2>(i, feed, sum, n); break;
      case 1: runCombs<1>(i, feed, sum, n); break;
      default: break;
    }
  }
}

bool CTarnwellVerb::isFinite() const {
  for (float s : combStates)
    if (!std::isfinite(s)) return false;
  return true;
}
