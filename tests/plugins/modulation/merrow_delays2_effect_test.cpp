// The Merrow Delays 2 effect run in-process with a scripted host clock: echo
// times from the host or manual tempo and the note laws, feedback, mix,
// in-loop, channel switches, width, the stage orders, bypass, the LFO meter
// and sweep, and inputs that are not numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "CMerrowDelays2Effect.h"

namespace {

using E = CMerrowDelays2Effect;

// The scripted clock is shared by all the tests in this file. Each test sets g_timeValid or calls
// setHostTempo before it builds an effect, so it does not inherit the clock of the test before.
VstTimeInfo g_time;
bool g_timeValid = false;

// Stands in for the host. It answers the version and time requests and returns 0 to everything
// else; a 0 for the time means that the host has no clock. The address it returns stays valid
// because g_time is a global.
VstIntPtr VSTCALLBACK scriptedHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  if (opcode == audioMasterVersion) return 2400;
  if (opcode == audioMasterGetTime) return g_timeValid ? (VstIntPtr)&g_time : 0;
  return 0;
}

void setHostTempo(double tempo) {
  g_time = VstTimeInfo{};
  g_time.sampleRate = 44100;
  g_time.tempo = tempo;
  // Only the tempo is flagged as valid, so the other fields carry no promise to the effect.
  g_time.flags = kVstTempoValid;
  g_timeValid = true;
}

struct Stereo {
  std::vector<float> l, r;
  explicit Stereo(size_t n) : l(n, 0.f), r(n, 0.f) {}
};

// Feeds the input through in blocks of at most the given size, which must not be 0, with a shorter
// last one: 4096 samples in blocks of 100 make 40 full blocks and one of 96. The effect keeps its
// state, so a second call continues the same stream.
Stereo run(E& e, const Stereo& in, size_t block) {
  Stereo out(in.l.size());
  for (size_t s = 0; s < in.l.size(); s += block) {
    const VstInt32 n = (VstInt32)std::min(block, in.l.size() - s);
    // processBlock takes pointers to non-const samples, hence the cast on an input that is const
    // here.
    float* i[2] = {const_cast<float*>(&in.l[s]), const_cast<float*>(&in.r[s])};
    float* o[2] = {&out.l[s], &out.r[s]};
    e.processBlock(i, o, n, 2, 2);
  }
  return out;
}

Stereo impulse(size_t n, float l, float r) {
  Stereo s(n);
  s.l[0] = l;
  s.r[0] = r;
  return s;
}

// A linear congruential generator with a fixed seed, so every call gives the same sequence and
// runs can be compared sample by sample. The channels take alternate draws and therefore differ.
Stereo noise(size_t n, float amplitude) {
  Stereo s(n);
  unsigned v = 12345;
  for (size_t k = 0; k < n; ++k) {
    v = v * 1664525u + 1013904223u;
    // The shift keeps the upper 24 bits, which a float holds exactly; dividing by 2^23 and
    // subtracting 1 maps them to -1 up to just below 1.
    s.l[k] = amplitude * ((float)(v >> 8) / 8388608.f - 1.f);
    v = v * 1664525u + 1013904223u;
    s.r[k] = amplitude * ((float)(v >> 8) / 8388608.f - 1.f);
  }
  return s;
}

// Returns the size of the vector when every sample is zero, so a caller has to compare the result
// with the size before indexing with it.
size_t firstNonZero(const std::vector<float>& x) {
  for (size_t k = 0; k < x.size(); ++k)
    if (x[k] != 0.f) return k;
  return x.size();
}

// A plain wet delay: all wet, no feedback, no filters, drive, limiter or
// crossfeed, so each output is the delayed input.
void plainDelay(E& e) {
  e.setParameter(E::kMix, 1.f);
  e.setParameter(E::kFeedback, 0.f);
  e.setParameter(E::kFilter, 0.f);
  e.setParameter(E::kPeakLimit, 0.f);
  e.setParameter(E::kStereoWidth, 1.f);
}

// Six-way settings lie evenly on 0 to 1, so step 2 is 0.4.
float step(int s) { return s / 5.f; }
// Turns a tempo from 40 to 500 bpm back into its 0 to 1 setting: 120 bpm gives 80 / 460, about
// 0.174.
float tempoSetting(double bpm) { return (float)((bpm - 40.0) / 460.0); }

}  // namespace

