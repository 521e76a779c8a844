// Pollard Multiband in-process: the whole band chain checked against one
// built from the same DSP classes by the band, solo and meter rules; band
// gains and ceilings on steps; solos including a host value between 0 and
// 1; the crossover's own range; the band meters in both modes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "CLevelingMaximizer.h"
#include "CPollardMultibandEffect.h"
#include "CXOverEQ.h"
#include "PollardMeters.h"

namespace {

using E = CPollardMultibandEffect;
using Form = CLevelingMaximizer::Form;

struct Buffers {
  std::vector<float> inL, inR, outL, outR;
  explicit Buffers(size_t n) : inL(n), inR(n), outL(n), outR(n) {}
};

// Feeds the signal in host-sized blocks, the last one shorter: 8000 frames in blocks of 512 make
// 15 full blocks and one of 320. The pointers move along the vectors, so the output lines up with
// the input by index.
void run(CTarnwellVST& effect, Buffers& b, size_t block = 512) {
  for (size_t start = 0; start < b.inL.size(); start += block) {
    const VstInt32 frames = (VstInt32)std::min(block, b.inL.size() - start);
    float* in[2] = {&b.inL[start], &b.inR[start]};
    float* out[2] = {&b.outL[start], &b.outR[start]};
    effect.processBlock(in, out, frames, 2, 2);
  }
}

// Stretches of 5000 frames cycle through the swells 0.5, 1.6 and 0.05, so levelers are driven down
// and then released. With the default crossovers at 220 and 4400 Hz, 90 Hz falls in the low band,
// 700 Hz in the middle, and 6000 and 11000 Hz in the high band.
Buffers program(size_t n, double rate = 44100.0) {
  Buffers b(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = i / rate;
    const double swell = (i / 5000) % 3 == 1 ? 1.6 : ((i / 5000) % 3 == 2 ? 0.05 : 0.5);
    b.inL[i] = (float)(swell * (0.7 * std::sin(2 * M_PI * 90 * t) + 0.3 * std::sin(2 * M_PI * 6000 * t)));
    b.inR[i] = (float)(swell * (0.5 * std::sin(2 * M_PI * 700 * t + 1.0) - 0.4 * std::sin(2 * M_PI * 11000 * t)));
  }
  return b;
}

// Host value for a plain one: 6 dB on a -12 to 12 scale gives 18 / 24 = 0.75.
float linear(float plain, float minimum, float maximum) { return (plain - minimum) / (maximum - minimum); }
float dB(double decibels) { return (float)std::pow(10.0, decibels / 20.0); }

struct Setting {
  VstInt32 index;
  float value;
};

// The chain as the effect must build it, from the host values as set.
struct Reference {
  CLevelingMaximizer band[3] = {{44100.f, Form::Multiband}, {44100.f, Form::Multiband}, {44100.f, Form::Multiband}};
  CLevelingMaximizer output{44100.f, Form::Multiband};
  // Runs on the unsplit input with the same settings as the output leveler, apart from the signal
  // path.
  CLevelingMaximizer meter{44100.f, Form::Multiband};
  CXOverEQ left{44100.0, CXOverEQ::Build::Crossover};
  CXOverEQ right{44100.0, CXOverEQ::Build::Crossover};
  float gain[3];
  float solo[3];
  bool bandLevels;
  // The per-frame factor that takes a level down to a tenth in 1.5 seconds.
  double fall = 1.0 / std::pow(10.0, 1.0 / (44100 * 1.5));
  float levels[3] = {0.f, 0.f, 0.f};

