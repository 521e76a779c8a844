/*
 * Drives the effect directly, without a host, and checks its parameter texts, audio path and
 * meters. A typical test builds an effect, sets parameters as values from 0 to 1, pushes a stereo
 * signal through run and compares the result with a formula or with the same stage classes chained
 * by hand. The effect carries its state from block to block, so cases that must start from rest
 * build a new one. Many comparisons are exact, which makes the order and precision of the
 * reference arithmetic matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CSkarnConsoleStripEffect.h"
#include "ChannelTestSupport.h"

namespace {

using E = CSkarnConsoleStripEffect;

// Both sides must have the same length: run sizes its output and counts its blocks from left
// alone.
struct Stereo {
  std::vector<float> left, right;
};

// The last block is cut to what remains: 1024 samples in blocks of 100 give ten full calls and one
// of 24. Nothing is reset, so a second run on the same effect continues from the state the first
// one left. A block of zero would never advance.
Stereo run(E& e, const Stereo& in, int block) {
  Stereo out{std::vector<float>(in.left.size()), std::vector<float>(in.left.size())};
  for (size_t at = 0; at < in.left.size(); at += block) {
    const int n = (int)std::min<size_t>(block, in.left.size() - at);
    float* i[2] = {const_cast<float*>(&in.left[at]), const_cast<float*>(&in.right[at])};
    float* o[2] = {&out.left[at], &out.right[at]};
    e.processReplacing(i, o, n);
  }
  return out;
}

Stereo noisePair(size_t n, float amplitude) {
  return {channel_test::noise(n, amplitude, 11), channel_test::noise(n, amplitude, 12)};
}

std::string display(E& e, VstInt32 index) {
  // The buffer starts with a known text, so a call that writes nothing can be told from one that
  // writes an empty string.
  char text[64] = "untouched";
  e.getParameterDisplay(index, text);
  return text;
}

}  // namespace

TEST(SkarnConsoleStrip, IdentityNamesAndDefaultTexts) {
  E e(nullptr);
  EXPECT_EQ(e.getNumParams(), 37);
  EXPECT_EQ(e.getRecordSize(), 184);
  EXPECT_EQ(e.getAeffect()->uniqueID, CCONST('S', 's', 't', '5'));
  EXPECT_EQ(e.getAeffect()->initialDelay, 0);
  char name[64];
  e.getEffectName(name);
  EXPECT_STREQ(name, "Skarn Console Strip");
  const char* texts[37] = {"",         "Off",       "0.0 dB",   "0.0 dB",   "oo",       "oo",        "IN",
                           "In",       "34.0 %",    "0.0",      "1.50",     "Off",      "-60.0 dB",  "0.2 ms",
                           "200.0 ms", "Off",       "0.0 dB",   "21.0 ms",  "330.0 ms", "1.5:1",     "0.0 dB",
                           "Pre EQ",   "Off",       "0.80",     "64.00 Hz", "0.0 dB",   "0.80",      "500.00 Hz",
                           "0.0 dB",   "0.80",      "2.20 KHz", "0.0 dB",   "0.80",     "7.40 KHz",  "0.0 dB",
                           "Off",      "Left"};
  for (VstInt32 i = 0; i < 37; ++i) {
    char label[64] = "x";
    e.getParameterLabel(i, label);
    EXPECT_STREQ(label, "") << i;
    EXPECT_EQ(display(e, i), texts[i]) << i;
  }
  EXPECT_EQ(display(e, 37), "");
  EXPECT_EQ(display(e, 38), "");
  EXPECT_EQ(display(e, -4), "");
  for (VstInt32 i : {37, 40, 42, 47, -1}) EXPECT_EQ(e.getParameter(i), 0.f) << i;
}

TEST(SkarnConsoleStrip, ValueTextsAcrossTheRange) {
  struct Case {
    VstInt32 index;
    float x;
    const char* text;
  };
  // Some laws behind the rows: the gate threshold climbs with its value, -60 + 60 * 0.5 = -30 dB,
  // while the compressor's falls to -60 dB at 1. The ratio is a power of ten, so 0.5 gives 10^0.5
  // = 3.16, shown as 3.2:1. Both pass filters go down in frequency as their values go up.
  const Case cases[] = {{E::kBypass, 1.f, "On"},         {E::kInputLevel, 1.f, "15.0 dB"},
                        {E::kHpf, 0.f, "80 Hz"},          {E::kHpf, 0.6f, "30 Hz"},
                        {E::kLpf, 0.2f, "16 KHz"},        {E::kLpf, 0.8f, "10 KHz"},
                        {E::kPhase, 1.f, "OUT"},          {E::kTubeColor, 0.f, "-10.0"},
                        {E::kTubeTriode, 1.f, "2.00"},    {E::kGateThreshold, 1.f, "0.0 dB"},
                        {E::kGateThreshold, 0.5f, "-30.0 dB"}, {E::kCompThreshold, 1.f, "-60.0 dB"},
                        {E::kGateAttack, 1.f, "400.0 ms"}, {E::kCompAttack, 0.f, "1.0 ms"},
                        {E::kCompRelease, 1.f, "2000.0 ms"}, {E::kCompRatio, 1.f, "10.0:1"},
                        {E::kCompRatio, 0.5f, "3.2:1"},   {E::kCompPostEq, 1.f, "Post EQ"},
                        {E::kEqBand1Q, 1.f, "1.50"},      {E::kEqBand1Freq, 1.f, "600.00 Hz"},
                        {E::kEqBand2Freq, 0.f, "200.00 Hz"}, {E::kEqBand3Freq, 1.f, "7.50 KHz"},
                        {E::kEqBand4Freq, 1.f, "16.00 KHz"}, {E::kMeterMode, 1.f, "Right"},
                        {E::kEqInsert, 1.f, "In"}};
  for (const Case& c : cases) {
    E e(nullptr);
    e.setParameter(c.index, c.x);
    EXPECT_EQ(display(e, c.index), c.text) << c.index << " " << c.x;
  }
}

TEST(SkarnConsoleStrip, AllOffIsTransparentAndTheLimiterHoldsFullScale) {
  E e(nullptr);
  e.setSampleRate(44100);
  e.setParameter(E::kLimit, 0.f);
  Stereo in = noisePair(4096, 1.f);
  // Adding 1e-18 and taking it away again, as the meter reference further down does, turns 1e-30
  // into exactly 0 and leaves ordinary samples bit for bit alone. The expected input is therefore
  // set to 0 here once the run is over.
  in.left[100] = 1e-30f;
  const Stereo out = run(e, in, 512);
  in.left[100] = 0.f;
  EXPECT_EQ(out.left, in.left);
  EXPECT_EQ(out.right, in.right);

  E limited(nullptr);
  limited.setSampleRate(44100);
  const Stereo loud{std::vector<float>(8192, 1.5f), std::vector<float>(8192, -1.2f)};
  const Stereo l = run(limited, loud, 512);
  for (size_t i = 0; i < l.left.size(); ++i) {
    ASSERT_LE(std::fabs(l.left[i]), 1.f) << i;
    ASSERT_LE(std::fabs(l.right[i]), 1.f) << i;
  }
  EXPECT_GT(l.left.back(), 0.9f);
}

TEST(SkarnConsoleStrip, PhaseLevelsAndBypass) {
  struct Case {
    float phase, input, output;
    double gain;
  };
  // Each level control runs from -15 to 15 dB. At 1 the factor is 10^(15/20) = 10^0.75, about
  // 5.62. In the last row both stand at 7.5 dB, which adds up to the same 15 dB, negated by the
  // phase switch.
  const Case cases[] = {{1.f, 0.5f, 0.5f, -1.0}, {0.f, 1.f, 0.5f, std::pow(10.0, 0.75)},
                        {0.f, 0.5f, 0.f, std::pow(10.0, -0.75)}, {1.f, 0.75f, 0.75f, -std::pow(10.0, 0.75)}};
  const Stereo in = noisePair(1024, 0.1f);
  for (const Case& c : cases) {
    E e(nullptr);
    e.setParameter(E::kLimit, 0.f);
    e.setParameter(E::kPhase, c.phase);
    e.setParameter(E::kInputLevel, c.input);
    e.setParameter(E::kOutputLevel, c.output);
    const Stereo out = run(e, in, 256);
    for (size_t i = 0; i < in.left.size(); ++i) ASSERT_NEAR(out.left[i], in.left[i] * c.gain, 1e-5) << i;
  }
  E e(nullptr);
  for (VstInt32 k : {E::kGateInsert, E::kCompInsert, E::kEqInsert, E::kTubeInsert, E::kPhase}) e.setParameter(k, 1.f);
  e.setParameter(E::kBypass, 1.f);
  const Stereo out = run(e, in, 100);
  EXPECT_EQ(out.left, in.left);
  EXPECT_EQ(out.right, in.right);
  EXPECT_EQ(e.gateMeter(0), 1.f);
  EXPECT_EQ(e.gateMeter(1), 1.f);
}

// Comp PostEQ puts the equaliser before the compressor; EQ Insert off runs
// it in neither place. Checked against the same stages chained by hand.
TEST(SkarnConsoleStrip, EqualiserAndCompressorOrder) {
  const Stereo in = noisePair(8192, 0.5f);
  // With eqOn at 0 neither equaliser branch of the reference runs, so both switch positions must
  // give the plain compressor.
  for (float eqOn : {0.f, 1.f}) {
    for (float post : {0.f, 1.f}) {
      SCOPED_TRACE(testing::Message() << eqOn << " " << post);
      E e(nullptr);
      e.setSampleRate(44100);
      e.setParameter(E::kLimit, 0.f);
      e.setParameter(E::kCompInsert, 1.f);
      e.setParameter(E::kCompThreshold, 0.5f);
      e.setParameter(E::kCompMakeUp, 0.6f);
      e.setParameter(E::kEqBand2Gain, 1.f);
      e.setParameter(E::kEqInsert, eqOn);
      e.setParameter(E::kCompPostEq, post);
      const Stereo out = run(e, in, 512);

      CDunmoreComp comp(44100);
      comp.setParam(3, 0.5);
      comp.setParam(1, e.getParameter(E::kCompAttack));
      comp.setParam(2, e.getParameter(E::kCompRelease));
      comp.setParam(4, e.getParameter(E::kCompRatio));
      // Each side needs its own equaliser because of the filter history; the one compressor yields
      // a single gain for both sides.
      CDunmoreEqualizer eq[2] = {CDunmoreEqualizer(44100), CDunmoreEqualizer(44100)};
      // Entry k of types is set from the effect parameter at entry k of params. The effect holds a
      // band as Q, frequency, gain and the equaliser takes gain, frequency, Q, so the first band
      // maps 0, 1, 2 to 25, 24, 23.
      const int types[12] = {0, 1, 2, 4, 5, 6, 12, 13, 14, 16, 17, 18};
      const VstInt32 params[12] = {25, 24, 23, 28, 27, 26, 31, 30, 29, 34, 33, 32};
      for (auto& q : eq)
        for (int k = 0; k < 12; ++k) q.setParam(types[k], e.getParameter(params[k]));
      const float makeUp = (float)std::pow(10.0, 3.0 / 20.0);
      for (size_t i = 0; i < in.left.size(); ++i) {
        float s[2] = {in.left[i], in.right[i]};
        if (eqOn > 0.5f && post > 0.5f)
          for (int c = 0; c < 2; ++c) eq[c].process(s[c], &s[c]);
        const float g = (float)comp.processStereo(s[0], s[1]);
        for (float& v : s) v = v * g * makeUp;
        if (eqOn > 0.5f && post < 0.5f)
          for (int c = 0; c < 2; ++c) eq[c].process(s[c], &s[c]);
        ASSERT_NEAR(out.left[i], s[0], 1e-4) << i;
        ASSERT_NEAR(out.right[i], s[1], 1e-4) << i;
        // Both chains have now seen the same last sample, so the reduction meter must hold that
        // sample's 1 - g. Read as a parameter, it is raised to the power 0.54.
        if (i == in.left.size() - 1) {
          EXPECT_FLOAT_EQ(e.reductionMeter(0), 1.f - g);
          EXPECT_NEAR(e.getParameter(E::kReductionMeter), std::pow(1.f - g, 0.54f), 1e-6);
        }
      }
    }
  }
}

TEST(SkarnConsoleStrip, MetersFollowTheSelectedSide) {
  E e(nullptr);
  e.setSampleRate(44100);
  e.setParameter(E::kLimit, 0.f);
  e.setParameter(E::kOutputLevel, 0.f);
  // On a constant 0.5 the meter goes 0.5, 0.5 * decay, 0.5 and so on, because an equal sample does
  // not count as higher. After 64 samples, an even count, it rests on a fallen value, one decay
  // step below the level.
  const Stereo in{std::vector<float>(64, 0.5f), std::vector<float>(64, 0.2f)};
  run(e, in, 64);
  // A held level is retaken every other sample: once fallen it is above
  // the meter again.
  const double held = e.meterDecay();
  const double out = 0.5 * std::pow(10.0, -0.75) * held;
  EXPECT_NEAR(e.getParameter(E::kInputMeter), std::pow(0.5 * held, 0.54) * 0.75, 1e-6);
  EXPECT_NEAR(e.getParameter(E::kOutputMeter), std::pow(out, 0.54) * 0.75, 1e-6);
  EXPECT_EQ(e.getParameter(E::kGateMeter), 1.f);
  // No audio runs between these reads: both sides are already metered, and the mode picks which
  // one is reported.
  e.setParameter(E::kMeterMode, 1.f);
  EXPECT_NEAR(e.getParameter(E::kInputMeter), std::pow(0.2 * held, 0.54) * 0.75, 1e-6);
  // One second of silence: 20 dB down.
  const Stereo silence{std::vector<float>(44100, 0.f), std::vector<float>(44100, 0.f)};
  run(e, silence, 441);
  EXPECT_NEAR(e.inputMeter(1), 0.02 * held, 1e-5);
  // Signed comparison: a negative signal leaves the meter falling.
  const Stereo negative{std::vector<float>(64, -0.9f), std::vector<float>(64, -0.9f)};
  const float before = e.inputMeter(0);
  run(e, negative, 64);
  EXPECT_LT(e.inputMeter(0), before);
}

TEST(SkarnConsoleStrip, MonoLeavesTheRightGateMeterAtOne) {
  E e(nullptr);
  e.setSampleRate(44100);
  e.setParameter(E::kGateInsert, 1.f);
  e.setParameter(E::kGateThreshold, 1.f);  // 0 dB: stays closed
  // The output buffers start with different marks: the 5 must be replaced by the gated signal, and
  // the 7 must survive because one output channel is asked for.
  std::vector<float> in(256, 0.1f), out(256, 5.f), spare(256, 7.f);
  float* i[2] = {in.data(), in.data()};
  float* o[2] = {out.data(), spare.data()};
  e.processBlock(i, o, 256, 1, 1);
  EXPECT_EQ(e.gateMeter(0), 0.f);
  EXPECT_EQ(e.gateMeter(1), 1.f);
  EXPECT_EQ(out.back(), 0.f);
  EXPECT_EQ(spare.back(), 7.f);
}

TEST(SkarnConsoleStrip, SampleRateReachesEveryStage) {
  for (double rate : {48000.0, 96000.0, 192000.0}) {
    E e(nullptr);
    e.setSampleRate((float)rate);
    EXPECT_EQ(e.workingRate(), (int)rate);
    EXPECT_DOUBLE_EQ(e.meterDecay(), 1.0 / std::pow(10.0, 1.0 / rate));
    // The default attack of 0.2 ms lasts 9.6 samples at 48000 Hz, which makes the step 1000 /
    // 9600, about 0.104 per sample.
    EXPECT_NEAR(e.noiseGate().attackStep(), 1000.0 / (rate * 0.2), 1e-6);
    EXPECT_DOUBLE_EQ(e.equalizer(1).sampleRate(), rate);
    EXPECT_DOUBLE_EQ(e.tubeStage(1, 1).sampleRate(), rate);
    EXPECT_NEAR(e.compressor().getParam(1), 21.0, 1e-3);
  }
  E low(nullptr);
  low.setSampleRate(22050);
  EXPECT_EQ(low.workingRate(), 44100);
}

TEST(SkarnConsoleStrip, BlockSplitsGiveTheSameOutput) {
  const Stereo in = noisePair(16384, 0.8f);
  Stereo reference;
  // 4096 has to stay first, since its run supplies the reference for the smaller blocks.
  for (int block : {4096, 512, 64, 1}) {
    E e(nullptr);
    e.setSampleRate(48000);
    for (VstInt32 k : {E::kGateInsert, E::kCompInsert, E::kEqInsert, E::kTubeInsert, E::kCompPostEq})
      e.setParameter(k, 1.f);
    e.setParameter(E::kHpf, 0.f);
    e.setParameter(E::kLpf, 0.4f);
    e.setParameter(E::kGateThreshold, 0.8f);
    e.setParameter(E::kCompThreshold, 0.3f);
    e.setParameter(E::kEqBand1Gain, 0.8f);
    e.setParameter(E::kEqBand4Gain, 0.1f);
    e.setParameter(E::kInputLevel, 0.8f);
    const Stereo out = run(e, in, block);
    if (block == 4096) {
      reference = out;
      continue;
    }
    // A stage that moved its state once per block instead of once per sample would break this
    // exact match.
    EXPECT_EQ(out.left, reference.left) << block;
    EXPECT_EQ(out.right, reference.right) << block;
  }
}

// The stereo path's input, output and gate meters step as the
// sample-by-sample rule does (the signed sample followed, the fall in double precision,
// flushed), with the limiter in or out, the phase turned or not and any
// block split: each reference is built from the input and the output.
TEST(SkarnConsoleStrip, StereoMetersStepAsTheSampleRule) {
  // Noise for 6000 samples, then silence for 6000, so the meters both follow peaks and fall
  // freely. The silent half lowers the input meter to about 0.73, which keeps the final value well
  // above zero.
  Stereo in = noisePair(6000, 0.9f);
  in.left.resize(12000, 0.f);
  in.right.resize(12000, 0.f);
  for (float limit : {0.f, 1.f})
    for (float phase : {0.f, 1.f})
      for (int block : {1, 37, 512}) {
        SCOPED_TRACE(testing::Message() << "limit " << limit << " phase " << phase << " block " << block);
        E e(nullptr);
        for (VstInt32 k : {E::kGateInsert, E::kCompInsert, E::kEqInsert, E::kTubeInsert})
          e.setParameter(k, 1.f);
        e.setParameter(E::kEqBand2Gain, 0.9f);
        e.setParameter(E::kOutputLevel, 1.f);
        e.setParameter(E::kLimit, limit);
        e.setParameter(E::kPhase, phase);
        e.setParameter(E::kHpf, 0.2f);
        e.setParameter(E::kLpf, 0.6f);
        e.setParameter(E::kGateThreshold, 0.7f);
        const Stereo out = run(e, in, block);
        const double decay = e.meterDecay();
        // The gate meter: the last gain of the front end taken sample by sample.
        CSteppedPassFilters pass[2] = {CSteppedPassFilters(44100, CSteppedPassFilters::Form::SkarnConsoleStrip),
                                       CSteppedPassFilters(44100, CSteppedPassFilters::Form::SkarnConsoleStrip)};
        // One gate serves both sides. Its gain depends on the phase switch and pass filters alone
        // here, so the later stages are left out of this rebuild.
        CDunmoreGate gate(44100);
        for (CSteppedPassFilters& p : pass) {
          p.setParam(1, 0.2f);
          p.setParam(0, 0.6f);
        }
        gate.setParam(2, 0.7);
        gate.setParam(0, e.getParameter(E::kGateAttack));
        gate.setParam(1, e.getParameter(E::kGateRelease));
        double gain = 0.0;
        for (size_t n = 0; n < in.left.size(); ++n) {
          float s[2] = {in.left[n], in.right[n]};
          for (float& x : s) {
            x = (phase > 0.5f ? -x : x) + 1e-18f - 1e-18f;
            // The distance of x from the start of s is 0 or 1 and picks the filter belonging to
            // that side.
            x = pass[&x - s].process(x, &x);
          }
          gain = gate.processStereo(s[0], s[1], &s[0], &s[1]);
        }
        EXPECT_EQ(e.gateMeter(0), (float)gain);
        EXPECT_EQ(e.gateMeter(1), (float)gain);
        for (int c = 0; c < 2; ++c) {
          float inPeak = 0.f, outPeak = 0.f;
          const std::vector<float>& x = c ? in.right : in.left;
          const std::vector<float>& y = c ? out.right : out.left;
          for (size_t n = 0; n < x.size(); ++n) {
            const float s = (phase > 0.5f ? -x[n] : x[n]) + 1e-18f - 1e-18f;  // input level 0 dB
            // The product is formed in double and only then rounded to float. A product in float
            // could round differently at some step, and the exact comparison at the end would
            // fail.
            inPeak = s > inPeak ? s : (float)(inPeak * decay);
            outPeak = y[n] > outPeak ? y[n] : (float)(outPeak * decay);
            inPeak = inPeak + 1e-18f - 1e-18f;
            outPeak = outPeak + 1e-18f - 1e-18f;
          }
          EXPECT_EQ(e.inputMeter(c), inPeak) << c;
          EXPECT_EQ(e.outputMeter(c), outPeak) << c;
        }
      }
}
