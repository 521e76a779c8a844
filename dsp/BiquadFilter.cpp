#include "BiquadFilter.h"
#include "BiquadLanes.h"
#include "BiquadStep.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#if TARNWELL_BIQUAD_WIDE_LANES
#include <immintrin.h>
#endif


namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kLn2 = 0.6931471805599453;
constexpr float kHalfLn2 = 0.3465736f;

float clampFrequency(float frequency, float sampleRate) {
    if (!(frequency >= 1.0f)) return 1.0f;
    const float nyquist = sampleRate / 2.0f;
    return frequency < nyquist ? frequency : nyquist;
}

float clampRange(float value, float low, float high) {
    if (!(value >= low)) return low;
    return value > high ? high : value;
}

struct Angle {
    float w;
    float sn;
    float cs;
};

Angle angleFor(float frequency, float sampleRate) {
    Angle a;
    a.w = static_cast<float>(kTwoPi * static_cast<double>(frequency) / static_cast<double>(sampleRate));
    a.sn = std::sin(a.w);
    a.cs = std::cos(a.w);
    return a;
}

float shelfAmplitude(float gainDb) { return std::pow(10.0f, gainDb * 0.025f); }

// sn * sqrt((A^2 + 1)/S - (A - 1)^2). Slopes above 1 at high gains make the
// radicand negative (NaN coefficients), and a radicand of 0 puts the poles on
// the unit circle; such a shelf is designed with slope 1, whose radicand 2A
// is always positive.
float shelfBeta(float A, float slope, float sn) {
    float radicand = (A * A + 1.0f) / slope - (A - 1.0f) * (A - 1.0f);
    if (!(radicand > 0.0f)) radicand = (A * A + 1.0f) - (A - 1.0f) * (A - 1.0f);
    return sn * std::sqrt(radicand);
}

// Degenerate designs near Nyquist give NaN or poles on the unit circle at
// z = -1; such a filter is replaced by a pass-through so its output stays
// bounded. A pole exactly at z = +1 (cosine rounding to 1 at a few hertz)
// is left as designed: it cannot grow the output.
void guardDesign(BiquadCoefficients& c) {
    const bool finite = std::isfinite(c.a1) && std::isfinite(c.a2) && std::isfinite(c.b0) &&
                        std::isfinite(c.b1) && std::isfinite(c.b2);
    const bool stable = finite && std::fabs(c.a2) < 1.0f && c.a1 > c.a2 - 1.0f && c.a1 <= 1.0f - c.a2;
    if (!stable) {
        c.a1 = 0.0f;
        c.a2 = 0.0f;
        c.b0 = 1.0f;
        c.b1 = 0.0f;
        c.b2 = 0.0f;
    }
}

void designPassPair(BiquadCoefficients& c, float frequency, float bandwidth, float sampleRate, FrequencyClamp clamp,
                    bool highPass) {
    const float f = clamp == FrequencyClamp::On ? clampFrequency(frequency, sampleRate) : frequency;
    const Angle a = angleFor(f, sampleRate);
    // The circular sine, in double, as the users' ranges were tuned with.
    const double g = std::sin(kLn2 * static_cast<double>(a.w) * static_cast<double>(bandwidth) * 0.5 /
                              static_cast<double>(a.sn));
    const float alpha = static_cast<float>(g * static_cast<double>(a.sn));
    const float n = 1.0f / (1.0f + alpha);
    c.a1 = 2.0f * a.cs * n;
    c.a2 = (alpha - 1.0f) * n;
    if (highPass) {
        c.b1 = -(1.0f + a.cs) * n;
        c.b0 = (1.0f + a.cs) * n * 0.5f;
    } else {
        c.b1 = (1.0f - a.cs) * n;
        c.b0 = (1.0f - a.cs) * n * 0.5f;
    }
    c.b2 = c.b0;
    guardDesign(c);
}

}  // namespace