  // Reads the parameters back from the effect, so it must be built after the settings are applied.
  // The solos come from the test instead, which keeps the expected raw values independent of the
  // effect.
  Reference(E& effect, const float (&solos)[3]) {
    // Leveler setting for each of four consecutive parameters: Input Thres to 0, Out Ceiling to 5,
    // Recovery to 2 and Mode to 1.
    const int outTypes[] = {0, 5, 2, 1};
    for (int k = 0; k < 4; ++k) {
      output.setParam(outTypes[k], effect.getParameter(E::kInputThres + k));
      meter.setParam(outTypes[k], effect.getParameter(E::kInputThres + k));
    }
    // Turns on the clip for these two. The band levelers do not get this setting.
    output.setParam(6, 1.f);
    meter.setParam(6, 1.f);
    const int xoTypes[] = {2, 3, 4, 5};
    for (int k = 0; k < 4; ++k) {
      left.setParam(xoTypes[k], effect.getParameter(E::kLowXOver + k));
      right.setParam(xoTypes[k], effect.getParameter(E::kLowXOver + k));
    }
    for (int b = 0; b < 3; ++b) {
      const float x = effect.getParameter(E::kLowGain + b);
      // Maps 0 to 1 onto -12 to 12 dB, so 0.5 gives a gain of exactly 1.
      gain[b] = (float)std::pow(10.0, (24.0 * x - 12.0) / 20.0);
      // The same host value also sets the band's ceiling, at -8 dB times x. Raising a band's gain
      // therefore lowers its ceiling: x = 1 means +12 dB of gain into a ceiling of -8 dB.
      band[b].setParam(1, x);
      band[b].reset();
      solo[b] = solos[b];
    }
    bandLevels = effect.getParameter(E::kMeterMode) < 0.5f;
    output.reset();
    meter.reset();
  }

