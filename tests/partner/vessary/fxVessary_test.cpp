// The VESSARY engine stage by stage, against the laws worked out by hand:
// the setting laws, the three-band split with its exciter and bottom gains
// and the level pull-down, the sub-bass path, the limiter (detector,
// release, ceiling) and the guards against samples that are not numbers.
#include "fxVessary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "FilterResponse.h"

namespace {

constexpr double kRate = 44100.0;
constexpr double kPi = 3.141592653589793;
using cplx = std::complex<double>;

// The pass filters as the engine designs them: alpha = sin w * sin(ln2/2 * bw * w / sin w).
filter_response::Cookbook passFilter(bool highPass, double f, double bandwidth, double rate) {
  const double w = 2 * kPi * f / rate;
  const double q = 1.0 / (2.0 * std::sin(std::log(2.0) / 2.0 * bandwidth * w / std::sin(w)));
  return highPass ? filter_response::Cookbook::highPass(f, q, rate) : filter_response::Cookbook::lowPass(f, q, rate);
}

// The band split's response: band B = I1 HP, low L = I2 B, HP = X - 1.5 B - L,
// with I1 = k1 (z^-1 + z^-2) / (1 - z^-1) and I2 = k2 (1 + z^-1) / (1 - z^-1);
// the output weighs HP by level * high gain, L by the low gain and B by 1.5.
cplx splitResponse(double f, double level, double highGain, double lowGain, double rate = kRate) {
  const cplx z1 = std::polar(1.0, -2 * kPi * f / rate);
  const double k1 = 7047.216349541931 / rate, k2 = 704.7216349541932 / rate;
  const cplx i1 = k1 * (z1 + z1 * z1) / (1.0 - z1), i2 = k2 * (1.0 + z1) / (1.0 - z1);
  const cplx hp = 1.0 / (1.0 + 1.5 * i1 + i1 * i2);
  return hp * (level * highGain + 1.5 * i1 + lowGain * i1 * i2);
}

// The sub-bass path for a signal on both channels: the sum, two one-poles
// (the second with twice the input gain) and the high-pass at the tuning.
cplx subBassResponse(double f, double tuning, double rate = kRate) {
  const cplx z1 = std::polar(1.0, -2 * kPi * f / rate);
  const double H = 2 * std::sin(kPi * tuning / rate), K = 1 - H;
  return 2.0 * (H / (1.0 - K * z1)) * (2 * H / (1.0 - K * z1)) * passFilter(true, tuning, 1.5, rate).at(f, rate);
}

// Amplitude of frequency f in x over whole periods.
double amplitudeAt(const std::vector<float>& x, double f, double rate = kRate) {
  cplx sum = 0;
  for (size_t n = 0; n < x.size(); ++n) sum += double(x[n]) * std::polar(1.0, -2 * kPi * f * double(n) / rate);
  return 2.0 * std::abs(sum) / double(x.size());
}

struct Outputs {
  std::vector<float> left, right, meter;
};

template <class Source>
Outputs run(fxVessary& v, size_t n, Source source) {
  Outputs out;
  for (size_t i = 0; i < n; ++i) {
    float l, r, ol, orr;
    source(i, l, r);
    out.meter.push_back(v.process(l, r, &ol, &orr));
    out.left.push_back(ol);
    out.right.push_back(orr);
  }
  return out;
}

void both(size_t, float& l, float& r) { l = r = 0.f; }

}  // namespace

