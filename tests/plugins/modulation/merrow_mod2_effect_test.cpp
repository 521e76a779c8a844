// The Merrow Mod 2 effect run in-process with a scripted host clock: delay
// ranges by X-Delay and mode, the wet path's shaper, level and equal-power
// mix, overdrive and bypass switches, meters, the LFO rate laws and bar
// restarts, block splits, rates and wild input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "CMerrowMod2Effect.h"
#include "COverdrive.h"

namespace {

using E = CMerrowMod2Effect;

// The clock is shared by all tests and outlives each of them, so every test either clears
// g_timeValid or calls setClock before it runs audio.
VstTimeInfo g_time;
bool g_timeValid = false;

// Answers two opcodes and returns 0 for the rest. With g_timeValid false the time request yields a
// null pointer, which is how a test runs the effect without a host clock.
VstIntPtr VSTCALLBACK scriptedHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  if (opcode == audioMasterVersion) return 2400;
  if (opcode == audioMasterGetTime) return g_timeValid ? (VstIntPtr)&g_time : 0;
  return 0;
}

// Sets a 4/4 clock that stands still: every block run afterwards sees the same position until the
// next call. The struct is reset first so nothing stays from an earlier test, and the flags mark
// which fields count as valid.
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

// Feeds the input in blocks, the last one shorter when the length does not divide evenly. The
// block size must not be 0, or the loop would never advance. The output has its own buffers, so
// tests can compare it with the input afterwards.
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

// The seed is fixed, so equal arguments give equal signals. The top 24 bits of v divided by
// 8388608 lie from 0 to just below 2; less 1 and times the amplitude, the samples lie between
// -amplitude and +amplitude. Unsigned overflow wraps by definition.
Stereo noise(size_t n, float amplitude) {
  Stereo s(n);
  unsigned v = 777;
  for (size_t k = 0; k < n; ++k) {
    v = v * 1664525u + 1013904223u;
    s.l[k] = amplitude * ((float)(v >> 8) / 8388608.f - 1.f);
    v = v * 1664525u + 1013904223u;
    s.r[k] = amplitude * ((float)(v >> 8) / 8388608.f - 1.f);
  }
  return s;
}

Stereo impulse(size_t n, float h) {
  Stereo s(n);
  s.l[0] = h;
  s.r[0] = h;
  return s;
}

// The two truncations matter. At 44100, 25 ms is 1102.5, cut to 1102, and times 0.95 is 1046.9,
// cut to 1046. Truncating only once would give 1047.
int32_t samples(int rate, float ms, float scale) {
  return (int32_t)std::trunc(std::trunc((float)rate * ms * 0.001f) * scale);
}

// The curve expected of the wet path at moderate levels: 0.5 becomes 0.5 - 0.125 / 6 = 0.479167.
float shaped(float w) { return w - w * w * w / 6.f; }

}  // namespace

TEST(MerrowMod2Effect, DelayRangeFollowsXDelayModeAndRate) {
  g_timeValid = false;
  // Chorus mode scales one range of 25 to 50 ms by the X-Delay step, while flanger mode has its
  // own pair of limits for each step.
  const float chorusScale[4] = {0.35f, 0.55f, 0.75f, 0.95f};
  const float flangerMin[4] = {0.2f, 0.3f, 0.4f, 0.5f};
  const float flangerMax[4] = {3.f, 4.f, 8.f, 12.f};
  for (int rate : {44100, 48000, 96000, 192000}) {
    E e(scriptedHost);
    e.setSampleRate((float)rate);
    for (int mode = 0; mode < 2; ++mode) {
      e.setParameter(E::kChorusFlanger, (float)mode);
      for (int step = 0; step < 4; ++step) {
        // Steps 0 to 3 land on 0, 1/3, 2/3 and 1, the four positions of the parameter.
        e.setParameter(E::kXDelay, step / 3.f);
        const int32_t lo = mode == 0 ? samples(rate, 25.f, chorusScale[step]) : samples(rate, flangerMin[step], 1.f);
        const int32_t hi = mode == 0 ? samples(rate, 50.f, chorusScale[step]) : samples(rate, flangerMax[step], 1.f);
        EXPECT_EQ(e.delayPair().minimumDelay(), lo) << rate << " " << mode << " " << step;
        EXPECT_EQ(e.delayPair().maximumDelay(), hi) << rate << " " << mode << " " << step;
      }
    }
  }
  E e(scriptedHost);
  e.setParameter(E::kChorusFlanger, 0.f);
  e.setParameter(E::kXDelay, 1.f);
  EXPECT_EQ(e.delayPair().minimumDelay(), 1046);
  EXPECT_EQ(e.delayPair().maximumDelay(), 2094);
  // A rate change recomputes the range for the current settings.
  e.setSampleRate(96000.f);
  EXPECT_EQ(e.delayPair().maximumDelay(), samples(96000, 50.f, 0.95f));
  // A rate of 8000 counts as 44100, so the maximum returns to the 2094 samples found before the
  // change to 96000.
  e.setSampleRate(8000.f);
  EXPECT_EQ(e.processingRate(), 44100);
  EXPECT_EQ(e.delayPair().maximumDelay(), 2094);
}

