// The Skarn Tempo Delay effect run in-process: what a host reads, note
// lengths at the plug-in's tempo, tap times at the host's tempo with Sync,
// the heard delay, feedback, master level, filters switch, the bypass
// crossfade and clearing, block splits, sample rates, mono input, silence
// after loud input, and wild parameters and chunks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CSkarnTempoDelayEffect.h"

namespace {

using E = CSkarnTempoDelayEffect;

// Shared by the host callback and the tests. While g_timeValid is false the callback answers a
// time request with 0, as a host without transport information does.
VstTimeInfo g_time;
bool g_timeValid = false;

// Hands out the address of g_time, not a copy, so a tempo set between two blocks is seen at the
// next request. Opcodes other than the two handled here get 0.
VstIntPtr VSTCALLBACK scriptedHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  if (opcode == audioMasterVersion) return 2400;
  if (opcode == audioMasterGetTime) return g_timeValid ? (VstIntPtr)&g_time : 0;
  return 0;
}

// Call this after makeEffect, which withdraws the host time again. Resetting the struct first
// leaves the tempo flag as the sole one set, so no other field is announced as valid.
void setHostTempo(double bpm) {
  g_time = VstTimeInfo{};
  g_time.sampleRate = 44100;
  g_time.tempo = bpm;
  g_time.flags = kVstTempoValid;
  g_timeValid = true;
}

// The host time is withdrawn before construction so that a tempo left by an earlier case can't
// reach the new effect.
std::unique_ptr<E> makeEffect(float rate = 44100.f) {
  g_timeValid = false;
  auto e = std::make_unique<E>(scriptedHost);
  e->setSampleRate(rate);
  return e;
}

// Both channels have the same length; the loops below rely on it and take l.size() for both.
struct Stereo {
  std::vector<float> l, r;
  explicit Stereo(size_t n, float a = 0.f, float b = 0.f) : l(n, a), r(n, b) {}
};

// Feeds the input in consecutive blocks, the last one shorter: 5000 samples at 512 make nine full
// blocks and one of 392. The effect keeps its state between calls, so a test can prime it with one
// run and measure with the next. A block of 0 would never advance the loop.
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

// Repeatable noise from a linear congruential generator that relies on unsigned wraparound. The
// top 24 bits, which a float holds exactly, are divided by 2^23 and shifted to the range -1 up to
// just below 1. The seed is fixed, so calls with the same amplitude begin with the same samples,
// whatever their length.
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

// Maps 20 to 999 bpm onto 0 to 1: 120 bpm gives 100 / 979, about 0.102. Values outside the range
// are not clamped here.
float tempoNorm(double bpm) { return (float)((bpm - 20.0) / 979.0); }

// Quarter-note length at bpm, times the note factor, dotted and triplet.
double noteMs(double bpm, int note, bool triplet, bool dotted) {
  // Indexed from whole note to sixteenth, so index 2 is the plain beat. Dotted and triplet
  // together cancel out, 1.5 * 2 / 3 = 1: a half note with both at 120 bpm is again 1000 ms.
  const double factors[5] = {4, 2, 1, 0.5, 0.25};
  return 60000.0 / bpm * (dotted ? 1.5 : 1.0) * factors[note] * (triplet ? 2.0 / 3.0 : 1.0);
}

// Each tap has six parameters in a row, with note, triplet and dot adjacent, so tap 1 starts six
// above tap 0. The note index 0 to 4 is sent as 0, 0.25 up to 1.
void setTap(E& e, int tap, int note, bool triplet, bool dotted) {
  const VstInt32 base = E::kDly1Note + 6 * tap;
  e.setParameter(base, note / 4.f);
  e.setParameter(base + 1, triplet ? 1.f : 0.f);
  e.setParameter(base + 2, dotted ? 1.f : 0.f);
}