TEST(fxVessary, SettingLawsAndDerivedValues) {
  fxVessary v(48000.f);
  EXPECT_EQ(v.getSampleRate(), 48000.0);
  EXPECT_DOUBLE_EQ(v.getK1(), 7047.216349541931 / 48000.0);
  EXPECT_DOUBLE_EQ(v.getK2(), 704.7216349541932 / 48000.0);
  // Constructor values: both gains 0, tuning 120 Hz, release 250 ms, attack 0 ms.
  EXPECT_EQ(v.getHighGain(), 0.0);
  EXPECT_EQ(v.getLowGain(), 0.0);
  EXPECT_DOUBLE_EQ(v.getH(), 2 * std::sin(kPi * 120 / 48000.0));
  EXPECT_EQ(v.getAttackCoefficient(), 0.0);
  EXPECT_NEAR(v.getReleaseCoefficient(), std::pow(0.01, 1.0 / (250 * 48.0)), 1e-15);

  struct Case {
    int type;
    float value;
    double expected;
    double (fxVessary::*read)() const;
  };
  const Case cases[] = {
      {fxVessary::kLowGain, 0.f, 1.0, &fxVessary::getLowGain},
      {fxVessary::kLowGain, 0.5f, std::pow(10.0, 0.3), &fxVessary::getLowGain},
      {fxVessary::kHighGain, 1.f, std::pow(10.0, 0.6), &fxVessary::getHighGain},
      {fxVessary::kSubBassFrequency, 0.f, 32.0, &fxVessary::getSubBassFrequency},
      {fxVessary::kSubBassFrequency, 0.5f, 32.0 * std::sqrt(8.0), &fxVessary::getSubBassFrequency},
      {fxVessary::kSubBassFrequency, 1.f, 256.0, &fxVessary::getSubBassFrequency},
      {fxVessary::kReleaseTime, 50.f, std::pow(0.01, 1.0 / (50 * 48.0)), &fxVessary::getReleaseCoefficient},
      {fxVessary::kReleaseTime, 1.f, std::pow(0.01, 1.0 / 48.0), &fxVessary::getReleaseCoefficient},
      {fxVessary::kAttackTime, 10.f, std::pow(0.01, 1.0 / 480.0), &fxVessary::getAttackCoefficient},
      // 0 ms follows at once; a value that is not a number keeps the setting.
      {fxVessary::kAttackTime, 0.f, 0.0, &fxVessary::getAttackCoefficient},
      {fxVessary::kHighGain, std::numeric_limits<float>::quiet_NaN(), std::pow(10.0, 0.6), &fxVessary::getHighGain},
  };
  for (const Case& c : cases) {
    v.setParam(c.type, c.value);
    EXPECT_NEAR((v.*c.read)(), c.expected, 1e-5 * std::max(1.0, c.expected)) << c.type << " " << c.value;
  }
  EXPECT_DOUBLE_EQ(v.getH(), 2 * std::sin(kPi * 256 / 48000.0));

  // Below 44100 Hz, or not a number, the constructor takes 44100 Hz;
  // setSampleRate keeps what it is given.
  EXPECT_EQ(fxVessary(8000.f).getSampleRate(), 44100.0);
  EXPECT_EQ(fxVessary(std::numeric_limits<float>::quiet_NaN()).getSampleRate(), 44100.0);
  v.setSampleRate(22050.f);
  EXPECT_EQ(v.getSampleRate(), 22050.0);
  EXPECT_DOUBLE_EQ(v.getK1(), 7047.216349541931 / 22050.0);
  v.setSampleRate(0.f);
  EXPECT_EQ(v.getSampleRate(), 44100.0);
}

// After a reset the smoothed level is 0 and fades in towards 1 - |x| by
// 0.9997 per sample; above full scale the level factor stops at 0.
TEST(fxVessary, LevelFactorFadesInAndStopsAtZeroAboveFullScale) {
  fxVessary v(44100.f);
  const float a = 0.25f;
  run(v, 3333, [&](size_t i, float& l, float& r) { l = r = (i % 2 ? a : -a); });
  const double expected = (1 - std::pow(0.9997, 3333)) * (1 - a);
  EXPECT_NEAR(v.getSmoothedLevel(0), expected, 1e-9);
  EXPECT_NEAR(v.getSmoothedLevel(1), expected, 1e-9);
  EXPECT_DOUBLE_EQ(v.getLevelFactor(0), 1 - a);

  run(v, 40000, [&](size_t i, float& l, float& r) { l = r = (i % 2 ? 1.8f : -1.8f); });
  EXPECT_EQ(v.getLevelFactor(0), 0.0);
  EXPECT_GE(v.getSmoothedLevel(0), 0.0);
  EXPECT_LT(v.getSmoothedLevel(0), 0.01);
}

// Held loud, the exciter band fades out rather than turning upside down:
// with the level factor at 0 the exciter drive no longer changes the output.
TEST(fxVessary, LoudInputSilencesTheExciterBandInsteadOfInvertingIt) {
  fxVessary quiet(44100.f), driven(44100.f);
  driven.setParam(fxVessary::kHighGain, 1.f);
  quiet.setParam(fxVessary::kHighGain, 0.f);
  // Never below 1.1 in magnitude.
  auto loud = [](size_t i, float& l, float& r) {
    l = (i % 2 ? 1.f : -1.f) * (1.5f + 0.4f * float(std::sin(2 * kPi * 5000 * double(i) / kRate)));
    r = l;
  };
  // Long enough for the smoothed level, which started at 0, to settle at 0.
  run(quiet, 200000, loud);
  run(driven, 200000, loud);
  EXPECT_EQ(quiet.getSmoothedLevel(0), 0.0);
  const Outputs a = run(quiet, 2000, loud), b = run(driven, 2000, loud);
  EXPECT_EQ(a.left, b.left);
}

