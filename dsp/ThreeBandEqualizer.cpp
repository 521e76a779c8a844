#include "ThreeBandEqualizer.h"

#include "DspCommon.h"
#include "PredictedFlush.h"
#include "SectionDesigns.h"

namespace {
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
        const double y = static_cast<float>(b0 * xin + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2);
        x2 = x1;
        x1 = xin;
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
    for (int b = 0; b < N; ++b) {
        sl[b].store(*left[b], kl);
        sr[b].store(*right[b], kr);
    }
}
}  // namespace

ThreeBandEqualizer::ThreeBandEqualizer(int rate) : sampleRate(flooredRate(rate)) {}

void ThreeBandEqualizer::reset() {
    for (BiquadSection& s : sections) clearSection(s);
}

void ThreeBandEqualizer::setSampleRate(int rate) {
    sampleRate = flooredRate(rate);
    rateChanged();
}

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
    const int k = channel & 1;
    const double xin = flushDenormal(x);
    const double y =
        static_cast<float>(s->nb0 * xin + s->nb1 * s->x1[k] + s->nb2 * s->x2[k] - s->na1 * s->y1[k] - s->na2 * s->y2[k]);
    s->x2[k] = s->x1[k];
    s->x1[k] = xin;
    s->x0[k] = xin;
    s->y2[k] = s->y1[k];
    s->y1[k] = y;
    s->y0[k] = y;
    return static_cast<float>(y);
}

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

void ThreeBandEqualizer::processBlockPair(BiquadSection* const* left, int leftChannel, float* l,
                                          BiquadSection* const* right, int rightChannel, float* r, int count, int n) {
    if (n <= 0) return;
    const int kl = leftChannel & 1, kr = rightChannel & 1;
    switch (count) {
    case 0: pairBlock<0>(left, kl, l, right, kr, r, n); break;
    case 1: pairBlock<1>(left, kl, l, right, kr, r, n); break;
    case 2: pairBlock<2>(left, kl, l, right, kr, r, n); break;
    default: pairBlock<3>(left, kl, l, right, kr, r, n); break;
    }
}
