// The Skarn Chorus effect run in-process: what a host reads (names, labels,
// value texts at the defaults, division and wave names, record size), the
// level and mix gains, the bypass crossfade landing exactly on the input,
// tempo-following LFO rates with and without host time, block-split
// invariance, sample rates, silence after loud input and wild parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CSkarnChorusEffect.h"

namespace {

using E = CSkarnChorusEffect;

// What the host callback answers. They are globals because the callback is a plain function and is
// handed nothing of the test's own.
VstTimeInfo g_time;
bool g_timeValid = false;

// Stands in for the host. A time request gets the address of g_time while g_timeValid is set and 0
// otherwise, so a test can choose between a host with a transport and one without.
VstIntPtr VSTCALLBACK scriptedHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  if (opcode == audioMasterVersion) return 2400;
  if (opcode == audioMasterGetTime) return g_timeValid ? (VstIntPtr)&g_time : 0;
  return 0;
}

void setTempo(double bpm) {
  // Cleared first so that nothing from an earlier tempo remains. The flags mark the tempo alone as
  // valid.
  g_time = VstTimeInfo{};
  g_time.sampleRate = 44100;
  g_time.tempo = bpm;
  g_time.flags = kVstTempoValid;
  g_timeValid = true;
}

std::unique_ptr<E> makeEffect() {
  // Withdraws the host time that an earlier test may have left. A test that wants a tempo must
  // therefore call setTempo after this, not before.
  g_timeValid = false;
  return std::make_unique<E>(scriptedHost);
}

struct Stereo {
  std::vector<float> l, r;
  explicit Stereo(size_t n, float a = 0.f, float b = 0.f) : l(n, a), r(n, b) {}
};

// Feeds the input in blocks of the given size, with a shorter last block where it does not divide
// evenly: 22050 frames in blocks of 512 are 43 full blocks and one of 34. The effect keeps its
// state between calls, so a test can chain several runs.
Stereo run(E& e, const Stereo& in, size_t block) {
  Stereo out(in.l.size());
  for (size_t s = 0; s < in.l.size(); s += block) {
    const VstInt32 n = (VstInt32)std::min(block, in.l.size() - s);
    // The block interface takes non-const pointers. Input and output are separate buffers here.
    float* i[2] = {const_cast<float*>(&in.l[s]), const_cast<float*>(&in.r[s])};
    float* o[2] = {&out.l[s], &out.r[s]};
    e.processBlock(i, o, n, 2, 2);
  }
  return out;
}

Stereo noise(size_t n, float amplitude) {
  Stereo s(n);
  // The fixed seed gives the same samples on every call, so two effects or two block sizes can be
  // compared exactly.
  unsigned v = 12345;
  for (size_t k = 0; k < n; ++k) {
    v = v * 1664525u + 1013904223u;
    // v >> 8 leaves 24 bits, which a float holds exactly. Dividing by 2^23 gives 0 up to just
    // under 2, so the sample lies from -amplitude up to just under +amplitude.
    s.l[k] = amplitude * ((float)(v >> 8) / 8388608.f - 1.f);
    v = v * 1664525u + 1013904223u;
    s.r[k] = amplitude * ((float)(v >> 8) / 8388608.f - 1.f);
  }
  return s;
}

std::string display(E& e, VstInt32 index) {
  char text[64];
  // Filled with a visible character so that a text left unwritten or unterminated shows up as a
  // mismatch. The zero in the last byte keeps the string inside the buffer even then.
  std::memset(text, 'X', sizeof text);
  text[63] = 0;
  e.getParameterDisplay(index, text);
  return text;
}