// With the level settled, the split's magnitude at each frequency is its
// transfer function's, for flat gains (the input comes back) and for both
// drives at +12 dB.
TEST(fxVessary, BandSplitWithBottomAndExciterDrives) {
  struct Case {
    float bottom, exciter;
    double f;
  };
  const Case cases[] = {{0, 0, 40},   {0, 0, 1000}, {0, 0, 9000}, {1, 0, 40},
                        {1, 0, 9000}, {0, 1, 9000}, {0, 1, 300},  {1, 1, 1000}};
  const float amplitude = 0.001f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bottom << " " << c.exciter << " " << c.f << " Hz");
    fxVessary v(44100.f);
    v.setParam(fxVessary::kLowGain, c.bottom);
    v.setParam(fxVessary::kHighGain, c.exciter);
    auto tone = [&](size_t i, float& l, float& r) {
      l = amplitude * float(std::sin(2 * kPi * c.f * double(i) / kRate));
      r = 0.f;
    };
    run(v, 60000, tone);
    const double level = v.getSmoothedLevel(0);
    const Outputs out = run(v, 44100, [&](size_t i, float& l, float& r) { tone(i + 60000, l, r); });
    const double expected =
        std::abs(splitResponse(c.f, level, std::pow(10.0, 0.6 * c.exciter), std::pow(10.0, 0.6 * c.bottom)));
    EXPECT_NEAR(amplitudeAt(out.left, c.f) / amplitude, expected, 0.01 * expected);
    if (c.bottom == 0 && c.exciter == 0) {
      EXPECT_NEAR(expected, 1.0, 0.01);
    }
  }
}

// The sub-bass signal (output with the amount at 1 less the output with it
// at 0) against the path's transfer function, the same on both channels.
TEST(fxVessary, SubBassPathAroundItsTuning) {
  for (double f : {30.0, 90.5, 300.0}) {
    SCOPED_TRACE(f);
    fxVessary with(44100.f), without(44100.f);
    for (fxVessary* v : {&with, &without}) v->setParam(fxVessary::kSubBassFrequency, 0.5f);
    with.setParam(fxVessary::kSubBassAmount, 1.f);
    auto tone = [&](size_t i, float& l, float& r) { l = r = 0.01f * float(std::sin(2 * kPi * f * double(i) / kRate)); };
    const Outputs a = run(with, 88200, tone), b = run(without, 88200, tone);
    std::vector<float> subLeft, subRight;
    for (size_t i = 44100; i < a.left.size(); ++i) {
      subLeft.push_back(a.left[i] - b.left[i]);
      subRight.push_back(a.right[i] - b.right[i]);
    }
    EXPECT_EQ(subLeft, subRight);
    const double expected = std::abs(subBassResponse(f, 32 * std::sqrt(8.0)));
    EXPECT_NEAR(amplitudeAt(subLeft, f) / 0.01, expected, 0.01 * expected + 1e-4);
  }
}

// The sub-bass states run on while the amount is 0: raising it later gives
// what an engine that always had it gives.
TEST(fxVessary, SubBassStatesRunWhileTheAmountIsZero) {
  fxVessary late(44100.f), always(44100.f);
  always.setParam(fxVessary::kSubBassAmount, 0.7f);
  auto tone = [](size_t i, float& l, float& r) { l = r = 0.2f * float(std::sin(2 * kPi * 60 * double(i) / kRate)); };
  run(late, 5000, tone);
  run(always, 5000, tone);
  late.setParam(fxVessary::kSubBassAmount, 0.7f);
  auto later = [&](size_t i, float& l, float& r) { tone(i + 5000, l, r); };
  EXPECT_EQ(run(late, 2000, later).left, run(always, 2000, later).left);
}

TEST(fxVessary, LimiterOffPassesAboveFullScale) {
  fxVessary v(44100.f);
  const Outputs out = run(v, 4000, [](size_t i, float& l, float& r) {
    l = 3.f * float(std::sin(2 * kPi * 1000 * double(i) / kRate));
    r = -l;
  });
  float peak = 0.f;
  for (float x : out.left) peak = std::max(peak, std::fabs(x));
  EXPECT_GT(peak, 2.f);
  for (float m : out.meter) ASSERT_EQ(m, 1.0f);
}

