/*
 * Turns raw biquad coefficients into a0-normalised ones and runs two-channel sections in direct
 * form I, by sample, by block or as a cascade. Coefficients have to be set before stepping, since
 * the steps read just the normalised set; the history lives in the section and carries over from
 * call to call. The stereo cascade splits its sections into groups and passes the whole stretch
 * through one group before the next. The block and lane forms repeat the single step's roundings
 * and guard additions in the same order, which is what keeps their results bit-identical.
 */
#include "BiquadSection.h"

#include "DspCommon.h"

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>
// Evaluation method 0 means the scalar float sums round to single precision as the lanes do.
// Elsewhere the macro stays undefined, #if reads it as 0, and the cascade takes its scalar loop.
#define TARNWELL_SECTION_LANES 1
#endif

// a0 must not be 0, as it divides the other five: a0 = 2 with b0 = 1 gives nb0 = 0.5. The history
// is left alone, so a redesign while running continues from the old samples.
void setSectionCoefficients(BiquadSection& s, double a0, double a1, double a2, double b0, double b1, double b2) {
    s.a0 = a0;
    s.a1 = a1;
    s.a2 = a2;
    s.b0 = b0;
    s.b1 = b1;
    s.b2 = b2;
    s.nb0 = b0 / a0;
    s.nb1 = b1 / a0;
    s.nb2 = b2 / a0;
    s.na1 = a1 / a0;
    s.na2 = a2 / a0;
}

// Coefficients stay, so the section can be stepped again at once.
void clearSection(BiquadSection& s) {
    for (int k = 0; k < 2; ++k) {
        s.x0[k] = 0.0;
        s.x1[k] = 0.0;
        s.x2[k] = 0.0;
        s.y0[k] = 0.0;
        s.y1[k] = 0.0;
        s.y2[k] = 0.0;
    }
}

float tickSection(int channel, BiquadSection* s, float x) {
    // The mask keeps the index inside the two-entry arrays: channel 2 lands on 0, 3 on 1.
    const int k = channel & 1;
    // The guard is added before widening, so it vanishes against a sample like 0.5 but replaces an
    // exact 0.
    const double xin = static_cast<double>(x + kDenormalGuard);
    s->x0[k] = xin;
    double y = s->nb0 * xin + s->nb1 * s->x1[k] + s->nb2 * s->x2[k] - s->na1 * s->y1[k] - s->na2 * s->y2[k];
    // Rounding to float and back puts a single-precision output into the feedback; dropping it in
    // one form would make its bits drift from the others.
    y = static_cast<double>(static_cast<float>(y));
    s->y0[k] = y;
    // The older value is taken before the newer one is overwritten. Each shift adds the guard
    // again, so y2 ends up holding an output plus two guards.
    s->y2[k] = s->y1[k] + kDenormalGuardD;
    s->y1[k] = y + kDenormalGuardD;
    s->x2[k] = s->x1[k] + kDenormalGuardD;
    s->x1[k] = xin + kDenormalGuardD;
    return static_cast<float>(y + kDenormalGuardD);
}

void tickSectionBlock(int channel, BiquadSection* s, float* v, int n) {
    if (n <= 0) return;
    const int k = channel & 1;
    const double b0 = s->nb0, b1 = s->nb1, b2 = s->nb2, a1 = s->na1, a2 = s->na2;
    double x1 = s->x1[k], x2 = s->x2[k], y1 = s->y1[k], y2 = s->y2[k];
    double xin = s->x0[k], y = s->y0[k];
    for (int i = 0; i < n; ++i) {
        xin = static_cast<double>(v[i] + kDenormalGuard);
        y = b0 * xin + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        y = static_cast<double>(static_cast<float>(y));
        y2 = y1 + kDenormalGuardD;
        y1 = y + kDenormalGuardD;
        x2 = x1 + kDenormalGuardD;
        x1 = xin + kDenormalGuardD;
        v[i] = static_cast<float>(y + kDenormalGuardD);
    }
    // x0 and y0 record the last sample's input and output; the recursion never reads them back.
    s->x0[k] = xin;
    s->y0[k] = y;
    s->x1[k] = x1;
    s->x2[k] = x2;
    s->y1[k] = y1;
    s->y2[k] = y2;
}