void designPeaking(BiquadCoefficients& c, float frequency, float gainDb, float bandwidth, float sampleRate) {
    const Angle a = angleFor(clampFrequency(frequency, sampleRate), sampleRate);
    const float A = shelfAmplitude(gainDb);
    const float bw = clampRange(bandwidth, 1e-4f, 4.0f);
    const float alpha = a.sn * std::sinh(kHalfLn2 * bw * a.w / a.sn);
    const float n = 1.0f / (1.0f + alpha / A);
    c.a1 = 2.0f * a.cs * n;
    c.a2 = (alpha / A - 1.0f) * n;
    c.b0 = (1.0f + alpha * A) * n;
    c.b1 = -2.0f * a.cs * n;
    c.b2 = (1.0f - alpha * A) * n;
    guardDesign(c);
}

void designLowShelf(BiquadCoefficients& c, float frequency, float gainDb, float slope, float sampleRate) {
    const Angle a = angleFor(clampFrequency(frequency, sampleRate), sampleRate);
    const float A = shelfAmplitude(gainDb);
    const float beta = shelfBeta(A, clampRange(slope, 1e-4f, 2.0f), a.sn);
    const float n = 1.0f / ((A + 1.0f) + (A - 1.0f) * a.cs + beta);
    c.a1 = 2.0f * ((A - 1.0f) + (A + 1.0f) * a.cs) * n;
    c.a2 = (beta - (A + 1.0f) - (A - 1.0f) * a.cs) * n;
    c.b0 = A * ((A + 1.0f) - (A - 1.0f) * a.cs + beta) * n;
    c.b1 = 2.0f * A * ((A - 1.0f) - (A + 1.0f) * a.cs) * n;
    c.b2 = A * ((A + 1.0f) - (A - 1.0f) * a.cs - beta) * n;
    guardDesign(c);
}

void designHighShelf(BiquadCoefficients& c, float frequency, float gainDb, float slope, float sampleRate) {
    const Angle a = angleFor(clampFrequency(frequency, sampleRate), sampleRate);
    const float A = shelfAmplitude(gainDb);
    const float beta = shelfBeta(A, clampRange(slope, 1e-4f, 2.0f), a.sn);
    const float n = 1.0f / ((A + 1.0f) - (A - 1.0f) * a.cs + beta);
    c.a1 = -2.0f * ((A - 1.0f) - (A + 1.0f) * a.cs) * n;
    c.a2 = (beta - (A + 1.0f) + (A - 1.0f) * a.cs) * n;
    c.b0 = A * ((A + 1.0f) + (A - 1.0f) * a.cs + beta) * n;
    c.b1 = -2.0f * A * ((A - 1.0f) + (A + 1.0f) * a.cs) * n;
    c.b2 = A * ((A + 1.0f) + (A - 1.0f) * a.cs - beta) * n;
    guardDesign(c);
}

void designLowPass(BiquadCoefficients& c, float frequency, float bandwidth, float sampleRate, FrequencyClamp clamp) {
    designPassPair(c, frequency, bandwidth, sampleRate, clamp, false);
}

void designHighPass(BiquadCoefficients& c, float frequency, float bandwidth, float sampleRate, FrequencyClamp clamp) {
    designPassPair(c, frequency, bandwidth, sampleRate, clamp, true);
}

void designPeaking(BiquadFilterWithRate& filter, float frequency, float gainDb, float bandwidth) {
    designPeaking(static_cast<BiquadCoefficients&>(filter), frequency, gainDb, bandwidth, filter.sampleRate);
}

void designPeaking(BiquadFilterWithRate& filter, float frequency, float gainDb, float bandwidth, float sampleRate) {
    filter.sampleRate = sampleRate;
    designPeaking(static_cast<BiquadCoefficients&>(filter), frequency, gainDb, bandwidth, sampleRate);
}

void designLowShelf(BiquadFilterWithRate& filter, float frequency, float gainDb, float slope, float sampleRate) {
    filter.sampleRate = sampleRate;
    designLowShelf(static_cast<BiquadCoefficients&>(filter), frequency, gainDb, slope, sampleRate);
}