TEST(MerrowMod2Effect, WetPathShaperLevelAndEqualPowerMix) {
  // LFO depth 0 holds the sweep at the maximum delay (flanger step 0: 132
  // samples); full stereo width puts the right read at the minimum (8).
  g_timeValid = false;
  const struct {
    float mix, level, width;
  } cases[] = {{0.f, 0.5f, 1.f}, {0.5f, 0.5f, 1.f}, {1.f, 0.5f, 0.f}, {0.3f, 0.f, 1.f}, {1.f, 1.f, 0.f}};
  const float h = 0.5f;
  for (const auto& c : cases) {
    E e(scriptedHost);
    e.setParameter(E::kLfoDepth, 0.f);
    e.setParameter(E::kMix, c.mix);
    e.setParameter(E::kOutputLevel, c.level);
    e.setParameter(E::kStereoWidth, c.width);
    const Stereo out = run(e, impulse(300, h), 64);
    // The squares of the two gains add up to 1 at any mix; at 0.5 both are about 0.7071.
    const float dry = std::sqrt(1.f - c.mix), wet = std::sqrt(c.mix);
    // Level 0.5 is 0 dB and a gain of 1, level 0 is -12 dB or about 0.251, and level 1 is +12 dB
    // or about 3.98.
    const double g = std::pow(10.0, (24.0 * c.level - 12.0) / 20.0);
    // With the sweep at 0 the left read stays at 132. Full width mirrors the right read to the
    // minimum, trunc(44100 * 0.0002) = 8; width 0 leaves it at 132 with the left.
    const size_t rightAt = c.width == 1.f ? 8 : 132;
    for (size_t k = 0; k < out.l.size(); ++k) {
      const float dl = k == 0 ? h * dry : 0.f;
      const float el = k == 132 ? (float)(shaped(h) * g) * wet : 0.f;
      const float er = k == rightAt ? (float)(shaped(h) * g) * wet : 0.f;
      ASSERT_NEAR(out.l[k], dl + el, 1e-6f) << c.mix << " " << k;
      ASSERT_NEAR(out.r[k], dl + er, 1e-6f) << c.mix << " " << k;
    }
  }
  // Mix 0 is the dry input exactly, whatever the wet path does.
  E e(scriptedHost);
  e.setParameter(E::kMix, 0.f);
  e.setParameter(E::kFeedback, 1.f);
  e.setParameter(E::kOverdrive, 0.7f);
  const Stereo in = noise(5000, 0.9f);
  const Stereo out = run(e, in, 512);
  // Exact equality is possible because the gains are sqrt(1) and sqrt(0), so the dry signal is
  // multiplied by 1 and a finite wet signal by 0.
  EXPECT_EQ(out.l, in.l);
  EXPECT_EQ(out.r, in.r);
}

TEST(MerrowMod2Effect, OverdriveRunsOnlyAboveZero) {
  g_timeValid = false;
  for (float drive : {0.f, 0.4f, 1.f}) {
    E e(scriptedHost);
    e.setParameter(E::kLfoDepth, 0.f);
    e.setParameter(E::kMix, 1.f);
    e.setParameter(E::kStereoWidth, 0.f);
    e.setParameter(E::kOverdrive, drive);
    const Stereo out = run(e, impulse(200, 0.5f), 200);
    // The reference is fed every sample of both channels from the start, silent ones too, so any
    // state it keeps advances in step with the overdrive in the effect.
    COverdrive reference;
    reference.setDrive(drive);
    for (size_t k = 0; k < 200; ++k) {
      const float y = k == 132 ? shaped(0.5f) : 0.f;
      const float l = drive > 0.f ? reference.process(0, y) : y;
      const float r = drive > 0.f ? reference.process(1, y) : y;
      ASSERT_NEAR(out.l[k], l, 1e-6f) << drive << " " << k;
      ASSERT_NEAR(out.r[k], r, 1e-6f) << drive << " " << k;
    }
    // Shows that the drive really changes the echo; without this check an overdrive that did
    // nothing would also match its reference.
    if (drive > 0.f) {
      EXPECT_NE(out.l[132], shaped(0.5f));
    }
  }
}

