// The Skarn Phaser effect run in-process with a scripted host clock: host
// texts, the free and tempo LFO rates, bar restarts by the Rate division,
// each switch against the engine's own laws, bypass fade, block splits,
// rates and wild input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CSkarnPhaserEffect.h"
#include "TarnwellVendorCodes.h"

namespace {

using E = CSkarnPhaserEffect;

// The host callback hands out a pointer to this one global, so it has static life. It and the flag
// below persist from test to test, which is why a test that needs a free-running host clears the
// flag before it builds the effect.
VstTimeInfo g_time;
bool g_timeValid = false;

// Answers two opcodes and returns 0 for the rest. With the flag down the time request yields a
// null pointer, which is how a host without a transport looks to the effect.
VstIntPtr VSTCALLBACK scriptedHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  if (opcode == audioMasterVersion) return 2400;
  if (opcode == audioMasterGetTime) return g_timeValid ? (VstIntPtr)&g_time : 0;
  return 0;
}

// Starts from a zeroed record so nothing from an earlier call leaks in. With complete false the
// bar start is still filled in but kVstBarsValid is left out, so a reader has to go by the flag
// and not by the number.
void setClock(double tempo, double ppq, double barStart, bool complete = true) {
  g_time = VstTimeInfo{};
  g_time.sampleRate = 44100;
  g_time.tempo = tempo;
  g_time.ppqPos = ppq;
  g_time.barStartPos = barStart;
  g_time.timeSigNumerator = 4;
  g_time.timeSigDenominator = 4;
  g_time.flags = kVstTempoValid | kVstPpqPosValid | kVstTimeSigValid | (complete ? kVstBarsValid : 0);
  g_timeValid = true;
}

struct Stereo {
  std::vector<float> l, r;
  explicit Stereo(size_t n) : l(n), r(n) {}
};

// A fixed seed makes two calls of equal length and amplitude give identical samples, which the
// comparisons between effects rely on. The top 24 bits fit a float exactly: 0 maps to -1 and
// 16777215 to just under 1, before scaling. Left and right take alternate draws, so the channels
// differ.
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

// Feeds the signal in consecutive blocks and lets the last one be short: 44100 frames in blocks of
// 512 end with one of 68. The block must be above zero or the loop would not advance. State stays
// in the effect, so successive runs continue one stream.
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

std::string display(E& e, VstInt32 index) {
  // The filler tells an index that writes nothing apart from one that writes an empty text.
  char text[64] = "unchanged";
  e.getParameterDisplay(index, text);
  return text;
}

}  // namespace

TEST(SkarnPhaserEffect, HostReadsNamesTextsAndRecordSize) {
  g_timeValid = false;
  E e(scriptedHost);
  struct { VstInt32 index; const char* name; const char* text; } rows[] = {
      {0, "Internal Use", "Off"}, {1, "Bypass", "Off"},       {2, "Rate", "2.0"},        {3, "Depth", "50.0 %"},
      {4, "Wave", "Triangle"},    {5, "Stage", "Stage : 8"},  {6, "Resonance", "0.00"},  {7, "Width", "100.0 %"},
      {8, "Color", "5.00"},       {9, "Mix", "50.0 %"},       {10, "Output", "5.00"},    {11, "Limiter", "Off"},
      {12, "Sync", "Off"}};
  for (auto& row : rows) {
    char name[64] = {};
    e.getParameterName(row.index, name);
    EXPECT_STREQ(name, row.name);
    EXPECT_EQ(display(e, row.index), row.text) << row.name;
  }
  // One past the last row of the table: the call must leave the caller's buffer alone.
  EXPECT_EQ(display(e, 13), "unchanged");
  char product[64] = {};
  EXPECT_TRUE(e.getEffectName(product));
  EXPECT_STREQ(product, "Skarn Phaser");
  EXPECT_EQ(e.getAeffect()->uniqueID, CCONST('S', 'f', 's', '5'));
  void* chunk = nullptr;
  // 36 bytes plus one four-byte value for each of the 13 parameters, 88 in total. A new parameter
  // changes this size.
  EXPECT_EQ(e.getChunk(&chunk, true), 36 + 4 * 13);
  // 0.0005 · 44100 is 22.05, and the cast drops the fraction to give 22 samples.
  EXPECT_EQ(e.getDeclaredDelay(), (VstInt32)(0.0005 * 44100.0));

  const char* waves[] = {"Sine", "Triangle", "Square", "Saw Down", "Saw Up"};
  for (int w = 0; w < 5; ++w) {
    // Inner positions are nudged up because a value exactly on a step edge could round to either
    // side. The two ends stay exact so the input remains within 0 to 1.
    e.setParameter(E::kWave, w / 4.f + (w > 0 && w < 4 ? 0.0001f : 0.f));
    EXPECT_EQ(display(e, E::kWave), waves[w]);
  }
  const char* stages[] = {"Stage : 4", "Stage : 6", "Stage : 8", "Stage : 12"};
  for (int s = 0; s < 4; ++s) {
    e.setParameter(E::kStage, s / 3.f + (s > 0 && s < 3 ? 0.0001f : 0.f));
    EXPECT_EQ(display(e, E::kStage), stages[s]);
  }
}