TEST(SkarnChorusEffect, HostReadsNamesLabelsAndDefaultTexts) {
  auto e = makeEffect();
  char text[64];
  e->getEffectName(text);
  EXPECT_STREQ(text, "Skarn Chorus");
  e->getProductString(text);
  EXPECT_STREQ(text, "Skarn Chorus");
  EXPECT_EQ(e->getAeffect()->numParams, 33);
  EXPECT_EQ(e->getAeffect()->uniqueID, CCONST('S', 'c', 'o', '5'));
  EXPECT_EQ(e->getRecordSize(), 168);
  // The host is told of no delay, while the effect's own declared figure is a separate number.
  EXPECT_EQ(e->getAeffect()->initialDelay, 0);
  EXPECT_EQ(e->getDeclaredDelay(), 22);  // trunc(44100 * 0.0005)
  struct Row { VstInt32 index; const char* name; const char* label; const char* value; };
  // The texts here are not those of the editor's status line: delay A reads 1.80 here and 1.8
  // there. Pan is a signed percentage, 200x - 100, so the default of 0.185 gives -63.0 %.
  const Row rows[] = {
      {0, "Internal Use", "", "Off"},       {1, "Bypass", "", "Off"},
      {2, "Input Level", "", "5.00"},       {3, "Mix", "%", "100.0 %"},
      {5, "Low EQ Gain", "", "0.00"},       {7, "Low Eq In", "", "Off"},
      {9, "Chorus A In", "", "On"},         {10, "Rate A", "", "1.5"},
      {11, "Depth A", "%", "50.0 %"},       {12, "Wave A", "", "Sine"},
      {13, "Delay A", "", "1.80"},          {15, "LPF A", "", "10.00"},
      {16, "Pan A", "%", "-63.0 %"},        {18, "Rate B", "", "1.1"},
      {24, "Pan B", "%", "66.0 %"},         {25, "PannerIn", "", "On"},
      {26, "Panner Rate", "", "2.0"},       {28, "Panner Wave", "", "Triangle"},
      {29, "Limiter", "", "Off"},           {32, "Panner Sync", "", "Off"},
  };
  for (const Row& r : rows) {
    e->getParameterName(r.index, text);
    EXPECT_STREQ(text, r.name);
    e->getParameterLabel(r.index, text);
    EXPECT_STREQ(text, r.label) << r.name;
    EXPECT_EQ(display(*e, r.index), r.value) << r.name;
  }
  // Unknown indexes give an empty text.
  EXPECT_EQ(display(*e, 33), "");
  EXPECT_EQ(display(*e, -1), "");
}

TEST(SkarnChorusEffect, SyncedRatesShowDivisionsAndWavesTheirNames) {
  auto e = makeEffect();
  struct Case { VstInt32 rate, sync; float x; const char* synced; const char* free; };
  // The division is step 22x of 23, so 0.5 is step 11. The added 1e-4 keeps 10/22 and 6/22 just
  // above their step, where rounding cannot drop them to the one before. It is too small to alter
  // the free text: 4.546 still reads 4.5.
  const Case cases[] = {{10, 30, 0.5f, "1/2 Bar Dotted", "5.0"}, {18, 31, 0.f, "8 bars", "0.0"},
                        {26, 32, 1.f, "1/32 Bar", "10.0"},        {10, 30, 10.f / 22.f + 1e-4f, "1 Bar", "4.5"},
                        {18, 31, 6.f / 22.f + 1e-4f, "4 bars Triplet", "2.7"}};
  for (const Case& c : cases) {
    // The rate is set once and then shown with sync on and off, so the switch changes the text but
    // not the stored value.
    e->setParameter(c.rate, c.x);
    e->setParameter(c.sync, 1.f);
    EXPECT_EQ(display(*e, c.rate), c.synced);
    e->setParameter(c.sync, 0.f);
    EXPECT_EQ(display(*e, c.rate), c.free);
  }
  const char* waves[] = {"Sine", "Triangle", "Square", "Saw Down", "Saw Up"};
  for (int w = 0; w < 5; ++w) {
    // Five waves over 0 to 1 lie 0.25 apart: w = 3 gives 0.75, Saw Down.
    e->setParameter(E::kWaveB, w / 4.f);
    EXPECT_EQ(display(*e, E::kWaveB), waves[w]);
  }
}

TEST(SkarnChorusEffect, LevelsAndMixSetTheGains) {
  auto e = makeEffect();
  // Levels start at 0.5, and a level x is a gain of 2x, so 0.5 is unity. The mix starts fully wet.
  EXPECT_EQ(e->getInputGain(), 1.f);
  EXPECT_EQ(e->getOutputGain(), 1.f);
  EXPECT_EQ(e->getDryGain(), 0.f);
  EXPECT_EQ(e->getWetGain(), 1.f);
  // Mix 0: the output is the input times both level gains, exactly.
  struct Case { float input, output; };
  // The products are 0.5, 1.5 and 0.4. For the first, 2 * 0.25 * 2 * 0.5 = 0.5.
  for (const Case c : {Case{0.25f, 0.5f}, Case{0.5f, 0.75f}, Case{1.f, 0.1f}}) {
    e->setParameter(E::kMix, 0.f);
    e->setParameter(E::kInputLevel, c.input);
    e->setParameter(E::kOutputLevel, c.output);
    EXPECT_EQ(e->getDryGain(), 1.f);
    EXPECT_EQ(e->getWetGain(), 0.f);
    const Stereo in = noise(512, 0.5f);
    const Stereo out = run(*e, in, 512);
    for (size_t k = 0; k < 512; k += 31) {
      EXPECT_FLOAT_EQ(out.l[k], in.l[k] * 2.f * c.input * 2.f * c.output);
      EXPECT_FLOAT_EQ(out.r[k], in.r[k] * 2.f * c.input * 2.f * c.output);
    }
  }
  // The gains follow square roots, so their squares add up to 1: the dry gain is sqrt(1 - 0.36) =
  // 0.8 and the wet gain is sqrt(0.36) = 0.6.
  e->setParameter(E::kMix, 0.36f);
  EXPECT_FLOAT_EQ(e->getDryGain(), 0.8f);
  EXPECT_FLOAT_EQ(e->getWetGain(), 0.6f);
}