TEST(MerrowMod2Effect, LoudFeedbackStaysWithinFullScale) {
  g_timeValid = false;
  E e(scriptedHost);
  e.setParameter(E::kMix, 1.f);
  e.setParameter(E::kFeedback, 1.f);
  e.setParameter(E::kChorusFlanger, 0.f);
  // The cubic alone cannot keep this bound: at 4 it gives 4 - 64 / 6, about -6.7. The longest
  // delay here is trunc(2205 * 0.35) = 771 samples, so 40000 frames leave room for more than fifty
  // feedback passes.
  const Stereo out = run(e, Stereo(40000, 4.f, -6.f), 512);
  for (size_t k = 0; k < out.l.size(); ++k) {
    ASSERT_LE(std::fabs(out.l[k]), 1.f) << k;
    ASSERT_LE(std::fabs(out.r[k]), 1.f) << k;
  }
}

TEST(MerrowMod2Effect, BypassPassesTheInputMetersFallAndTheLfoHolds) {
  g_timeValid = false;
  E e(scriptedHost);
  run(e, Stereo(4410, 0.8f, 0.6f), 512);
  const float inL = e.meter(E::kInputLeft), outL = e.meter(E::kOutputLeft);
  // The factor applies once per sample and brings a meter down to a tenth in 35280 samples, which
  // is 0.8 seconds at 44100.
  const double fall = std::pow(10.0, -1.0 / 35280.0);
  EXPECT_NEAR(e.meterFallFactor(), fall, 1e-15);
  EXPECT_NEAR(inL, 0.8f * fall, 1e-6);
  // The meter parameter is not the raw level but the level raised to 0.485, which lifts low
  // levels. The LFO value in the next check is passed on unchanged.
  EXPECT_NEAR(e.getParameter(E::kFirstMeterIndex), std::pow(inL, 0.485f), 1e-6);
  EXPECT_EQ(e.getParameter(E::kFirstMeterIndex + 4), e.meter(E::kLfoValue));
  const double phase = e.modulator().phase(0);
  e.setParameter(E::kBypass, 1.f);
  // The length is exactly one fall to a tenth. The noise is not silent, so the checks below also
  // prove that bypassed input does not feed the meters.
  const Stereo in = noise(35280, 0.5f);
  const Stereo out = run(e, in, 512);
  EXPECT_EQ(out.l, in.l);
  EXPECT_EQ(out.r, in.r);
  EXPECT_NEAR(e.meter(E::kInputLeft), inL * 0.1, 1e-4 * inL);
  EXPECT_NEAR(e.meter(E::kOutputLeft), outL * 0.1, 1e-4 * outL);
  EXPECT_EQ(e.modulator().phase(0), phase);
}

TEST(MerrowMod2Effect, MetersCompareSignedSamples) {
  g_timeValid = false;
  const struct {
    float l, r;
    bool rises;
  } cases[] = {{0.f, 0.f, false}, {-0.7f, -0.2f, false}, {0.3f, 0.6f, true}};
  // A meter starts at 0 and rises only for a sample above its value, so a steady -0.7 leaves it at
  // 0. Mix 0 makes the output equal to the input, so the output meter has the same expected value.
  // The factor fall is the one step down after the last peak.
  for (const auto& c : cases) {
    E e(scriptedHost);
    e.setParameter(E::kMix, 0.f);
    run(e, Stereo(1000, c.l, c.r), 100);
    const double fall = e.meterFallFactor();
    EXPECT_NEAR(e.meter(E::kInputLeft), c.rises ? c.l * fall : 0.f, 1e-6) << c.l;
    EXPECT_NEAR(e.meter(E::kInputRight), c.rises ? c.r * fall : 0.f, 1e-6) << c.r;
    EXPECT_NEAR(e.meter(E::kOutputRight), c.rises ? c.r * fall : 0.f, 1e-6) << c.r;
  }
}

TEST(MerrowMod2Effect, FreeLfoRateFollowsTheLogLawAtEveryRate) {
  g_timeValid = false;
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    E e(scriptedHost);
    e.setSampleRate((float)rate);
    e.resume();
    for (float x : {0.f, 0.3f, 0.5f, 1.f}) {
      e.setParameter(E::kLfoRate, x);
      run(e, Stereo(64), 64);
      // The law runs from 0.05 Hz at 0 through about 1.05 Hz at 0.5 to 22 Hz at 1. The increment
      // is in cycles per sample, hence the division by the rate, and it is read after a block has
      // run with the new setting.
      const double hz = 0.05 * std::pow(440.0, (double)e.toNormalized(E::kLfoRate));
      EXPECT_NEAR(e.modulator().increment(0), hz / rate, 1e-6 * hz / rate) << rate << " " << x;
    }
  }
}