  void process(float l, float r, float* outL, float* outR) {
    float bl[3], br[3], value[3];
    left.process(l, &bl[0], &bl[1], &bl[2]);
    right.process(r, &br[0], &br[1], &br[2]);
    for (int b = 0; b < 3; ++b) {
      bl[b] *= gain[b];
      br[b] *= gain[b];
      // The leveler returns the gain it applied, so a gain of 0.631 is kept as a reduction of
      // 0.369. The samples are leveled in place.
      value[b] = 1.f - band[b].process(bl[b], br[b], &bl[b], &br[b]);
    }
    float sl, sr;
    meter.process(l, r, &sl, &sr);
    // In level mode the reduction is replaced by the louder channel of the band after its leveler.
    if (bandLevels)
      for (int b = 0; b < 3; ++b) value[b] = std::fmax(std::fabs(bl[b]), std::fabs(br[b]));
    const bool any = solo[0] != 0.f || solo[1] != 0.f || solo[2] != 0.f;
    float sumL = 0.f, sumR = 0.f;
    bool first = true;
    // Adds from the high band down to the low one. Float addition depends on the order, and the
    // outputs are compared for exact equality, so another order could fail on the last bit.
    for (int b = 2; b >= 0; --b) {
      // Without any solo all three bands are summed. With one, just the bands whose solo value is
      // not 0 are, so 0.3 counts as much as 1.
      if (any && solo[b] == 0.f) continue;
      sumL = first ? bl[b] : sumL + bl[b];
      sumR = first ? br[b] : sumR + br[b];
      first = false;
    }
    output.process(sumL, sumR, outL, outR);
    for (int b = 0; b < 3; ++b) {
      const float v = std::fabs(value[b]);
      // Jumps up at once and falls by the factor otherwise, rounded to float on each frame as the
      // exact comparison needs. Solos play no part here, so a band left out of the sum still moves
      // its meter.
      levels[b] = v > levels[b] ? v : (float)(levels[b] * fall);
    }
  }
};

TEST(PollardMultiband, TheBandChainFollowsTheSoloGainAndMeterRules) {
  struct Case {
    std::vector<Setting> settings;
    float solos[3];
  };
  const Case cases[] = {
      {{}, {0.f, 0.f, 0.f}},
      {{{E::kSoloMid, 1.f}}, {0.f, 1.f, 0.f}},
      {{{E::kSoloLow, 1.f}, {E::kSoloHigh, 1.f}, {E::kMeterMode, 0.f}}, {1.f, 0.f, 1.f}},
      {{{E::kSoloLow, 1.f}, {E::kSoloMid, 1.f}, {E::kSoloHigh, 1.f}}, {1.f, 1.f, 1.f}},
      {{{E::kSoloHigh, 0.3f}}, {0.f, 0.f, 0.3f}},  // any value above 0 solos
      {{{E::kLowGain, 1.f}, {E::kMidGain, 0.2f}, {E::kHighGain, 0.7f}, {E::kInputThres, 0.8f}, {E::kMode, 0.5f},
        {E::kRecovery, 0.75f}, {E::kMeterMode, 0.f}},
       {0.f, 0.f, 0.f}},
      {{{E::kLowXOver, 1.f}, {E::kHighXOver, 0.f}, {E::kLowHiQ, 1.f}, {E::kHighHiQ, 1.f}, {E::kOutCeiling, 0.35f}},
       {0.f, 0.f, 0.f}},
  };
  for (const Case& c : cases) {
    E effect(nullptr);
    for (const Setting& s : c.settings) effect.setParameter(s.index, s.value);
    for (int b = 0; b < 3; ++b) EXPECT_EQ(effect.soloValue(b), c.solos[b]);
    // 0.3 solos its band while the host is shown the switch's "Off".
    char shown[32];
    effect.getParameterDisplay(E::kSoloHigh, shown);
    EXPECT_STREQ(shown, c.solos[2] >= 0.5f ? "On" : "Off");
    // Built after the settings loop, because the constructor copies the parameter values and would
    // miss later changes.
    Reference ref(effect, c.solos);
    Buffers b = program(30000);
    run(effect, b, 400);
    for (size_t i = 0; i < b.inL.size(); ++i) {
      float l, r;
      ref.process(b.inL[i], b.inR[i], &l, &r);
      ASSERT_EQ(b.outL[i], l) << c.settings.size() << " " << i;
      ASSERT_EQ(b.outR[i], r) << c.settings.size() << " " << i;
    }
    for (int k = 0; k < 3; ++k) EXPECT_EQ(effect.meterLevel(E::kBandLow + k), ref.levels[k]) << k;
  }
}

TEST(PollardMultiband, AQuietSignalComesOutDelayedByTwoLookAheads) {
  E effect(nullptr);
  Buffers b = program(8000);
  // Brings the peaks to 0.16 at most, well under the default band ceiling of about 0.631, so no
  // leveler has anything to reduce.
  for (float& v : b.inL) v *= 0.1f;
  for (float& v : b.inR) v *= 0.1f;
  run(effect, b);
  for (size_t i = 440; i < b.inL.size(); ++i) {
    ASSERT_NEAR(b.outL[i], b.inL[i - 440], 2e-6f) << i;
    ASSERT_NEAR(b.outR[i], b.inR[i - 440], 2e-6f) << i;
  }
}

TEST(PollardMultiband, StepSettlesAtTheBandAndOutputCeilings) {
  // A constant sits wholly in the low band (low-pass gain 1 at 0 Hz).
  struct Case {
    float a;
    float lowGainDb;
    float inputDb;
    float mode;
  };
  // Worked through for the third case: 0.5 at +12 dB is 1.99, and the band ceiling of -8 dB holds
  // it at 0.398. In the fifth, the band stops at 0.631, +10 dB makes that 1.995 and the output
  // ceiling brings it to 1; with Mode at 1, the sixth ends at 0.398.
  const Case cases[] = {{0.5f, 0.f, 0.f, 0.f},  {1.f, 0.f, 0.f, 0.f},   {0.5f, 12.f, 0.f, 0.f},
                        {0.2f, 6.f, 0.f, 0.f},  {1.f, 0.f, 10.f, 0.f},  {1.f, 0.f, 10.f, 1.f},
                        {0.1f, -12.f, 0.f, 0.f}};
  for (const Case& c : cases) {
    E effect(nullptr);
    effect.setParameter(E::kLowGain, linear(c.lowGainDb, -12.f, 12.f));
    effect.setParameter(E::kInputThres, linear(c.inputDb, -20.f, 20.f));
    effect.setParameter(E::kMode, c.mode);
    EXPECT_NEAR(effect.bandGain(E::kLow), dB(c.lowGainDb), 1e-6);
    // One second of a constant gives the levelers time to settle, so just the last sample is
    // compared.
    Buffers b(44100);
    std::fill(b.inL.begin(), b.inL.end(), c.a);
    std::fill(b.inR.begin(), b.inR.end(), c.a);
    run(effect, b);
    // Band ceiling 10^(-0.4 x) of the gain's normalised value: -4 dB at 0 dB.
    const double bandCeiling = dB(-8.0 * linear(c.lowGainDb, -12.f, 12.f));
    const double band = std::fmin(c.a * dB(c.lowGainDb), bandCeiling);
    const double gi = dB(c.inputDb), outCeiling = dB(-8.0 * c.mode);
    // The order follows the signal: band ceiling first, then input gain, output ceiling and
    // finally the clip at 1, as Out Ceiling stays at 0 dB. Input gain applied before the band
    // ceiling would give other results.
    const double expected = std::fmin(std::fmin(band * gi, outCeiling), 1.0);
    EXPECT_NEAR(b.outL.back(), expected, expected * 3e-3) << c.a << " " << c.lowGainDb << " " << c.inputDb;
  }
}

TEST(PollardMultiband, HighCrossoverTopsOutAt7200Hz) {
  E effect(nullptr);
  effect.setParameter(E::kHighXOver, 1.f);
  char text[64];
  effect.getParameterDisplay(E::kHighXOver, text);
  // The display and the filter part ways here: the host is shown the end of the parameter's range
  // while both crossovers stop at 7200 Hz.
  EXPECT_STREQ(text, "16000.0");
  EXPECT_NEAR(effect.getCrossover(0).highFrequency(), 7200.f, 0.01f);
  EXPECT_NEAR(effect.getCrossover(1).highFrequency(), 7200.f, 0.01f);
  effect.setParameter(E::kLowXOver, 0.f);
  EXPECT_NEAR(effect.getCrossover(1).lowFrequency(), 60.f, 1e-3f);
}

TEST(PollardMultiband, BandMetersInBothModes) {
  for (float mode : {0.f, 1.f}) {
    E effect(nullptr);
    effect.setParameter(E::kMeterMode, mode);
    const double e = 0.70794578438413791;
    if (mode == 1.f) {
      // Checked before any signal runs: in reduction mode an idle band meter stands at its full
      // reading and drops as reduction grows.
      EXPECT_NEAR(effect.getParameter(E::kMeterLow), e, 1e-6);
    }
    Buffers b(20000);
    std::fill(b.inL.begin(), b.inL.end(), 1.f);
    std::fill(b.inR.begin(), b.inR.end(), 1.f);
    run(effect, b);
    const float level = effect.meterLevel(E::kBandLow);
    const float shown = effect.getParameter(E::kMeterLow);
    if (mode == 0.f) {
      // The low band's output level, held: its ceiling of -4 dB.
      EXPECT_NEAR(level, dB(-4.0), 3e-3);
      // Level mode scales the level directly: 0.631 * 0.708 is about 0.447.
      EXPECT_NEAR(shown, level * e, 1e-6);
    } else {
      // The band's reduction: 1 - 0.631.
      EXPECT_NEAR(level, 1.0 - dB(-4.0), 3e-3);
      // A reduction of 0.369 raised to 1.2 is about 0.302, so the meter reads 0.708 * 0.698, about
      // 0.494.
      EXPECT_NEAR(shown, e * (1.0 - std::pow(level, 1.2)), 1e-5);
    }
    // The meter leveler runs on the input with the output settings: a
    // constant 1 at a 0 dB ceiling is not reduced.
    EXPECT_LT(effect.meterLevel(E::kReduction), 1e-3f);
  }
}

}  // namespace