void designHighShelf(BiquadFilterWithRate& filter, float frequency, float gainDb, float slope, float sampleRate) {
    filter.sampleRate = sampleRate;
    designHighShelf(static_cast<BiquadCoefficients&>(filter), frequency, gainDb, slope, sampleRate);
}

void designLowPass(BiquadFilterWithRate& filter, float frequency, float bandwidth, float sampleRate) {
    filter.sampleRate = sampleRate;
    designLowPass(static_cast<BiquadCoefficients&>(filter), frequency, bandwidth, sampleRate);
}

void designHighPass(BiquadFilterWithRate& filter, float frequency, float bandwidth, float sampleRate) {
    filter.sampleRate = sampleRate;
    designHighPass(static_cast<BiquadCoefficients&>(filter), frequency, bandwidth, sampleRate);
}

float tickBiquad(BiquadFilter& f, float x) { return tickBiquadInline(f, x); }

void tickBiquadBlock(BiquadFilter& f, float* v, int n) {
    const float b0 = f.b0, b1 = f.b1, b2 = f.b2, a1 = f.a1, a2 = f.a2;
    float x1 = f.x1, x2 = f.x2, y1 = f.y1, y2 = f.y2;
    for (int i = 0; i < n; ++i) {
        const float x = v[i];
        float y = b0 * x + b1 * x1 + b2 * x2 + a1 * y1 + a2 * y2;
        std::uint32_t bits;
        std::memcpy(&bits, &y, sizeof bits);
        if ((bits & 0x7F800000u) == 0) y = 0.0f;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        v[i] = y;
    }
    f.x1 = x1;
    f.x2 = x2;
    f.y1 = y1;
    f.y2 = y2;
}