TEST(MerrowDelays2Effect, EchoTimesFollowTempoAndNoteLaws) {
  struct Case {
    bool sync;
    double hostTempo;  // 0: the host gives no time
    double manualTempo;
    int step;
    bool dot, triplet;
    double rate;
  };
  const Case cases[] = {
      {true, 120.0, 200.0, 2, false, false, 44100},  // 500 ms
      {true, 0.0, 200.0, 2, false, false, 48000},    // no host tempo: 120 bpm
      {true, 90.0, 200.0, 3, true, false, 96000},    // dotted eighth
      {true, 150.0, 200.0, 4, false, true, 44100},   // sixteenth triplet
      {true, 100.0, 200.0, 1, true, true, 192000},   // both cancel
      {false, 120.0, 500.0, 5, false, true, 44100},  // 10 ms
      {false, 120.0, 80.0, 2, false, false, 48000},
      {false, 120.0, 40.0, 0, true, false, 44100},   // 9000 ms
  };
  // Notes per beat for each switch step: step 2 is one beat long, step 0 four beats and step 5 an
  // eighth of a beat.
  const double perBeat[6] = {0.25, 0.5, 1, 2, 4, 8};
  for (const Case& c : cases) {
    if (c.hostTempo > 0.0)
      setHostTempo(c.hostTempo);
    else
      g_timeValid = false;
    E e(scriptedHost);
    e.setSampleRate((float)c.rate);
    // The effect is resumed after the rate is set, so it starts processing at the rate of the
    // case.
    e.resume();
    plainDelay(e);
    e.setParameter(E::kDelaySync, c.sync ? 1.f : 0.f);
    e.setParameter(E::kDelayTempo, tempoSetting(c.manualTempo));
    e.setParameter(E::kLeftTime, step(c.step));
    e.setParameter(E::kRightTime, step(c.step));
    e.setParameter(E::kLeftDot, c.dot ? 1.f : 0.f);
    // The right channel keeps the same step without dot or triplet, which shows that the left
    // switches act on the left channel alone. Both have to be cleared explicitly because the right
    // dot is on by default.
    e.setParameter(E::kRightDot, 0.f);
    e.setParameter(E::kLeftTriplet, c.triplet ? 1.f : 0.f);
    e.setParameter(E::kRightTriplet, 0.f);
    const double bpm = c.sync ? (c.hostTempo > 0.0 ? c.hostTempo : 120.0) : c.manualTempo;
    double noteL = 60000.0 / bpm / perBeat[c.step];
    // Dot and triplet are exact inverses and cancel when both are on. At 40 bpm, step 0 lasts
    // 60000 / 40 / 0.25 = 6000 ms, and the dot makes it 9000.
    if (c.dot) noteL *= 1.5;
    if (c.triplet) noteL /= 1.5;
    const double noteR = 60000.0 / bpm / perBeat[c.step];
    // The small addition keeps a whole result from being truncated one too low: 66.67 ms at 44100
    // is 2940 samples, which rounding could leave just under.
    const size_t expectL = (size_t)(noteL * 0.001 * c.rate + 1e-6);
    const size_t expectR = (size_t)(noteR * 0.001 * c.rate + 1e-6);
    // The run ends 64 samples after the later of the two echoes, enough room for both to be found.
    const Stereo out = run(e, impulse(std::max(expectL, expectR) + 64, 1.f, 1.f), 4096);
    const size_t atL = firstNonZero(out.l), atR = firstNonZero(out.r);
    EXPECT_NEAR((double)atL, (double)expectL, 1.0) << noteL << " ms at " << c.rate;
    EXPECT_NEAR((double)atR, (double)expectR, 1.0) << noteR << " ms at " << c.rate;
    // Guards the index on the next line, because a missing echo gives the size of the vector.
    ASSERT_LT(atL, out.l.size());
    EXPECT_NEAR(out.l[atL], 1.f, 1e-6f);
  }
}