// The fall floor splits the levels pollardFallen takes to 0 from those it
// keeps: the floor is kept and the float below it is not (the fallen value
// grows with the level, so that settles every level), for the meters' falls
// at several rates and for falls far from 1.
TEST(PollardMeters, TheFallFloorSplitsTheLevelsThatFallToZero) {
  for (int rate : {44100, 48000, 96000, 192000})
    for (double seconds : {0.1, 1.5, 3.0}) {
      const double fall = pollardFallFactor(rate, seconds);
      const float floor = pollardFallFloor(fall);
      EXPECT_NE(0.f, pollardFallen(floor, fall)) << rate << " " << seconds;
      // The neighbouring float towards 0 is the tightest probe there is: a floor set even one step
      // too low would fail here.
      EXPECT_EQ(0.f, pollardFallen(std::nextafter(floor, 0.f), fall)) << rate << " " << seconds;
      EXPECT_GE(floor, FLT_MIN);
    }
  // Halving FLT_MIN already leaves the normal range, so for such steep falls the floor has to lie
  // strictly above it.
  for (double fall : {0.5, 1e-3}) {
    const float floor = pollardFallFloor(fall);
    EXPECT_NE(0.f, pollardFallen(floor, fall)) << fall;
    EXPECT_EQ(0.f, pollardFallen(std::nextafter(floor, 0.f), fall)) << fall;
    EXPECT_GT(floor, FLT_MIN) << fall;
  }
}