// A short silent block. The tests run it after changing tempo, notes or Sync and before reading
// the engine's target delays.
void oneBlock(E& e) {
  Stereo in(16);
  run(e, in, 16);
}

TEST(SkarnTempoDelayEffect, HostReadsNamesLabelsAndRecordLayout) {
  auto e = makeEffect();
  char text[64];
  e->getEffectName(text);
  EXPECT_STREQ(text, "Skarn Tempo Delay");
  e->getProductString(text);
  EXPECT_STREQ(text, "Skarn Tempo Delay");
  EXPECT_EQ(e->getAeffect()->numParams, 28);
  EXPECT_EQ(e->getAeffect()->numPrograms, 1);
  EXPECT_EQ(e->getAeffect()->uniqueID, CCONST('S', 't', 'm', '5'));
  EXPECT_EQ(e->getRecordSize(), 148);
  EXPECT_EQ(e->getTraits().generation, FrameworkGeneration::kThird);
  e->getProgramName(text);
  EXPECT_STREQ(text, "Factory Setting");
  // The position in this list is the parameter index, so the order matters as much as the text.
  const char* names[28] = {"Internal Use", "Bypass",      "Tempo",       "Sync",        "Mix",
                           "Dly 1 In",     "Dly 1 Level", "Dly 1 Pan",   "Dly 1 Note",  "Dly 1 Tri",
                           "Dly 1 Dot",    "Dly 2 In",    "Dly 2 Level", "Dly 2 Pan",   "Dly 2 Note",
                           "Dly 2 Tri",    "Dly 2 Dot",   "Dly 3 In",    "Dly 3 Level", "Dly 3 Pan",
                           "Dly 3 Note",   "Dly 3 Tri",   "Dly 3 Dot",   "Feedback",    "Master Level",
                           "Filters In",   "HPF",         "LPF"};
  for (VstInt32 i = 0; i < 28; ++i) {
    e->getParameterName(i, text);
    EXPECT_STREQ(text, names[i]);
  }
  struct Row { VstInt32 index; const char* label; float plain; };
  const Row rows[] = {{E::kTempo, "", 120.f},       {E::kMix, "%", 50.f},          {E::kDly1Pan, "%", -100.f},
                      {E::kDly2Pan, "%", 0.f},      {E::kDly3Pan, "%", 100.f},     {E::kDly2Note, "", 3.f},
                      {E::kFeedback, "", 5.f},      {E::kMasterLevel, "dB", 0.f},  {E::kHpf, "Hz", 20.f},
                      {E::kLpf, "Hz", 16000.f},     {E::kDly2Dot, "", 1.f},        {E::kDly1Dot, "", 0.f}};
  for (const Row& r : rows) {
    e->getParameterLabel(r.index, text);
    EXPECT_STREQ(text, r.label) << r.index;
    // The tolerance is relative plus a small absolute part, since a purely relative one would be
    // zero for rows that expect 0.
    EXPECT_NEAR(e->getDefinition(r.index)->value, r.plain, std::fabs(r.plain) * 1e-4f + 1e-4f) << r.index;
  }
  // Index 28 is one past the last parameter and must read as 0.
  EXPECT_EQ(e->getParameter(28), 0.f);
  EXPECT_NEAR(e->getParameter(E::kTempo), 100.f / 979.f, 1e-6f);
}