#if TARNWELL_BIQUAD_LANES
namespace {

// The most filters one wavefront takes.
constexpr int kMaxWave = 12;

// Filters 2p and 2p+1 share vector p: lanes 0 and 1 the earlier filter's
// left and right, lanes 2 and 3 the later one's. The cascade runs as a
// wavefront: filter j lags the input by lag(j) samples, taking in each pass
// an output its predecessor gave in an earlier pass, so no filter waits on
// another within a pass and the recursions overlap. Each filter lags its
// predecessor by two samples, so every feed from one filter to the next
// spans two passes: no chain of feeds runs ahead of the recursions by more
// than a pass, and the processor keeps all the vectors in flight. Each
// filter still steps its samples in order with tickBiquad's operations. An
// odd count leaves the upper half of the last vector idle on a spare filter.
inline int waveLag(int j) { return 2 * j; }

// The count is the template's, so every vector's place is fixed and the
// vectors can stay in registers.
template <int Count>
void runWave(BiquadFilter* const* lf, BiquadFilter* const* rf, float* left, float* right, int n) {
    constexpr int P = (Count + 1) / 2;
    constexpr int count = Count;
    BiquadFilter idle[2];
    BiquadLanes s[P];
    for (int p = 0; p < P; ++p) {
        const int j = 2 * p;
        BiquadFilter& l1 = j + 1 < count ? *lf[j + 1] : idle[0];
        BiquadFilter& r1 = j + 1 < count ? *rf[j + 1] : idle[1];
        s[p] = loadLanes(*lf[j], *rf[j], l1, r1);
    }
    // out[p]: vector p's result of the pass before; older[p]: of the one before that.
    __m128 out[P], older[P];
    for (int p = 0; p < P; ++p) out[p] = older[p] = _mm_setzero_ps();
    constexpr int last = count - 1;
    const int lag = waveLag(last);
    constexpr bool lastHigh = (last & 1) != 0;
    auto input = [&](int t) { return _mm_unpacklo_ps(_mm_load_ss(left + t), _mm_load_ss(right + t)); };
    // The lower half from the previous vector's upper half two passes back
    // (or the input), the upper half from this vector's lower half two back.
    auto feed = [&](int p, __m128 in) {
        return p == 0 ? _mm_movelh_ps(in, older[0]) : _mm_shuffle_ps(older[p - 1], older[p], _MM_SHUFFLE(1, 0, 3, 2));
    };
    auto emit = [&](int t) {
        __m128 v = out[last / 2];
        if (lastHigh) v = _mm_movehl_ps(v, v);
        _mm_store_ss(left + t - lag, v);
        _mm_store_ss(right + t - lag, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
    };
    // Filter j is on in pass t while t - lag(j) is a sample of the stretch.
    auto on = [&](int j, int t) { return waveLag(j) <= t && t - waveLag(j) < n; };
    auto edgePass = [&](int t) {
        const __m128 in = t < n ? input(t) : _mm_setzero_ps();
#pragma GCC unroll 8
        for (int p = P - 1; p >= 0; --p) {
            const __m128 x = feed(p, in);
            older[p] = out[p];
            out[p] = stepLanesWhere(s[p], x, lanesOn(on(2 * p, t), on(2 * p + 1, t)));
        }
        if (t >= lag) emit(t);
    };
    const int passes = n + lag;
    int t = 0;
    for (; t < passes && (t < lag || t >= n); ++t) edgePass(t);
    // Between the edges every filter is on, so a vector's last two results
    // are its y1 and y2 in every lane a later filter or the output takes.
    // The run keeps them in locals that only fixed places reach, so they can
    // stay in registers; the inputs, off the recursions' path, go through a
    // ring in memory (pass t's at t & 3), and the empty asm makes each pass
    // read the coefficients again, as the products' memory operands, so they
    // do not take the registers the recursions need.
    if (t < n) {
        __m128 y1[P], y2[P];
        alignas(16) float ring[P][4][4];
        struct Coef { __m128 b0, b1, b2, a1, a2; };
        alignas(16) Coef coef[P];
#pragma GCC unroll 8
        for (int p = 0; p < P; ++p) {
            y1[p] = s[p].y1;
            y2[p] = s[p].y2;
            coef[p] = {s[p].b0, s[p].b1, s[p].b2, s[p].a1, s[p].a2};
            _mm_store_ps(ring[p][(t - 1) & 3], s[p].x1);
            _mm_store_ps(ring[p][(t - 2) & 3], s[p].x2);
        }
        const Coef* cp = coef;
        for (; t < n; ++t) {
            __asm__("" : "+r"(cp));
            const __m128 in = input(t);
            const int now = t & 3, back1 = (t - 1) & 3, back2 = (t - 2) & 3;
#pragma GCC unroll 8
            for (int p = P - 1; p >= 0; --p) {
                const __m128 x = p == 0 ? _mm_movelh_ps(in, y2[0])
                                        : _mm_shuffle_ps(y2[p - 1], y2[p], _MM_SHUFFLE(1, 0, 3, 2));
                const Coef& c = cp[p];
                __m128 y = _mm_add_ps(_mm_mul_ps(c.b0, x), _mm_mul_ps(c.b1, _mm_load_ps(ring[p][back1])));
                y = _mm_add_ps(y, _mm_mul_ps(c.b2, _mm_load_ps(ring[p][back2])));
                y = _mm_add_ps(y, _mm_mul_ps(c.a1, y1[p]));
                y = _mm_add_ps(y, _mm_mul_ps(c.a2, y2[p]));
                // stepLanes's flush: a zero exponent comes out as +0.
                const __m128i exponent = _mm_and_si128(_mm_castps_si128(y), _mm_set1_epi32(0x7F800000));
                y = _mm_andnot_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(exponent, _mm_setzero_si128())), y);
                _mm_store_ps(ring[p][now], x);
                y2[p] = y1[p];
                y1[p] = y;
            }
            __m128 v = y1[last / 2];
            if (lastHigh) v = _mm_movehl_ps(v, v);
            _mm_store_ss(left + t - lag, v);
            _mm_store_ss(right + t - lag, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
        }
#pragma GCC unroll 8
        for (int p = 0; p < P; ++p) {
            s[p].x1 = _mm_load_ps(ring[p][(t - 1) & 3]);
            s[p].x2 = _mm_load_ps(ring[p][(t - 2) & 3]);
            s[p].y1 = out[p] = y1[p];
            s[p].y2 = older[p] = y2[p];
        }
    }
    for (; t < passes; ++t) edgePass(t);
    for (int p = 0; p < P; ++p) {
        const int j = 2 * p;
        storeLaneStates(s[p], *lf[j], *rf[j], j + 1 < count ? *lf[j + 1] : idle[0], j + 1 < count ? *rf[j + 1] : idle[1]);
    }
}

// runWave for count filters, 1..kMaxWave.
void runWaveOf(BiquadFilter* const* lf, BiquadFilter* const* rf, int count, float* left, float* right, int n) {
    switch (count) {
    case 1: runWave<1>(lf, rf, left, right, n); break;
    case 2: runWave<2>(lf, rf, left, right, n); break;
    case 3: runWave<3>(lf, rf, left, right, n); break;
    case 4: runWave<4>(lf, rf, left, right, n); break;
    case 5: runWave<5>(lf, rf, left, right, n); break;
    case 6: runWave<6>(lf, rf, left, right, n); break;
    case 7: runWave<7>(lf, rf, left, right, n); break;
    case 8: runWave<8>(lf, rf, left, right, n); break;
    case 9: runWave<9>(lf, rf, left, right, n); break;
    case 10: runWave<10>(lf, rf, left, right, n); break;
    case 11: runWave<11>(lf, rf, left, right, n); break;
    default: runWave<12>(lf, rf, left, right, n); break;
    }
}

#if TARNWELL_BIQUAD_WIDE_LANES
// The wavefront again with eight floats a vector: filters 4q to 4q+3 share
// vector q, filter 4q+k's left and right in lanes 2k and 2k+1. Each filter
// lags its predecessor by two samples, as in runWave, and steps its samples
// with tickBiquad's operations in tickBiquad's order.
#define TARNWELL_WIDE __attribute__((target("avx")))
#define TARNWELL_WIDE_INLINE __attribute__((target("avx"), always_inline)) inline

struct WideCoef {
    __m256 b0, b1, b2, a1, a2;
};

// stepLanes's flush: the exponent bits alone compare equal to zero just when
// the exponent is zero, and then the result is +0.
TARNWELL_WIDE_INLINE __m256 flushWide(__m256 y) {
    const __m256 exponent = _mm256_and_ps(y, _mm256_castsi256_ps(_mm256_set1_epi32(0x7F800000)));
    return _mm256_andnot_ps(_mm256_cmp_ps(exponent, _mm256_setzero_ps(), _CMP_EQ_OQ), y);
}

// Lanes of a where on is all ones, of b elsewhere (by bits: a blend
// instruction's form would go lane by lane here).
TARNWELL_WIDE_INLINE __m256 chooseWide(__m256 on, __m256 a, __m256 b) {
    return _mm256_or_ps(_mm256_and_ps(on, a), _mm256_andnot_ps(on, b));
}

// A vector's input: its lower pair from the previous vector's upper pair,
// each other pair from the pair below it.
TARNWELL_WIDE_INLINE __m256 feedAfter(__m256 before, __m256 v) {
    const __m256 t = _mm256_permute2f128_ps(before, v, 0x21);
    return _mm256_castpd_ps(_mm256_shuffle_pd(_mm256_castps_pd(t), _mm256_castps_pd(v), 0x5));
}

// The first vector's input: the cascade's input pair below.
TARNWELL_WIDE_INLINE __m256 feedInput(__m128 in, __m256 v) {
    const __m256 t =
        _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_movelh_ps(in, in)), _mm256_castps256_ps128(v), 1);
    return _mm256_castpd_ps(_mm256_shuffle_pd(_mm256_castps_pd(t), _mm256_castps_pd(v), 0x5));
}

