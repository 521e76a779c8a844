/*
 * Designs biquad sections for an integer sample rate and runs samples through them in direct form
 * I. The coefficients and the state of two channels live in each BiquadSection, so single steps,
 * one-channel blocks and two-channel blocks can follow one another on the same section. Block
 * forms copy the state out, run, and write it back at the end, so nothing else may step the same
 * section and channel meanwhile. Two-channel blocks use SSE lanes where available and a scalar
 * loop otherwise.
 */
#include "ThreeBandEqualizer.h"

#include "DspCommon.h"
#include "PredictedFlush.h"
#include "SectionDesigns.h"

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>
#define TARNWELL_EQUALIZER_LANES 1
#endif

namespace {
// The rate is later a divisor in SectionTerms, so the floor is applied before it is stored.
int flooredRate(int rate) { return static_cast<int>(floorSampleRate(wholeSampleRate(rate))); }

// One channel's state of a section over a block, in locals.
struct SectionRun : SectionState {
    double b0, b1, b2, a1, a2;

    void load(const BiquadSection& s, int k) {
        b0 = s.nb0;
        b1 = s.nb1;
        b2 = s.nb2;
        a1 = s.na1;
        a2 = s.na2;
        SectionState::load(s, k);
    }
    // ThreeBandEqualizer::tick on locals.
    float step(float v) {
        const double xin = flushDenormalPredicted(v);
        // The cast rounds each output to float before it enters the feedback history. Keeping the
        // full double would make the following outputs differ from tick.
        const double y = static_cast<float>(b0 * xin + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2);
        x2 = x1;
        x1 = xin;
        // The recursion does not read x0 and y0; they are kept so that the stored state matches
        // what tick leaves.
        x0 = xin;
        y2 = y1;
        y1 = y;
        y0 = y;
        return static_cast<float>(y);
    }
};

// Every section of both channels in one loop: the recursions are
// independent, so they overlap; each channel's steps keep their order.
template <int N>
__attribute__((optimize("no-tree-slp-vectorize", "no-tree-vectorize"))) void pairBlock(
    BiquadSection* const* left, int kl, float* l, BiquadSection* const* right, int kr, float* r, int n) {
    // With no sections the arrays still need one element, since C++ has no zero-length arrays.
    SectionRun sl[N > 0 ? N : 1], sr[N > 0 ? N : 1];
    for (int b = 0; b < N; ++b) {
        sl[b].load(*left[b], kl);
        sr[b].load(*right[b], kr);
    }
    for (int i = 0; i < n; ++i) {
        float vl = l[i] + kDenormalGuard;
        float vr = r[i] + kDenormalGuard;
        for (int b = 0; b < N; ++b) {
            vl = sl[b].step(vl);
            vr = sr[b].step(vr);
        }
        l[i] = flushDenormalPredicted(vl);
        r[i] = flushDenormalPredicted(vr);
    }
    // Each store writes its own channel's slot, so left and right may share a section only if kl
    // and kr differ.
    for (int b = 0; b < N; ++b) {
        sl[b].store(*left[b], kl);
        sr[b].store(*right[b], kr);
    }
}

#if TARNWELL_EQUALIZER_LANES
// flushDenormalPredicted on both float lanes, choosing without a branch.
inline __m128 flushPredictedLanes(__m128 v) {
    const __m128 unchanged = flushUnchangedLanes(v);
    return _mm_or_ps(_mm_and_ps(unchanged, v), _mm_andnot_ps(unchanged, flushDenormalLanes(v)));
}

// A section of the left channel and one of the right in the two double
// lanes, each stepped as SectionRun::step steps it.
struct SectionPairLanes {
    __m128d b0, b1, b2, a1, a2, x0, x1, x2, y0, y1, y2;

