// The Merrow Phase 2 effect run in-process with a scripted host clock: the
// LFO rate laws (free and bar-synchronised with its restart count), the
// sweep handed to the phaser once per block, bypass and meter fall, the mix,
// output level, peak limit and overdrive switches, and the rate rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CMerrowPhase2Effect.h"

namespace {

using E = CMerrowPhase2Effect;

// The clock the effect reads through audioMasterGetTime.
VstTimeInfo g_time;
bool g_timeValid = false;

VstIntPtr VSTCALLBACK scriptedHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  if (opcode == audioMasterVersion) return 2400;
  if (opcode == audioMasterGetTime) return g_timeValid ? (VstIntPtr)&g_time : 0;
  return 0;
}

void setClock(double tempo, double ppq, double barStart) {
  g_time = VstTimeInfo{};
  g_time.sampleRate = 44100;
  g_time.tempo = tempo;
  g_time.ppqPos = ppq;
  g_time.barStartPos = barStart;
  g_time.timeSigNumerator = 4;
  g_time.timeSigDenominator = 4;
  g_time.flags = kVstTempoValid | kVstPpqPosValid | kVstBarsValid | kVstTimeSigValid;
  g_timeValid = true;
}

struct Stereo {
  std::vector<float> l, r;
  explicit Stereo(size_t n, float a = 0.f, float b = 0.f) : l(n, a), r(n, b) {}
};

Stereo run(E& e, const Stereo& in, size_t block) {
  Stereo out(in.l.size());
  for (size_t s = 0; s < in.l.size(); s += block) {
    const VstInt32 n = (VstInt32)std::min(block, in.l.size() - s);
    float* i[2] = {const_cast<float*>(&in.l[s]), const_cast<float*>(&in.r[s])};
    float* o[2] = {&out.l[s], &out.r[s]};
    e.processBlock(i, o, n, 2, 2);
  }
  return out;
}

Stereo noise(size_t n, float amplitude) {
  Stereo s(n);
  unsigned v = 12345;
  for (size_t k = 0; k < n; ++k) {
    v = v * 1664525u + 1013904223u;
    s.l[k] = amplitude * ((float)(v >> 8) / 8388608.f - 1.f);
    v = v * 1664525u + 1013904223u;
    s.r[k] = amplitude * ((float)(v >> 8) / 8388608.f - 1.f);
  }
  return s;
}

// Normalised value of a plain LFO Rate in hertz on its logarithmic taper.
float rateSetting(double hz) { return (float)(std::log(hz / 0.05) / std::log(440.0)); }

}  // namespace

TEST(MerrowPhase2Effect, FreeLfoRateFollowsTheLogLawAtEveryRate) {
  g_timeValid = false;
  const double rates[] = {44100, 48000, 96000, 192000, 22050};
  const float settings[] = {0.f, 0.25f, 0.5f, 1.f};
  for (double rate : rates) {
    E e(scriptedHost);
    e.setSampleRate((float)rate);
    e.resume();
    for (float x : settings) {
      e.setParameter(E::kLfoRate, x);
      Stereo in(64);
      run(e, in, 64);
      const double lfoRate = rate < 44100 ? 44100 : rate;  // the LFO's floor
      const double hz = 0.05 * std::pow(440.0, (double)e.toNormalized(E::kLfoRate));
      EXPECT_NEAR(e.modulator().increment(0), hz / lfoRate, 1e-6 * hz / lfoRate) << rate << " " << x;
    }
  }
}

TEST(MerrowPhase2Effect, SyncedLfoRunsAtTheHostTempoTimesTheDivision) {
  // Cycles per bar of the divisions, four beats to the bar.
  const struct {
    int division;
    double cyclesPerBar;
    double tempo;
  } cases[] = {{10, 1.0, 120.0}, {0, 0.125, 90.0}, {22, 32.0, 140.0}, {7, 0.5, 60.0}};
  for (const auto& c : cases) {
    setClock(c.tempo, 0.5, 0.0);
    E e(scriptedHost);
    e.setParameter(E::kLfoSync, 1.f);
    e.setParameter(E::kLfoRate, (c.division + 0.5f) / 22.f);
    Stereo in(64);
    // Each block takes its tempo from the last frame's refresh of the block before.
    run(e, in, 64);
    run(e, in, 64);
    const double expected = c.tempo / 60.0 * c.cyclesPerBar / 4.0 / 44100.0;
    EXPECT_NEAR(e.modulator().increment(0), expected, 1e-6 * expected) << c.division;
  }
  g_timeValid = false;
}