TEST(MerrowMod2Effect, BarLinesRestartTheSyncedLfoAtItsInterval) {
  // Division 7 restarts every second bar, division 10 every bar.
  const struct {
    int division;
    std::vector<bool> restarted;
  } cases[] = {{7, {false, false, true, false, true, false, true}}, {10, {false, true, true, true}}};
  const VstInt32 frames = 100;
  for (const auto& c : cases) {
    E e(scriptedHost);
    e.setParameter(E::kLfoSync, 1.f);
    e.setParameter(E::kLfoRate, (c.division + 0.5f) / 22.f);
    Stereo in(frames);
    // The first block lies inside a bar, at 1.5 quarters, so the LFO gets a phase above 0 while
    // the bar counter stays at 0.
    setClock(120.0, 1.5, 0.0);
    run(e, in, frames);
    EXPECT_EQ(e.barCounter(), 0);
    for (size_t b = 0; b < c.restarted.size(); ++b) {
      const double before = e.modulator().phase(0);
      // Position and bar start are both 4, so each block begins on a bar line. The clock never
      // moves on, yet every pass counts as one more bar. The first bar line restarts neither
      // division; after it, division 7 restarts at b = 2, 4 and 6, and division 10 at b = 1, 2 and
      // 3.
      setClock(120.0, 4.0, 4.0);
      run(e, in, frames);
      const double inc = e.modulator().increment(0);
      // A restart sets the phase to 0 at the start of the block, so only the 100 increments of
      // this block remain. Otherwise the phase runs on from where it was and wraps at 1.
      const double expected = c.restarted[b] ? frames * inc : std::fmod(before + frames * inc, 1.0);
      EXPECT_NEAR(e.modulator().phase(0), expected, 1e-9) << c.division << " " << b;
      // If the phase were 0 before the block, a restart and a plain continuation would give the
      // same result and the case would prove nothing.
      EXPECT_GT(before, 0.0);
    }
  }
  g_timeValid = false;
}

TEST(MerrowMod2Effect, BlockSplitsGiveTheSameOutput) {
  g_timeValid = false;
  const Stereo in = noise(12000, 0.5f);
  std::vector<Stereo> outs;
  // Blocks of one sample give the reference. 12000 is not a multiple of 64, 512 or 4096, so each
  // of those runs also ends on a short block. The comparison is exact, so state must carry across
  // block borders without any rounding difference.
  for (size_t block : {1, 64, 512, 4096}) {
    E e(scriptedHost);
    e.setParameter(E::kLfoRate, 0.6f);
    e.setParameter(E::kFeedback, 0.5f);
    e.setParameter(E::kLfoWave, 0.5f);
    outs.push_back(run(e, in, block));
  }
  for (size_t k = 1; k < outs.size(); ++k) {
    EXPECT_EQ(outs[k].l, outs[0].l) << k;
    EXPECT_EQ(outs[k].r, outs[0].r) << k;
  }
}

TEST(MerrowMod2Effect, SilenceAfterLoudAndWildInputStaysFinite) {
  g_timeValid = false;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    E e(scriptedHost);
    e.setSampleRate((float)rate);
    e.resume();
    e.setParameter(E::kFeedback, 1.f);
    e.setParameter(E::kDigitalAnalog, 1.f);
    e.setParameter(E::kOverdrive, 0.5f);
    Stereo wild = noise(4096, 3.f);
    // NaN enters on the left and infinity on the right while feedback is full, so either could
    // circulate in the lines long after its own sample.
    wild.l[100] = nan;
    wild.r[200] = std::numeric_limits<float>::infinity();
    run(e, wild, 512);
    // Feedback off: the lines empty within one maximum delay.
    e.setParameter(E::kFeedback, 0.f);
    const Stereo out = run(e, Stereo((size_t)rate), 512);
    for (size_t k = 0; k < out.l.size(); ++k) {
      ASSERT_TRUE(std::isfinite(out.l[k]) && std::isfinite(out.r[k])) << rate << " " << k;
    }
    // By the last 1000 samples of a full second the output must be exactly 0, not merely small; a
    // slowly decaying remainder would fail.
    for (size_t k = out.l.size() - 1000; k < out.l.size(); ++k) {
      ASSERT_EQ(out.l[k], 0.f) << rate << " " << k;
      ASSERT_EQ(out.r[k], 0.f) << rate << " " << k;
    }
  }
}