// A field of eight filters, one a lane.
TARNWELL_WIDE_INLINE __m256 lanesOf(BiquadFilter* const* g, float BiquadFilter::*field) {
    return _mm256_setr_ps(g[0]->*field, g[1]->*field, g[2]->*field, g[3]->*field, g[4]->*field, g[5]->*field,
                          g[6]->*field, g[7]->*field);
}

// Filter k's pair of v (k 0..3).
TARNWELL_WIDE_INLINE void emitWide(__m256 v, int k, float* left, float* right) {
    __m128 h = k & 2 ? _mm256_extractf128_ps(v, 1) : _mm256_castps256_ps128(v);
    if (k & 1) h = _mm_movehl_ps(h, h);
    _mm_store_ss(left, h);
    _mm_store_ss(right, _mm_shuffle_ps(h, h, _MM_SHUFFLE(1, 1, 1, 1)));
}

// Vector q's part of pass t: the state in y1 and y2 (the last two results)
// and in the ring (the inputs, pass t's at t & 3). In an edge pass (Edge),
// the lanes whose filter is off keep their state, and the feeds come from
// o1 and o2, the results of the last two passes whether on or off (an off
// filter's results feed only filters that are off too); between the edges
// those are y1 and y2.
template <int Count, bool Edge>
TARNWELL_WIDE_INLINE void passWide(const WideCoef* cp, __m256* y1, __m256* y2, __m256* o1, __m256* o2,
                                   float (*ring)[4][8], const __m256* from, const __m256* to, const float* left,
                                   const float* right, float* outLeft, float* outRight, int t, int n) {
    constexpr int Q = (Count + 3) / 4;
    const __m128 in =
        !Edge || t < n ? _mm_unpacklo_ps(_mm_load_ss(left + t), _mm_load_ss(right + t)) : _mm_setzero_ps();
    const __m256 now = _mm256_set1_ps(static_cast<float>(t));
    const int slot = t & 3, back1 = (t - 1) & 3, back2 = (t - 2) & 3;
#pragma GCC unroll 4
    for (int q = Q - 1; q >= 0; --q) {
        const __m256* feeds = Edge ? o2 : y2;
        const __m256 x = q == 0 ? feedInput(in, feeds[0]) : feedAfter(feeds[q - 1], feeds[q]);
        const WideCoef& c = cp[q];
        const __m256 x1 = _mm256_load_ps(ring[q][back1]), x2 = _mm256_load_ps(ring[q][back2]);
        __m256 y = _mm256_add_ps(_mm256_mul_ps(c.b0, x), _mm256_mul_ps(c.b1, x1));
        y = _mm256_add_ps(y, _mm256_mul_ps(c.b2, x2));
        y = _mm256_add_ps(y, _mm256_mul_ps(c.a1, y1[q]));
        y = _mm256_add_ps(y, _mm256_mul_ps(c.a2, y2[q]));
        y = flushWide(y);
        if (Edge) {
            const __m256 on =
                _mm256_and_ps(_mm256_cmp_ps(now, from[q], _CMP_GE_OQ), _mm256_cmp_ps(now, to[q], _CMP_LT_OQ));
            _mm256_store_ps(ring[q][slot], chooseWide(on, x, x1));
            _mm256_store_ps(ring[q][back1], chooseWide(on, x1, x2));
            y2[q] = chooseWide(on, y1[q], y2[q]);
            y1[q] = chooseWide(on, y, y1[q]);
            o2[q] = o1[q];
            o1[q] = y;
        } else {
            _mm256_store_ps(ring[q][slot], x);
            y2[q] = y1[q];
            y1[q] = y;
        }
    }
    constexpr int last = Count - 1;
    if (!Edge || t >= waveLag(last)) emitWide((Edge ? o1 : y1)[last / 4], last & 3, outLeft + t, outRight + t);
}