TEST(MerrowDelays2Effect, FeedbackScalesEachRepeatAndInLoopAddsTheInput) {
  g_timeValid = false;  // 120 bpm: left 500 ms, right 250 ms dotted = 375 ms
  const float feedbacks[] = {0.f, 0.33f, 0.8f, 1.f};
  for (float fb : feedbacks) {
    for (float loop : {0.f, 1.f}) {
      E e(scriptedHost);
      e.resume();
      plainDelay(e);
      e.setParameter(E::kFeedback, fb);
      e.setParameter(E::kInLoop, loop);
      // Half a second at 44.1 kHz.
      const size_t d = 22050;
      const Stereo out = run(e, impulse(3 * d + 8, 0.5f, 0.f), 512);
      // In-loop puts the input itself on the wet path, so the impulse is heard at once and not
      // only after the delay.
      EXPECT_FLOAT_EQ(out.l[0], 0.5f * loop) << fb;
      EXPECT_NEAR(out.l[d], 0.5f, 1e-6f) << fb;
      // The first echo is at full level and each later one is multiplied once more by the
      // feedback: 0.8 gives 0.5, 0.4 and 0.32.
      EXPECT_NEAR(out.l[2 * d], 0.5f * fb, 1e-6f) << fb;
      EXPECT_NEAR(out.l[3 * d], 0.5f * fb * fb, 1e-6f) << fb;
      // The sample after the echo must be exactly zero, so the impulse may not be smeared over its
      // neighbours.
      EXPECT_EQ(out.l[d + 1], 0.f);
    }
  }
}

TEST(MerrowDelays2Effect, MixLevelsAndSwitchedOffChannel) {
  g_timeValid = false;
  struct Case {
    float mix, inDb, outDb;
    bool leftOn;
    float loop;
  };
  const Case cases[] = {
      {0.f, 24.f, -24.f, true, 0.f},   // dry only: the plain input
      {0.35f, 0.f, 0.f, false, 0.f},   // left delay off: straight through
      {1.f, 6.f, -12.f, false, 1.f},   // off with in-loop: twice the input
      {0.5f, -6.f, 12.f, false, 0.f},
  };
  const Stereo in = noise(4096, 0.25f);
  for (const Case& c : cases) {
    E e(scriptedHost);
    e.resume();
    plainDelay(e);
    e.setParameter(E::kMix, c.mix);
    // Inverts the level range of -24 to 24 dB: 6 dB is 30 / 48 = 0.625.
    e.setParameter(E::kInputLevel, (c.inDb + 24.f) / 48.f);
    e.setParameter(E::kOutputLevel, (c.outDb + 24.f) / 48.f);
    e.setParameter(E::kLeftOn, c.leftOn ? 1.f : 0.f);
    e.setParameter(E::kInLoop, c.loop);
    const Stereo out = run(e, in, 256);
    const double gi = std::pow(10.0, c.inDb / 20.0), go = std::pow(10.0, c.outDb / 20.0);
    // With the delay on, the wet path is silent because the first echo would come after 22050
    // samples and the input has only 4096. With it off, the input passes straight through once,
    // and in-loop adds it a second time.
    const double through = c.leftOn ? 0.0 : (1.0 + c.loop);  // 500 ms delay never reached
    for (size_t n = 0; n < in.l.size(); ++n) {
      // The input and output gains act on the wet part only. In the third case 6 and -12 dB give
      // 1.995 * 2 * 0.251, which is about 1.002 times the input.
      const double expect = in.l[n] * (1.0 - c.mix) + in.l[n] * gi * through * go * c.mix;
      ASSERT_NEAR(out.l[n], expect, 1e-5) << c.mix << " at " << n;
      // At zero mix the right channel must match bit for bit, although the input gain is 24 dB up
      // and the output gain 24 dB down.
      if (c.mix == 0.f) {
        ASSERT_EQ(out.r[n], in.r[n]);
      }
    }
  }
}