TEST(SkarnTempoDelayEffect, NoteLengthsFollowTheTempoSetting) {
  auto e = makeEffect();
  struct Case { double bpm; int note; bool triplet, dotted; };
  const Case cases[] = {{120, 4, true, false},  {120, 0, false, true}, {20, 0, false, true},
                        {120, 2, false, false}, {120, 3, false, true}, {999, 4, true, true},
                        {90, 1, true, false},   {60, 3, true, true}};
  for (const Case& c : cases) {
    e->setParameter(E::kTempo, tempoNorm(c.bpm));
    const float ms = e->noteLengthMs(c.note / 4.f, c.triplet ? 1.f : 0.f, c.dotted ? 1.f : 0.f);
    const double want = noteMs(c.bpm, c.note, c.triplet, c.dotted);
    EXPECT_NEAR(ms, want, want * 1e-5) << c.bpm << " bpm note " << c.note;
  }
  e->setParameter(E::kTempo, tempoNorm(120));
  EXPECT_NEAR(e->noteLengthMs(1.f, 1.f, 0.f), 83.333, 0.01);
  // The triplet flag is on but must have no effect here: 500 * 1.5 = 750 ms, where a triplet would
  // bring it back to 500.
  EXPECT_NEAR(e->noteLengthMs(1.5f, 1.f, 1.f), 750.0, 0.01);  // outside the notes: the dotted beat
}

TEST(SkarnTempoDelayEffect, TapTimesAtEveryRateFromNotesAndTempo) {
  for (float rate : {44100.f, 48000.f, 96000.f, 192000.f}) {
    SCOPED_TRACE(rate);
    auto e = makeEffect(rate);
    oneBlock(*e);
    // Defaults at 120: quarter, dotted eighth, dotted quarter.
    const double defaults[3] = {500.0, 375.0, 750.0};
    // Targets keep their fraction: 375 ms at 44.1 kHz is 16537.5 samples, so rounding to whole
    // samples would fail the 0.05 tolerance.
    for (int tap = 0; tap < 3; ++tap)
      EXPECT_NEAR(e->getEngine().targetDelay(tap), rate * 0.001 * defaults[tap], 0.05) << tap;
    e->setParameter(E::kTempo, tempoNorm(20));
    setTap(*e, 0, 0, false, true);   // the longest: 18 s
    setTap(*e, 1, 4, true, false);
    setTap(*e, 2, 1, true, true);
    oneBlock(*e);
    // These are 18000, 500 and 6000 ms. At 192 kHz the first is 3456000 samples, so the tolerance
    // below is relative instead of a fixed part of a sample.
    const double want[3] = {noteMs(20, 0, false, true), noteMs(20, 4, true, false), noteMs(20, 1, true, true)};
    for (int tap = 0; tap < 3; ++tap)
      EXPECT_NEAR(e->getEngine().targetDelay(tap), rate * 0.001 * want[tap], rate * 0.001 * want[tap] * 1e-5) << tap;
  }
}

TEST(SkarnTempoDelayEffect, SyncTakesTheHostTempoAndLeavesTheTempoParameter) {
  struct Case { bool hostGivesTempo; double hostBpm; double expectBpm; };
  // The third row has a host that gives no time. It expects 120, not the plug-in's own 60, which
  // tells the fallback apart from simply ignoring Sync.
  const Case cases[] = {{true, 90, 90}, {true, 140, 140}, {false, 0, 120}, {true, 999, 999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hostBpm);
    auto e = makeEffect();
    e->setParameter(E::kTempo, tempoNorm(60));
    e->setParameter(E::kSync, 1.f);
    if (c.hostGivesTempo) setHostTempo(c.hostBpm);
    oneBlock(*e);
    // tempoValue holds the tempo in use in normalised form: 90 bpm is 70 / 979, about 0.0715.
    EXPECT_NEAR(e->tempoValue, (c.expectBpm - 20) / 979, 1e-6);
    EXPECT_NEAR(e->noteLengthMs(0.5f, 0.f, 0.f), 60000.0 / c.expectBpm, 60000.0 / c.expectBpm * 1e-5);
    EXPECT_NEAR(e->getEngine().targetDelay(0), 44.1 * 60000.0 / c.expectBpm, 0.05);
    // The synced tempo must not be written back into the parameter, or switching Sync off could
    // not bring 60 bpm back.
    EXPECT_NEAR(e->getParameter(E::kTempo), tempoNorm(60), 1e-6f);
    // Sync off: the plug-in's own tempo again.
    e->setParameter(E::kSync, 0.f);
    oneBlock(*e);
    EXPECT_NEAR(e->getEngine().targetDelay(0), 44.1 * 1000.0, 0.05);
  }
}

