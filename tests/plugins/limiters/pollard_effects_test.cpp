// The Pollard effects in-process: the parameters handed to their levelers,
// equalisers and crossovers (checked against chains built from the same DSP
// classes with the values the parameter laws give), the settled leveling
// gain on steps, the output ceiling, the band sum and solos, the meters,
// bypass, the one-input pins and the latency at each rate.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "CLevelingMaximizer.h"
#include "CPollardLevelerEffect.h"
#include "CPollardMultibandEffect.h"
#include "CPollardWarmthEffect.h"
#include "CXOverEQ.h"

namespace {

using Form = CLevelingMaximizer::Form;
using Lev = CPollardLevelerEffect;
using Wrm = CPollardWarmthEffect;
using Mb = CPollardMultibandEffect;

struct Buffers {
  std::vector<float> inL, inR, outL, outR;
  explicit Buffers(size_t n) : inL(n), inR(n), outL(n), outR(n) {}
};

void run(CTarnwellVST& effect, Buffers& b, size_t block = 512, VstInt32 inputs = 2, VstInt32 outputs = 2) {
  for (size_t start = 0; start < b.inL.size(); start += block) {
    const VstInt32 frames = (VstInt32)std::min(block, b.inL.size() - start);
    float* in[2] = {&b.inL[start], &b.inR[start]};
    float* out[2] = {&b.outL[start], &b.outR[start]};
    effect.processBlock(in, out, frames, inputs, outputs);
  }
}

// Music-like stereo test signal with loud and quiet stretches.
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

float linear(float plain, float minimum, float maximum) { return (plain - minimum) / (maximum - minimum); }
float dB(double decibels) { return (float)std::pow(10.0, decibels / 20.0); }

// The meters' per-sample fall: down by a factor of ten in seconds.
double pollardFall(int rate, double seconds) { return 1.0 / std::pow(10.0, 1.0 / (rate * seconds)); }

struct Setting {
  VstInt32 index;
  float value;
};

// --- Leveler: the leveler's settings and chain --------------------------------

TEST(PollardLeveler, ParametersDriveTheLevelerAsTheirLawsSay) {
  // Each case: host settings, and the leveler settings they must amount to
  // (input gain, release step, output gain, as setParam values).
  struct Case {
    std::vector<Setting> settings;
    float input, release, output;
  };
  const Case cases[] = {
      {{}, 0.5f, 0.f, 0.5f},
      {{{Lev::kInputThres, linear(12.f, -20.f, 20.f)}, {Lev::kRecovery, 0.5f}}, 0.8f, 0.5f, 0.5f},
      {{{Lev::kOutCeiling, linear(-6.f, -20.f, 20.f)}, {Lev::kRecovery, 1.f}}, 0.5f, 1.f, 0.35f},
      {{{Lev::kRecovery, 0.25f}, {Lev::kInputThres, 1.f}}, 1.f, 0.25f, 0.5f},
      {{{Lev::kRecovery, 0.76f}}, 0.5f, 0.75f, 0.5f},  // plain 4
  };
  for (const Case& c : cases) {
    Lev effect(nullptr);
    for (const Setting& s : c.settings) effect.setParameter(s.index, s.value);
    CLevelingMaximizer reference(44100.f, Form::Leveler);
    reference.setParam(0, c.input);
    reference.setParam(2, c.release);
    reference.setParam(5, c.output);
    reference.setParam(6, 1.f);
    reference.reset();
    Buffers b = program(30000);
    run(effect, b, 256);
    for (size_t i = 0; i < b.inL.size(); ++i) {
      float l, r;
      reference.process(b.inL[i], b.inR[i], &l, &r);
      ASSERT_EQ(b.outL[i], l) << i;
      ASSERT_EQ(b.outR[i], r) << i;
    }
  }
}

// The output stage of the leveler with the clip on: the output gain g once,
// held within +-g.
double clippedOutput(double x, double g) { return std::fmin(x * g, g); }

TEST(PollardLeveler, StepSettlesWhereTheBlockEnergyMeetsTheCeiling) {
  struct Case {
    float a;        // both channels
    float inputDb;  // "Input Thres"
    float outDb;    // "Out Ceiling"
  };
  const Case cases[] = {{2.f, 0.f, 0.f},   {0.5f, 0.f, 0.f},   {0.8f, -6.f, 0.f},  {3.f, -6.f, 0.f},
                        {1.5f, 0.f, 3.f},  {0.3f, 12.f, 0.f},  {0.05f, 0.f, 20.f}, {0.5f, 0.f, -20.f}};
  for (const Case& c : cases) {
    Lev effect(nullptr);
    effect.setParameter(Lev::kInputThres, linear(c.inputDb, -20.f, 20.f));
    effect.setParameter(Lev::kOutCeiling, linear(c.outDb, -20.f, 20.f));
    effect.setParameter(Lev::kRecovery, 1.f);
    Buffers b(44100);
    std::fill(b.inL.begin(), b.inL.end(), c.a);
    std::fill(b.inR.begin(), b.inR.end(), c.a);
    run(effect, b);
    const double gi = dB(c.inputDb), go = dB(c.outDb);
    // The energy measure of this form is input gain times the square.
    const double energy = gi * c.a * c.a;
    const double g = energy > 1.0 ? 1.0 / energy : 1.0;
    const double expected = clippedOutput(c.a * gi * g, go);
    EXPECT_NEAR(b.outL.back(), expected, expected * 3e-3) << "a " << c.a << " in " << c.inputDb;
    EXPECT_NEAR(effect.meterLevel(Lev::kReduction), 1.0 - g, 3e-3);
  }
}

// Driven hard, the clip holds the output at "Out Ceiling" and peaks reach it:
// at the ends of the range exactly the level the parameter names.
TEST(PollardLeveler, PeaksMeetTheOutCeilingThroughTheClip) {
  for (float outDb : {-20.f, -12.f, -3.f, 0.f, 6.f, 20.f}) {
    Lev effect(nullptr);
    effect.setParameter(Lev::kInputThres, 1.f);
    effect.setParameter(Lev::kOutCeiling, linear(outDb, -20.f, 20.f));
    Buffers b = program(40000);
    for (float& v : b.inL) v *= 4.f;
    run(effect, b);
    float peak = 0.f;
    for (size_t i = 0; i < b.outL.size(); ++i) peak = std::fmax(peak, std::fmax(std::fabs(b.outL[i]), std::fabs(b.outR[i])));
    const float ceiling = (float)std::exp(outDb * 0.11512925464970228);
    if (std::fabs(outDb) == 20.f)
      EXPECT_EQ(peak, ceiling) << outDb;
    else
      EXPECT_NEAR(peak, ceiling, ceiling * 1e-5f) << outDb;
  }
}

TEST(PollardLeveler, MetersFollowTheirLaws) {
  Lev effect(nullptr);
  // One full-scale sample sets the over lamp, 0.999 does not.
  struct Case {
    float sample;
    bool over;
  };
  for (const Case& c : {Case{1.0f, true}, Case{0.999f, false}, Case{-1.0f, true}}) {
    effect.suspend();
    Buffers b(300);
    b.inL[0] = c.sample;
    run(effect, b);
    // The sample leaves the delay at frame 220, unchanged by a gain of 1.
    ASSERT_EQ(b.outL[220], c.sample);
    const float over = effect.getParameter(Lev::kMeterOverLeft);
    if (c.over) {
      EXPECT_NEAR(over, std::fabs(c.sample) * std::pow(pollardFall(44100, 3.0), 79), 1e-5);
    } else {
      EXPECT_LT(over, 1e-20f);
    }
    EXPECT_NEAR(effect.getParameter(Lev::kMeterPeakLeft),
                std::pow(std::fabs(c.sample) * std::pow(pollardFall(44100, 0.1), 79), 0.24) * 1.0592537, 1e-4);
  }
  // The reduction meter's shape.
  Buffers loud(20000);
  std::fill(loud.inL.begin(), loud.inL.end(), 2.f);
  std::fill(loud.inR.begin(), loud.inR.end(), 2.f);
  run(effect, loud);
  const float d = effect.meterLevel(Lev::kReduction);
  EXPECT_GT(d, 0.7f);
  EXPECT_NEAR(effect.getParameter(Lev::kMeterReduction), std::pow(d * 1.025, 1.85) * 1.0592537, 1e-5);
  // Neither a parameter nor a meter.
  EXPECT_EQ(effect.getParameter(10), 0.f);
  EXPECT_EQ(effect.getParameter(16), 0.f);
}


// --- shared behaviour: bypass, pins, latency --------------------------------

struct Plugin {
  const char* name;
  std::function<CPollardEffect*()> make;
  int lookAheads;
  int reductionSlot;  // the gain-reduction meter level
};

const Plugin kPlugins[] = {
    {"Leveler", [] { return (CPollardEffect*)new Lev(nullptr); }, 1, Lev::kReduction},
    {"Warmth", [] { return (CPollardEffect*)new Wrm(nullptr); }, 1, Wrm::kReduction},
    {"Multiband", [] { return (CPollardEffect*)new Mb(nullptr); }, 2, Mb::kReduction},
};

TEST(PollardEffects, PowerOnPassesTheInputThroughTheLookAheadsOnly) {
  for (const Plugin& p : kPlugins) {
    std::unique_ptr<CPollardEffect> effect(p.make());
    Buffers warm = program(3000);
    run(*effect, warm);  // meters up
    effect->setParameter(CPollardEffect::kPowerIndex, 1.f);
    EXPECT_EQ(effect->meterLevel(0), 0.f) << p.name;
    const int delay = 220 * p.lookAheads;
    Buffers b = program(6000);
    run(*effect, b, 300);
    for (size_t i = 0; i < b.inL.size(); ++i) {
      const float l = i >= (size_t)delay ? b.inL[i - delay] : 0.f;
      const float r = i >= (size_t)delay ? b.inR[i - delay] : 0.f;
      // The multiband path splits and re-adds the bands.
      const float tolerance = p.lookAheads == 2 ? 2e-6f : 1e-29f;  // the delay keeps a 1e-30 guard
      ASSERT_NEAR(b.outL[i], l, tolerance) << p.name << " " << i;
      ASSERT_NEAR(b.outR[i], r, tolerance) << p.name << " " << i;
    }
    // The reduction level holds while bypassed (0 after the switch) and the
    // over lamps stay dark.
    EXPECT_EQ(effect->meterLevel(CPollardLevelerEffect::kOverLeft), 0.f) << p.name;
    EXPECT_EQ(effect->meterLevel(p.reductionSlot), 0.f) << p.name;
  }
}

TEST(PollardEffects, OneInputFeedsBothOutputsInEitherState) {
  for (const Plugin& p : kPlugins) {
    for (float power : {0.f, 1.f}) {
      std::unique_ptr<CPollardEffect> effect(p.make());
      effect->setParameter(CPollardEffect::kPowerIndex, power);
      Buffers b = program(8000);
      std::fill(b.inR.begin(), b.inR.end(), 99.f);  // must not be read
      run(*effect, b, 512, 1, 2);
      double energy = 0.0;
      for (size_t i = 0; i < b.outL.size(); ++i) {
        ASSERT_EQ(b.outL[i], b.outR[i]) << p.name << " power " << power << " " << i;
        energy += b.outL[i] * b.outL[i];
      }
      EXPECT_GT(energy, 1.0) << p.name;
    }
  }
}

TEST(PollardEffects, LatencyAndLookAheadFollowTheRate) {
  struct Case {
    float rate;
    VstInt32 one;  // one look-ahead
  };
  const Case cases[] = {{32000.f, 220}, {44100.f, 220}, {48000.f, 240}, {88200.f, 441}, {96000.f, 480}, {192000.f, 960}};
  for (const Plugin& p : kPlugins) {
    for (const Case& c : cases) {
      std::unique_ptr<CPollardEffect> effect(p.make());
      effect->setSampleRate(c.rate);
      effect->suspend();
      const VstInt32 latency = p.lookAheads * c.one;
      EXPECT_EQ(effect->getAeffect()->initialDelay, latency) << p.name << " " << c.rate;
      EXPECT_EQ(effect->getInternalRate(), c.rate < 44100.f ? 44100 : (VstInt32)c.rate);
      // A quiet click leaves exactly at the reported latency, in both states.
      for (float power : {0.f, 1.f}) {
        effect->setParameter(CPollardEffect::kPowerIndex, power);
        Buffers b((size_t)latency + 200);
        b.inL[0] = b.inR[0] = 0.05f;
        run(*effect, b, 128);
        size_t peak = 0;
        for (size_t i = 1; i < b.outL.size(); ++i)
          if (std::fabs(b.outL[i]) > std::fabs(b.outL[peak])) peak = i;
        EXPECT_EQ(peak, (size_t)latency) << p.name << " " << c.rate << " power " << power;
      }
    }
  }
}

// The falling meter levels reach 0 rather than sticking at a denormal,
// however long the silence after a loud passage.
TEST(PollardEffects, MeterLevelsFallToZeroNotToDenormals) {
  const int counts[] = {Lev::kMeterCount, Wrm::kMeterCount, Mb::kMeterCount};
  for (size_t k = 0; k < 3; ++k) {
    const Plugin& p = kPlugins[k];
    std::unique_ptr<CPollardEffect> effect(p.make());
    effect->setParameter(2, 1.f);  // +20 dB in: deep reduction
    // The multiband's band meters follow the band levels, which silence takes to 0.
    if (p.lookAheads == 2) effect->setParameter(CPollardMultibandEffect::kMeterMode, 0.f);
    Buffers loud = program(44100);
    run(*effect, loud, 4096);
    EXPECT_GT(effect->meterLevel(p.reductionSlot), 0.5f) << p.name;
    Buffers silence(4096);
    for (int block = 0; block < 44100 * 140 / 4096; ++block) run(*effect, silence, 4096);
    for (int m = 0; m < counts[k]; ++m) {
      const float level = effect->meterLevel(m);
      EXPECT_TRUE(level == 0.f || std::fpclassify(level) == FP_NORMAL) << p.name << " meter " << m << " " << level;
    }
    if (p.lookAheads == 2) {
      EXPECT_EQ(effect->meterLevel(CPollardMultibandEffect::kBandLow), 0.f);
    }
  }
}

}  // namespace