TEST(MerrowDelays2Effect, WidthMixesTheChannels) {
  g_timeValid = false;
  const float widths[] = {0.f, 0.25f, 0.6f, 1.f};
  const Stereo in = noise(2048, 0.3f);
  for (float w : widths) {
    E e(scriptedHost);
    e.resume();
    plainDelay(e);
    // Dry signal only, so no echo can blur the check of the crossfeed.
    e.setParameter(E::kMix, 0.f);
    e.setParameter(E::kStereoWidth, w);
    const Stereo out = run(e, in, 64);
    // The share taken from the other channel runs from one half at width 0, where both outputs are
    // equal, to nothing at width 1. A width of 0.25 gives 0.375.
    const double k = 0.5 * (1.0 - w);
    for (size_t n = 0; n < in.l.size(); ++n) {
      ASSERT_NEAR(out.l[n], in.l[n] * (1 - k) + in.r[n] * k, 1e-6) << w;
      ASSERT_NEAR(out.r[n], in.r[n] * (1 - k) + in.l[n] * k, 1e-6) << w;
    }
  }
}

TEST(MerrowDelays2Effect, StageOrdersMatterOnlyWithFiltersOrDrive) {
  g_timeValid = false;
  const Stereo in = noise(30000, 0.4f);
  // Builds a new effect for each rendering, so no delay or filter state carries over and only the
  // three arguments differ.
  auto render = [&](int mode, bool filter, float drive) {
    E e(scriptedHost);
    e.resume();
    e.setParameter(E::kFxMode, step(mode));
    e.setParameter(E::kFilter, filter ? 1.f : 0.f);
    e.setParameter(E::kOverdrive, drive);
    e.setParameter(E::kMix, 1.f);
    // In-loop makes the processed input audible from the first sample, so the comparison does not
    // rest on the echoes alone.
    e.setParameter(E::kInLoop, 1.f);
    return run(e, in, 512);
  };
  // The reference has a drive of 0.01 while the renderings below have 0, so bitwise equality also
  // demands that so small a drive changes nothing.
  const Stereo plain = render(0, false, 0.01f);
  for (int mode = 1; mode < 6; ++mode) {
    const Stereo other = render(mode, false, 0.f);
    EXPECT_EQ(other.l, plain.l) << mode;
    EXPECT_EQ(other.r, plain.r) << mode;
  }
  // With filters and drive each order gives its own sound.
  std::vector<Stereo> shaped;
  for (int mode = 0; mode < 6; ++mode) shaped.push_back(render(mode, true, 0.8f));
  // Compares each pair of orders once, 15 in all, on the left channel.
  for (int a = 0; a < 6; ++a)
    for (int b = a + 1; b < 6; ++b) EXPECT_NE(shaped[a].l, shaped[b].l) << a << " " << b;
}

TEST(MerrowDelays2Effect, BypassPassesInputAndMetersFall) {
  g_timeValid = false;
  E e(scriptedHost);
  e.resume();
  const Stereo loud = noise(4096, 0.9f);
  run(e, loud, 512);
  // Read before the switch to bypass, because these are the levels that the fall is measured from.
  const float inBefore = e.meter(E::kInputLeft), outBefore = e.meter(E::kOutputRight);
  ASSERT_GT(inBefore, 0.5f);
  ASSERT_GT(outBefore, 0.f);
  // The meter parameter is the raw level raised to 0.485, which lifts low readings: a level of 0.5
  // shows as about 0.71.
  EXPECT_NEAR(e.getParameter(E::kFirstMeterIndex), std::pow(inBefore, 0.485f), 1e-6);
  e.setParameter(E::kBypass, 1.f);
  // Loud input goes on during bypass, yet the meters have to fall as if it were absent. Blocks of
  // 100 with a short last one also check that the fall counts samples, not blocks.
  const Stereo out = run(e, loud, 100);
  EXPECT_EQ(out.l, loud.l);
  EXPECT_EQ(out.r, loud.r);
  const double fall = std::pow(e.meterFallFactor(), 4096.0);
  EXPECT_NEAR(e.meter(E::kInputLeft), inBefore * fall, 1e-4 * inBefore);
  EXPECT_NEAR(e.meter(E::kOutputRight), outBefore * fall, 1e-4 * outBefore);
  // The factor applies per sample and brings a meter to a tenth in 0.8 s, or 35280 samples at 44.1
  // kHz; the 4096 samples above leave about 77 %.
  EXPECT_NEAR(e.meterFallFactor(), 1.0 / std::pow(10.0, 1.0 / (0.8 * 44100.0)), 1e-15);
}

