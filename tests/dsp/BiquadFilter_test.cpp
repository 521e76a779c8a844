/*
 * Holds the biquad designs and their sample and block ticks to independent references. Designed
 * coefficients are turned into a magnitude and compared with analogue prototypes worked out in
 * double, or compared exactly with another design that must match. The block cascades are compared
 * bit for bit, output and filter state, with a chain of tickBiquad calls started from the same
 * state. Throughout, a1 and a2 are stored negated, so the feedback terms are added in the
 * recurrence and subtracted in the transfer function's denominator.
 */
#include "BiquadFilter.h"
#include "BiquadLanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <random>
#include <vector>

namespace {

using cd = std::complex<double>;

// Failure messages print the kind as its number, from 0 for Peaking to 4 for HighPass, so
// reordering the list changes what they mean.
enum class Kind { Peaking, LowShelf, HighShelf, LowPass, HighPass };

struct Design {
    Kind kind;
    float f0;
    // Not passed on for the two pass kinds, whose rows hold 0 here.
    float gainDb;
    float width;  // bandwidth in octaves, or shelf slope
    float fs;
};

// Writes through the coefficient part alone, so a whole BiquadFilter can be handed in. The switch
// has no default: a kind added without a case here would leave the coefficients as they were, and
// cookbookMagnitude would return 0 for it.
void design(BiquadCoefficients& c, const Design& d) {
    switch (d.kind) {
        case Kind::Peaking: designPeaking(c, d.f0, d.gainDb, d.width, d.fs); break;
        case Kind::LowShelf: designLowShelf(c, d.f0, d.gainDb, d.width, d.fs); break;
        case Kind::HighShelf: designHighShelf(c, d.f0, d.gainDb, d.width, d.fs); break;
        case Kind::LowPass: designLowPass(c, d.f0, d.width, d.fs); break;
        case Kind::HighPass: designHighPass(c, d.f0, d.width, d.fs); break;
    }
}

// Evaluates the transfer function on the unit circle, with z1 as one sample of delay at frequency
// f. The arithmetic is in double, so the rounding seen is that of the float coefficients. At f = 0
// both delays are 1 and the result is |(b0 + b1 + b2) / (1 - a1 - a2)|.
double digitalMagnitude(const BiquadCoefficients& c, double f, double fs) {
    const cd z1 = std::exp(cd(0.0, -2.0 * M_PI * f / fs));
    const cd z2 = z1 * z1;
    const cd num = double(c.b0) + double(c.b1) * z1 + double(c.b2) * z2;
    const cd den = 1.0 - double(c.a1) * z1 - double(c.a2) * z2;
    return std::abs(num / den);
}

// The analogue prototypes of the cookbook, mapped by the bilinear transform
// prewarped at the design frequency.
double cookbookMagnitude(const Design& d, double f) {
    const double w0 = 2.0 * M_PI * d.f0 / d.fs;
    const double sn = std::sin(w0);
    // The square root of the linear gain, because numerator and denominator each carry one factor
    // of it. For 12 dB, A is 10^0.3, about 1.995, and A * A is about 3.98, the full gain.
    const double A = std::pow(10.0, d.gainDb / 40.0);
    // Dividing by the tangent at the design frequency makes s equal to j there, so s * s + 1
    // vanishes at f0. A peak then reduces to (A / q) / (1 / (A * q)), which is A * A.
    const cd s(0.0, std::tan(M_PI * f / d.fs) / std::tan(w0 / 2.0));
    const double halfLn2 = std::log(2.0) / 2.0;
    switch (d.kind) {
        case Kind::Peaking: {
            // The factor w0 / sn widens the argument to make up for the bilinear transform's
            // squeezing of the upper band. At a low f0 it is close to 1, so one octave gives
            // sinh(0.3466), about 0.354, and q about 1.41.
            const double alpha = sn * std::sinh(halfLn2 * d.width * w0 / sn);
            const double q = sn / (2.0 * alpha);
            return std::abs((s * s + s * (A / q) + 1.0) / (s * s + s / (A * q) + 1.0));
        }
        case Kind::LowShelf:
        case Kind::HighShelf: {
            // A slope of 1 removes the first term and leaves the square root of 2 whatever the
            // gain. Slopes above 1 make that term negative, and once A + 1/A is large enough the
            // root has no real value, so rows passed to this function must keep the sum positive.
            const double invQ = std::sqrt((A + 1.0 / A) * (1.0 / d.width - 1.0) + 2.0);
            const double k = std::sqrt(A) * invQ;
            // At s = 0 the low shelf gives A * A and for large s it tends to 1; the high shelf
            // swaps the two ends.
            if (d.kind == Kind::LowShelf) return std::abs(A * (s * s + k * s + A) / (A * s * s + k * s + 1.0));
            return std::abs(A * (A * s * s + k * s + 1.0) / (s * s + k * s + A));
        }
        case Kind::LowPass:
        case Kind::HighPass: {
            // The pass pair takes its bandwidth through the circular sine.
            const double alpha = sn * std::sin(halfLn2 * d.width * w0 / sn);
            const double q = sn / (2.0 * alpha);
            const cd den = s * s + s / q + 1.0;
            // At f0 the denominator is j / q, so both kinds have magnitude q there: about 1.47 for
            // one octave at a low f0.
            return d.kind == Kind::LowPass ? std::abs(1.0 / den) : std::abs(s * s / den);
        }
    }
    return 0.0;
}

// Compares ratios and not differences, so a point far down a filter's skirt is held to the same
// 0.2 percent as one at full gain.
TEST(BiquadFilter, MagnitudeFollowsCookbookPrototypes) {
    const Design designs[] = {
        {Kind::Peaking, 1000.0f, 12.0f, 1.0f, 44100.0f},   {Kind::Peaking, 250.0f, -9.0f, 0.5f, 48000.0f},
        {Kind::Peaking, 6000.0f, 6.0f, 3.0f, 96000.0f},    {Kind::LowShelf, 200.0f, 8.0f, 1.0f, 44100.0f},
        {Kind::LowShelf, 500.0f, -12.0f, 0.5f, 48000.0f},  {Kind::HighShelf, 5000.0f, 10.0f, 1.0f, 44100.0f},
        {Kind::HighShelf, 3000.0f, -6.0f, 2.0f, 96000.0f}, {Kind::LowPass, 2000.0f, 0.0f, 1.0f, 44100.0f},
        {Kind::LowPass, 16000.0f, 0.0f, 1.9f, 44100.0f},         {Kind::HighPass, 120.0f, 0.0f, 0.5f, 44100.0f},
        {Kind::HighPass, 4000.0f, 0.0f, 0.9f, 48000.0f},
    };
    const double probes[] = {50.0, 300.0, 1000.0, 2500.0, 8000.0, 15000.0};
    for (const Design& d : designs) {
        BiquadFilter filter;
        design(filter, d);
        // The design's own f0 goes first, then points on either side of it. Each frequency stays
        // below the smallest Nyquist among the rows, 22050 Hz, which keeps the prewarping tangent
        // positive and finite.
        for (double f : {double(d.f0), probes[0], probes[1], probes[2], probes[3], probes[4], probes[5]}) {
            const double ref = cookbookMagnitude(d, f);
            EXPECT_NEAR(digitalMagnitude(filter, f, d.fs) / ref, 1.0, 2e-3)
                << "kind " << int(d.kind) << " f0 " << d.f0 << " at " << f << " Hz";
        }
    }
    // The centre of a peak sits at the gain; a pass filter at 1/(2 alpha).
    BiquadFilter peak;
    designPeaking(peak, 1000.0f, 12.0f, 1.0f, 44100.0f);
    EXPECT_NEAR(20.0 * std::log10(digitalMagnitude(peak, 1000.0, 44100.0)), 12.0, 1e-3);
}

// Compares with == on each coefficient and ignores the filter's state. Two sets that both hold NaN
// count as different, so a design that yields NaN can't pass as a match.
bool sameCoefficients(const BiquadCoefficients& a, const BiquadCoefficients& b) {
    return a.a1 == b.a1 && a.a2 == b.a2 && a.b0 == b.b0 && a.b1 == b.b1 && a.b2 == b.b2;
}

// Pins the accepted ranges: frequency from 1 Hz to half the sample rate, bandwidth from 1e-4 to 4
// octaves, and slope from 1e-4 to 2.
TEST(BiquadFilter, ArgumentsOutsideTheirRangesDesignAsTheClampedValue) {
    struct Case {
        Design asked;
        Design clamped;
    };
    // NaN compares false with every number, so the bound it ends at depends on how a clamp orders
    // its comparisons. The rows require the lower bound for both frequency and width.
    const float nan = std::nanf("");
    // The slope row of 3 against 2 uses 6 dB, where a slope of 2 still has a real root. It
    // therefore shows the clamp at work and not the fallback to slope 1 that a larger gain would
    // bring.
    const Case cases[] = {
        {{Kind::Peaking, 0.0f, 6.0f, 1.0f, 44100.0f}, {Kind::Peaking, 1.0f, 6.0f, 1.0f, 44100.0f}},
        {{Kind::LowShelf, nan, 6.0f, 1.0f, 44100.0f}, {Kind::LowShelf, 1.0f, 6.0f, 1.0f, 44100.0f}},
        {{Kind::LowPass, -5.0f, 0.0f, 1.0f, 44100.0f}, {Kind::LowPass, 1.0f, 0.0f, 1.0f, 44100.0f}},
        {{Kind::HighShelf, 30000.0f, 6.0f, 1.0f, 44100.0f}, {Kind::HighShelf, 22050.0f, 6.0f, 1.0f, 44100.0f}},
        {{Kind::HighPass, 60000.0f, 0.0f, 1.0f, 96000.0f}, {Kind::HighPass, 48000.0f, 0.0f, 1.0f, 96000.0f}},
        {{Kind::Peaking, 1000.0f, 6.0f, 10.0f, 44100.0f}, {Kind::Peaking, 1000.0f, 6.0f, 4.0f, 44100.0f}},
        {{Kind::Peaking, 1000.0f, 6.0f, 0.0f, 44100.0f}, {Kind::Peaking, 1000.0f, 6.0f, 1e-4f, 44100.0f}},
        {{Kind::LowShelf, 300.0f, 6.0f, 0.0f, 44100.0f}, {Kind::LowShelf, 300.0f, 6.0f, 1e-4f, 44100.0f}},
        {{Kind::HighShelf, 3000.0f, 6.0f, 3.0f, 44100.0f}, {Kind::HighShelf, 3000.0f, 6.0f, 2.0f, 44100.0f}},
        {{Kind::LowShelf, 300.0f, 6.0f, nan, 44100.0f}, {Kind::LowShelf, 300.0f, 6.0f, 1e-4f, 44100.0f}},
    };
    for (const Case& c : cases) {
        BiquadFilter a, b;
        design(a, c.asked);
        design(b, c.clamped);
        EXPECT_TRUE(sameCoefficients(a, b)) << "kind " << int(c.asked.kind) << " f " << c.asked.f0;
    }
}

TEST(BiquadFilter, RecordFormOfPassFiltersSkipsTheFrequencyClamp) {
    BiquadFilter clamped, unclamped;
    designLowPass(clamped, 0.5f, 1.0f, 44100.0f);
    // With the clamp off, 0.5 Hz is designed as given; with it on, the design is made for 1 Hz, so
    // the two sets differ.
    designLowPass(unclamped, 0.5f, 1.0f, 44100.0f, FrequencyClamp::Off);
    EXPECT_FALSE(sameCoefficients(clamped, unclamped));
    BiquadFilter a, b;
    designHighPass(a, 1200.0f, 1.0f, 44100.0f);
    // 1200 Hz lies inside the range, so switching the clamp off must change nothing, down to the
    // last bit.
    designHighPass(b, 1200.0f, 1.0f, 44100.0f, FrequencyClamp::Off);
    EXPECT_TRUE(sameCoefficients(a, b));
}

TEST(BiquadFilter, FlatPeakPassesTheSignal) {
    BiquadFilter f;
    designPeaking(f, 2000.0f, 0.0f, 1.5f, 44100.0f);
    // At 0 dB, A is 1 and numerator and denominator coincide. As the feedback pair is stored
    // negated, that shows as b1 = -a1 and b2 = -a2, and it must hold exactly for the zeros to
    // cancel the poles.
    EXPECT_EQ(f.b1, -f.a1);
    EXPECT_EQ(f.b2, -f.a2);
    EXPECT_NEAR(f.b0, 1.0f, 1e-6f);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (int i = 0; i < 2000; ++i) {
        const float x = u(rng);
        // The tolerance is wider than for b0 because rounding errors circulate through the
        // feedback from sample to sample.
        EXPECT_NEAR(tickBiquad(f, x), x, 1e-5f);
    }
}

// Designs at Nyquist, just below it, or with a slope too steep for the gain
// must leave a bounded filter, never NaN.
TEST(BiquadFilter, DegenerateDesignsStayFiniteAndBounded) {
    // Near Nyquist, w0 / sin(w0) grows without limit and carries the bandwidth's hyperbolic sine
    // with it. For one octave its argument is about 85 at 21960 Hz and about 152 at 22000 Hz,
    // while a float exponential overflows just past 88.7, so the rows lie on both sides of that
    // point.
    const Design designs[] = {
        {Kind::Peaking, 22050.0f, 6.0f, 1.0f, 44100.0f},  {Kind::Peaking, 22000.0f, 6.0f, 1.0f, 44100.0f},
        {Kind::Peaking, 21960.0f, 6.0f, 1.0f, 44100.0f},  {Kind::Peaking, 21900.0f, -6.0f, 4.0f, 44100.0f},
        {Kind::Peaking, 40000.0f, 12.0f, 1.0f, 44100.0f}, {Kind::LowPass, 22050.0f, 0.0f, 1.0f, 44100.0f},
        {Kind::HighPass, 30000.0f, 0.0f, 1.0f, 44100.0f},       {Kind::LowShelf, 22050.0f, 6.0f, 1.0f, 44100.0f},
        {Kind::HighShelf, 22050.0f, 6.0f, 1.0f, 44100.0f}, {Kind::LowShelf, 300.0f, 23.0f, 2.0f, 44100.0f},
        {Kind::HighShelf, 3000.0f, 30.0f, 2.0f, 44100.0f},
    };
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (const Design& d : designs) {
        BiquadFilter f;
        design(f, d);
        for (float c : {f.a1, f.a2, f.b0, f.b1, f.b2}) EXPECT_TRUE(std::isfinite(c)) << "f0 " << d.f0;
        float peak = 0.0f;
        for (int i = 0; i < 20000; ++i) peak = std::fmax(peak, std::fabs(tickBiquad(f, u(rng))));
        EXPECT_TRUE(std::isfinite(peak));
        // The largest gain in the rows is 30 dB, a factor of about 31.6, and the input stays
        // within 1, so 100 leaves room for transients.
        EXPECT_LT(peak, 100.0f) << "kind " << int(d.kind) << " f0 " << d.f0;
    }
    // A slope too steep for its gain shelves like slope 1; one that still
    // fits its gain is designed as asked.
    BiquadFilter steep, unit, fits, asked;
    // Slope 2 has a real root while A + 1/A is at most 4. At 23 dB, A is about 3.76 and the sum
    // about 4.02, so the design falls back to slope 1; at 22 dB the sum is about 3.83 and the
    // slope is kept.
    designLowShelf(steep, 300.0f, 23.0f, 2.0f, 44100.0f);
    designLowShelf(unit, 300.0f, 23.0f, 1.0f, 44100.0f);
    EXPECT_TRUE(sameCoefficients(steep, unit));
    designLowShelf(fits, 300.0f, 22.0f, 2.0f, 44100.0f);
    designLowShelf(asked, 300.0f, 22.0f, 1.0f, 44100.0f);
    EXPECT_FALSE(sameCoefficients(fits, asked));
    // 10 Hz lies far below the 300 Hz corner, so the shelf has reached its full 22 dB, a factor of
    // about 12.6.
    EXPECT_NEAR(digitalMagnitude(fits, 10.0, 44100.0), std::pow(10.0, 22.0 / 20.0), 0.05);
}

bool isSubnormal(float v) { return std::fpclassify(v) == FP_SUBNORMAL; }

// A decaying feedback would normally pass through subnormal numbers, which many processors handle
// slowly. The filter must go from normal values straight to zero, in its stored outputs as well as
// in what it returns.
TEST(BiquadFilter, SilenceAfterSignalDecaysToExactZero) {
    BiquadFilter f;
    designLowPass(f, 300.0f, 1.0f, 44100.0f);
    clearBiquad(f);
    for (int i = 0; i < 1000; ++i) tickBiquad(f, std::sin(0.05f * i));
    int n = 0;
    // Starts nonzero so that the loop can't end before the first silent sample has been ticked.
    float y = 1.0f;
    for (; n < 200000 && !(y == 0.0f && f.y1 == 0.0f && f.y2 == 0.0f); ++n) {
        y = tickBiquad(f, 0.0f);
        ASSERT_FALSE(isSubnormal(y) || isSubnormal(f.y1) || isSubnormal(f.y2)) << "sample " << n;
    }
    // n reaches the cap when the loop runs out without the output and both stored outputs being
    // zero together.
    EXPECT_LT(n, 200000);
    EXPECT_EQ(tickBiquad(f, 0.0f), 0.0f);
}

TEST(BiquadFilter, StepIsDirectFormOne) {
    // Nothing clears this filter, so the comparison also relies on a new one starting with zero
    // state.
    BiquadFilter f;
    f.b0 = 0.5f;
    f.b1 = 0.25f;
    f.b2 = -0.125f;
    f.a1 = 0.75f;   // stored negated: the feedback adds
    f.a2 = -0.25f;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    const float in[] = {1.0f, -0.5f, 0.25f, 0.0f, 0.0f, 0.8f, 0.0f, 0.0f};
    for (float x : in) {
        // The reference feeds back its own double results, not the filter's. The first input of 1
        // gives 0.5; the second gives -0.25 + 0.25 + 0.375 = 0.375.
        const double ref = 0.5 * x + 0.25 * x1 - 0.125 * x2 + 0.75 * y1 - 0.25 * y2;
        const float y = tickBiquad(f, x);
        EXPECT_NEAR(y, ref, 1e-6);
        x2 = x1; x1 = x; y2 = y1; y1 = ref;
    }
    EXPECT_EQ(f.x1, in[7]);
    EXPECT_EQ(f.x2, in[6]);
}

TEST(BiquadFilter, ClearingKeepsCoefficients) {
    BiquadFilter bands[10];
    for (int i = 0; i < 10; ++i) {
        designPeaking(bands[i], 100.0f * (i + 1), 3.0f, 1.0f, 44100.0f);
        // Fills the input and output history, so the zeros found below come from the clear and not
        // from a fresh filter.
        for (int n = 0; n < 5; ++n) tickBiquad(bands[i], 0.3f);
    }
    const BiquadFilter before = bands[4];
    clearBandStates(bands);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(bands[i].x1, 0.0f);
        EXPECT_EQ(bands[i].x2, 0.0f);
        EXPECT_EQ(bands[i].y1, 0.0f);
        EXPECT_EQ(bands[i].y2, 0.0f);
    }
    EXPECT_TRUE(sameCoefficients(bands[4], before));
    EXPECT_NE(bands[9].y1, 0.0f);  // the tenth record is not the owner's
}

