// Both channels' high-pass and low-pass sections of the valve drive over a
// run, each step as DriverSection::tick takes it: the high-pass section,
// then the low-pass on its output, then the output gain.
#pragma once

#include "DriverSection.h"

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>
// An evaluation method of 0 means that float and double arithmetic keeps no extra precision, so
// lanes and scalar code round alike.
#define TARNWELL_DRIVER_LANES 1
#else
#define TARNWELL_DRIVER_LANES 0
#endif

namespace driver_pairs {

constexpr float kOffset = 1e-18f;
// The float nearest 1e-18 differs slightly from the double 1e-18, so this is not interchangeable
// with kSectionOffset if the results are to keep their bits.
constexpr double kOffsetD = (double)kOffset;  // the input offset, widened
constexpr double kSectionOffset = 1e-18;      // the sections' own

#if TARNWELL_DRIVER_LANES
// One section for both channels in the two double lanes.
struct SectionPair {
  // The low lane is left and the high lane right throughout.
  __m128d b0, b1, b2, a1, a2, x1, x2, y1, y2, lastInput, lastOutput;
};

// The braces fill the members by position, so this list must follow SectionPair's declaration
// order.
inline SectionPair pairOf(const DriverSection& l, const DriverSection& r) {
  return {_mm_setr_pd(l.nb0, r.nb0), _mm_setr_pd(l.nb1, r.nb1),   _mm_setr_pd(l.nb2, r.nb2),
          _mm_setr_pd(l.na1, r.na1), _mm_setr_pd(l.na2, r.na2),   _mm_setr_pd(l.x1, r.x1),
          _mm_setr_pd(l.x2, r.x2),   _mm_setr_pd(l.y1, r.y1),     _mm_setr_pd(l.y2, r.y2),
          _mm_setr_pd(l.lastInput, r.lastInput), _mm_setr_pd(l.lastOutput, r.lastOutput)};
}

// Only the history goes back; tickPair never changes the coefficients. The unaligned store is
// needed because a plain double array need not be 16-byte aligned.
inline void storePair(const SectionPair& p, DriverSection& l, DriverSection& r) {
  double v[2];
  _mm_storeu_pd(v, p.x1), l.x1 = v[0], r.x1 = v[1];
  _mm_storeu_pd(v, p.x2), l.x2 = v[0], r.x2 = v[1];
  _mm_storeu_pd(v, p.y1), l.y1 = v[0], r.y1 = v[1];
  _mm_storeu_pd(v, p.y2), l.y2 = v[0], r.y2 = v[1];
  _mm_storeu_pd(v, p.lastInput), l.lastInput = v[0], r.lastInput = v[1];
  _mm_storeu_pd(v, p.lastOutput), l.lastOutput = v[0], r.lastOutput = v[1];
}

inline __m128d tickPair(SectionPair& t, __m128d v) {
  const __m128d offset = _mm_set1_pd(kSectionOffset);
  // The terms are summed in the same order as in the scalar tick. Regrouping them would change the
  // rounding.
  __m128d y = _mm_add_pd(_mm_mul_pd(t.b0, v), _mm_mul_pd(t.b1, t.x1));
  y = _mm_add_pd(y, _mm_mul_pd(t.b2, t.x2));
  y = _mm_sub_pd(y, _mm_mul_pd(t.a1, t.y1));
  y = _mm_sub_pd(y, _mm_mul_pd(t.a2, t.y2));
  // The older value must be taken before x1 is overwritten, and likewise for y. Each shift adds
  // the offset again: an input of 0 is held as 1e-18, then as 2e-18.
  t.x2 = _mm_add_pd(t.x1, offset);
  t.x1 = _mm_add_pd(v, offset);
  t.y2 = _mm_add_pd(t.y1, offset);
  t.y1 = _mm_add_pd(y, offset);
  t.lastInput = v;
  t.lastOutput = y;
  return y;
}
#else
struct Section {
  double b0, b1, b2, a1, a2, x1, x2, y1, y2, lastInput, lastOutput;
};

// y is returned without the offset; only the stored history carries it, which keeps the feedback
// out of the denormal range during silence.
inline double tick(Section& t, double v) {
  const double y = t.b0 * v + t.b1 * t.x1 + t.b2 * t.x2 - t.a1 * t.y1 - t.a2 * t.y2;
  t.x2 = t.x1 + kSectionOffset;
  t.x1 = v + kSectionOffset;
  t.y2 = t.y1 + kSectionOffset;
  t.y1 = y + kSectionOffset;
  t.lastInput = v;
  t.lastOutput = y;
  return y;
}
#endif

}  // namespace driver_pairs