template <int Count>
TARNWELL_WIDE void runWide(BiquadFilter* const* lf, BiquadFilter* const* rf, float* left, float* right, int n) {
    constexpr int Q = (Count + 3) / 4;
    BiquadFilter idle[6];
    BiquadFilter* f[Q][8];
    for (int q = 0; q < Q; ++q)
        for (int k = 0; k < 4; ++k) {
            const int j = 4 * q + k;
            f[q][2 * k] = j < Count ? lf[j] : &idle[2 * (j - Count)];
            f[q][2 * k + 1] = j < Count ? rf[j] : &idle[2 * (j - Count) + 1];
        }
    __m256 y1[Q], y2[Q], o1[Q], o2[Q];
    alignas(32) float ring[Q][4][8];
    alignas(32) WideCoef coef[Q];
    // Each lane's filter is on from pass from to pass to (exclusive), in
    // floats, which hold these counts exactly.
    __m256 from[Q], to[Q];
    for (int q = 0; q < Q; ++q) {
        BiquadFilter* const* g = f[q];
        coef[q] = {lanesOf(g, &BiquadFilter::b0), lanesOf(g, &BiquadFilter::b1), lanesOf(g, &BiquadFilter::b2),
                   lanesOf(g, &BiquadFilter::a1), lanesOf(g, &BiquadFilter::a2)};
        y1[q] = lanesOf(g, &BiquadFilter::y1);
        y2[q] = lanesOf(g, &BiquadFilter::y2);
        o1[q] = o2[q] = _mm256_setzero_ps();
        _mm256_store_ps(ring[q][3], lanesOf(g, &BiquadFilter::x1));
        _mm256_store_ps(ring[q][2], lanesOf(g, &BiquadFilter::x2));
        const float l0 = waveLag(4 * q), l1 = waveLag(4 * q + 1), l2 = waveLag(4 * q + 2), l3 = waveLag(4 * q + 3);
        from[q] = _mm256_setr_ps(l0, l0, l1, l1, l2, l2, l3, l3);
        to[q] = _mm256_add_ps(from[q], _mm256_set1_ps(static_cast<float>(n)));
    }
    const int lag = waveLag(Count - 1);
    const int passes = n + lag;
    float* outLeft = left - lag;
    float* outRight = right - lag;
    int t = 0;
    for (; t < passes && (t < lag || t >= n); ++t)
        passWide<Count, true>(coef, y1, y2, o1, o2, ring, from, to, left, right, outLeft, outRight, t, n);
    // The empty asm makes each pass read the coefficients again, as the
    // products' memory operands, so they do not take the registers the
    // recursions need.
    const WideCoef* cp = coef;
    for (; t < n; ++t) {
        __asm__("" : "+r"(cp));
        passWide<Count, false>(cp, y1, y2, o1, o2, ring, from, to, left, right, outLeft, outRight, t, n);
    }
    if (lag < n)
        for (int q = 0; q < Q; ++q) {
            o1[q] = y1[q];
            o2[q] = y2[q];
        }
    for (; t < passes; ++t)
        passWide<Count, true>(coef, y1, y2, o1, o2, ring, from, to, left, right, outLeft, outRight, t, n);
    for (int q = 0; q < Q; ++q) {
        alignas(32) float v[4][8];
        _mm256_store_ps(v[0], _mm256_load_ps(ring[q][(t - 1) & 3]));
        _mm256_store_ps(v[1], _mm256_load_ps(ring[q][(t - 2) & 3]));
        _mm256_store_ps(v[2], y1[q]);
        _mm256_store_ps(v[3], y2[q]);
        for (int i = 0; i < 8; ++i) {
            f[q][i]->x1 = v[0][i];
            f[q][i]->x2 = v[1][i];
            f[q][i]->y1 = v[2][i];
            f[q][i]->y2 = v[3][i];
        }
    }
}