TEST(SkarnChorusEffect, BypassFadesOverOneBlockAndEndsBitExact) {
  for (size_t block : {64u, 441u, 1000u}) {
    auto e = makeEffect();
    const Stereo in = noise(block, 0.5f);
    // One block with bypass off first, so the next block has a real fade to make from the wet
    // sound.
    run(*e, in, block);
    e->setParameter(E::kBypass, 1.f);
    const Stereo fading = run(*e, in, block);
    // The fade takes one block whatever its length, so the last sample of that block is already
    // the input itself while the first is not.
    EXPECT_EQ(e->getBypassMix(), 1.f) << block;
    EXPECT_EQ(fading.l.back(), in.l.back());
    EXPECT_NE(fading.l.front(), in.l.front());
    const Stereo bypassed = run(*e, in, block);
    for (size_t k = 0; k < block; ++k) {
      ASSERT_EQ(bypassed.l[k], in.l[k]);
      ASSERT_EQ(bypassed.r[k], in.r[k]);
    }
    // The way back also takes a single block.
    e->setParameter(E::kBypass, 0.f);
    run(*e, in, block);
    EXPECT_EQ(e->getBypassMix(), 0.f);
  }
}

// Samples between upward crossings of 0.5 by one LFO value, averaged.
double lfoPeriod(E& e, VstInt32 meter, size_t frames, size_t block) {
  const Stereo in(block);
  float last = e.getParameter(meter);
  std::vector<double> crossings;
  // One frame per call, so the LFO value can be read after every sample and a crossing is placed
  // to within one sample.
  for (size_t done = 0; done < frames; done += 1) {
    float* i[2] = {const_cast<float*>(in.l.data()), const_cast<float*>(in.r.data())};
    Stereo out(1);
    float* o[2] = {out.l.data(), out.r.data()};
    e.processBlock(i, o, 1, 2, 2);
    const float v = e.getParameter(meter);
    // Upward crossings only, which gives one per cycle. Counting both directions would halve the
    // period.
    if (last < 0.5f && v >= 0.5f) crossings.push_back((double)done);
    last = v;
  }
  // Without two crossings there is no period to measure. The 0 returned then fails the caller's
  // comparison.
  if (crossings.size() < 2) return 0;
  // N crossings enclose N - 1 periods. Averaging over them spreads the error of up to a sample at
  // either end.
  return (crossings.back() - crossings.front()) / (double)(crossings.size() - 1);
}