    // _mm_set_pd takes the high lane first, so the left channel sits in the low lane and the right
    // in the high one.
    void load(const BiquadSection& l, int kl, const BiquadSection& r, int kr) {
        b0 = _mm_set_pd(r.nb0, l.nb0);
        b1 = _mm_set_pd(r.nb1, l.nb1);
        b2 = _mm_set_pd(r.nb2, l.nb2);
        a1 = _mm_set_pd(r.na1, l.na1);
        a2 = _mm_set_pd(r.na2, l.na2);
        x0 = _mm_set_pd(r.x0[kr], l.x0[kl]);
        x1 = _mm_set_pd(r.x1[kr], l.x1[kl]);
        x2 = _mm_set_pd(r.x2[kr], l.x2[kl]);
        y0 = _mm_set_pd(r.y0[kr], l.y0[kl]);
        y1 = _mm_set_pd(r.y1[kr], l.y1[kl]);
        y2 = _mm_set_pd(r.y2[kr], l.y2[kl]);
    }
    static void storeLane(__m128d v, double* left, double* right) {
        _mm_storel_pd(left, v);
        _mm_storeh_pd(right, v);
    }
    void store(BiquadSection& l, int kl, BiquadSection& r, int kr) const {
        storeLane(x0, &l.x0[kl], &r.x0[kr]);
        storeLane(x1, &l.x1[kl], &r.x1[kr]);
        storeLane(x2, &l.x2[kl], &r.x2[kr]);
        storeLane(y0, &l.y0[kl], &r.y0[kr]);
        storeLane(y1, &l.y1[kl], &r.y1[kr]);
        storeLane(y2, &l.y2[kl], &r.y2[kr]);
    }
    // Only the two low float lanes of v take part: left in lane 0, right in lane 1.
    __m128 step(__m128 v) {
        const __m128d xin = _mm_cvtps_pd(flushPredictedLanes(v));
        // Terms are added and subtracted one by one in the order of the scalar expression, because
        // another grouping could round differently.
        __m128d y = _mm_add_pd(_mm_mul_pd(b0, xin), _mm_mul_pd(b1, x1));
        y = _mm_add_pd(y, _mm_mul_pd(b2, x2));
        y = _mm_sub_pd(y, _mm_mul_pd(a1, y1));
        y = _mm_sub_pd(y, _mm_mul_pd(a2, y2));
        const __m128 rounded = _mm_cvtpd_ps(y);
        y = _mm_cvtps_pd(rounded);
        x2 = x1;
        x1 = xin;
        x0 = xin;
        y2 = y1;
        y1 = y;
        y0 = y;
        return rounded;
    }
};

// pairBlock with the channels in lanes and the N sections as a wavefront:
// in pass t section b takes sample t - b, the output its predecessor gave
// in the pass before, so the recursions overlap; every section still steps
// its samples in order.
template <int N>
void pairLanes(BiquadSection* const* left, int kl, float* l, BiquadSection* const* right, int kr, float* r, int n) {
    SectionPairLanes s[N];
    for (int b = 0; b < N; ++b) s[b].load(*left[b], kl, *right[b], kr);
    const __m128 guard = _mm_set1_ps(kDenormalGuard);
    // Single-float loads keep the last frame from reading beyond the buffers.
    auto input = [&](int t) { return _mm_add_ps(_mm_unpacklo_ps(_mm_load_ss(l + t), _mm_load_ss(r + t)), guard); };
    __m128 out[N];
    for (int b = 0; b < N; ++b) out[b] = _mm_setzero_ps();
    // The last section is N - 1 samples behind the pass number: with N = 3, pass 2 writes sample
    // 0. Input is read at t before this write, so working in place does not overwrite samples
    // still to be read.
    auto emit = [&](int t) {
        const __m128 v = flushPredictedLanes(out[N - 1]);
        _mm_store_ss(l + t - (N - 1), v);
        _mm_store_ss(r + t - (N - 1), _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
    };
    auto edgePass = [&](int t) {
        // Sections run from last to first so that out[b - 1] still holds the previous pass's
        // output. Ascending order would feed a section its predecessor's newer sample.
        for (int b = N - 1; b >= 0; --b)
            if (b <= t && t - b < n) out[b] = s[b].step(b == 0 ? input(t) : out[b - 1]);
        if (t >= N - 1) emit(t);
    };
    // With n = 10 and N = 3 there are 12 passes: 0 and 1 fill the pipeline, 2 to 9 run all
    // sections, 10 and 11 drain it.
    const int passes = n + N - 1;
    int t = 0;
    // The t >= n test covers blocks shorter than the pipeline: n = 1 with N = 3 runs all three
    // passes here, and the later loops do nothing.
    for (; t < passes && (t < N - 1 || t >= n); ++t) edgePass(t);
    for (; t < n; ++t) {
#pragma GCC unroll 4
        for (int b = N - 1; b > 0; --b) out[b] = s[b].step(out[b - 1]);
        out[0] = s[0].step(input(t));
        emit(t);
    }
    for (; t < passes; ++t) edgePass(t);
    for (int b = 0; b < N; ++b) s[b].store(*left[b], kl, *right[b], kr);
}
#endif
}  // namespace

// rateChanged is not called here, since a derived override cannot be reached while the base is
// being constructed.
ThreeBandEqualizer::ThreeBandEqualizer(int rate) : sampleRate(flooredRate(rate)) {}

void ThreeBandEqualizer::reset() {
    for (BiquadSection& s : sections) clearSection(s);
}

void ThreeBandEqualizer::setSampleRate(int rate) {
    sampleRate = flooredRate(rate);
    // Called after the new rate is stored, so a redesign made in the override already uses it.
    rateChanged();
}

// q matters only for the peaking type and must not be 0 there. At a quarter of the rate sin w is
// 1, so q = 0.5 gives alpha = 1. An unknown type leaves the section as it was.
void ThreeBandEqualizer::designSection(int type, double hz, double gain, double q, BiquadSection* s) {
    const SectionTerms t(hz, gain, sampleRate);
    switch (type) {
    case kLowShelf: designLowShelfSection(*s, t); break;
    case kHighShelf: designHighShelfSection(*s, t); break;
    case kPeaking: designPeakingSection(*s, t, t.sn / (2.0 * q)); break;
    default: break;
    }
}

float ThreeBandEqualizer::tick(int channel, BiquadSection* s, float x) {
    // The low bit picks the state slot, so channel 3 shares the state of channel 1.
    const int k = channel & 1;
    const double xin = flushDenormal(x);
    const double y =
        static_cast<float>(s->nb0 * xin + s->nb1 * s->x1[k] + s->nb2 * s->x2[k] - s->na1 * s->y1[k] - s->na2 * s->y2[k]);
    // The older value moves first; swapping these two lines would put the new input in both slots.
    s->x2[k] = s->x1[k];
    s->x1[k] = xin;
    s->x0[k] = xin;
    s->y2[k] = s->y1[k];
    s->y1[k] = y;
    s->y0[k] = y;
    return static_cast<float>(y);
}

// Being static, this does not go through a derived class's override of tick.
void ThreeBandEqualizer::tickBlock(int channel, BiquadSection* s, float* v, int n) {
    if (n <= 0) return;
    const int k = channel & 1;
    const double b0 = s->nb0, b1 = s->nb1, b2 = s->nb2, a1 = s->na1, a2 = s->na2;
    double x1 = s->x1[k], x2 = s->x2[k], y1 = s->y1[k], y2 = s->y2[k];
    double xin = s->x0[k], y = s->y0[k];
    for (int i = 0; i < n; ++i) {
        xin = flushDenormal(v[i]);
        y = static_cast<float>(b0 * xin + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2);
        x2 = x1;
        x1 = xin;
        y2 = y1;
        y1 = y;
        v[i] = static_cast<float>(y);
    }
    s->x0[k] = xin;
    s->y0[k] = y;
    s->x1[k] = x1;
    s->x2[k] = x2;
    s->y1[k] = y1;
    s->y2[k] = y2;
}

// The count is turned into a template argument so that the section loops have a fixed length.
// Values other than 0, 1 and 2 run three sections, so both lists must then hold three valid
// pointers.
void ThreeBandEqualizer::processBlockPair(BiquadSection* const* left, int leftChannel, float* l,
                                          BiquadSection* const* right, int rightChannel, float* r, int count, int n) {
    if (n <= 0) return;
    const int kl = leftChannel & 1, kr = rightChannel & 1;
    switch (count) {
    // Zero sections go to the scalar form in either build, because pairLanes reads out[N - 1] and
    // needs at least one. The samples still get the guard and the final flush.
    case 0: pairBlock<0>(left, kl, l, right, kr, r, n); break;
#if TARNWELL_EQUALIZER_LANES
    case 1: pairLanes<1>(left, kl, l, right, kr, r, n); break;
    case 2: pairLanes<2>(left, kl, l, right, kr, r, n); break;
    default: pairLanes<3>(left, kl, l, right, kr, r, n); break;
#else
    case 1: pairBlock<1>(left, kl, l, right, kr, r, n); break;
    case 2: pairBlock<2>(left, kl, l, right, kr, r, n); break;
    default: pairBlock<3>(left, kl, l, right, kr, r, n); break;
#endif
    }
}