// Kept scalar: the two recursions overlap in the processor as they are,
// and packing them into vector lanes was measured slower.
__attribute__((optimize("no-tree-slp-vectorize", "no-tree-vectorize")))
void tickSectionBlockStereo(BiquadSection* s, float* left, float* right, int n) {
    if (n <= 0) return;
    const double b0 = s->nb0, b1 = s->nb1, b2 = s->nb2, a1 = s->na1, a2 = s->na2;
    double lx1 = s->x1[0], lx2 = s->x2[0], ly1 = s->y1[0], ly2 = s->y2[0];
    double rx1 = s->x1[1], rx2 = s->x2[1], ry1 = s->y1[1], ry2 = s->y2[1];
    double lx = s->x0[0], ly = s->y0[0], rx = s->x0[1], ry = s->y0[1];
    for (int i = 0; i < n; ++i) {
        lx = static_cast<double>(left[i] + kDenormalGuard);
        rx = static_cast<double>(right[i] + kDenormalGuard);
        ly = b0 * lx + b1 * lx1 + b2 * lx2 - a1 * ly1 - a2 * ly2;
        ry = b0 * rx + b1 * rx1 + b2 * rx2 - a1 * ry1 - a2 * ry2;
        ly = static_cast<double>(static_cast<float>(ly));
        ry = static_cast<double>(static_cast<float>(ry));
        ly2 = ly1 + kDenormalGuardD;
        ry2 = ry1 + kDenormalGuardD;
        ly1 = ly + kDenormalGuardD;
        ry1 = ry + kDenormalGuardD;
        lx2 = lx1 + kDenormalGuardD;
        rx2 = rx1 + kDenormalGuardD;
        lx1 = lx + kDenormalGuardD;
        rx1 = rx + kDenormalGuardD;
        left[i] = static_cast<float>(ly + kDenormalGuardD);
        right[i] = static_cast<float>(ry + kDenormalGuardD);
    }
    s->x0[0] = lx;
    s->y0[0] = ly;
    s->x1[0] = lx1;
    s->x2[0] = lx2;
    s->y1[0] = ly1;
    s->y2[0] = ly2;
    s->x0[1] = rx;
    s->y0[1] = ry;
    s->x1[1] = rx1;
    s->x2[1] = rx2;
    s->y1[1] = ry1;
    s->y2[1] = ry2;
}