TEST(SkarnChorusEffect, LfoRatesFreeAndFollowingTheTempo) {
  // Free: 4 x cycles per second. Synchronised: beats per second times the
  // division's cycles per beat (x = 10/22: "1 Bar", 1/4 per beat).
  struct Case { VstInt32 rate, sync, meter; float x; bool synced; double bpm; bool hostTime; double periodSamples; };
  const double fs = 44100;
  // Free, x = 0.5 gives 2 cycles per second, or 22050 samples. Step 18 of 22 makes 2 cycles per
  // beat: at 90 beats per minute that is 1.5 * 2 = 3 per second, or 14700 samples. The fourth row
  // has sync on but no host time, and its 2 beats per second mean that the effect then runs at
  // 120.
  const Case cases[] = {
      {E::kRateA, E::kChorusASync, E::kLfoValueA, 0.5f, false, 0, false, fs / 2.0},
      {E::kRateB, E::kChorusBSync, E::kLfoValueB, 0.25f, false, 0, false, fs / 1.0},
      {E::kPannerRate, E::kPannerSync, E::kLfoValuePanner, 0.75f, false, 0, false, fs / 3.0},
      {E::kRateA, E::kChorusASync, E::kLfoValueA, 18.f / 22.f + 1e-4f, true, 0, false, fs / (2.0 * 2.0)},
      {E::kRateB, E::kChorusBSync, E::kLfoValueB, 18.f / 22.f + 1e-4f, true, 90, true, fs / (1.5 * 2.0)},
      {E::kPannerRate, E::kPannerSync, E::kLfoValuePanner, 15.f / 22.f + 1e-4f, true, 150, true, fs / (2.5 * 1.0)},
  };
  for (const Case& c : cases) {
    auto e = makeEffect();
    // Has to follow makeEffect, which clears the host time.
    if (c.hostTime) setTempo(c.bpm);
    e->setParameter(c.rate, c.x);
    e->setParameter(c.sync, c.synced ? 1.f : 0.f);
    // Six and a half periods leave room for several crossings wherever in its cycle the LFO
    // starts.
    const double period = lfoPeriod(*e, c.meter, (size_t)(c.periodSamples * 6.5), 1);
    EXPECT_NEAR(period, c.periodSamples, c.periodSamples * 2e-3) << c.rate << " " << c.x;
    g_timeValid = false;
  }
  // Chorus B off: its LFO value rests at 0.5.
  auto e = makeEffect();
  e->setParameter(E::kChorusBIn, 0.f);
  run(*e, noise(2000, 0.3f), 500);
  EXPECT_EQ(e->getParameter(E::kLfoValueB), 0.5f);
  // Indexes 38 and 42 lie on either side of the three LFO readouts and answer 0.
  EXPECT_EQ(e->getParameter(38), 0.f);
  EXPECT_EQ(e->getParameter(42), 0.f);
}

TEST(SkarnChorusEffect, BlockSplitsGiveTheSameOutput) {
  const Stereo in = noise(16384, 0.4f);
  Stereo reference(0);
  for (size_t block : {1u, 64u, 512u, 4096u}) {
    auto e = makeEffect();
    // The limiter, equaliser and filters carry state from sample to sample, so a state lost or
    // restarted at a block edge would show as a difference.
    e->setParameter(E::kLimiter, 1.f);
    e->setParameter(E::kLowEqIn, 1.f);
    e->setParameter(E::kLowEqGain, 0.8f);
    e->setParameter(E::kLpfA, 0.6f);
    e->setParameter(E::kHpfB, 0.3f);
    const Stereo out = run(*e, in, block);
    // The first pass, one frame per block, becomes the reference for the larger sizes.
    if (reference.l.empty()) {
      reference = out;
      continue;
    }
    for (size_t k = 0; k < in.l.size(); ++k) {
      ASSERT_EQ(out.l[k], reference.l[k]) << block << " at " << k;
      ASSERT_EQ(out.r[k], reference.r[k]) << block << " at " << k;
    }
  }
}

// The effect frame by frame through the engine's frame form, as processBlock
// was first written: the fade, the input stage, the engine (skipped where the
// mix is fully dry), the output stage. e supplies the settings and engine.
void frameByFrame(E& e, CBypassFade& fade, float target, const float* inL, const float* inR, float* outL,
                  float* outR, int n) {
  // Added and taken away again, this turns denormals into zero: 1e-40 vanishes in the rounding of
  // 1e-18, while a sample such as 0.5 swallows the offset and comes out unchanged. The pair must
  // not be simplified away.
  constexpr float kOffset = 1e-18f;
  CChorusEngine& engine = e.getEngine();
  // This path does not go through processBlock, so it hands the rates to the engine itself, once
  // per block.
  engine.setRateA(e.getParameter(E::kRateA));
  engine.setRateB(e.getParameter(E::kRateB));
  engine.setPannerRate(e.getParameter(E::kPannerRate));
  fade.beginBlock(target, n);
  for (int i = 0; i < n; ++i) {
    const float mix = fade.next();
    // Fully bypassed frames copy the input and leave the engine where it is. Running it here would
    // move its delays and LFOs on, and the frames after bypass would no longer match.
    if (mix == 1.f) {
      outL[i] = inL[i];
      outR[i] = inR[i];
      continue;
    }
    const float xL = (inL[i] + kOffset - kOffset) * e.getInputGain();
    const float xR = (inR[i] + kOffset - kOffset) * e.getInputGain();
    float wL, wR;
    engine.process(xL, xR, &wL, &wR);
    // The order of mixing, offset and output gain is part of the result, because the comparison is
    // exact and another order would round differently.
    const float l = (e.getDryGain() * xL + e.getWetGain() * wL + kOffset - kOffset) * e.getOutputGain();
    const float r = (e.getDryGain() * xR + e.getWetGain() * wR + kOffset - kOffset) * e.getOutputGain();
    // At mix 0 this is exactly l. At mix 1 it would be (in - l) + l, which can round away from the
    // input, so that case has its own branch above.
    outL[i] = (inL[i] - l) * mix + l;
    outR[i] = (inR[i] - r) * mix + r;
  }
}