TEST(SkarnTempoDelayEffect, HostTempoFarBelowTheRangeStaysInsideTheLines) {
  // Besides slow tempos these include zero, which would make an infinite note length, a negative
  // one, which would make a negative length, and NaN.
  for (double bpm : {5.0, 20.0 - 1e-9, 0.0, -30.0, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(bpm);
    // The highest rate tested, with a dotted whole note on the first tap, asks for the longest
    // delay in samples.
    auto e = makeEffect(192000.f);
    e->setParameter(E::kSync, 1.f);
    setTap(*e, 0, 0, false, true);
    setHostTempo(bpm);
    const Stereo out = run(*e, noise(20000, 1.f), 512);
    for (int tap = 0; tap < 3; ++tap) {
      // A NaN target fails this check too, because comparisons with NaN are false.
      EXPECT_LE(e->getEngine().targetDelay(tap), (float)e->getEngine().lineLength());
      EXPECT_GE(e->getEngine().targetDelay(tap), 0.f);
    }
    for (size_t i = 0; i < out.l.size(); ++i) ASSERT_TRUE(std::isfinite(out.l[i]) && std::isfinite(out.r[i]));
  }
}

// Tap 1 alone, mix 100 %: an impulse on the left input comes back after the
// note's length (the glide lands on it to the sample: 750 ms at 44.1 kHz is
// 33075 samples), at the tap level and pan, and repeats with the feedback.
TEST(SkarnTempoDelayEffect, ImpulseReturnsAfterTheNoteWithFeedbackRepeats) {
  struct Case { double bpm; int note; bool triplet; bool dotted; float feedback; float level; float pan; int samples; };
  // The last column is the target with its fraction cut off. At 999 bpm a sixteenth lasts 15.015
  // ms, which is 662.16 samples at 44.1 kHz, hence 662.
  const Case cases[] = {{999, 4, false, false, 0.f, 0.5f, 0.f, 662},  {999, 4, false, false, 0.3f, 1.f, 0.f, 662},
                        {999, 3, true, false, 1.f, 0.5f, 0.f, 882},   {500, 4, false, false, 0.5f, 1.f, 0.5f, 1323},
                        {999, 4, false, false, 0.8f, 0.75f, 1.f, 662}, {120, 2, false, true, 0.4f, 1.f, 0.f, 33075}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bpm << " bpm note " << c.note << " fb " << c.feedback);
    auto e = makeEffect();
    e->setParameter(E::kMix, 1.f);
    e->setParameter(E::kDly2In, 0.f);
    e->setParameter(E::kDly3In, 0.f);
    e->setParameter(E::kDly1Level, c.level);
    e->setParameter(E::kDly1Pan, c.pan);
    e->setParameter(E::kFeedback, c.feedback);
    e->setParameter(E::kTempo, tempoNorm(c.bpm));
    setTap(*e, 0, c.note, c.triplet, c.dotted);
    // The glide closes a ten-thousandth of the remaining distance per sample and lands once within
    // a thousandth of a sample. From zero to 33075 samples, 180000 steps leave about 0.0005, just
    // enough; 150000 would leave about 0.01 and the exact comparison below would fail.
    run(*e, Stereo(180000), 512);  // let the tap delay settle
    const double target = e->getEngine().targetDelay(0);
    EXPECT_NEAR(target, 44.1 * noteMs(c.bpm, c.note, c.triplet, c.dotted), 0.05);
    EXPECT_EQ(e->getEngine().currentDelay(0), target);
    const int delay = c.samples;
    EXPECT_EQ(delay, (int)target);
    Stereo in(4 * delay + 10);
    in.l[0] = 1.f;
    const Stereo out = run(*e, in, 512);
    // Equal-power pan: 0 is hard left, 1 hard right, and 0.5 gives about 0.707 on each side.
    const double panL = std::sqrt(1.0 - c.pan), panR = std::sqrt(c.pan);
    for (int k = 1; k <= 3; ++k) {
      // The level scales each repeat once and does not build up in the loop: level 0.75 with
      // feedback 0.8 gives 0.75, 0.6, 0.48. With feedback 0, pow(0, 0) is 1, so the first repeat
      // is still expected.
      const double amp = c.level * std::pow(c.feedback, k - 1);
      EXPECT_NEAR(out.l[k * delay], amp * panL, 1e-5) << "repeat " << k;
      EXPECT_NEAR(out.r[k * delay], amp * panR, 1e-5) << "repeat " << k;
      // The sample just before a repeat must be silent, so the echo is neither early nor smeared
      // over neighbouring samples.
      EXPECT_NEAR(out.l[k * delay - 1], 0.f, 1e-6f);
    }
  }
}