// runWide for count filters, 1..kMaxWave.
void runWideOf(BiquadFilter* const* lf, BiquadFilter* const* rf, int count, float* left, float* right, int n) {
    switch (count) {
    case 1: runWide<1>(lf, rf, left, right, n); break;
    case 2: runWide<2>(lf, rf, left, right, n); break;
    case 3: runWide<3>(lf, rf, left, right, n); break;
    case 4: runWide<4>(lf, rf, left, right, n); break;
    case 5: runWide<5>(lf, rf, left, right, n); break;
    case 6: runWide<6>(lf, rf, left, right, n); break;
    case 7: runWide<7>(lf, rf, left, right, n); break;
    case 8: runWide<8>(lf, rf, left, right, n); break;
    case 9: runWide<9>(lf, rf, left, right, n); break;
    case 10: runWide<10>(lf, rf, left, right, n); break;
    case 11: runWide<11>(lf, rf, left, right, n); break;
    default: runWide<12>(lf, rf, left, right, n); break;
    }
}

bool processorHasAvx() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx");
}

const bool kWideLanes = processorHasAvx();
#else
constexpr bool kWideLanes = false;
#endif

}  // namespace
#endif

#if TARNWELL_BIQUAD_LANES
bool wideBiquadLanes() { return kWideLanes; }