TEST(SkarnPhaserEffect, RateTextFollowsSync) {
  g_timeValid = false;
  E e(scriptedHost);
  // One knob value is read two ways: free, as ten times the value, and synced, as one of the steps
  // trunc(22·x). So 0.5 shows 5.0 or step 11, and 10/22 shows 4.5 or step 10, the single bar.
  struct { float x; const char* free; const char* synced; } rows[] = {
      {0.f, "0.0", "8 bars"},       {0.5f, "5.0", "1/2 Bar Dotted"}, {7.f / 22.f + 1e-4f, "3.2", "2 bars"},
      {1.f, "10.0", "1/32 Bar"},    {10.f / 22.f + 1e-4f, "4.5", "1 Bar"}};
  for (auto& row : rows) {
    // Sync goes off first because the previous row left it on. The Rate value is then left alone
    // while Sync flips, so the change of text comes from the switch.
    e.setParameter(E::kSync, 0.f);
    e.setParameter(E::kRate, row.x);
    EXPECT_FALSE(e.syncStatusFlag);
    EXPECT_EQ(display(e, E::kRate), row.free);
    e.setParameter(E::kSync, 1.f);
    EXPECT_TRUE(e.syncStatusFlag);
    EXPECT_EQ(display(e, E::kRate), row.synced);
  }
}

TEST(SkarnPhaserEffect, FreeAndTempoRatesReachTheLfo) {
  const float rates[] = {44100.f, 48000.f, 96000.f, 192000.f};
  for (float rate : rates) {
    // A position of 0.3 beats lies off the bar line, so no restart can zero the phase while its
    // growth is being measured.
    setClock(120.0, 0.3, 0.0);
    E e(scriptedHost);
    e.setSampleRate(rate);
    Stereo in = noise(512, 0.1f);
    run(e, in, 512);
    // Free: the Rate knob's normalised 0.2, 4x/96000 per sample at any rate.
    EXPECT_FLOAT_EQ(e.getEngine().rate(), 4.f * 0.2f / 96000.f) << rate;
    EXPECT_NEAR(e.getEngine().phase[0], 512.0 * (4.f * 0.2f / 96000.f), 1e-9) << rate;
    // Synced at 120 bpm: 2 beats per second, scaled by the division.
    e.setParameter(E::kSync, 1.f);
    // Switching Sync does not rewind the LFO, so the synced block is measured from the phase the
    // free block left behind.
    const double phase = e.getEngine().phase[0];
    run(e, in, 512);
    EXPECT_FLOAT_EQ(e.getEngine().rate(), 2.f);
    // At 44100 Hz this is 2/44100 · 0.0625, about 2.83e-6 per sample. A full cycle then takes 8
    // seconds, which is 16 beats or four bars at 120 bpm.
    const double step = (double)(2.f / rate) * e.getEngine().divisionFactor();
    EXPECT_DOUBLE_EQ(e.getEngine().divisionFactor(), 0.25 * (1.0 / 4.0));  // step trunc(22·0.2) = 4: 1/4 cycle a bar
    EXPECT_NEAR(e.getEngine().phase[0], phase + 512 * step, 1e-9) << rate;
  }
}