TEST(MerrowPhase2Effect, BarLinesRestartTheSyncedLfoAtItsInterval) {
  const struct {
    int division;  // restart interval 4 for division 4, 1 for division 10
    std::vector<int> counter;
    std::vector<bool> restarted;
  } cases[] = {
      {4, {1, 2, 3, 4, 1, 2, 3, 4, 1}, {false, false, false, false, true, false, false, false, true}},
      {10, {1, 1, 1, 1}, {false, true, true, true}},
  };
  const VstInt32 frames = 100;
  for (const auto& c : cases) {
    E e(scriptedHost);
    e.setParameter(E::kLfoSync, 1.f);
    e.setParameter(E::kLfoRate, (c.division + 0.5f) / 22.f);
    Stereo in(frames);
    // A block tests the bar line of the refresh made at the end of the block
    // before, so each on-bar block is followed by the block that counts it.
    setClock(120.0, 1.5, 0.0);
    run(e, in, frames);
    EXPECT_EQ(e.barCounter(), 0);
    for (size_t b = 0; b < c.counter.size(); ++b) {
      setClock(120.0, 4.0, 4.0);
      run(e, in, frames);
      EXPECT_EQ(e.barCounter(), b == 0 ? 0 : c.counter[b - 1]) << b;
      const double before = e.modulator().phase(0);
      setClock(120.0, 1.5, 0.0);
      run(e, in, frames);
      const double inc = e.modulator().increment(0);
      EXPECT_EQ(e.barCounter(), c.counter[b]) << b;
      // A restart leaves the phase one block of increments from 0.
      const double expected = c.restarted[b] ? frames * inc : std::fmod(before + frames * inc, 1.0);
      EXPECT_NEAR(e.modulator().phase(0), expected, 1e-9) << b;
    }
  }
  g_timeValid = false;
}

TEST(MerrowPhase2Effect, NoCompleteHostTimeNeverRestartsTheLfo) {
  g_timeValid = false;
  E e(scriptedHost);
  e.setParameter(E::kLfoSync, 1.f);
  e.setParameter(E::kLfoRate, 10.5f / 22.f);
  Stereo in(100);
  double expected = 0.0;
  for (int b = 0; b < 12; ++b) {
    run(e, in, 100);
    expected = std::fmod(expected + 100 * e.modulator().increment(0), 1.0);
  }
  EXPECT_EQ(e.barCounter(), 0);
  EXPECT_NEAR(e.modulator().phase(0), expected, 1e-9);
}

TEST(MerrowPhase2Effect, SweepFollowsTheLfoOncePerBlockAndDepthZeroSitsLow) {
  g_timeValid = false;
  E e(scriptedHost);
  e.setParameter(E::kLfoRate, rateSetting(5.0));
  Stereo in(256);
  run(e, in, 256);
  const float lfoAtEnd = e.meter(E::kLfoValue);
  EXPECT_GT(lfoAtEnd, 0.f);
  run(e, in, 256);
  EXPECT_FLOAT_EQ(e.phaserStage().sweep(), lfoAtEnd);

  E flat(scriptedHost);
  flat.setParameter(E::kLfoDepth, 0.f);
  run(flat, in, 256);
  run(flat, in, 256);
  EXPECT_EQ(flat.meter(E::kLfoValue), 0.f);
  EXPECT_EQ(flat.phaserStage().sweep(), 0.f);
}

TEST(MerrowPhase2Effect, BypassPassesTheInputAndMetersFallTwentyDbIn0p8s) {
  g_timeValid = false;
  E e(scriptedHost);
  Stereo loud(4410, 0.8f, 0.6f);
  run(e, loud, 512);
  const float inL = e.meter(E::kInputLeft), outL = e.meter(E::kOutputLeft);
  // A steady level does not exceed the meter, which then falls one step.
  EXPECT_NEAR(inL, 0.8f * std::pow(10.0, -1.0 / 35280.0), 1e-6);
  EXPECT_GT(outL, 0.f);
  e.setParameter(E::kBypass, 1.f);
  const Stereo in = noise(35280, 0.5f);  // 0.8 s at 44100 Hz
  const Stereo out = run(e, in, 512);
  EXPECT_EQ(out.l, in.l);
  EXPECT_EQ(out.r, in.r);
  EXPECT_NEAR(e.meter(E::kInputLeft), inL * 0.1, 1e-4 * inL);
  EXPECT_NEAR(e.meter(E::kOutputLeft), outL * 0.1, 1e-4 * outL);
  EXPECT_NEAR(e.meterFallFactor(), std::pow(10.0, -1.0 / 35280.0), 1e-15);
}

TEST(MerrowPhase2Effect, MixZeroLeavesOutputLevelLimitAndDrive) {
  g_timeValid = false;
  struct Case {
    float level;      // normalised Output Level
    bool limit;
    float x;
    double expected;  // from the output law and the soft clip
  };
  const Case cases[] = {
      {0.5f, false, 0.4f, 0.4},
      {1.f, false, 0.1f, 0.1 * std::pow(10.0, 24.0 / 20.0)},
      {0.25f, false, -0.3f, -0.3 * std::pow(10.0, -12.0 / 20.0)},
      // A full-scale level of 1 becomes 1 - 1/6 and is not limited further.
      {0.5f, true, 1.f, 1.0 - 1.0 / 6.0},
      {0.5f, true, -0.5f, -0.5 + 0.125 / 6.0},
      // Far above full scale the soft clip holds its peak instead of folding back.
      {0.5f, true, 4.f, 2.0 * std::sqrt(2.0) / 3.0},
  };
  for (const Case& c : cases) {
    E e(scriptedHost);
    e.setParameter(E::kMix, 0.f);
    e.setParameter(E::kOutputLevel, c.level);
    e.setParameter(E::kPeakLimit, c.limit ? 1.f : 0.f);
    Stereo in(512, c.x, c.x);
    const Stereo out = run(e, in, 512);
    for (size_t n = 0; n < 512; n += 101) {
      EXPECT_NEAR(out.l[n], c.expected, 2e-6 * std::fabs(c.expected)) << c.x;
      EXPECT_NEAR(out.r[n], c.expected, 2e-6 * std::fabs(c.expected)) << c.x;
    }
    if (c.limit) {
      EXPECT_FLOAT_EQ(e.peakLimiter().gain(0), 1.f);
    }
  }
}