// The stored rate must be set before a design that names none. Both clearBiquad with a rate and a
// design with a rate store it.
TEST(BiquadFilter, RateCarryingBuildDesignsAtItsStoredRate) {
    BiquadFilterWithRate carried;
    clearBiquad(carried, 48000.0f);
    EXPECT_EQ(carried.sampleRate, 48000.0f);
    designPeaking(carried, 3000.0f, -4.0f, 0.7f);
    BiquadFilter plain;
    designPeaking(plain, 3000.0f, -4.0f, 0.7f, 48000.0f);
    EXPECT_TRUE(sameCoefficients(carried, plain));
    designHighShelf(carried, 8000.0f, 3.0f, 1.0f, 96000.0f);
    EXPECT_EQ(carried.sampleRate, 96000.0f);
    // Uses the 96000 Hz left by the shelf design above; had that call not stored its rate, this
    // peak would still be designed for 48000 Hz.
    designPeaking(carried, 3000.0f, -4.0f, 0.7f);
    designPeaking(plain, 3000.0f, -4.0f, 0.7f, 96000.0f);
    EXPECT_TRUE(sameCoefficients(carried, plain));
}

// The cascade form runs both channels side by side, several filters a pass;
// the per-sample tickBiquad chain is the reference, bit for bit, for cascade
// lengths odd and even, over one pass and several, with the right channel
// left out, and across splits of the block, some shorter than the cascade
// (tiny samples reach the denormal flush, the loud ones the range).
TEST(BiquadFilter, CascadeGivesThePerSampleBits) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    std::vector<float> signal(1300);
    // The first 20 samples of each 200 are below 1e-39, subnormal as floats. The loud 40s fall at
    // 311, 622, 933 and 1244; index 0 belongs to a tiny stretch.
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = i % 200 < 20 ? 1e-39f * uniform(random) : (i % 311 == 0 ? 40.0f : 0.7f * uniform(random));
    for (float rate : {44100.0f, 96000.0f})
        for (int count : {1, 2, 3, 4, 5, 7, 8, 9, 12, 17})
            for (bool stereo : {true, false})
                for (int split : {1300, 333, 37, 3}) {
                    BiquadFilter refL[17], refR[17], runL[17], runR[17];
                    for (int k = 0; k < count; ++k) {
                        // The wrap at 8 keeps the highest centre at 60 * 64 = 3840 Hz; unwrapped,
                        // the seventeenth filter would sit at 17340 Hz.
                        designPeaking(refL[k], 60.0f * (k % 8 + 1) * (k % 8 + 1), 9.0f - 1.0f * k, 0.5f + 0.1f * k, rate);
                        designLowShelf(refR[k], 80.0f * (k + 1), -6.0f + 0.8f * k, 0.8f, rate);
                        refL[k].y1 = 0.01f * k;  // a state left by an earlier run
                        // Copied after the state is planted, so reference and run start out
                        // identical.
                        runL[k] = refL[k];
                        runR[k] = refR[k];
                    }
                    std::vector<float> expectL(signal), expectR(signal.size()), left(signal), right(signal.size());
                    // 7 shares no factor with 1300, so the right channel is a reordering of the
                    // whole signal. Channels that differ in both samples and filters expose any
                    // mix-up between them.
                    for (size_t i = 0; i < signal.size(); ++i) expectR[i] = right[i] = -0.5f * signal[(i * 7) % signal.size()];
                    for (size_t i = 0; i < signal.size(); ++i)
                        for (int k = 0; k < count; ++k) {
                            expectL[i] = tickBiquad(refL[k], expectL[i]);
                            expectR[i] = tickBiquad(refR[k], expectR[i]);
                        }
                    BiquadFilter* lf[17];
                    BiquadFilter* rf[17];
                    for (int k = 0; k < count; ++k) {
                        lf[k] = &runL[k];
                        rf[k] = &runR[k];
                    }
                    // State has to carry over from call to call. The last block is cut to what
                    // remains: 5 samples for a split of 37, and 1 for a split of 3.
                    for (size_t at = 0; at < signal.size(); at += split) {
                        const int n = static_cast<int>(std::min<size_t>(split, signal.size() - at));
                        // The right filters and right samples are left out together, as null
                        // pointers.
                        tickBiquadCascade(lf, stereo ? rf : nullptr, count, left.data() + at,
                                          stereo ? right.data() + at : nullptr, n);
                    }
                    const auto where = ::testing::Message() << rate << " Hz, " << count << " filters, split " << split;
                    EXPECT_EQ(0, std::memcmp(left.data(), expectL.data(), left.size() * sizeof(float))) << where;
                    // Comparing whole records checks the coefficients too, which the run must
                    // leave as they were.
                    EXPECT_EQ(0, std::memcmp(runL, refL, sizeof(BiquadFilter) * count)) << where;
                    if (stereo) {
                        EXPECT_EQ(0, std::memcmp(right.data(), expectR.data(), right.size() * sizeof(float))) << where;
                        EXPECT_EQ(0, std::memcmp(runR, refR, sizeof(BiquadFilter) * count)) << where;
                    }
                }
}