TEST(SkarnPhaserEffect, BarLinesRestartByTheDivisionInterval) {
  // The values land on steps 10, 7, 4 and 0 of the Rate selector, whose cycles last one, two, four
  // and eight bars.
  struct { float rate; int interval; } rows[] = {{10.f / 22.f + 1e-4f, 1}, {7.f / 22.f + 1e-4f, 2}, {4.f / 22.f + 1e-4f, 4},
                                                {0.f, 8}};
  for (auto& row : rows) {
    setClock(120.0, 4.0, 4.0);
    E e(scriptedHost);
    e.setParameter(E::kRate, row.rate);
    e.setParameter(E::kSync, 1.f);
    Stereo in = noise(256, 0.1f);
    std::vector<int> restarts;
    for (int bar = 0; bar < 12; ++bar) {
      // Position and bar start are equal, so the block begins exactly on a bar line, 4 beats after
      // the previous one.
      setClock(120.0, 4.0 * (bar + 1), 4.0 * (bar + 1));
      const double before = e.getEngine().phase[0];
      run(e, in, 256);
      // A restart zeroes the phase before the block's own 256 steps.
      const double step = e.getEngine().increment[0];
      // Without the test on the earlier phase the very first block would count as a restart, since
      // it also starts from zero and ends at 256 steps. A block that was not restarted ends higher
      // by the phase it inherited.
      if (before > 0.0 && std::fabs(e.getEngine().phase[0] - 256 * step) < 1e-12) restarts.push_back(bar);
    }
    // The count starts at 0, so the first restart comes on line interval + 1.
    std::vector<int> expected;
    // Interval 4 gives bars 4 and 8, and interval 8 gives bar 8 alone, so twelve bars are enough
    // for the longest division to restart once.
    for (int bar = row.interval; bar < 12; bar += row.interval) expected.push_back(bar);
    EXPECT_EQ(restarts, expected) << row.interval;
  }
  // Off the bar line, or a report without bar positions: no count.
  E e(scriptedHost);
  e.setParameter(E::kRate, 10.f / 22.f + 1e-4f);
  e.setParameter(E::kSync, 1.f);
  Stereo in = noise(256, 0.1f);
  setClock(120.0, 4.5, 4.0);
  run(e, in, 256);
  EXPECT_EQ(e.getRestartCounter(), 0);
  setClock(120.0, 4.0, 4.0);
  run(e, in, 256);
  EXPECT_EQ(e.getRestartCounter(), 1);
  for (int k = 0; k < 3; ++k) {
    // The numbers describe a bar line, but the flag that vouches for them is missing, so three
    // such blocks must leave the count at 1.
    setClock(120.0, 8.0, 8.0, false);
    run(e, in, 256);
  }
  EXPECT_EQ(e.getRestartCounter(), 1);
}

TEST(SkarnPhaserEffect, EachSettingReachesTheEngine) {
  g_timeValid = false;
  E e(scriptedHost);
  // A reference into the effect's own engine, so a parameter change can be read back without
  // running audio.
  CPhaserEngine& g = e.getEngine();
  e.setParameter(E::kResonance, 0.f);
  // The law is 2x - 1, which would give -1 here; the clamp stops it at -0.95, while 0.8 below
  // gives a plain 0.6.
  EXPECT_FLOAT_EQ(g.getFeedback(), -0.95f);
  e.setParameter(E::kResonance, 0.8f);
  EXPECT_NEAR(g.getFeedback(), 0.6f, 1e-6f);
  e.setParameter(E::kStage, 1.f);
  EXPECT_EQ(g.stageCount(), 12);
  e.setParameter(E::kColor, 0.f);
  EXPECT_NEAR(g.getSweepMin(), 240.f / 22050.f, 1e-7f);
  e.setParameter(E::kMix, 0.25f);
  EXPECT_FLOAT_EQ(g.getWet(), 0.5f);
  e.setParameter(E::kOutput, 0.3f);
  EXPECT_NEAR(g.getOutputGain(), 0.6f, 1e-6f);
  // Plain-value mode takes step selectors in their own units, clamped.
  e.vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0.f);
  e.setParameter(E::kWave, 7.f);
  EXPECT_EQ(display(e, E::kWave), "Saw Up");
  // The same 1.0 selected twelve stages above as a normalised value. In plain mode it is step 1,
  // the second choice, hence 6.
  e.setParameter(E::kStage, 1.f);
  EXPECT_EQ(g.stageCount(), 6);
  EXPECT_EQ(e.getParameter(15), 0.f);
  Stereo in = noise(300, 0.5f);
  run(e, in, 300);
  // The indicator reports the engine's last LFO value, so it is compared after a block has run.
  EXPECT_EQ(e.getParameter(E::kLfoIndicator), g.lastLfoValue());
}

// Mix 0 gives the flushed input; the limiter switch bounds the phased path.
TEST(SkarnPhaserEffect, MixAndLimiterSwitches) {
  g_timeValid = false;
  E e(scriptedHost);
  e.setParameter(E::kMix, 0.f);
  Stereo in = noise(4096, 0.9f);
  Stereo out = run(e, in, 512);
  // Exact equality is possible because the tiny bias added and removed by the flush is far below
  // the resolution of these samples.
  for (size_t k = 0; k < in.l.size(); ++k) ASSERT_EQ(out.l[k], in.l[k]);
  e.setParameter(E::kMix, 1.f);
  e.setParameter(E::kOutput, 1.f);  // gain 2
  e.setParameter(E::kResonance, 1.f);
  Stereo loud = noise(44100, 3.f);
  const float limits[] = {0.f, 1.f};
  float peaks[2];
  for (int k = 0; k < 2; ++k) {
    e.setParameter(E::kLimiter, limits[k]);
    Stereo o = run(e, loud, 512);
    peaks[k] = 0.f;
    // The first half is skipped as settling time. In the second pass the chains still hold the
    // unlimited signal of the first, which must die away before the peak means anything.
    for (size_t n = 22050; n < o.l.size(); ++n) peaks[k] = std::max({peaks[k], std::fabs(o.l[n]), std::fabs(o.r[n])});
  }
  EXPECT_GT(peaks[0], 6.f);
  // The limiter acts at full scale ahead of the output gain, so the bound is 1 times the gain of
  // 2, with a little room for rounding.
  EXPECT_LE(peaks[1], 2.f * 1.0001f);
}