// The stretch path over uneven host blocks against the sample loop over the
// whole signal: outputs and every meter bit for bit at two rates, with
// solos, both meter modes, Power and one-channel hosts.
TEST(PollardMultiband, StretchesAreTheSampleLoopBitForBit) {
  const std::vector<Setting> cases[] = {
      {},
      {{E::kSoloHigh, 0.3f}, {E::kSoloLow, 1.f}, {E::kMeterMode, 1.f}, {E::kInputThres, 0.9f}},
      {{E::kLowGain, 1.f}, {E::kMidGain, 0.2f}, {E::kHighGain, 0.7f}, {E::kInputThres, 0.8f}, {E::kRecovery, 0.75f}},
      {{E::kPower, 1.f}},
  };
  // The sizes add up to the 6096 frames of the signal. They mix blocks of 1, 2 and 7 frames with
  // one of 4096, both shorter and longer than a look-ahead, so stretches get cut at uneven places.
  const int blocks[] = {1, 300, 13, 512, 2, 1024, 7, 4096, 141};
  for (double rate : {44100.0, 96000.0})
    for (size_t k = 0; k < std::size(cases); ++k)
      for (VstInt32 channels : {2, 1}) {
        E stretched(nullptr), reference(nullptr);
        for (E* e : {&stretched, &reference}) {
          // Rate, settings, then resume, in the same order for both effects, so they start from
          // equal states.
          e->setSampleRate((float)rate);
          for (const Setting& s : cases[k]) e->setParameter(s.index, s.value);
          e->resume();
        }
        Buffers want = program(6096, rate), got = program(6096, rate);
        float* in[2] = {want.inL.data(), want.inR.data()};
        float* out[2] = {want.outL.data(), want.outR.data()};
        // The whole signal goes through the sample loop in one call and sets what the stretches
        // must reproduce.
        reference.processFrames(in, out, (VstInt32)want.inL.size(), channels, channels);
        size_t start = 0;
        for (int block : blocks) {
          float* i2[2] = {&got.inL[start], &got.inR[start]};
          float* o2[2] = {&got.outL[start], &got.outR[start]};
          stretched.processBlock(i2, o2, block, channels, channels);
          start += (size_t)block;
        }
        // Fails if the block list and the signal length drift apart, which would leave a tail of
        // the signal unprocessed.
        ASSERT_EQ(start, got.inL.size());
        // Compares bytes rather than values, so even a zero of the other sign counts as a
        // difference.
        EXPECT_EQ(0, std::memcmp(got.outL.data(), want.outL.data(), start * sizeof(float))) << rate << " " << k;
        EXPECT_EQ(0, std::memcmp(got.outR.data(), want.outR.data(), start * sizeof(float))) << rate << " " << k;
        for (int m = 0; m < E::kMeterCount; ++m)
          EXPECT_EQ(stretched.meterLevel(m), reference.meterLevel(m)) << rate << " " << k << " meter " << m;
      }
}