// sections: high-pass left and right, then low-pass left and right. out(i,
// l, r) takes sample i's two results.
template <class Out>
inline void tickDriverPairsStereo(DriverSection* sections, float gain, const float* left, const float* right, int n,
                                  Out&& out) {
  using namespace driver_pairs;
#if TARNWELL_DRIVER_LANES
  // The history lives in these locals until the loop ends, so out must neither read nor change the
  // sections: they are stale meanwhile and overwritten afterwards.
  SectionPair high = pairOf(sections[0], sections[1]), low = pairOf(sections[2], sections[3]);
  const __m128d offset = _mm_set1_pd(kOffsetD);
  const __m128d g = _mm_set1_pd((double)gain);
  const __m128 outputOffset = _mm_set1_ps(kOffset);
  for (int i = 0; i < n; ++i) {
    // Interleaving the two loaded floats puts left in the low lane and right in the high lane, and
    // both are then widened to double.
    const __m128d v = _mm_add_pd(_mm_cvtps_pd(_mm_unpacklo_ps(_mm_load_ss(left + i), _mm_load_ss(right + i))), offset);
    const __m128d h = tickPair(high, v);
    const __m128d y = tickPair(low, _mm_add_pd(h, offset));
    // The gain is applied in double, and the offset is added only after narrowing to float, in the
    // same order as in CDriver::process.
    const __m128 result = _mm_add_ps(_mm_cvtpd_ps(_mm_mul_pd(g, y)), outputOffset);
    out(i, _mm_cvtss_f32(result), _mm_cvtss_f32(_mm_shuffle_ps(result, result, _MM_SHUFFLE(1, 1, 1, 1))));
  }
  // Without this the next run would start from the old history and click at the boundary.
  storePair(high, sections[0], sections[1]);
  storePair(low, sections[2], sections[3]);
#else
  // Four independent recursions side by side.
  Section st[4];
  for (int k = 0; k < 4; ++k) {
    const DriverSection& d = sections[k];
    st[k] = {d.nb0, d.nb1, d.nb2, d.na1, d.na2, d.x1, d.x2, d.y1, d.y2, d.lastInput, d.lastOutput};
  }
  const double g = (double)gain;
  for (int i = 0; i < n; ++i) {
    // Sections 0 and 1 are the high-pass pair, and their results feed sections 2 and 3, so hl must
    // go to st[2] and hr to st[3].
    const double hl = tick(st[0], (double)left[i] + kOffsetD);
    const double hr = tick(st[1], (double)right[i] + kOffsetD);
    const double yl = tick(st[2], hl + kOffsetD);
    const double yr = tick(st[3], hr + kOffsetD);
    out(i, (float)(g * yl) + kOffset, (float)(g * yr) + kOffset);
  }
  // As in the lane version, the coefficients are left alone and only the history is written back.
  for (int k = 0; k < 4; ++k) {
    DriverSection& d = sections[k];
    d.x1 = st[k].x1, d.x2 = st[k].x2, d.y1 = st[k].y1, d.y2 = st[k].y2;
    d.lastInput = st[k].lastInput, d.lastOutput = st[k].lastOutput;
  }
#endif
}