TEST(SkarnPhaserEffect, BypassFadesOverOneBlock) {
  g_timeValid = false;
  // Twins with the same history: the one left active supplies the wet signal that the bypassed one
  // is fading away from.
  E a(scriptedHost), b(scriptedHost);
  Stereo warm = noise(1024, 0.5f);
  run(a, warm, 512);
  run(b, warm, 512);
  a.setParameter(E::kBypass, 1.f);
  Stereo in = noise(512, 0.5f);
  Stereo dry = run(a, in, 512);
  Stereo wet = run(b, in, 512);
  float mix = 0.f;
  for (int k = 0; k < 512; ++k) {
    // The ramp steps before it is used, so frame 0 already has 1/512 of the dry input, frame 255
    // has one half and frame 511 is fully dry.
    mix += 1.f / 512.f;
    const float m = k == 511 ? 1.f : mix;
    EXPECT_NEAR(dry.l[k], (in.l[k] - wet.l[k]) * m + wet.l[k], 1e-6f) << k;
    EXPECT_NEAR(dry.r[k], (in.r[k] - wet.r[k]) * m + wet.r[k], 1e-6f) << k;
  }
  EXPECT_EQ(a.getBypassMix(), 1.f);
  Stereo after = run(a, in, 512);
  for (int k = 0; k < 512; ++k) ASSERT_EQ(after.l[k], in.l[k]);
}

TEST(SkarnPhaserEffect, BlockSplitsRatesSilenceAndWildValues) {
  g_timeValid = false;
  Stereo in = noise(8192, 0.8f);
  E ref(scriptedHost);
  ref.setParameter(E::kResonance, 0.9f);
  Stereo expect = run(ref, in, 8192);
  const size_t blocks[] = {1, 64, 512, 4096};
  for (size_t block : blocks) {
    E e(scriptedHost);
    e.setParameter(E::kResonance, 0.9f);
    Stereo out = run(e, in, block);
    // Bit equality means that chain, feedback and LFO state all carry over a block edge unchanged,
    // even with blocks of one frame.
    for (size_t k = 0; k < in.l.size(); ++k) ASSERT_EQ(out.l[k], expect.l[k]) << block << " " << k;
  }
  const float rates[] = {44100.f, 48000.f, 96000.f, 192000.f, 0.f};
  for (float rate : rates) {
    E e(scriptedHost);
    e.setSampleRate(rate);
    e.setParameter(E::kResonance, 1.f);
    e.setParameter(E::kLimiter, 1.f);
    // A rate of zero is not taken over; the engine reports 44100 instead.
    EXPECT_EQ(e.getEngine().getSampleRate(), rate == 0.f ? 44100.f : rate);
    run(e, noise((size_t)(rate > 0 ? rate : 44100), 4.f), 512);
    // The fallback length matters for the zero rate: an empty buffer would make size() - 512 below
    // wrap round to a huge index.
    Stereo out = run(e, Stereo((size_t)(rate > 0 ? 2 * rate : 88200)), 512);
    for (size_t k = out.l.size() - 512; k < out.l.size(); ++k) {
      // After two seconds of silence the tail must be exactly zero or a normal number, as
      // subnormal values can slow the processor badly.
      ASSERT_TRUE(out.l[k] == 0.f || std::fpclassify(out.l[k]) == FP_NORMAL) << rate;
      ASSERT_LT(std::fabs(out.l[k]), 1e-6f) << rate;
    }
  }
  E e(scriptedHost);
  const float wild[] = {NAN, INFINITY, -INFINITY, -3.f, 7.f};
  for (float x : wild) {
    // The effect is kept from one wild value to the next, so a NaN that got into its state would
    // show in the later runs too. The indices run past the 13 parameters on purpose.
    for (VstInt32 i = 0; i < 20; ++i) e.setParameter(i, x);
    Stereo out = run(e, in, 512);
    for (size_t k = 0; k < out.l.size(); ++k) ASSERT_TRUE(std::isfinite(out.l[k]) && std::isfinite(out.r[k])) << x;
  }
}