TEST(MerrowDelays2Effect, LfoMeterReadsOnlyWhileOnAndDepthZeroHalvesTheSettings) {
  g_timeValid = false;
  E e(scriptedHost);
  e.resume();
  e.setParameter(E::kLfoDepth, 0.3f);
  run(e, noise(2000, 0.1f), 500);
  EXPECT_EQ(e.getParameter(E::kFirstMeterIndex + 4), 0.f);
  e.setParameter(E::kLfoOn, 1.f);
  run(e, noise(2000, 0.1f), 500);
  // Unlike the level meters, the LFO value is reported as it is, without the power curve.
  EXPECT_EQ(e.getParameter(E::kFirstMeterIndex + 4), e.meter(E::kLfoValue));

  const float lows[] = {0.f, 0.4f, 1.f}, highs[] = {0.2f, 0.7f, 1.f}, resos[] = {0.f, 0.5f, 1.f};
  for (int c = 0; c < 3; ++c) {
    E f(scriptedHost);
    f.resume();
    f.setParameter(E::kLfoOn, 1.f);
    f.setParameter(E::kLfoDepth, 0.f);
    f.setParameter(E::kLowCut, lows[c]);
    f.setParameter(E::kHighCut, highs[c]);
    f.setParameter(E::kResonance, resos[c]);
    run(f, noise(1024, 0.1f), 256);
    // At zero depth with the LFO on, the settings count half. A halved value of 0.5 on the low cut
    // would give 22 * sqrt(8000 / 22), about 420 Hz, before the division by half the rate.
    const double lo = 0.5 * f.toNormalized(E::kLowCut), hi = 0.5 * f.toNormalized(E::kHighCut);
    const double r = 0.5 * f.toNormalized(E::kResonance);
    const double rate = 44100.0;
    // Corners as fractions of half the rate on the filters' log ranges.
    EXPECT_NEAR(f.lowCutFilter().designedCutoff(), 22.0 * std::pow(8000.0 / 22.0, lo) / (rate / 2), 1e-4) << c;
    EXPECT_NEAR(f.highCutFilter().designedCutoff(), 600.0 * std::pow(22000.0 / 600.0, hi) / (rate / 2), 1e-4) << c;
    EXPECT_NEAR(f.lowCutFilter().designedResonance(), 20.0 * r, 1e-4) << c;
  }
}

TEST(MerrowDelays2Effect, NonFiniteInputAndSilenceAfterLoud) {
  g_timeValid = false;
  E e(scriptedHost);
  e.resume();
  e.setParameter(E::kOverdrive, 0.7f);
  e.setParameter(E::kLfoOn, 1.f);
  e.setParameter(E::kFeedback, 0.5f);
  Stereo in = noise(8192, 4.f);
  // Both bad samples fall into the first block, and with feedback on, anything that got into the
  // delay line would come round again; that is why the whole output is checked.
  in.l[100] = std::numeric_limits<float>::quiet_NaN();
  in.r[200] = std::numeric_limits<float>::infinity();
  const Stereo out = run(e, in, 512);
  for (size_t n = 0; n < out.l.size(); ++n)
    ASSERT_TRUE(std::isfinite(out.l[n]) && std::isfinite(out.r[n])) << n;
  // Twelve seconds of silence through the same effect let the echoes die away, and only the last
  // 4096 samples are examined.
  const Stereo quiet = run(e, Stereo(44100 * 12), 4096);
  for (size_t n = quiet.l.size() - 4096; n < quiet.l.size(); ++n) {
    ASSERT_TRUE(std::isfinite(quiet.l[n]));
    // A sample must be exactly zero or at least the smallest normal float, so the decaying tail
    // may not end in denormals.
    ASSERT_TRUE(quiet.l[n] == 0.f || std::fabs(quiet.l[n]) >= 1.17549435e-38f);
  }
}