// The detector takes the louder channel by magnitude: a negative-going
// peak on the left, with the right channel silent, is held as the same
// peak going up.
TEST(fxVessary, LimiterHoldsANegativeGoingPeakLikeAPositiveOne) {
  fxVessary up(44100.f), down(44100.f);
  for (fxVessary* v : {&up, &down}) {
    v->setParam(fxVessary::kLimiterSwitch, 1.f);
    v->setParam(fxVessary::kReleaseTime, 50.f);
  }
  auto pulses = [](float sign) {
    return [sign](size_t i, float& l, float& r) {
      const double s = std::sin(2 * kPi * 1000 * double(i) / kRate);
      l = sign * 5.f * float(s > 0 ? s : 0);
      r = 0.f;
    };
  };
  const Outputs a = run(up, 8000, pulses(1.f)), b = run(down, 8000, pulses(-1.f));
  float peakUp = 0.f, peakDown = 0.f, meterUp = 0.f, meterDown = 0.f;
  for (size_t i = 4000; i < a.left.size(); ++i) {
    peakUp = std::max(peakUp, a.left[i]);
    peakDown = std::max(peakDown, -b.left[i]);
    meterUp = std::max(meterUp, a.meter[i]);
    meterDown = std::max(meterDown, b.meter[i]);
  }
  EXPECT_GT(meterUp, 1.5f);  // the envelope went above 1
  EXPECT_NEAR(meterDown, meterUp, 1e-4f * meterUp);
  EXPECT_NEAR(peakDown, peakUp, 1e-4f);
  EXPECT_LE(peakDown, 0.9999f);
}

// The limiter stage against its law. The limiter feeds nothing back, so an
// engine with it off gives the stage's input: the detector is the larger
// magnitude through the 8 kHz low-pass and the 120 Hz high-pass, the
// envelope follows rises at once (attack 0) and falls by the release
// coefficient, outputs are divided by an envelope of 1 or more, and the
// 0.9999 ceiling holds whatever the envelope.
TEST(fxVessary, LimiterStageAgainstItsLaw) {
  for (float releaseMs : {1.f, 50.f}) {
    SCOPED_TRACE(releaseMs);
    fxVessary limited(44100.f), open(44100.f);
    limited.setParam(fxVessary::kLimiterSwitch, 1.f);
    for (fxVessary* v : {&limited, &open}) {
      v->setParam(fxVessary::kReleaseTime, releaseMs);
      v->setParam(fxVessary::kSubBassAmount, 0.5f);
    }
    // A loud 40 Hz swell (largely below the detector's band) under bursts
    // of 2 kHz, more on the negative side of the left channel.
    auto source = [](size_t i, float& l, float& r) {
      const double t = double(i) / kRate, burst = (i / 3000) % 2 ? 1.0 : 0.05;
      const double s = std::sin(2 * kPi * 2000 * t);
      l = float(1.6 * std::sin(2 * kPi * 40 * t) + burst * 3.0 * (s < 0 ? 2 * s : s));
      r = float(0.5 * std::sin(2 * kPi * 40 * t) + burst * 0.5 * s);
    };
    const Outputs a = run(limited, 30000, source), b = run(open, 30000, source);
    BiquadFilter low, high;
    designLowPass(low, 8000.f, 0.5f, 44100.f);
    designHighPass(high, 120.f, 0.5f, 44100.f);
    const double release = std::pow(0.01, 1.0 / (releaseMs * 44.1));
    double envelope = 0;
    int scaled = 0, ceilingOnly = 0;
    for (size_t i = 0; i < a.left.size(); ++i) {
      const float peak = std::max(std::fabs(b.left[i]), std::fabs(b.right[i]));
      const double u = tickBiquad(high, tickBiquad(low, peak));
      envelope = u > envelope ? u : u + (envelope - u) * release;
      ASSERT_NEAR(a.meter[i], 1.5 * envelope, 1e-5 * (1 + std::fabs(envelope))) << i;
      for (int c = 0; c < 2; ++c) {
        const float in = c ? b.right[i] : b.left[i], out = c ? a.right[i] : a.left[i];
        float expected = envelope >= 1.0 ? float(in / envelope) : in;
        if (std::fabs(expected) > 0.9999f) {
          expected = std::copysign(0.9999f, expected);
          if (envelope < 1.0) ++ceilingOnly;
        }
        if (envelope >= 1.0) ++scaled;
        ASSERT_NEAR(out, expected, 1e-5f) << i << " " << c;
      }
    }
    EXPECT_GT(scaled, 1000);
    EXPECT_GT(ceilingOnly, 0);
  }
}

