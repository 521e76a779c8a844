// Pollard Warmth in-process: the parameters handed to both equalisers and
// the leveler, checked against a chain of the same DSP classes; the bands
// switched off; the five ceilings on steps; the redesign after a rate
// change; stability at the top "High Freq".
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CLevelingMaximizer.h"
#include "CPollardWarmthEffect.h"
#include "CXOverEQ.h"

namespace {

using E = CPollardWarmthEffect;

// Value-initialised vectors of one shared length: outputs start at zero, and so do inputs a test
// does not fill. The loops index all four by inL.size(), so the lengths must stay equal.
struct Buffers {
  std::vector<float> inL, inR, outL, outR;
  explicit Buffers(size_t n) : inL(n), inR(n), outL(n), outR(n) {}
};

// Feeds the buffers through in consecutive blocks, the last one shortened to what remains: 30000
// samples at 333 give 90 full blocks and one of 30. The block size must be above zero, or start
// would not advance.
void run(CTarnwellVST& effect, Buffers& b, size_t block = 512) {
  for (size_t start = 0; start < b.inL.size(); start += block) {
    const VstInt32 frames = (VstInt32)std::min(block, b.inL.size() - start);
    float* in[2] = {&b.inL[start], &b.inR[start]};
    float* out[2] = {&b.outL[start], &b.outR[start]};
    effect.processBlock(in, out, frames, 2, 2);
  }
}

Buffers program(size_t n, double rate = 44100.0) {
  Buffers b(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = i / rate;
    // The level steps through 0.5, 1.6 and 0.05, 5000 samples apiece, and repeats after 15000. The
    // leveler thus meets both a sudden overload and a long release within one run.
    const double swell = (i / 5000) % 3 == 1 ? 1.6 : ((i / 5000) % 3 == 2 ? 0.05 : 0.5);
    b.inL[i] = (float)(swell * (0.7 * std::sin(2 * M_PI * 90 * t) + 0.3 * std::sin(2 * M_PI * 6000 * t)));
    b.inR[i] = (float)(swell * (0.5 * std::sin(2 * M_PI * 700 * t + 1.0) - 0.4 * std::sin(2 * M_PI * 11000 * t)));
  }
  return b;
}

float linear(float plain, float minimum, float maximum) { return (plain - minimum) / (maximum - minimum); }
float dB(double decibels) { return (float)std::pow(10.0, decibels / 20.0); }

struct Setting {
  VstInt32 index;
  float value;
};

// The chain as the effect must build it: each channel's equaliser, then the
// leveler of the warmth form, every setting from the parameter's
// normalised value.
struct Reference {
  CLevelingMaximizer leveler{44100.f, CLevelingMaximizer::Form::Warmth};
  CXOverEQ left{44100.0, CXOverEQ::Build::Equaliser};
  CXOverEQ right{44100.0, CXOverEQ::Build::Equaliser};