TEST(SkarnTempoDelayEffect, MasterLevelScalesDryAndWet) {
  for (float db : {-20.f, -6.f, 0.f, 12.f, 20.f}) {
    SCOPED_TRACE(db);
    auto e = makeEffect();
    // The parameter spans -20 to 20 dB, with 0 dB at 0.5.
    e->setParameter(E::kMasterLevel, (db + 20.f) / 40.f);
    e->setParameter(E::kMix, 0.25f);
    const double gain = std::pow(10.0, db / 20.0);
    EXPECT_NEAR(e->getOutputGain(), gain, gain * 1e-5);
    // Fresh lines: the first samples are dry only, at sqrt(1 - mix).
    Stereo in(100, 0.5f, -0.25f);
    const Stereo out = run(*e, in, 100);
    // The output isn't limited to full scale: at 20 dB this sample is about 4.33.
    EXPECT_NEAR(out.l[50], 0.5 * std::sqrt(0.75) * gain, 1e-5);
    EXPECT_NEAR(out.r[50], -0.25 * std::sqrt(0.75) * gain, 1e-5);
  }
}

// The wet tone of the taps at 5 kHz with the low-pass at its lowest (20 Hz)
// and the high-pass at its highest (4 kHz): Filters In removes it.
TEST(SkarnTempoDelayEffect, FiltersInSwitchesTheWetFilters) {
  for (float filtersIn : {0.f, 1.f}) {
    SCOPED_TRACE(filtersIn);
    auto e = makeEffect();
    e->setParameter(E::kMix, 1.f);
    e->setParameter(E::kLpf, 0.f);
    e->setParameter(E::kHpf, 1.f);
    e->setParameter(E::kFiltersIn, filtersIn);
    // The fastest tempo gives the shortest taps, so the echoes build up well within the run.
    e->setParameter(E::kTempo, 1.f);
    Stereo in(60000);
    for (size_t i = 0; i < in.l.size(); ++i) in.l[i] = in.r[i] = (float)std::sin(2 * 3.14159265 * 5000 * i / 44100.0);
    const Stereo out = run(*e, in, 512);
    double peak = 0;
    // Measuring starts at sample 40000, when the delays have nearly finished gliding and the
    // filters have settled.
    for (size_t i = 40000; i < out.l.size(); ++i) peak = std::max(peak, (double)std::fabs(out.l[i]));
    if (filtersIn > 0.5f)
      EXPECT_LT(peak, 0.01);
    else
      EXPECT_GT(peak, 0.3);
  }
}