#if TARNWELL_SECTION_LANES
namespace {

// One section's two channels in the two double lanes, stepped as
// tickSection steps each, in the same order.
struct SectionLanes {
    __m128d b0, b1, b2, a1, a2, x0, x1, x2, y0, y1, y2;
};

// Unaligned load, since an array of doubles need not start on a 16-byte boundary. Lane 0 is left,
// lane 1 right.
inline __m128d lanesOf(const double* v) { return _mm_loadu_pd(v); }

inline __m128 pairOf(const float* left, const float* right, int i) {
    return _mm_unpacklo_ps(_mm_load_ss(left + i), _mm_load_ss(right + i));
}

// One step of both channels: the float pair v in, the float pair out.
inline __m128 stepSectionLanes(SectionLanes& f, __m128 v, __m128 guard, __m128d guardD) {
    const __m128d xin = _mm_cvtps_pd(_mm_add_ps(v, guard));
    __m128d y = _mm_add_pd(_mm_mul_pd(f.b0, xin), _mm_mul_pd(f.b1, f.x1));
    y = _mm_add_pd(y, _mm_mul_pd(f.b2, f.x2));
    y = _mm_sub_pd(y, _mm_mul_pd(f.a1, f.y1));
    y = _mm_sub_pd(y, _mm_mul_pd(f.a2, f.y2));
    // The narrowing and widening again match the scalar cast pair.
    y = _mm_cvtps_pd(_mm_cvtpd_ps(y));
    f.x0 = xin;
    f.y0 = y;
    f.y2 = _mm_add_pd(f.y1, guardD);
    f.y1 = _mm_add_pd(y, guardD);
    f.x2 = _mm_add_pd(f.x1, guardD);
    f.x1 = _mm_add_pd(xin, guardD);
    return _mm_cvtpd_ps(_mm_add_pd(y, guardD));
}

// K sections in one pass over the stretch as a wavefront: in pass t section
// k takes sample t - k, the output its predecessor gave in the pass before,
// so the K recursions overlap instead of each waiting on the one before.
// Every section still steps its samples in order, as tickSection does.
template <int K>
void runSectionLanes(BiquadSection* const* sections, float* left, float* right, int n) {
    // Each section is copied here and written back at the end, so a section may appear just once
    // in a group: a second copy would miss the first one's state.
    SectionLanes s[K];
    for (int k = 0; k < K; ++k) {
        const BiquadSection& c = *sections[k];
        s[k] = {_mm_set1_pd(c.nb0), _mm_set1_pd(c.nb1), _mm_set1_pd(c.nb2), _mm_set1_pd(c.na1), _mm_set1_pd(c.na2),
                lanesOf(c.x0),      lanesOf(c.x1),      lanesOf(c.x2),      lanesOf(c.y0),      lanesOf(c.y1),
                lanesOf(c.y2)};
    }
    const __m128 guard = _mm_set1_ps(kDenormalGuard);
    const __m128d guardD = _mm_set1_pd(kDenormalGuardD);
    __m128 out[K];
    for (int k = 0; k < K; ++k) out[k] = _mm_setzero_ps();
    // After pass t the last section has finished sample t - (K - 1): with K = 3, pass 5 writes
    // index 3. That index is never ahead of the input already read, so working in place is sound.
    auto emit = [&](int t) {
        const __m128 v = out[K - 1];
        _mm_store_ss(left + t - (K - 1), v);
        _mm_store_ss(right + t - (K - 1), _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
    };
    // Section k is stepped in pass t while t - k is a sample of the stretch.
    auto edgePass = [&](int t) {
        // Going downwards leaves out[k - 1] holding the previous pass's result when section k
        // reads it.
        for (int k = K - 1; k >= 0; --k)
            if (k <= t && t - k < n) out[k] = stepSectionLanes(s[k], k == 0 ? pairOf(left, right, t) : out[k - 1], guard, guardD);
        if (t >= K - 1) emit(t);
    };
    // With n = 100 and K = 8 there are 107 passes: 0 to 6 fill the wave, 7 to 99 run all sections,
    // 100 to 106 drain it.
    const int passes = n + K - 1;
    int t = 0;
    // The t >= n test covers stretches shorter than the wave: n = 2 with K = 8 does its 9 passes
    // here and skips the full loop.
    for (; t < passes && (t < K - 1 || t >= n); ++t) edgePass(t);
    for (; t < n; ++t) {
#pragma GCC unroll 8
        for (int k = K - 1; k > 0; --k) out[k] = stepSectionLanes(s[k], out[k - 1], guard, guardD);
        out[0] = stepSectionLanes(s[0], pairOf(left, right, t), guard, guardD);
        emit(t);
    }
    for (; t < passes; ++t) edgePass(t);
    for (int k = 0; k < K; ++k) {
        BiquadSection& c = *sections[k];
        _mm_storeu_pd(c.x0, s[k].x0);
        _mm_storeu_pd(c.x1, s[k].x1);
        _mm_storeu_pd(c.x2, s[k].x2);
        _mm_storeu_pd(c.y0, s[k].y0);
        _mm_storeu_pd(c.y1, s[k].y1);
        _mm_storeu_pd(c.y2, s[k].y2);
    }
}

}  // namespace
#endif

void tickSectionCascadeStereo(BiquadSection* const* sections, int count, float* left, float* right, int n) {
    if (n <= 0) return;
#if TARNWELL_SECTION_LANES
    constexpr int kWave = 8;
    for (int k = 0; k < count; k += kWave) {
        // A count of 11 runs as a group of eight, then one of three reading what the first left in
        // the buffers.
        switch (count - k < kWave ? count - k : kWave) {
        case 1: runSectionLanes<1>(sections + k, left, right, n); break;
        case 2: runSectionLanes<2>(sections + k, left, right, n); break;
        case 3: runSectionLanes<3>(sections + k, left, right, n); break;
        case 4: runSectionLanes<4>(sections + k, left, right, n); break;
        case 5: runSectionLanes<5>(sections + k, left, right, n); break;
        case 6: runSectionLanes<6>(sections + k, left, right, n); break;
        case 7: runSectionLanes<7>(sections + k, left, right, n); break;
        default: runSectionLanes<8>(sections + k, left, right, n); break;
        }
    }
#else
    for (int k = 0; k < count; ++k) tickSectionBlockStereo(sections[k], left, right, n);
#endif
}
