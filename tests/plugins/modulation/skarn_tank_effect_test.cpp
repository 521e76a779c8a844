// The Skarn Tank Delay effect in-process: what a host reads, the engine
// settings each parameter gives, the bypass glide, the meter, block splits,
// rates, wild input and the chunk round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CSkarnTankDelayEffect.h"

namespace {

using E = CSkarnTankDelayEffect;

// Drives the effect in-process: stub callbacks play the host, run() feeds impulses, noise or
// silence through processBlock in chosen block sizes, and the outputs and engine getters are
// compared with values worked out from the parameter laws. Each test builds its own effects, so
// heads, meter and parameters start afresh. State does carry over between run() calls on one
// effect, and the bypass, meter and silence tests depend on that order.
VstIntPtr VSTCALLBACK quietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  // A time request gets 0 here, which means no time info, so these effects run without a host
  // tempo.
  return opcode == audioMasterVersion ? 2400 : 0;
}

// A host playing at 93 beats per minute in 7/8.
VstIntPtr VSTCALLBACK timedHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  // Static because the callback returns the struct's address, which must stay valid after the call
  // ends.
  static VstTimeInfo time = [] {
    VstTimeInfo t{};
    t.sampleRate = 44100.0;
    t.tempo = 93.0;
    t.timeSigNumerator = 7;
    t.timeSigDenominator = 8;
    // A VstTimeInfo field counts only when its flag is set, so tempo and time signature are both
    // marked valid.
    t.flags = kVstTempoValid | kVstTimeSigValid;
    return t;
  }();
  if (opcode == audioMasterVersion) return 2400;
  return opcode == audioMasterGetTime ? (VstIntPtr)&time : 0;
}

// Both channels start as zeros, so a fresh Stereo(n) is n frames of silence.
struct Stereo {
  std::vector<float> l, r;
  explicit Stereo(size_t n) : l(n), r(n) {}
};

// Repeatable noise from a fixed seed: each step keeps the top 24 bits, 0 to 16777215, and scales
// them to -1 up to just under 1 before the amplitude. Left and right take alternate steps, so the
// channels differ.
Stereo noise(size_t n, float amplitude) {
  Stereo s(n);
  unsigned v = 4242;
  for (size_t k = 0; k < n; ++k) {
    v = v * 1664525u + 1013904223u;
    s.l[k] = amplitude * ((float)(v >> 8) / 8388608.f - 1.f);
    v = v * 1664525u + 1013904223u;
    s.r[k] = amplitude * ((float)(v >> 8) / 8388608.f - 1.f);
  }
  return s;
}

// Feeds the input in blocks and joins the outputs. The last block may be shorter: 1000 frames at
// 512 go as 512 and 488.
Stereo run(E& e, const Stereo& in, size_t block) {
  Stereo out(in.l.size());
  for (size_t s = 0; s < in.l.size(); s += block) {
    const VstInt32 n = (VstInt32)std::min(block, in.l.size() - s);
    // processBlock takes non-const pointers. Tests compare against the input afterwards, so they
    // rely on the effect leaving it unwritten.
    float* i[2] = {const_cast<float*>(&in.l[s]), const_cast<float*>(&in.r[s])};
    float* o[2] = {&out.l[s], &out.r[s]};
    e.processBlock(i, o, n, 2, 2);
  }
  return out;
}

// The buffer starts with a marker text, so an effect that writes nothing fails the comparison
// instead of passing as an empty display.
std::string display(E& e, VstInt32 index) {
  char text[64] = "unchanged";
  e.getParameterDisplay(index, text);
  return text;
}