void tickBiquadCascadeLanes(BiquadFilter* const* lf, BiquadFilter* const* rf, int count, float* left, float* right,
                            int n, bool wide) {
    if (n <= 0 || count <= 0) return;
    constexpr int kStretch = 256;
    // Pass counts stay exact in floats.
    constexpr int kStereoStretch = 1 << 16;
    constexpr int kWave = kMaxWave;
    BiquadFilter spare[kWave];
    BiquadFilter* spareFilters[kWave];
    for (int k = 0; k < kWave; ++k) spareFilters[k] = &spare[k];
    float spareSamples[kStretch];
    // Both channels run a block of up to kStereoStretch as one wavefront; the
    // left alone goes in stretches beside a copy that a spare right channel
    // takes.
    const int stretch = right ? kStereoStretch : kStretch;
    for (int at = 0; at < n; at += stretch) {
        const int m = n - at < stretch ? n - at : stretch;
        float* l = left + at;
        float* r = right ? right + at : spareSamples;
        if (!right) std::memcpy(spareSamples, l, sizeof(float) * m);
        for (int k = 0; k < count; k += kWave) {
            const int group = count - k < kWave ? count - k : kWave;
            BiquadFilter* const* gl = lf + k;
            BiquadFilter* const* gr = rf ? rf + k : spareFilters;
            if (!right)
                for (int j = 0; j < group; ++j) spare[j] = *gl[j];
#if TARNWELL_BIQUAD_WIDE_LANES
            if (wide) {
                runWideOf(gl, gr, group, l, r, m);
                continue;
            }
#endif
            runWaveOf(gl, gr, group, l, r, m);
        }
    }
#if !TARNWELL_BIQUAD_WIDE_LANES
    (void)wide;
#endif
}
#endif

void tickBiquadCascade(BiquadFilter* const* lf, BiquadFilter* const* rf, int count, float* left, float* right,
                       int n) {
#if TARNWELL_BIQUAD_LANES
    tickBiquadCascadeLanes(lf, rf, count, left, right, n, kWideLanes);
#else
    if (n <= 0 || count <= 0) return;
    for (int k = 0; k < count; ++k) {
        tickBiquadBlock(*lf[k], left, n);
        if (right) tickBiquadBlock(*rf[k], right, n);
    }
#endif
}

void tickBiquadCascades(BiquadFilter* const* lf, int ln, BiquadFilter* const* rf, int rn, float* left, float* right,
                        int n) {
    if (ln == rn) {
        tickBiquadCascade(lf, rf, ln, left, right, n);
    } else {
        tickBiquadCascade(lf, nullptr, ln, left, nullptr, n);
        tickBiquadCascade(rf, nullptr, rn, right, nullptr, n);
    }
}

void clearBiquad(BiquadFilter& f) {
    f.x1 = 0.0f;
    f.x2 = 0.0f;
    f.y1 = 0.0f;
    f.y2 = 0.0f;
}

void clearBiquad(BiquadFilterWithRate& f, float sampleRate) {
    clearBiquad(static_cast<BiquadFilter&>(f));
    f.sampleRate = sampleRate;
}

void clearBandStates(BiquadFilter* bands, int count) {
    for (int i = 0; i < count; ++i) clearBiquad(bands[i]);
}