TEST(SkarnTempoDelayEffect, BypassClearsTheLinesAndCrossfadesOverOneBlock) {
  auto e = makeEffect();
  e->setParameter(E::kTempo, 1.f);
  run(*e, noise(30000, 0.5f), 512);
  e->setParameter(E::kBypass, 1.f);
  const Stereo in = noise(256, 0.5f);
  // The ramp spans the block it starts in, so the 256 samples must go in as one block to match the
  // expected curve.
  const Stereo fade = run(*e, in, 256);
  // The lines were cleared, so the processed part is the dry mix only.
  const double dry = std::sqrt(0.5);
  for (int i = 0; i < 256; ++i) {
    // Halfway, at i = 127, f is 0.5 and the output lies midway between the dry mix and the input,
    // about 0.854 times the input.
    const double f = i == 255 ? 1.0 : (i + 1) / 256.0;
    const double y = in.l[i] * dry;
    ASSERT_NEAR(fade.l[i], (in.l[i] - y) * f + y, 1e-4) << i;
  }
  // The fade must end on the input bit for bit, so that the switch to plain pass-through makes no
  // step.
  EXPECT_EQ(fade.l[255], in.l[255]);
  EXPECT_EQ(fade.r[255], in.r[255]);
  const Stereo after = run(*e, in, 128);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(after.l[i], in.l[i]);
  EXPECT_EQ(e->getBypassMix(), 1.f);
  // Back on: the delay fades in silent (only the dry mix at first).
  e->setParameter(E::kBypass, 0.f);
  const Stereo back = run(*e, in, 256);
  EXPECT_EQ(e->getBypassMix(), 0.f);
  // The taps are far longer than 256 samples even at 999 bpm, so nothing fed in since the clearing
  // can be heard yet.
  EXPECT_NEAR(back.l[255], in.l[255] * dry, 1e-6);
}

TEST(SkarnTempoDelayEffect, SuspendAndResumeSilenceTheLines) {
  for (int which = 0; which < 2; ++which) {
    auto e = makeEffect();
    e->setParameter(E::kMix, 1.f);
    e->setParameter(E::kTempo, 1.f);
    run(*e, noise(20000, 0.5f), 512);
    // Each call is tested on a fresh effect, so both must clear the lines on their own.
    if (which == 0) e->suspend(); else e->resume();
    // The longest default tap at 999 bpm is a dotted quarter of about 3973 samples, so 5000
    // samples would bring back whatever was left in the lines.
    const Stereo out = run(*e, Stereo(5000), 512);
    // The limit is tiny but not zero because the engine adds an offset of about 1e-24 to its
    // lines.
    for (size_t i = 0; i < out.l.size(); ++i) ASSERT_LT(std::fabs(out.l[i]) + std::fabs(out.r[i]), 1e-20f);
  }
}

TEST(SkarnTempoDelayEffect, BlockSplitsGiveTheSameOutput) {
  const Stereo in = noise(20000, 0.5f);
  Stereo reference(0);
  // Block size 1 must stay first, since its output becomes the reference for the others.
  for (size_t block : {1, 64, 512, 4096}) {
    auto e = makeEffect();
    e->setParameter(E::kTempo, 0.9f);
    e->setParameter(E::kFiltersIn, 1.f);
    e->setParameter(E::kLpf, 0.7f);
    const Stereo out = run(*e, in, block);
    if (block == 1) {
      reference = out;
      continue;
    }
    for (size_t i = 0; i < in.l.size(); ++i) {
      // Exact equality: filters, glide and feedback must advance per sample, with no state that
      // depends on where a block ends.
      ASSERT_EQ(out.l[i], reference.l[i]) << block << " at " << i;
      ASSERT_EQ(out.r[i], reference.r[i]) << block << " at " << i;
    }
  }
}

TEST(SkarnTempoDelayEffect, MonoInputFeedsBothSides) {
  auto e = makeEffect();
  e->setParameter(E::kMix, 0.f);
  std::vector<float> in(64, 0.25f), l(64), r(64);
  // There is just one input pointer, so reading a second channel would run past the array. With
  // mix 0 the dry gain is 1 and both outputs must carry 0.25.
  float* i[1] = {in.data()};
  float* o[2] = {l.data(), r.data()};
  e->processBlock(i, o, 64, 1, 2);
  EXPECT_NEAR(l[10], 0.25f, 1e-7f);
  EXPECT_NEAR(r[10], 0.25f, 1e-7f);
}