TEST(MerrowPhase2Effect, OverdriveAppliesOnlyAboveZero) {
  g_timeValid = false;
  E clean(scriptedHost), driven(scriptedHost);
  for (E* e : {&clean, &driven}) e->setParameter(E::kMix, 0.f);
  driven.setParameter(E::kOverdrive, 0.6f);
  // The reference stage: a stand-alone overdrive on the same samples.
  COverdrive reference;
  reference.setDrive(0.6f);
  const Stereo in = noise(2048, 0.5f);
  const Stereo a = run(clean, in, 256), b = run(driven, in, 256);
  EXPECT_EQ(a.l, in.l);
  for (size_t n = 0; n < in.l.size(); ++n) {
    const float l = reference.process(0, in.l[n]);
    const float r = reference.process(1, in.r[n]);
    ASSERT_FLOAT_EQ(b.l[n], l) << n;
    ASSERT_FLOAT_EQ(b.r[n], r) << n;
  }
}

TEST(MerrowPhase2Effect, BlockSplitsGiveTheSameOutputWhileTheSweepIsStill) {
  // The sweep moves once per block, so with the LFO at depth 0 any split is the same.
  g_timeValid = false;
  const Stereo in = noise(8192, 0.5f);
  std::vector<Stereo> outs;
  for (size_t block : {1, 64, 512, 4096}) {
    E e(scriptedHost);
    e.setParameter(E::kLfoDepth, 0.f);
    e.setParameter(E::kResonance, 0.8f);
    e.setParameter(E::kStereoWidth, 0.7f);
    e.setParameter(E::kPeakLimit, 1.f);
    e.setParameter(E::kOverdrive, 0.3f);
    outs.push_back(run(e, in, block));
  }
  for (size_t k = 1; k < outs.size(); ++k) {
    EXPECT_EQ(outs[k].l, outs[0].l) << k;
    EXPECT_EQ(outs[k].r, outs[0].r) << k;
  }
}

TEST(MerrowPhase2Effect, RatesBelow22050BecomeDefaultOthersStay) {
  const struct {
    float host;
    VstInt32 effect;
    int32_t phaser;
  } cases[] = {{22050.f, 22050, 44100}, {22049.f, 44100, 44100}, {0.f, 44100, 44100},
               {NAN, 44100, 44100},    {48000.f, 48000, 48000}, {192000.f, 192000, 192000}};
  for (const auto& c : cases) {
    E e(scriptedHost);
    e.setSampleRate(c.host);
    EXPECT_EQ(e.integerSampleRate(), c.effect) << c.host;
    EXPECT_EQ(e.phaserStage().sampleRate(), c.phaser) << c.host;
    EXPECT_EQ(e.modulator().sampleRate(), (double)c.phaser) << c.host;
    const double samples = 1500.0 * c.effect * 0.001;
    EXPECT_NEAR(e.peakLimiter().releaseFraction(), 1.0 - std::pow(0.001, 1.0 / samples), 1e-9);
  }
}

TEST(MerrowPhase2Effect, WildInputAndSilenceAfterIt) {
  g_timeValid = false;
  E e(scriptedHost);
  e.setParameter(E::kResonance, 1.f);
  e.setParameter(E::kPeakLimit, 1.f);
  Stereo in = noise(4096, 8.f);
  in.l[100] = NAN;
  in.r[200] = INFINITY;
  in.l[300] = -INFINITY;
  const Stereo loud = run(e, in, 512);
  for (size_t n = 0; n < loud.l.size(); ++n) {
    ASSERT_TRUE(std::isfinite(loud.l[n]) && std::isfinite(loud.r[n])) << n;
    ASSERT_LE(std::fabs(loud.l[n]), 1.f) << n;
  }
  const Stereo quiet = run(e, Stereo(44100 * 20), 4096);
  for (size_t n = 0; n < quiet.l.size(); ++n) {
    const float v = quiet.l[n];
    ASSERT_TRUE(v == 0.f || std::fabs(v) >= 1.17549435e-38f) << n;
  }
  EXPECT_LT(std::fabs(quiet.l.back()), 1e-3f);
  for (int m = 0; m < 4; ++m) {
    const float v = e.getParameter(E::kFirstMeterIndex + m);
    EXPECT_TRUE(std::isfinite(v));
  }
}