#if TARNWELL_BIQUAD_LANES
// Both wavefront forms, four floats a vector and eight, against the
// per-sample chain and each other, bit for bit, for every count one pass
// takes, over uneven splits (the eight-float half needs AVX).
TEST(BiquadFilter, CascadeFormsGiveThePerSampleBits) {
    std::mt19937 random(9);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    std::vector<float> signal(1100), other(1100);
    for (size_t i = 0; i < signal.size(); ++i) {
        signal[i] = i % 180 < 15 ? 1e-39f * uniform(random) : (i % 257 == 0 ? 30.0f : 0.8f * uniform(random));
        other[i] = 0.5f * uniform(random);
    }
    // A zero entry stands for 1100, cut to what remains. The second row adds up to 1100 exactly;
    // the third adds up to 539, so it goes round twice and ends with a block of 22.
    const int splits[][4] = {{1100, 0, 0, 0}, {257, 3, 600, 240}, {31, 1, 7, 500}};
    // Two buffers per case, left at 2 * index and right after it. The four-float form must run
    // first to fill them.
    std::vector<std::vector<float>> narrow;
    for (bool wide : {false, true}) {
        // Restarts for each form, so equal indices mean the same case as long as the loops inside
        // keep one order.
        size_t caseIndex = 0;
        // The skip leaves the test here, after the four-float form has been checked in full.
        if (wide && !wideBiquadLanes()) GTEST_SKIP() << "no eight-float lanes on this processor";
        for (float rate : {44100.0f, 96000.0f})
            for (int count = 1; count <= 12; ++count)
                for (const auto& split : splits) {
                    BiquadFilter refL[12], refR[12], runL[12], runR[12];
                    BiquadFilter* lf[12];
                    BiquadFilter* rf[12];
                    for (int k = 0; k < count; ++k) {
                        designPeaking(refL[k], 70.0f * (k + 1) * (k + 1), 8.0f - 1.5f * k, 0.4f + 0.1f * k, rate);
                        designHighShelf(refR[k], 500.0f * (k + 1), 5.0f - 0.9f * k, 0.9f, rate);
                        refR[k].x1 = -0.02f * k;  // a state left by an earlier run
                        runL[k] = refL[k];
                        runR[k] = refR[k];
                        lf[k] = &runL[k];
                        rf[k] = &runR[k];
                    }
                    std::vector<float> expectL(signal), expectR(other), left(signal), right(other);
                    for (size_t i = 0; i < signal.size(); ++i)
                        for (int k = 0; k < count; ++k) {
                            expectL[i] = tickBiquad(refL[k], expectL[i]);
                            expectR[i] = tickBiquad(refR[k], expectR[i]);
                        }
                    for (size_t at = 0, s = 0; at < signal.size(); ++s) {
                        const int step = split[s % 4] ? split[s % 4] : 1100;
                        const int n = static_cast<int>(std::min<size_t>(step, signal.size() - at));
                        tickBiquadCascadeLanes(lf, rf, count, left.data() + at, right.data() + at, n, wide);
                        at += n;
                    }
                    const auto where = ::testing::Message()
                                       << (wide ? "eight" : "four") << " floats, " << rate << " Hz, " << count
                                       << " filters, split " << split[0] << "/" << split[1];
                    EXPECT_EQ(0, std::memcmp(left.data(), expectL.data(), left.size() * sizeof(float))) << where;
                    EXPECT_EQ(0, std::memcmp(right.data(), expectR.data(), right.size() * sizeof(float))) << where;
                    EXPECT_EQ(0, std::memcmp(runL, refL, sizeof(BiquadFilter) * count)) << where;
                    EXPECT_EQ(0, std::memcmp(runR, refR, sizeof(BiquadFilter) * count)) << where;
                    // The four-float form's output of each case, for the eight-float form's run.
                    const size_t index = caseIndex++;
                    if (!wide) {
                        narrow.push_back(left);
                        narrow.push_back(right);
                    } else {
                        const size_t bytes = left.size() * sizeof(float);
                        EXPECT_EQ(0, std::memcmp(left.data(), narrow[2 * index].data(), bytes)) << where;
                        EXPECT_EQ(0, std::memcmp(right.data(), narrow[2 * index + 1].data(), bytes)) << where;
                    }
                }
    }
}
#endif

}  // namespace