TEST(SkarnTempoDelayEffect, SilenceAfterLoudInputDecaysToZeroWithoutDenormals) {
  for (float rate : {44100.f, 192000.f}) {
    auto e = makeEffect(rate);
    e->setParameter(E::kTempo, 1.f);
    e->setParameter(E::kFiltersIn, 1.f);
    e->setParameter(E::kFeedback, 0.5f);
    run(*e, noise(20000, 30.f), 512);
    // Six seconds hold about 66 repeats of the longest tap, 90 ms. Halved each time, an echo of 30
    // falls to about 4e-19, well below the final limit.
    const Stereo out = run(*e, Stereo((size_t)(rate * 6)), 512);
    for (size_t i = 0; i < out.l.size(); ++i) {
      ASSERT_TRUE(std::isfinite(out.l[i]) && std::isfinite(out.r[i]));
      ASSERT_NE(std::fpclassify(out.l[i]), FP_SUBNORMAL);
      ASSERT_NE(std::fpclassify(out.r[i]), FP_SUBNORMAL);
    }
    EXPECT_LT(std::fabs(out.l.back()) + std::fabs(out.r.back()), 1e-12f) << rate;
  }
}

TEST(SkarnTempoDelayEffect, WildParametersAndChunksKeepTheOutputFinite) {
  const float wild[] = {std::numeric_limits<float>::quiet_NaN(), -5.f, 7.f, std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity()};
  for (float v : wild) {
    SCOPED_TRACE(v);
    auto e = makeEffect();
    // Goes four past the last index on purpose; those calls must be tolerated as well.
    for (VstInt32 i = 0; i < 32; ++i) e->setParameter(i, v);
    for (VstInt32 i = 0; i < 28; ++i) {
      const float n = e->getParameter(i);
      // NaN fails both comparisons, so it must not be stored as it came.
      EXPECT_TRUE(n >= 0.f && n <= 1.f) << i;
    }
    const Stereo out = run(*e, noise(4000, 1.f), 256);
    for (size_t i = 0; i < out.l.size(); ++i) ASSERT_TRUE(std::isfinite(out.l[i]) && std::isfinite(out.r[i]));
  }
  auto e = makeEffect();
  std::vector<unsigned char> junk(148);
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = (unsigned char)(i * 97 + 13);
  // Junk of exactly the record size comes first, then a chunk cut short at 12 bytes. No return
  // value is checked; what counts is that the output stays finite.
  e->setChunk(junk.data(), (VstInt32)junk.size(), true);
  e->setChunk(junk.data(), 12, true);
  const Stereo out = run(*e, noise(4000, 1.f), 256);
  for (size_t i = 0; i < out.l.size(); ++i) ASSERT_TRUE(std::isfinite(out.l[i]) && std::isfinite(out.r[i]));
  // A chunk of our own round-trips.
  auto f = makeEffect();
  f->setParameter(E::kDly2Note, 0.25f);
  f->setParameter(E::kFeedback, 0.8f);
  void* data = nullptr;
  // The chunk memory belongs to f, so f has to outlive the setChunk call on g.
  const VstInt32 size = f->getChunk(&data, true);
  EXPECT_EQ(size, 148);
  auto g = makeEffect();
  EXPECT_EQ(g->setChunk(data, size, true), 1);
  for (VstInt32 i = 0; i < 28; ++i) EXPECT_EQ(g->getParameter(i), f->getParameter(i)) << i;
  EXPECT_NEAR(g->getDefinition(E::kDly2Note)->value, 1.f, 1e-6f);
  // Checks the value itself, because the loop above would also pass if f had ignored its settings
  // and both effects held the defaults.
  EXPECT_NEAR(g->getParameter(E::kFeedback), 0.8f, 1e-6f);
}

}  // namespace