// A sample that is not a number enters as silence and an absurd one as
// +-1000: the runs equal those with 0 or 1000 there, and stay finite.
TEST(fxVessary, BadSamplesEnterAsSilenceOrHeld) {
  struct Case {
    float bad, same;
  };
  const Case cases[] = {{std::numeric_limits<float>::quiet_NaN(), 0.f},
                        {std::numeric_limits<float>::infinity(), 0.f},
                        {-std::numeric_limits<float>::infinity(), 0.f},
                        {1e30f, 1000.f},
                        {-1e30f, -1000.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad);
    fxVessary a(44100.f), b(44100.f);
    for (fxVessary* v : {&a, &b}) {
      v->setParam(fxVessary::kLimiterSwitch, 1.f);
      v->setParam(fxVessary::kSubBassAmount, 1.f);
      v->setParam(fxVessary::kHighGain, 1.f);
      v->setParam(fxVessary::kLowGain, 1.f);
    }
    auto source = [](float at100) {
      return [at100](size_t i, float& l, float& r) {
        l = i == 100 ? at100 : 0.3f * float(std::sin(0.05 * double(i)));
        r = l;
      };
    };
    const Outputs x = run(a, 20000, source(c.bad)), y = run(b, 20000, source(c.same));
    EXPECT_EQ(x.left, y.left);
    for (size_t i = 0; i < x.left.size(); ++i) ASSERT_TRUE(std::isfinite(x.left[i]) && std::isfinite(x.meter[i]));
  }
}

// At the lowest rate the effect passes on, with the widest settings and
// hard noise, the recursions stay bounded; silence afterwards stays normal.
TEST(fxVessary, StableAtLowRatesAndQuietAfterLoud) {
  for (float rate : {12500.f, 44100.f, 192000.f}) {
    SCOPED_TRACE(rate);
    fxVessary v(44100.f);
    v.setSampleRate(rate);
    v.setParam(fxVessary::kHighGain, 1.f);
    v.setParam(fxVessary::kLowGain, 1.f);
    v.setParam(fxVessary::kSubBassAmount, 1.f);
    v.setParam(fxVessary::kSubBassFrequency, 1.f);
    uint32_t seed = 1;
    const Outputs loud = run(v, 200000, [&](size_t, float& l, float& r) {
      seed = seed * 1664525u + 1013904223u;
      l = (float(seed >> 8) / float(1 << 24) - 0.5f) * 1800.f;
      r = -l;
    });
    for (float x : loud.left) ASSERT_TRUE(std::isfinite(x) && std::fabs(x) < 1e5f);
    const Outputs quiet = run(v, 400000, both);
    for (size_t i = 300000; i < quiet.left.size(); ++i)
      ASSERT_TRUE(quiet.left[i] == 0.f || std::fabs(quiet.left[i]) >= std::numeric_limits<float>::min()) << i;
  }
}

// A rate far outside what the effect passes on makes the split diverge;
// the guard then restarts every stage that is no longer finite (the limiter
// envelope too, which a reset keeps), and the engine sounds like a new one.
TEST(fxVessary, StagesThatAreNoLongerFiniteRestartFromRest) {
  fxVessary v(44100.f), fresh(44100.f);
  for (fxVessary* e : {&v, &fresh}) e->setParam(fxVessary::kLimiterSwitch, 1.f);
  v.setSampleRate(1.f);
  run(v, 2000, [](size_t i, float& l, float& r) { l = r = (i % 3 ? 0.5f : -0.7f); });
  ASSERT_FALSE(std::isfinite(v.getEnvelope()));
  v.setSampleRate(44100.f);
  EXPECT_FALSE(std::isfinite(v.getEnvelope()));
  v.restartStagesNotFinite();
  EXPECT_EQ(v.getEnvelope(), 0.0);
  auto tone = [](size_t i, float& l, float& r) { l = r = 0.8f * float(std::sin(0.07 * double(i))); };
  const Outputs a = run(v, 4000, tone), b = run(fresh, 4000, tone);
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.meter, b.meter);
}