TEST(SkarnChorusEffect, BlocksMatchTheFrameFormThroughFadesAndSteadyMixes) {
  // Uneven blocks in place; the bypass goes on at block 3 and off at block 6,
  // so steady wet, fading and steady dry blocks all occur.
  const int blocks[] = {37, 256, 300, 1, 511, 129, 4, 700, 255, 64, 1000};
  struct Case { float rate, mix; bool engaged; };
  const Case cases[] = {{44100, 1.f, true}, {44100, 0.36f, false}, {96000, 0.7f, true}, {96000, 1.f, false}};
  for (const Case& c : cases) {
    auto e = makeEffect();
    // Lends its settings and engine to frameByFrame and never processes a block itself. It needs
    // the same parameters as e, set in the loop below.
    auto ref = makeEffect();
    for (E* x : {e.get(), ref.get()}) {
      x->setSampleRate(c.rate);
      x->setParameter(E::kMix, c.mix);
      if (c.engaged) {
        x->setParameter(E::kLimiter, 1.f);
        x->setParameter(E::kLowEqIn, 1.f);
        x->setParameter(E::kLowEqGain, 0.8f);
        x->setParameter(E::kHighEqIn, 1.f);
        x->setParameter(E::kHighEqGain, 0.3f);
      }
    }
    Stereo in = noise(4000, 0.6f);
    Stereo want(in.l.size());
    // Lives outside the block loop because the fade carries its position from one block to the
    // next.
    CBypassFade fade;
    size_t at = 0;
    for (int b = 0; b < (int)(sizeof blocks / sizeof blocks[0]) && at < in.l.size(); ++b) {
      const int n = (int)std::min((size_t)blocks[b], in.l.size() - at);
      const float target = b >= 3 && b < 6 ? 1.f : 0.f;
      e->setParameter(E::kBypass, target);
      // Must run before processBlock, which works in place and overwrites this stretch of the
      // input.
      frameByFrame(*ref, fade, target, &in.l[at], &in.r[at], &want.l[at], &want.r[at], n);
      float* io[2] = {&in.l[at], &in.r[at]};
      e->processBlock(io, io, n, 2, 2);
      at += (size_t)n;
    }
    for (size_t k = 0; k < at; ++k) {
      // By now in holds the output of the effect, not the noise.
      ASSERT_EQ(in.l[k], want.l[k]) << c.rate << " " << c.mix << " at " << k;
      ASSERT_EQ(in.r[k], want.r[k]) << c.rate << " " << c.mix << " at " << k;
    }
  }
}