TEST(MerrowDelays2Effect, PeakLimitKeepsLoudSignalsBelowFullScaleWithTheirSign) {
  g_timeValid = false;
  const float levels[] = {0.5f, 1.5f, 2.5f, 4.f, 10.f};
  for (float a : levels) {
    E e(scriptedHost);
    e.resume();
    e.setParameter(E::kMix, 0.f);  // the plain input reaches the limiter
    Stereo in(2048);
    for (size_t n = 0; n < in.l.size(); ++n) {
      in.l[n] = a;
      // Opposite signs make any mixing of the two channels or a flipped sign visible.
      in.r[n] = -a;
    }
    const Stereo out = run(e, in, 512);
    for (size_t n = 0; n < out.l.size(); ++n) {
      // The lower bound is strict: even at ten times full scale the limiter may neither fold the
      // signal over nor reduce it to zero, while full scale itself is allowed.
      ASSERT_GT(out.l[n], 0.f) << a;
      ASSERT_LE(out.l[n], 1.f) << a;
      ASSERT_LT(out.r[n], 0.f) << a;
      ASSERT_GE(out.r[n], -1.f) << a;
    }
  }
}

// The stretch forms (four lanes, delay runs between wraps) against single
// frames, where every loop takes its one-sample tail. With the LFO off
// nothing depends on the block, so uneven blocks give the bits of frame-by-
// frame runs: every stage engaged, two stage orders, a sample that is not a
// number, an infinite one and a stretch so quiet that the flushes act, at
// 44.1 and 96 kHz.
TEST(MerrowDelays2Effect, UnevenBlocksGiveTheBitsOfSingleFrames) {
  g_timeValid = false;
  const size_t blocks[] = {7, 512, 33, 256, 300, 1, 129, 4};
  for (float rate : {44100.f, 96000.f}) {
    for (int mode : {0, 3}) {
      E frameByFrame(scriptedHost), split(scriptedHost);
      // Both effects get the same settings in the same order, which leaves the block sizes as the
      // only difference.
      for (E* e : {&frameByFrame, &split}) {
        e->setSampleRate(rate);
        e->resume();
        e->setParameter(E::kOverdrive, 0.4f);
        e->setParameter(E::kInLoop, 1.f);
        e->setParameter(E::kMix, 0.3f);
        e->setParameter(E::kFeedback, 0.6f);
        e->setParameter(E::kStereoWidth, 0.6f);
        e->setParameter(E::kFxMode, step(mode));
        e->setParameter(E::kDelaySync, 0.f);
        // The shortest beat, 120 ms, puts the left echo at 30 ms, or 1323 samples at 44.1 kHz, so
        // the delay comes round several times within the 12000 samples.
        e->setParameter(E::kDelayTempo, tempoSetting(500.0));
        e->setParameter(E::kLeftTime, step(4));
        e->setParameter(E::kRightTime, step(3));
      }
      Stereo in = noise(12000, 1.5f);
      in.l[333] = std::numeric_limits<float>::quiet_NaN();
      in.r[1000] = std::numeric_limits<float>::infinity();
      for (size_t n = 6000; n < 9000; ++n) {
        in.l[n] *= 1e-12f;
        in.r[n] *= 1e-12f;
      }
      // Blocks of one sample give the reference.
      const Stereo want = run(frameByFrame, in, 1);
      Stereo got(in.l.size());
      for (size_t s = 0, b = 0; s < in.l.size(); ++b) {
        // The 8 is the length of the block list and has to change with it. One pass covers 1242
        // samples, so the blocks meet the signal at shifting positions.
        const VstInt32 n = (VstInt32)std::min(blocks[b % 8], in.l.size() - s);
        float* i[2] = {&in.l[s], &in.r[s]};
        float* o[2] = {&got.l[s], &got.r[s]};
        split.processBlock(i, o, n, 2, 2);
        s += n;
      }
      // Comparing bytes is stricter than comparing floats: it tells -0 from 0, which == would
      // treat as equal.
      EXPECT_EQ(0, std::memcmp(got.l.data(), want.l.data(), want.l.size() * sizeof(float))) << rate << " " << mode;
      EXPECT_EQ(0, std::memcmp(got.r.data(), want.r.data(), want.r.size() * sizeof(float))) << rate << " " << mode;
      for (E::Meter m : {E::kInputLeft, E::kInputRight, E::kOutputLeft, E::kOutputRight})
        EXPECT_EQ(split.meter(m), frameByFrame.meter(m)) << rate << " " << mode << " " << m;
    }
  }
}