TEST(SkarnTankEffect, WhatAHostReads) {
  E e(quietHost);
  char text[128] = {};
  e.getEffectName(text);
  EXPECT_STREQ(text, "Skarn Tank Delay");
  e.getProductString(text);
  EXPECT_STREQ(text, "Skarn Tank Delay");
  EXPECT_EQ(e.getAeffect()->uniqueID, CCONST('S', 't', 'k', '5'));
  EXPECT_EQ(e.getAeffect()->numParams, 10);
  EXPECT_EQ(e.getAeffect()->numInputs, 2);
  EXPECT_EQ(e.getAeffect()->numOutputs, 2);
  EXPECT_EQ(e.getCurrentProgramIndex(), 1);
  e.getProgramName(text);
  EXPECT_STREQ(text, "Factory Setting");
  // The product is truncated: at 44100 Hz, 22.05 becomes 22 samples.
  EXPECT_EQ(e.getDeclaredDelay(), (VstInt32)(0.0005 * e.getSampleRate()));
  struct Row {
    VstInt32 index;
    const char* name;
    const char* label;
    const char* display;
  } rows[] = {
      {0, "Internal Use", "", "Off"},     {1, "Bypass", "", "Off"},       {2, "Echo Mode", "", "Mode : Delay"},
      {3, "Input Level", "dB", "0.00"},   {4, "Echo-Delay", "", "5.00"},  {5, "Sustain", "", "5.00"},
      {6, "Flutter", "", "2.00"},         {7, "Color", "", "Color : 1977"}, {8, "Mix", "", "5.00"},
      {9, "Output Level", "dB", "0.00"},
  };
  // These are the displays of the default values, so this loop has to come before the setParameter
  // calls below.
  for (const Row& r : rows) {
    e.getParameterName(r.index, text);
    EXPECT_STREQ(text, r.name);
    e.getParameterLabel(r.index, text);
    EXPECT_STREQ(text, r.label) << r.name;
    EXPECT_EQ(display(e, r.index), r.display) << r.name;
  }
  // Step selectors by whole plain value.
  const char* const modes[3] = {"Mode : Slap", "Mode : Delay", "Mode : Echo"};
  for (int m = 0; m < 3; ++m) {
    // Three modes sit at 0, 0.5 and 1, the plain value divided by the highest step.
    e.setParameter(E::kEchoMode, m / 2.f);
    EXPECT_EQ(display(e, E::kEchoMode), modes[m]);
  }
  const char* const colours[4] = {"Color : 1964", "Color : 1977", "Color : 1989", "Color : 2007"};
  for (int c = 0; c < 4; ++c) {
    e.setParameter(E::kColor, c / 3.f);
    EXPECT_EQ(display(e, E::kColor), colours[c]);
  }
  e.setParameter(E::kBypass, 1.f);
  EXPECT_EQ(display(e, E::kBypass), "On");
  e.setParameter(E::kInputLevel, 0.25f);
  // The level runs linearly from -20 to +20 dB, so 0.25 gives 40 * 0.25 - 20 = -10.
  EXPECT_EQ(display(e, E::kInputLevel), "-10.00");
  // Indices outside the table answer 0 and are ignored.
  EXPECT_EQ(e.getParameter(12), 0.f);
  EXPECT_EQ(e.getParameter(10), 0.f);
  // 10 is the first index past the ten parameters, and -1 tests the lower end. The read that
  // follows shows that nothing was stored.
  e.setParameter(10, 1.f);
  e.setParameter(-1, 1.f);
  EXPECT_EQ(e.getParameter(10), 0.f);
}

// The constructor reads the host's time, so the first block does not run on
// the values a refresh starts from.
TEST(SkarnTankEffect, TheConstructorReadsTheHostTime) {
  E e(timedHost);
  EXPECT_TRUE(e.hostTime().tempoValid());
  EXPECT_EQ(e.hostTime().tempo(), 93.0);
  EXPECT_TRUE(e.hostTime().timeSigValid());
  EXPECT_EQ(e.hostTime().timeSigNumerator(), 7.0);
  // Truncated to whole samples: 60 / 93 * 44100 is about 28451.6, so 28451.
  EXPECT_EQ(e.hostTime().samplesPerBeat(), (VstInt32)(60.0 / 93.0 * 44100.0));
}