TEST(SkarnChorusEffect, RatesAndSilenceAfterLoudInput) {
  struct Case { float host, used; VstInt32 longDelay; };
  // A host rate of 11025 is raised to 44100. The long delay follows the rate used: 44100 * 120 *
  // 0.003229974 is 17093.02, cut to 17093.
  const Case cases[] = {{11025, 44100, 17093}, {44100, 44100, 17093}, {48000, 48000, (VstInt32)(48000.f * 120.f * 0.003229974f)},
                        {96000, 96000, (VstInt32)(96000.f * 120.f * 0.003229974f)},
                        {192000, 192000, (VstInt32)(192000.f * 120.f * 0.003229974f)}};
  for (const Case& c : cases) {
    auto e = makeEffect();
    e->setParameter(E::kLpfB, 0.2f);  // set before the change: the change re-applies it
    e->setSampleRate(c.host);
    EXPECT_EQ(e->getSampleRate(), c.used);
    EXPECT_EQ(e->getInternalRate(), (VstInt32)c.used);
    EXPECT_EQ(e->getEngine().getSampleRate(), c.used);
    EXPECT_EQ(e->getEngine().getLongDelay(), c.longDelay);
    e->setParameter(E::kLimiter, 1.f);
    e->setParameter(E::kHighEqIn, 1.f);
    e->setParameter(E::kHighEqGain, 1.f);
    // The filters were redesigned for the rate the effect uses (taken up by
    // the audio side at its next sample).
    run(*e, Stereo(1), 1);
    {
      float l, r;
      // An engine built directly at the rate serves as the yardstick. It processes one frame so
      // that its own filter design is taken up before the coefficients are read.
      auto fresh = std::make_unique<CChorusEngine>(c.used);
      fresh->setLowPassB(0.2f);
      fresh->process(0.f, 0.f, &l, &r);
      const auto& want = fresh->section(CChorusEngine::kLowPassBR);
      const auto& got = e->getEngine().section(CChorusEngine::kLowPassBR);
      // Compared exactly: the same setting at the same rate must give the same coefficients,
      // whether the engine was built at that rate or moved to it.
      EXPECT_EQ(got.b0, want.b0) << c.host;
      EXPECT_EQ(got.c1, want.c1) << c.host;
      EXPECT_EQ(got.c2, want.c2) << c.host;
    }
    // Four times full scale, with the limiter on and the high EQ gain at its top, to load the
    // delays and filters heavily before the silence.
    run(*e, noise(8192, 4.f), 512);
    // Half a second of silence in which the output has to be finite but may still ring. The
    // stricter limits apply to the 4096 frames after it.
    const Stereo quiet = run(*e, Stereo((size_t)(c.used * 0.5f)), 512);
    for (size_t k = 0; k < quiet.l.size(); ++k) ASSERT_TRUE(std::isfinite(quiet.l[k]) && std::isfinite(quiet.r[k]));
    const Stereo tail = run(*e, Stereo(4096), 512);
    for (size_t k = 0; k < tail.l.size(); ++k) {
      // The constant is the smallest normal float, so a sample must be exactly zero or no smaller
      // than that. A denormal fails.
      ASSERT_TRUE(tail.l[k] == 0.f || std::fabs(tail.l[k]) >= 1.17549435e-38f) << c.host;
      ASSERT_LT(std::fabs(tail.l[k]), 1e-6f) << c.host;
      ASSERT_LT(std::fabs(tail.r[k]), 1e-6f) << c.host;
    }
  }
}

TEST(SkarnChorusEffect, WildParametersAndGarbledChunksStayFinite) {
  auto e = makeEffect();
  const float wild[] = {NAN, INFINITY, -INFINITY, -5.f, 7.f, 1e30f};
  for (float w : wild)
    for (VstInt32 i = -2; i < 36; ++i) e->setParameter(i, w);
  for (VstInt32 i = 0; i < 33; ++i) {
    const float x = e->getParameter(i);
    EXPECT_TRUE(std::isfinite(x)) << i;
    // The text is not checked. The call is there to run the formatting on whatever values were
    // kept.
    display(*e, i);
  }
  const Stereo out = run(*e, noise(4096, 0.5f), 256);
  for (size_t k = 0; k < out.l.size(); ++k) ASSERT_TRUE(std::isfinite(out.l[k]) && std::isfinite(out.r[k]));
  // A chunk of the wrong size or tag changes nothing.
  auto f = makeEffect();
  // This has the right length but the wrong tag, so the length cannot be what gets it refused. Its
  // bytes read as floats would be not-a-number, which the finite output below rules out.
  std::vector<unsigned char> junk(168, 0xff);
  f->setChunk(junk.data(), (VstInt32)junk.size(), true);
  f->setChunk(junk.data(), 12, true);
  const Stereo out2 = run(*f, noise(4096, 0.5f), 256);
  for (size_t k = 0; k < out2.l.size(); ++k) ASSERT_TRUE(std::isfinite(out2.l[k]) && std::isfinite(out2.r[k]));
  // A round trip through the host chunk restores every parameter.
  auto g = makeEffect();
  g->setParameter(E::kRateA, 0.3f);
  g->setParameter(E::kWaveB, 0.75f);
  void* data = nullptr;
  // The call fills in the pointer and returns the length. The effect g stays alive to the end of
  // the test, so the data is still there when h reads it.
  const VstInt32 size = g->getChunk(&data, true);
  ASSERT_EQ(size, 168);
  auto h = makeEffect();
  EXPECT_EQ(h->setChunk(data, size, true), 1);
  EXPECT_FLOAT_EQ(h->getParameter(E::kRateA), 0.3f);
  EXPECT_EQ(display(*h, E::kWaveB), "Saw Down");
}

}  // namespace