  // Reads the parameters once, so the effect must hold its final settings before this is built;
  // later changes would not reach the reference.
  explicit Reference(E& effect) {
    leveler.setParam(0, effect.getParameter(E::kInputThres));
    leveler.setParam(5, effect.getParameter(E::kOutCeiling));
    leveler.setParam(1, effect.getParameter(E::kMode));
    leveler.setParam(2, effect.getParameter(E::kRecovery));
    leveler.setParam(6, 1.f);
    // Maps the effect's parameter order to the equaliser's own indexes: kLowFreq goes to 2, the
    // next parameter to 3, the two after that to 0 and 1. The parameters from kLowFreq to kHighEQ
    // must stay contiguous and number no more than these eight entries.
    const int types[] = {2, 3, 0, 1, 4, 5, 6, 7};
    for (VstInt32 i = E::kLowFreq; i <= E::kHighEQ; ++i) {
      left.setParam(types[i - E::kLowFreq], effect.getParameter(i));
      right.setParam(types[i - E::kLowFreq], effect.getParameter(i));
    }
    leveler.reset();
  }
};

TEST(PollardWarmth, ParametersDriveTheEqualisersAndTheLeveler) {
  // The empty first case checks the factory settings; the others push parameters to their ends,
  // where a wrong mapping shows most.
  const std::vector<Setting> cases[] = {
      {},
      {{E::kMode, 0.5f}, {E::kRecovery, 0.9f}, {E::kLowGain, 0.75f}, {E::kHighGain, 0.1f}},
      {{E::kLowFreq, 1.f}, {E::kHighFreq, 0.f}, {E::kLowHiQ, 1.f}, {E::kHighEQ, 0.f}, {E::kInputThres, 0.8f}},
      {{E::kHighFreq, 1.f}, {E::kHighHiQ, 1.f}, {E::kHighGain, 1.f}, {E::kLowEQ, 0.f}, {E::kOutCeiling, 0.3f}},
      {{E::kMode, 1.f}, {E::kRecovery, 0.f}, {E::kLowGain, 0.f}, {E::kInputThres, 1.f}},
  };
  for (const std::vector<Setting>& settings : cases) {
    E effect(nullptr);
    for (const Setting& s : settings) effect.setParameter(s.index, s.value);
    Reference ref(effect);
    Buffers b = program(30000);
    // The reference runs sample by sample while the effect gets blocks of 333, so a match also
    // shows that block borders leave no trace in the output.
    run(effect, b, 333);
    for (size_t i = 0; i < b.inL.size(); ++i) {
      float l, r;
      ref.leveler.process(ref.left.process(b.inL[i]), ref.right.process(b.inR[i]), &l, &r);
      // Exact equality is possible because both sides do the same float arithmetic in the same
      // order. Reordering an operation in the effect can fail this without an audible change.
      ASSERT_EQ(b.outL[i], l) << settings.size() << " " << i;
      ASSERT_EQ(b.outR[i], r) << settings.size() << " " << i;
    }
  }
}

TEST(PollardWarmth, BandsOffOrFlatLeaveTheLevelerOnTheDryInput) {
  struct Case {
    float lowEq, highEq, lowGain, highGain;
  };
  // First both bands are off with their gains at the extremes, which must then have no effect;
  // next both are on with the gains at the centre, 0.5, which is flat.
  for (const Case& c : {Case{0.f, 0.f, 1.f, 0.f}, Case{1.f, 1.f, 0.5f, 0.5f}}) {
    E effect(nullptr);
    effect.setParameter(E::kLowEQ, c.lowEq);
    effect.setParameter(E::kHighEQ, c.highEq);
    effect.setParameter(E::kLowGain, c.lowGain);
    effect.setParameter(E::kHighGain, c.highGain);
    effect.setParameter(E::kInputThres, 0.7f);
    // Indexes 1 and 5 are not set here, so the match also relies on the leveler's own starting
    // values agreeing with the effect's defaults for mode and ceiling.
    CLevelingMaximizer ref(44100.f, CLevelingMaximizer::Form::Warmth);
    ref.setParam(0, 0.7f);
    ref.setParam(2, effect.getParameter(E::kRecovery));
    ref.setParam(6, 1.f);
    ref.reset();
    Buffers b = program(20000);
    run(effect, b);
    float worst = 0.f;
    for (size_t i = 0; i < b.inL.size(); ++i) {
      float l, r;
      ref.process(b.inL[i], b.inR[i], &l, &r);
      worst = std::fmax(worst, std::fmax(std::fabs(b.outL[i] - l), std::fabs(b.outR[i] - r)));
    }
    // A small tolerance instead of equality leaves room for rounding in the flat equaliser path.
    EXPECT_LT(worst, 2e-6f);
  }
}

TEST(PollardWarmth, StepSettlesAtTheModeCeiling) {
  struct Case {
    float a;
    float mode;  // normalised: ceiling -8 x dB
    float inputDb;
  };
  // The modes 0, 0.25, 0.5, 0.75 and 1 give ceilings of 0, -2, -4, -6 and -8 dB. The 0.3 step
  // stays below its ceiling of about 0.794 and must pass unreduced.
  const Case cases[] = {{1.5f, 0.f, 0.f}, {0.9f, 1.f, 0.f}, {0.5f, 0.5f, 6.f}, {0.3f, 0.25f, 0.f}, {0.8f, 0.75f, -3.f}};
  for (const Case& c : cases) {
    E effect(nullptr);
    effect.setParameter(E::kMode, c.mode);
    effect.setParameter(E::kInputThres, linear(c.inputDb, -20.f, 20.f));
    // One second at 44100 Hz lets the gain settle, as only the last sample is compared.
    Buffers b(44100);
    std::fill(b.inL.begin(), b.inL.end(), c.a);
    std::fill(b.inR.begin(), b.inR.end(), c.a * 0.5f);
    run(effect, b);
    const double ceiling = dB(-8.0 * c.mode), gi = dB(c.inputDb);
    // The warmth form measures input gain times the larger sample.
    const double measure = gi * c.a;
    // For 0.5 at +6 dB and mode 0.5, the measure is about 0.998 and the ceiling 0.631, so the gain
    // is about 0.632 and the output lands on the ceiling.
    const double g = measure > ceiling ? ceiling / measure : 1.0;
    const double expected = std::fmin(c.a * gi * g, 1.0);
    EXPECT_NEAR(b.outL.back(), expected, expected * 3e-3) << c.a << " mode " << c.mode;
    // The right input is half the left and must remain so, since one gain, set by the louder
    // channel, applies to both.
    EXPECT_NEAR(b.outR.back(), expected * 0.5, expected * 3e-3);
  }
}

// The leveler measures the larger magnitude, so a signal and its mirror image
// are levelled alike: the mirrored input gives the mirrored output and the
// same reduction, with the equalisers flat or shaping.
TEST(PollardWarmth, MirroredSignalIsLevelledToTheMirroredOutput) {
  const std::vector<Setting> cases[] = {
      {{E::kInputThres, 0.8f}},
      {{E::kInputThres, 1.f}, {E::kMode, 0.5f}, {E::kLowGain, 0.9f}, {E::kHighGain, 0.2f}, {E::kRecovery, 0.2f}},
  };
  for (const std::vector<Setting>& settings : cases) {
    E upright(nullptr), mirrored(nullptr);
    for (const Setting& s : settings) {
      upright.setParameter(s.index, s.value);
      mirrored.setParameter(s.index, s.value);
    }
    // It ends in the loud stretch, where the gain is well down.
    Buffers a = program(25000), b = program(25000);
    for (size_t i = 0; i < b.inL.size(); ++i) {
      b.inL[i] = -b.inL[i];
      b.inR[i] = -b.inR[i];
    }
    run(upright, a);
    run(mirrored, b);
    for (size_t i = 0; i < a.outL.size(); ++i) {
      // Negating a float is exact, so the mirrored run must match bit for bit in magnitude,
      // without a tolerance.
      ASSERT_EQ(b.outL[i], -a.outL[i]) << settings.size() << " " << i;
      ASSERT_EQ(b.outR[i], -a.outR[i]) << settings.size() << " " << i;
    }
    // Guards against an empty pass: without real reduction, the mirror comparison would say little
    // about the leveler.
    EXPECT_GT(upright.meterLevel(E::kReduction), 0.3f) << settings.size();
    EXPECT_EQ(mirrored.meterLevel(E::kReduction), upright.meterLevel(E::kReduction)) << settings.size();
  }
}

TEST(PollardWarmth, RateChangeRedesignsBothEqualisers) {
  for (float rate : {48000.f, 96000.f, 192000.f}) {
    E effect(nullptr);
    effect.setParameter(E::kLowFreq, 0.6f);
    effect.setParameter(E::kHighFreq, 0.4f);
    // The rate changes after the frequencies are set, so the equalisers must recompute
    // coefficients they already hold.
    effect.setSampleRate(rate);
    // The reported delay is 5 ms in samples: 240, 480 and 960 at the three rates.
    EXPECT_EQ(effect.getAeffect()->initialDelay, (VstInt32)(rate * 0.005));
    for (int ch = 0; ch < 2; ++ch) {
      CXOverEQ& eq = effect.getEqualiser(ch);
      EXPECT_EQ(eq.rate(), rate);
      const double w = 2.0 * M_PI * eq.lowFrequency() / rate;
      const double a = std::sin(w) * std::sin(4.1666665 * w * std::log(2.0) * 0.5 / std::sin(w));
      // In a second-order low-pass, 1 - cos(w) is the middle numerator coefficient, and dividing
      // by 1 + a normalises the leading denominator term to 1.
      EXPECT_NEAR(eq.lowPass().b1, (1.0 - std::cos(w)) / (1.0 + a), 1e-6) << rate;
      EXPECT_NEAR(eq.highAngle(), M_PI * eq.highFrequency() / rate, 1e-6);
    }
  }
}

TEST(PollardWarmth, TopHighFreqStaysStable) {
  E effect(nullptr);
  effect.setParameter(E::kHighFreq, 1.f);
  effect.setParameter(E::kHighHiQ, 0.f);
  effect.setParameter(E::kHighGain, 1.f);
  const CXOverEQ::Section& hp = effect.getEqualiser(0).highPass();
  // Together the two bounds keep both poles inside the unit circle, for feedback terms that are
  // added as p1 * y1 + p2 * y2.
  EXPECT_LT(std::fabs(hp.p2), 1.f);
  EXPECT_LT(std::fabs(hp.p1), 1.f - hp.p2);
  Buffers b = program(88200);
  run(effect, b);
  // A NaN fails this comparison too, so a filter that blows up cannot slip through.
  for (size_t i = 0; i < b.outL.size(); ++i) ASSERT_LE(std::fabs(b.outL[i]), 1.f);
}

TEST(PollardWarmth, RecoveryAndHostTexts) {
  E effect(nullptr);
  char text[64];
  effect.getParameterDisplay(E::kRecovery, text);
  EXPECT_STREQ(text, "100.0");
  effect.getParameterLabel(E::kRecovery, text);
  EXPECT_STREQ(text, "ms");
  EXPECT_NEAR(effect.getParameter(E::kRecovery), 0.5f, 1e-6f);
  effect.setParameter(E::kMode, 1.f);
  effect.getParameterDisplay(E::kMode, text);
  // The display counts the modes from 1, so the top normalised value reads as the fifth ceiling.
  EXPECT_STREQ(text, "5.00");
}

}  // namespace