TEST(SkarnTankEffect, DefaultsAndParametersReachTheEngine) {
  E e(quietHost);
  CPellar& p = e.getEngine();
  // Echo-Delay defaults to 0.5, giving 2.5 - 1.5 * 0.5 = 1.75. More delay means a slower head.
  EXPECT_NEAR(p.getSpeed(), 1.75f, 1e-6f);
  EXPECT_NEAR(p.getSustain(), 0.475f, 1e-6f);
  EXPECT_NEAR(p.getFlutterDepth(), 0.01f, 1e-6f);
  EXPECT_NEAR(p.getColour(), 0.3f, 1e-6f);
  // The mix is equal-power: wet is the root of x and dry the root of 1 - x, so both are about
  // 0.707 at the middle.
  EXPECT_NEAR(p.getWetGain(), std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(p.getDryGain(), std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(p.getInputGain(), 1.f, 1e-6f);
  EXPECT_NEAR(p.getOutputGain(), 1.f, 1e-6f);
  // Pairs a parameter with the engine getter it must move, so one loop can check different
  // settings.
  struct Case {
    VstInt32 index;
    float value;
    float (CPellar::*get)() const;
    float expected;
  } cases[] = {
      {E::kEchoDelay, 1.f, &CPellar::getSpeed, 1.f},       {E::kEchoDelay, 0.f, &CPellar::getSpeed, 2.5f},
      {E::kSustain, 1.f, &CPellar::getSustain, 0.95f},     {E::kSustain, 0.f, &CPellar::getSustain, 0.f},
      {E::kFlutter, 1.f, &CPellar::getFlutterDepth, 0.05f}, {E::kColor, 1.f, &CPellar::getColour, 0.5f},
      {E::kColor, 0.f, &CPellar::getColour, 0.15f},         {E::kMix, 1.f, &CPellar::getWetGain, 1.f},
      {E::kMix, 1.f, &CPellar::getDryGain, 0.f},            {E::kInputLevel, 1.f, &CPellar::getInputGain, 10.f},
      {E::kOutputLevel, 0.f, &CPellar::getOutputGain, 0.1f}, {E::kOutputLevel, NAN, &CPellar::getOutputGain, 0.1f},
  };
  // All cases run on one effect. The NAN row must end at the lowest output gain, 0.1, just as a
  // setting of 0 does.
  for (const Case& c : cases) {
    e.setParameter(c.index, c.value);
    EXPECT_NEAR((p.*c.get)(), c.expected, 1e-5f) << c.index << " " << c.value;
  }
  // Echo Mode picks the loop: a quarter, half or whole second of positions.
  const int32_t lengths[3] = {11025, 22050, 44100};
  e.setSampleRate(44100.f);
  for (int m = 0; m < 3; ++m) {
    e.setParameter(E::kEchoMode, m / 2.f);
    // Sixteen silent frames run under the new mode before the loop length is read.
    Stereo out = run(e, Stereo(16), 16);
    EXPECT_EQ(p.getLoopLength(0), lengths[m]);
  }
}

TEST(SkarnTankEffect, EchoTimeAtEachRate) {
  for (float rate : {44100.f, 48000.f, 96000.f, 192000.f}) {
    E e(quietHost);
    e.setSampleRate(rate);
    e.setParameter(E::kMix, 1.f);
    e.setParameter(E::kSustain, 0.f);
    e.setParameter(E::kFlutter, 0.f);
    // Positions per sample: speed 1.75 at the default delay, plus 0.5, the flutter term when its
    // depth is 0.
    const double step = 1.75 + 0.5;
    const double len = (double)(int32_t)(rate * 0.5f);
    // Just long enough to hold the first repeat: at 44100 Hz, 22050 / 2.25 + 100 = 9900 frames.
    Stereo in((size_t)(len / step) + 100);
    in.l[0] = in.r[0] = 1.f;
    const Stereo out = run(e, in, 512);
    size_t onset = 1;
    while (onset < out.l.size() && std::fabs(out.l[onset]) < 1e-6f) ++onset;
    // The head reads two positions ahead of where it writes, so the echo needs len - 2 positions:
    // 22048 / 2.25, about sample 9799 at 44100 Hz.
    EXPECT_NEAR((double)onset, (len - 2.0) / step, 2.0) << rate;
    EXPECT_EQ(out.l, out.r) << rate;  // no flutter depth: both heads alike
  }
}

TEST(SkarnTankEffect, BypassGlidesToTheDrySignalAndRestsTheEngine) {
  E e(quietHost);
  const Stereo in = noise(512 * 3, 0.5f);
  Stereo first(512);
  std::copy(in.l.begin(), in.l.begin() + 512, first.l.begin());
  std::copy(in.r.begin(), in.r.begin() + 512, first.r.begin());
  // One normal block moves the heads off zero, so the later checks for position 0 show a real
  // return.
  run(e, first, 512);
  E reference(quietHost);
  // The twin gets the same input without bypass, so its frames 512 to 1023 are what the effect
  // would have put out during the glide.
  const Stereo processed = run(reference, in, 512);  // unbypassed twin

  e.setParameter(E::kBypass, 1.f);
  Stereo second(512);
  std::copy(in.l.begin() + 512, in.l.begin() + 1024, second.l.begin());
  std::copy(in.r.begin() + 512, in.r.begin() + 1024, second.r.begin());
  const Stereo glide = run(e, second, 512);
  for (size_t k = 0; k < 511; ++k) {
    // The dry share grows by 1/512 a sample: at k = 255 it is 0.5, halfway between the processed
    // and the dry signal.
    const float mix = (k + 1) / 512.f;
    const float w = processed.l[512 + k];
    EXPECT_NEAR(glide.l[k], w + (second.l[k] - w) * mix, 1e-5f) << k;
  }
  // At the last sample the share reaches 1, so the output must equal the input exactly, not just
  // closely.
  EXPECT_EQ(glide.l[511], second.l[511]);
  EXPECT_EQ(e.getEngine().getHeadPosition(0), 0.0);
  // Once the glide is over the input passes bit for bit, and the heads stay at 0 because the
  // engine no longer runs.
  const Stereo dry = run(e, second, 64);
  EXPECT_EQ(dry.l, second.l);
  EXPECT_EQ(dry.r, second.r);
  EXPECT_EQ(e.getEngine().getHeadPosition(1), 0.0);
  // Bypass off glides back and the heads move again.
  e.setParameter(E::kBypass, 0.f);
  run(e, second, 512);
  // One 512-frame block is enough to bring the mix back to exactly 0.
  EXPECT_EQ(e.getBypassMix(), 0.f);
  EXPECT_GT(e.getEngine().getHeadPosition(0), 0.0);
}

TEST(SkarnTankEffect, MeterHoldsThePositivePeakAndFalls) {
  E e(quietHost);
  e.setParameter(E::kMix, 0.f);  // dry only: the output is the input
  Stereo in(64);
  in.l[0] = -0.9f;
  run(e, in, 64);
  EXPECT_NEAR(e.getOutputLevel(), 0.f, 1e-12f);  // a negative peak does not raise it
  EXPECT_LT(e.getParameter(E::kOutputMeter), 1e-6f);
  Stereo peak(1);
  peak.l[0] = peak.r[0] = 1.f;
  run(e, peak, 1);
  // The left sample raises it to 1; the right one, not above it, decays it.
  const double decay = 1.0 / std::pow(10.0, 1.0 / 44100.0);
  EXPECT_NEAR(e.getOutputLevel(), decay, 1e-6);
  // The meter parameter is the level to the power 0.54, times 0.75: a level of 1 reads 0.75 and
  // 0.1 reads about 0.22.
  EXPECT_NEAR(e.getParameter(E::kOutputMeter), std::pow(decay, 0.54) * 0.75, 1e-6);
  // It falls by the decay once per channel and sample: 20 dB per second at
  // the constructor's rate per channel.
  EXPECT_NEAR(e.getMeterDecay(), decay, 1e-12);
  Stereo silence(1000);
  run(e, silence, 250);
  // One decay came from the peak's right sample and two from each silent frame, 2001 in all,
  // leaving about 0.90.
  const double expected = std::pow(decay, 1 + 2 * 1000);
  EXPECT_NEAR(e.getOutputLevel(), expected, 1e-4);
  EXPECT_NEAR(e.getParameter(E::kOutputMeter), std::pow(expected, 0.54) * 0.75, 1e-4);
}

// Compares floats for exact equality, so state has to advance by sample and not by block. Any step
// taken once per block would show up at sizes 1, 64 or 512 against 4096.
TEST(SkarnTankEffect, BlockSplitsGiveTheSameOutput) {
  const Stereo in = noise(8192, 0.5f);
  E whole(quietHost);
  whole.setParameter(E::kFlutter, 1.f);
  whole.setParameter(E::kSustain, 0.9f);
  const Stereo ref = run(whole, in, 4096);
  for (size_t block : {1u, 64u, 512u}) {
    E e(quietHost);
    e.setParameter(E::kFlutter, 1.f);
    e.setParameter(E::kSustain, 0.9f);
    const Stereo out = run(e, in, block);
    EXPECT_EQ(out.l, ref.l) << block;
    EXPECT_EQ(out.r, ref.r) << block;
  }
}

TEST(SkarnTankEffect, SilenceAfterLoudInputAndWildRates) {
  // The rates 0, 2 and NAN must still give finite output.
  for (float rate : {44100.f, 48000.f, 96000.f, 192000.f, 0.f, 2.f, NAN}) {
    E e(quietHost);
    e.setSampleRate(rate);
    e.setParameter(E::kSustain, 0.f);
    // Full input level is a gain of 10, so this noise reaches the engine with peaks near 1e7.
    e.setParameter(E::kInputLevel, 1.f);
    run(e, noise(4096, 1e6f), 512);
    // Sustain is 0, so recorded sound is not fed back. The silence lasts many drum revolutions: at
    // 192000 Hz the half-second loop passes in about 43000 frames.
    const Stereo out = run(e, Stereo(192000 * 2 + 4096), 4096);
    for (size_t k = 0; k < out.l.size(); ++k) {
      // ASSERT ends the test at the first bad sample, where EXPECT could report hundreds of
      // thousands.
      ASSERT_TRUE(std::isfinite(out.l[k]) && std::isfinite(out.r[k])) << rate << " at " << k;
    }
    const float tail = std::max(std::fabs(out.l.back()), std::fabs(out.r.back()));
    // The bound lies far above the smallest normal float, about 1.2e-38, so a tail decaying
    // towards that range is caught early.
    EXPECT_TRUE(tail == 0.f || std::fabs(tail) >= 1e-30f) << rate;  // no denormals
    EXPECT_LT(tail, 1e-3f) << rate;
  }
}

TEST(SkarnTankEffect, ChunkRoundTrip) {
  E a(quietHost);
  const float values[10] = {0.f, 0.f, 1.f, 0.3f, 0.7f, 0.2f, 0.9f, 2.f / 3.f, 0.8f, 0.6f};
  for (VstInt32 i = 0; i < 10; ++i) a.setParameter(i, values[i]);
  void* data = nullptr;
  const VstInt32 size = a.getChunk(&data, true);
  ASSERT_EQ(size, 76);
  // Copied out so that b loads from bytes that do not depend on a's buffer.
  std::vector<char> chunk((char*)data, (char*)data + size);
  E b(quietHost);
  b.setChunk(chunk.data(), size, true);
  for (VstInt32 i = 0; i < 10; ++i) EXPECT_NEAR(b.getParameter(i), a.getParameter(i), 1e-6f) << i;
  // Reads the engine as well as the parameter table, to show that loading also applies the values:
  // 2.5 - 1.5 * 0.7 = 1.45.
  EXPECT_NEAR(b.getEngine().getSpeed(), 2.5f - 1.5f * 0.7f, 1e-5f);
  EXPECT_NEAR(b.getEngine().getColour(), 0.4f, 1e-6f);
}

TEST(SkarnTankEffect, GarbledChunksKeepTheOutputFinite) {
  std::vector<unsigned char> junk(200);
  for (size_t k = 0; k < junk.size(); ++k) junk[k] = (unsigned char)(k * 37 + 11);
  const float nan = NAN;
  // Puts a NaN at offsets 36, 44, 52, 60 and 68 and leaves the patterned bytes between them.
  for (size_t k = 36; k + 4 <= 76; k += 8) std::memcpy(&junk[k], &nan, 4);
  // Sizes around the 76 bytes getChunk returns: two too short, one exact, one too long.
  for (VstInt32 size : {3, 40, 76, 200}) {
    E e(quietHost);
    e.setChunk(junk.data(), size, true);
    for (VstInt32 i = 0; i < 10; ++i) {
      const float v = e.getParameter(i);
      // Any comparison with NaN is false, so this range check rejects NaN too.
      EXPECT_TRUE(v >= 0.f && v <= 1.f) << size << " parameter " << i << " = " << v;
    }
    const Stereo out = run(e, noise(30000, 0.8f), 512);
    for (size_t k = 0; k < out.l.size(); ++k)
      ASSERT_TRUE(std::isfinite(out.l[k]) && std::isfinite(out.r[k])) << size << " at " << k;
  }
}

}  // namespace
