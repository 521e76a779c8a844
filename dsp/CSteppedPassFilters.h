// Mono high-pass and low-pass pair with five fixed frequencies each plus an
// off position, and one Q for both.
#pragma once

#include "DspCommon.h"
#include "PredictedFlush.h"

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>
#define TARNWELL_PASS_LANES 1
#endif

class CSteppedPassFilters {
public:
    // SkarnEqualizerType1 keeps the Q of 0.5 it is built with;
    // SkarnConsoleStrip sets its Q control to 0 at once (Q 0.35).
    enum class Form { SkarnEqualizerType1, SkarnConsoleStrip };

    static constexpr double kTwoPi = 6.283185307179586;
    static constexpr int kSteps = 5;
    static constexpr double kLowPassHz[kSteps] = {18000.0, 16000.0, 14000.0, 12000.0, 10000.0};
    static constexpr double kHighPassHz[kSteps] = {80.0, 60.0, 40.0, 30.0, 20.0};

    explicit CSteppedPassFilters(int sampleRate, Form form = Form::SkarnEqualizerType1);
    virtual ~CSteppedPassFilters() = default;

    virtual void reset();
    virtual void setSampleRate(double rate);
    virtual void setParam(int type, float x);
    virtual float process(float x, float* out);
    // process over a stretch in place, left through left and right through
    // right side by side; every sample comes out with process's bits.
    static void processBlockStereo(CSteppedPassFilters& left, CSteppedPassFilters& right, float* l, float* r, int n);
    // The same, calling after(i) once sample i of both channels is out, so
    // work on other chains overlaps the filters' own.
    template <class After>
    static void processBlockStereo(CSteppedPassFilters& left, CSteppedPassFilters& right, float* l, float* r, int n,
                                   After&& after);
    virtual void design();

    double q() const { return quality; }
    double highPassHz() const { return highPassFreq; }
    double lowPassHz() const { return lowPassFreq; }
    bool highPassOn() const { return highPassSwitch > 0.0f; }
    bool lowPassOn() const { return lowPassSwitch > 0.0f; }

private:
    struct Filter {
        double w, sinW, cosW, alpha;
        double a0, a1, a2, b0, b1, b2;
        double nb0, nb1, nb2, na1, na2;
        double x0, x1, x2, y0, y1, y2;
    };

#if TARNWELL_PASS_LANES
    // One filter of each channel in the two double lanes, doing what tick
    // does in the same order.
    struct PassLanes {
        __m128d b0, b1, b2, a1, a2, x1, x2, y1, y2;
    };
#endif
    struct Nothing;

    static void designFilter(Filter& f, double hz, double q, int rate, bool highPass);
    static float tick(Filter& f, float x);

    Filter highPass{};
    Filter lowPass{};
    float lowPassSwitch = 0.0f;
    float highPassSwitch = 0.0f;
    int sampleRate;
    double quality = 0.5;
    double highPassFreq = 100.0;
    double lowPassFreq = 2000.0;
};

template <class After>
void CSteppedPassFilters::processBlockStereo(CSteppedPassFilters& left, CSteppedPassFilters& right, float* l,
                                             float* r, int n, After&& after) {
    if (!(left.highPassSwitch > 0.0f) && !(left.lowPassSwitch > 0.0f) && !(right.highPassSwitch > 0.0f) &&
        !(right.lowPassSwitch > 0.0f)) {
        // Both off on both sides: process passes every sample as it is.
        for (int i = 0; i < n; ++i) after(i);
        return;
    }
#if TARNWELL_PASS_LANES
    if (left.highPassSwitch > 0.0f && right.highPassSwitch > 0.0f && left.lowPassSwitch > 0.0f &&
        right.lowPassSwitch > 0.0f) {
        Filter* chain[2][2] = {{&left.highPass, &left.lowPass}, {&right.highPass, &right.lowPass}};
        PassLanes s[2];
        for (int k = 0; k < 2; ++k) {
            const Filter& a = *chain[0][k];
            const Filter& b = *chain[1][k];
            s[k] = {_mm_setr_pd(a.nb0, b.nb0), _mm_setr_pd(a.nb1, b.nb1), _mm_setr_pd(a.nb2, b.nb2),
                    _mm_setr_pd(a.na1, b.na1), _mm_setr_pd(a.na2, b.na2), _mm_setr_pd(a.x1, b.x1),
                    _mm_setr_pd(a.x2, b.x2), _mm_setr_pd(a.y1, b.y1), _mm_setr_pd(a.y2, b.y2)};
        }
        __m128d x0[2] = {_mm_setr_pd(chain[0][0]->x0, chain[1][0]->x0), _mm_setr_pd(chain[0][1]->x0, chain[1][1]->x0)};
        // The two filters' lanes as named locals, so they stay in registers.
        PassLanes high = s[0], low = s[1];
        auto tickLanes = [](PassLanes& f, __m128 v, __m128d& x0) {
            const __m128d x = _mm_cvtps_pd(v);
            __m128d yd = _mm_add_pd(_mm_mul_pd(f.b0, x), _mm_mul_pd(f.b1, f.x1));
            yd = _mm_add_pd(yd, _mm_mul_pd(f.b2, f.x2));
            yd = _mm_sub_pd(yd, _mm_mul_pd(f.a1, f.y1));
            yd = _mm_sub_pd(yd, _mm_mul_pd(f.a2, f.y2));
            // flushDenormalPredicted in both lanes: when both are that large
            // the sum would give them back, and the branch keeps the two
            // additions off the recursion's path.
            v = _mm_cvtpd_ps(yd);
            if (rarely(!flushKeepsLanes(v, 3))) v = flushDenormalLanes(v);
            f.x2 = f.x1;
            f.x1 = x;
            x0 = x;
            f.y2 = f.y1;
            f.y1 = _mm_cvtps_pd(v);
            return v;
        };
        __m128d highIn = x0[0], lowIn = x0[1];
        for (int i = 0; i < n; ++i) {
            __m128 v = _mm_unpacklo_ps(_mm_load_ss(l + i), _mm_load_ss(r + i));
            v = tickLanes(high, v, highIn);
            v = tickLanes(low, v, lowIn);
            _mm_store_ss(l + i, v);
            _mm_store_ss(r + i, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
            after(i);
        }
        s[0] = high;
        s[1] = low;
        x0[0] = highIn;
        x0[1] = lowIn;
        if (n > 0) {
            for (int k = 0; k < 2; ++k) {
                double lo[2], hi[2];
                Filter& a = *chain[0][k];
                Filter& b = *chain[1][k];
                _mm_storeu_pd(lo, x0[k]);
                a.x0 = lo[0];
                b.x0 = lo[1];
                _mm_storeu_pd(lo, s[k].x1);
                _mm_storeu_pd(hi, s[k].x2);
                a.x1 = lo[0];
                b.x1 = lo[1];
                a.x2 = hi[0];
                b.x2 = hi[1];
                _mm_storeu_pd(lo, s[k].y1);
                _mm_storeu_pd(hi, s[k].y2);
                a.y1 = lo[0];
                b.y1 = lo[1];
                a.y0 = lo[0];
                b.y0 = lo[1];
                a.y2 = hi[0];
                b.y2 = hi[1];
            }
        }
        return;
    }
#endif
    for (int i = 0; i < n; ++i) {
        left.CSteppedPassFilters::process(l[i], &l[i]);
        right.CSteppedPassFilters::process(r[i], &r[i]);
        after(i);
    }
}
