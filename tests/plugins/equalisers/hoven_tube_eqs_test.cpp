// Hoven Tube EQs: parameter laws and the chain against the cookbook
// filters and the stated static laws, through the effect class itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "CHovenTubeEQsEffect.h"
#include "hoven_lantern_test_support.h"
#include "TarnwellVendorCodes.h"

using namespace eq_test;

namespace {

using Path = CHovenSignalPath;

// The effect starts at its defaults and at 44100 Hz, the rate the helpers below assume unless told
// otherwise.
std::unique_ptr<CHovenTubeEQsEffect> makeEffect() { return std::unique_ptr<CHovenTubeEQsEffect>(new CHovenTubeEQsEffect(nullptr)); }

// Colours and clipper out, so that only the filters under test and the
// fixed input low-pass shape the signal.
void plain(CHovenTubeEQsEffect& e) {
  // Both sections stay switched on, so their filters are still in the signal path.
  e.setParameter(Path::kMidVintage, 0.f);
  e.setParameter(Path::kProgramVintage, 0.f);
  e.setParameter(Path::kClipper, 0.f);
}

// Runs one sample through both channels; returns the left result.
float tick(CHovenTubeEQsEffect& e, float x) {
  // Blocks of one frame, so filter and meter state carries over from call to call and repeated
  // ticks form one continuous signal.
  float in[2] = {x, x}, out[2] = {0.f, 0.f};
  float* ins[2] = {&in[0], &in[1]};
  float* outs[2] = {&out[0], &out[1]};
  e.processBlock(ins, outs, 1, 2, 2);
  return out[0];
}

// Measures the whole chain, input low-pass included. Callers that want one filter's gain subtract
// the same measurement on a flat effect.
double effectGainDb(CHovenTubeEQsEffect& e, double hertz, double rate = 44100.0) {
  return gainDb([&](float x) { return tick(e, x); }, hertz, rate);
}

// Steady output for a constant input.
float dcOut(CHovenTubeEQsEffect& e, float level, int samples = 44100 * 2) {
  // Two seconds by default, which lets even the low shelves settle before the last sample is
  // taken.
  float y = 0.f;
  for (int i = 0; i < samples; ++i) y = tick(e, level);
  return y;
}

struct Setting {
  VstInt32 index;
  float value;
};

}  // namespace

// Each row sets one normalised value and reads the resulting frequency back from the live signal
// path. For the middle and high mid bands the step also selects the bandwidth: 3000 Hz comes with
// 1.3 octaves, 7000 Hz with 0.5.
TEST(HovenTubeEQs, StepTablesGiveFrequenciesAndBandwidths) {
  auto e = makeEffect();
  const Path& p = e->signalPath();
  // The rows at 0.7f and 0.9f pin the rounding at a step edge. Both floats are stored slightly
  // below their decimal values, and the lower step is expected: 2000 Hz where 0.75 gives 3000, and
  // 4000 Hz where 0.91 gives 5000.
  struct Row {
    VstInt32 index;
    float n;
    float frequency;
    float bandwidth;  // 0: not checked
  } rows[] = {
      {Path::kMidLowFreq, 0.f, 200, 0},        {Path::kMidLowFreq, 0.25f, 300, 0},
      {Path::kMidLowFreq, 1.f, 1000, 0},       {Path::kMidMidFreq, 0.f, 200, 1.5f},
      {Path::kMidMidFreq, 0.75f, 3000, 1.3f},  {Path::kMidMidFreq, 0.7f, 2000, 1.5f},
      {Path::kMidMidFreq, 0.91f, 5000, 0.7f},   {Path::kMidMidFreq, 0.9f, 4000, 1.1f},   {Path::kMidMidFreq, 1.f, 7000, 0.5f},
      {Path::kMidHighFreq, 0.f, 1500, 1.4f},   {Path::kMidHighFreq, 0.5f, 3000, 0.9f},
      {Path::kMidHighFreq, 1.f, 5000, 0.5f},   {Path::kProgramLowFreq, 0.f, 50, 0},
      {Path::kProgramLowFreq, 0.34f, 90, 0},   {Path::kProgramLowFreq, 1.f, 300, 0},
      {Path::kProgramHighFreq, 0.f, 3000, 0},  {Path::kProgramHighFreq, 0.5f, 8000, 0},
      {Path::kProgramHighFreq, 1.f, 16000, 0}, {Path::kProgramAttenSelect, 0.f, 2000, 0},
      {Path::kProgramAttenSelect, 0.5f, 4000, 0}, {Path::kProgramAttenSelect, 1.f, 8000, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "index " << r.index << " n " << r.n);
    e->setParameter(r.index, r.n);
    float f = 0.f, bw = 0.f;
    switch (r.index) {
      case Path::kMidLowFreq: f = p.midLowFrequency(); break;
      case Path::kMidMidFreq: f = p.midFrequency(); bw = p.midBandwidth(); break;
      case Path::kMidHighFreq: f = p.midHighFrequency(); bw = p.midHighBandwidth(); break;
      case Path::kProgramLowFreq: f = p.programLowFrequency(); break;
      case Path::kProgramHighFreq: f = p.programHighFrequency(); break;
      // Reached by the kProgramAttenSelect rows; a row for a new index needs its own case, or it
      // would be checked against the high cut.
      default: f = p.programHighCutFrequency(); break;
    }
    EXPECT_EQ(f, r.frequency);
    if (r.bandwidth > 0.f) {
      EXPECT_FLOAT_EQ(bw, r.bandwidth);
    }
  }
}

TEST(HovenTubeEQs, PlainValueModeTakesStepNumbers) {
  auto e = makeEffect();
  // Switches step parameters from normalised values to step numbers; code 0 at the end switches
  // back.
  e->vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0.f);
  ASSERT_TRUE(e->isPlainValueMode());
  e->setParameter(Path::kMidMidFreq, 7.f);
  EXPECT_EQ(e->signalPath().midFrequency(), 3000.f);
  EXPECT_FLOAT_EQ(e->signalPath().midBandwidth(), 1.3f);
  e->setParameter(Path::kMidMidFreq, 99.f);  // clamped to the last step
  EXPECT_EQ(e->signalPath().midFrequency(), 7000.f);
  // Non-step parameters still take normalised values.
  e->setParameter(Path::kInput, 0.75f);
  // The input gain spans 36 dB around 0.5: (0.75 - 0.5) * 36 = +9 dB, a factor of about 2.82.
  EXPECT_NEAR(e->signalPath().inputGain(), std::pow(10.f, 9.f / 20.f), 1e-5);
  // A rate change in plain-value mode keeps every step.
  e->setParameter(Path::kProgramHighFreq, 5.f);
  // The rate change redesigns the filters from stored values. A step number read as a normalised
  // value at this point would select another frequency.
  e->setSampleRate(96000.f);
  EXPECT_EQ(e->signalPath().midFrequency(), 7000.f);
  EXPECT_EQ(e->signalPath().programHighFrequency(), 12000.f);
  // This one was never set here: a default from before the mode was switched on must survive as
  // well.
  EXPECT_EQ(e->signalPath().midLowFrequency(), 500.f);
  e->vendorSpecific(0, 0, nullptr, 0.f);
  EXPECT_FALSE(e->isPlainValueMode());
}

// Each section gain law at the centre of its filter, where a cookbook
// peaking filter gives exactly its gain and a shelf exactly half of it.
TEST(HovenTubeEQs, SectionGainsAtTheirCentres) {
  // The default of kBandwidth, on which the high peak's laws depend.
  const float bw = 0.5f;
  // Full boost at that bandwidth: 20.5 - 9 * 0.5^0.55, about 14.35 dB.
  const float top = 20.5f - 9.f * std::pow(bw, 0.55f);
  // In the row with attenuation two filters meet at 8000 Hz. The attenuation raises the peak by
  // 0.5 * (10 - 5) = 2.5 dB, while the high cut, a shelf of -(17^0.5 - 1) = -3.12 dB, takes off
  // half of that at its centre: 14.35 + 2.5 - 1.56 = 15.29 dB. At full attenuation the shelf is
  // -16 dB, hence the -8 in the 2 kHz row.
  struct Case {
    const char* what;
    std::vector<Setting> settings;
    double probe;
    double expectedDb;
  } cases[] = {
      {"mid low boost full", {{Path::kMidLowBoost, 1.f}}, 500, 10.5},
      {"mid low boost 0.5", {{Path::kMidLowBoost, 0.5f}}, 500, 10.5 * std::pow(0.5, 1.4)},
      {"mid dip full", {{Path::kMidMidAtten, 1.f}}, 1500, -12},
      {"mid dip 0.3 at step 7", {{Path::kMidMidFreq, 0.75f}, {Path::kMidMidAtten, 0.3f}}, 3000, -12 * std::pow(0.3, 0.75)},
      {"mid high boost full", {{Path::kMidHighBoost, 1.f}}, 3000, 8.5},
      {"mid high boost 0.4", {{Path::kMidHighBoost, 0.4f}}, 3000, 8.5 * std::pow(0.4, 1.2)},
      {"program high peak", {{Path::kProgramHighBoost, 1.f}}, 8000, top},
      {"program high peak half", {{Path::kProgramHighBoost, 0.5f}}, 8000, std::pow(top + 1.0, 0.5) - 1.0},
      {"program high peak with atten",
       {{Path::kProgramHighBoost, 1.f}, {Path::kProgramHighAtten, 0.5f}},
       8000,
       (top + 0.5 * (10 - 10 * bw)) - 0.5 * (std::pow(17.0, 0.5) - 1.0)},
      {"16 kHz law ignores atten",
       {{Path::kProgramHighFreq, 1.f}, {Path::kProgramHighBoost, 1.f}, {Path::kBandwidth, 0.2f}},
       16000,
       21.5 - 9.5 * 0.2},
      {"high cut at 2 kHz", {{Path::kProgramAttenSelect, 0.f}, {Path::kProgramHighAtten, 1.f}}, 2000, -8},
      {"low boost shelf", {{Path::kProgramLowBoost, 1.f}}, 180, 8.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Measuring against a second effect without the settings cancels the input low-pass, which is
    // not flat at the higher probes. Both start fresh, so their histories match too.
    auto flat = makeEffect();
    plain(*flat);
    auto e = makeEffect();
    plain(*e);
    for (const Setting& s : c.settings) e->setParameter(s.index, s.value);
    EXPECT_NEAR(effectGainDb(*e, c.probe) - effectGainDb(*flat, c.probe), c.expectedDb, 0.03);
  }
}

// Off the centre the bands follow the cookbook curves of the stated
// bandwidths and slopes.
TEST(HovenTubeEQs, BandShapesFollowTheCookbook) {
  // Must equal the effect's rate, because the shape of a digital filter near the top of the band
  // depends on it.
  const double rate = 44100.0;
  // In the high peak row kBandwidth 0 gives the widest case named here: 2.3^0 + 0.7 = 1.7 octaves
  // at the full 20.5 dB.
  struct Case {
    const char* what;
    std::vector<Setting> settings;
    Biquad reference;
  } cases[] = {
      {"mid dip 1.5 octaves", {{Path::kMidMidAtten, 1.f}}, cookbookPeaking(1500, -12, 1.5, rate)},
      {"mid high at step 4", {{Path::kMidHighFreq, 1.f}, {Path::kMidHighBoost, 1.f}}, cookbookPeaking(5000, 8.5, 0.5, rate)},
      {"high peak bandwidth law",
       {{Path::kProgramHighBoost, 1.f}, {Path::kBandwidth, 0.f}},
       cookbookPeaking(8000, 20.5, std::pow(2.3, 0.0) + 0.7, rate)},
      {"low cut shelf", {{Path::kProgramLowAtten, 1.f}, {Path::kProgramLowFreq, 1.f}}, cookbookShelf(false, 300, -20, 0.45, rate)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto flat = makeEffect();
    plain(*flat);
    auto e = makeEffect();
    plain(*e);
    for (const Setting& s : c.settings) e->setParameter(s.index, s.value);
    // The probes lie on both sides of the centres, so a wrong bandwidth or slope shows even where
    // the centre gain is right.
    for (double f : {100.0, 700.0, 2500.0, 6000.0, 11000.0})
      EXPECT_NEAR(effectGainDb(*e, f) - effectGainDb(*flat, f), c.reference.magnitudeDb(f, rate), 0.05) << f << " Hz";
  }
}

// At DC every stage has a closed form: shelves A^2, peaks 1, the low-pass 1,
// the colours the sum of their taps.
TEST(HovenTubeEQs, StaticGainsOfTheWholeChain) {
  // All three taps add up for a constant signal: about 1.0649 for the mid colour and 1.0949 for
  // the program colour.
  const double midColour = 1.0232077 + 2 * 0.0208577, programColour = 1.0332077 + 2 * 0.0308577;
  // With the boost full as well, the cut reaches -25 dB instead of its own -20. The two shelves
  // run in parallel and the input is subtracted once: 7.080 + 0.056 - 1 = 6.136. Half a cut alone
  // is -20 * 0.5^1.2 = -8.7 dB, a gain of about 0.367.
  struct Case {
    const char* what;
    std::vector<Setting> settings;
    double gain;
  } cases[] = {
      {"flat", {}, 1.0},
      {"input +9 dB", {{Path::kInput, 0.75f}}, std::pow(10.0, 9.0 / 20)},
      {"output -9 dB", {{Path::kOutput, 0.25f}}, std::pow(10.0, -9.0 / 20)},
      {"low boost and cut in parallel",
       {{Path::kProgramLowBoost, 1.f}, {Path::kProgramLowAtten, 1.f}},
       std::pow(10.0, 17.0 / 20) + std::pow(10.0, -25.0 / 20) - 1.0},
      {"low cut half", {{Path::kProgramLowAtten, 0.5f}}, std::pow(10.0, -20.0 * std::pow(0.5, 1.2) / 20)},
      {"mid colour", {{Path::kMidVintage, 1.f}}, midColour},
      {"both colours", {{Path::kMidVintage, 1.f}, {Path::kProgramVintage, 1.f}}, midColour * programColour},
      {"program section out ignores its shelves",
       {{Path::kProgramLowBoost, 1.f}, {Path::kProgramOn, 0.f}},
       1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = makeEffect();
    plain(*e);
    for (const Setting& s : c.settings) e->setParameter(s.index, s.value);
    // The tolerance is relative, one part in a thousand, since the gains run from about 0.35 to
    // above 6.
    EXPECT_NEAR(dcOut(*e, 0.01f) / 0.01, c.gain, 1e-3 * c.gain);
  }
}

// The parallel shelves' stretch form against tickBiquad per sample, bit for
// bit: boost and cut drawn on their own per channel, tiny samples reaching
// the denormal flush, at two rates and over uneven splits; states too.
TEST(HovenTubeEQs, ParallelShelvesGiveThePerSampleBits) {
  // A fixed seed keeps the input the same on every run of a given library.
  std::mt19937 random(4);
  std::uniform_real_distribution<float> uniform(-1.f, 1.f);
  std::vector<float> left(1500), right(1500);
  for (size_t i = 0; i < left.size(); ++i) {
    // The first 30 of every 300 left samples lie below the smallest normal float, about 1.18e-38;
    // the right channel has no such stretches, so the channels take different paths.
    left[i] = i % 300 < 30 ? 1e-39f * uniform(random) : 0.8f * uniform(random);
    right[i] = 0.5f * uniform(random);
  }
  for (float rate : {44100.f, 96000.f})
    for (int split : {1500, 256, 13, 1}) {
      BiquadFilter boost[2], cut[2];
      for (int c = 0; c < 2; ++c) {
        // Every filter gets its own design, so mixing up channels or shelves changes the result.
        // The boosts are 6.8 dB at 50 Hz and 11.9 dB at 140 Hz, the cuts -14 dB at 90 Hz and -10
        // dB at 300 Hz.
        designLowShelf(boost[c], 50.f + 90.f * c, 17.f * (0.4f + 0.3f * c), 0.55f, rate);
        designLowShelf(cut[c], 90.f + 210.f * c, -20.f * (0.7f - 0.2f * c), 0.55f, rate);
        cut[c].y1 = 0.01f * (c + 1);  // a state left by an earlier run
      }
      // Copied before anything runs, so both forms start from the same coefficients and state.
      BiquadFilter refBoost[2] = {boost[0], boost[1]}, refCut[2] = {cut[0], cut[1]};
      std::vector<float> want[2] = {left, right}, got[2] = {left, right};
      for (int c = 0; c < 2; ++c)
        for (float& x : want[c]) x = tickBiquad(refBoost[c], x) + tickBiquad(refCut[c], x) - x;
      for (size_t at = 0; at < left.size(); at += split) {
        // The last block takes what is left: splits of 256 end with 220 samples, splits of 13 with
        // 5.
        const int n = (int)std::min<size_t>(split, left.size() - at);
        Path::parallelShelves(boost, cut, got[0].data() + at, got[1].data() + at, n);
      }
      for (int c = 0; c < 2; ++c) {
        // memcmp is stricter than ==, which would accept -0 for +0.
        EXPECT_EQ(0, std::memcmp(got[c].data(), want[c].data(), left.size() * sizeof(float))) << rate << " " << split;
        // The states must agree too, or a difference would only surface in a later block.
        EXPECT_EQ(0, std::memcmp(&boost[c], &refBoost[c], sizeof(BiquadFilter))) << rate << " " << split;
        EXPECT_EQ(0, std::memcmp(&cut[c], &refCut[c], sizeof(BiquadFilter))) << rate << " " << split;
      }
    }
}

namespace {

// The chain one sample at a time, each channel through every stage in turn:
// the form the path's block forms must match bit for bit. It starts from a
// copy of a path's filters; colours and meters start at rest.
struct PerSampleChain {
  BiquadFilter lowPass[2];
  BiquadFilter f[Path::kFilterCount][2];
  // Indexed by section, channel and age: [0] is the previous sample, [1] the one before it.
  float history[2][2][2] = {};
  float meters[2] = {0.f, 0.f};
  float inGain, outGain;
  bool clip;
  // Kept in double: the product with a meter is rounded to float only once, which the bit
  // comparison depends on.
  double fall;

  // Takes gains and filters as they stand, so the path must have its rate and parameters set
  // before this and must not have processed anything yet.
  PerSampleChain(const Path& p, bool clipIn)
      : inGain(p.inputGain()), outGain(p.outputGain()), clip(clipIn), fall(p.meterFall()) {
    for (int c = 0; c < 2; ++c) {
      lowPass[c] = p.inputLowPass(c);
      for (int k = 0; k < Path::kFilterCount; ++k) f[k][c] = p.sectionFilter((Path::Filter)k, c);
    }
  }

  // Returns +0 for subnormals of either sign; zeros and all other values pass unchanged.
  static float flush(float v) { return std::fpclassify(v) == FP_SUBNORMAL ? 0.f : v; }

  float colour(int section, int c, float x, bool vintage) {
    const float centre = section == 0 ? 1.0232077f : 1.0332077f;
    const float outer = section == 0 ? 0.0208577f : 0.0308577f;
    float* h = history[section][c];
    // A symmetric three-tap filter around the previous sample, so the coloured signal is one
    // sample late.
    const float coloured = centre * h[0] + outer * (x + h[1]);
    h[1] = h[0];
    h[0] = x;
    // The history has already advanced, even with the colour out, so switching it in continues
    // from the real past samples. The uncoloured signal is neither delayed nor flushed.
    return vintage ? flush(coloured) : x;
  }

  float channel(int c, float x, const Path::Switches& s) {
    // A section that is out is not ticked at all: its filters and colour history keep their state
    // until it is switched in again.
    if (s.midOn) {
      for (int k : {Path::kMidLow, Path::kMidDip, Path::kMidHigh}) x = tickBiquad(f[k][c], x);
      x = colour(0, c, x, s.midVintage);
    }
    if (s.programOn) {
      const float boost = tickBiquad(f[Path::kLowBoost][c], x);
      const float cut = tickBiquad(f[Path::kLowCut][c], x);
      x = boost + cut - x;
      x = tickBiquad(f[Path::kHighPeak][c], x);
      x = tickBiquad(f[Path::kHighCut][c], x);
      x = colour(1, c, x, s.programVintage);
    }
    x *= outGain;
    if (clip) {
      // Drive, clamp, then the cubic: 0.5 becomes 0.4 and leaves as 0.6 - 0.032 = 0.568, while
      // anything driven past 0.99 leaves as about 0.99985.
      x *= 0.8f;
      if (x > 0.99f) x = 0.99f;
      if (x < -0.99f) x = -0.99f;
      // The cast makes both multiplications double; a cube in float would round differently.
      const double cube = (double)x * x * x;
      x = (float)(1.5 * x - 0.5 * cube);
    }
    return flush(x);
  }

  void follow(float left, float right) {
    const float levels[2] = {std::fabs(left), std::fabs(right)};
    // Rises at once and falls by a constant factor per sample. A level merely equal to the meter
    // counts as a fall.
    for (int c = 0; c < 2; ++c) meters[c] = levels[c] > meters[c] ? levels[c] : (float)(meters[c] * fall);
  }

  void process(const float* const* in, float* const* out, int n, bool stereoIn, bool stereoOut,
               const Path::Switches& s) {
    for (int i = 0; i < n; ++i) {
      // Bypass copies the input without touching filters or histories; only the meters go on
      // falling, with a tiny offset that keeps them above the subnormal range.
      if (s.powerOff) {
        out[0][i] = in[0][i];
        if (stereoOut) out[1][i] = stereoIn ? in[1][i] : in[0][i];
        for (float& m : meters) m = (float)(m * fall) + 1e-24f;
        continue;
      }
      float x[2];
      // Adding and subtracting the constant rounds extremely small inputs to zero and turns -0
      // into +0, while ordinary samples come through unchanged. The two operations must not be
      // folded together.
      x[0] = in[0][i] + 1e-18f - 1e-18f;
      x[1] = stereoIn ? in[1][i] + 1e-18f - 1e-18f : x[0];
      for (int c = 0; c < 2; ++c) x[c] = tickBiquad(lowPass[c], x[c]) * inGain;
      // The input meter reads after the low-pass and the input gain; the output meter, below,
      // reads the finished samples.
      if (!s.meterOutput) follow(x[0], x[1]);
      // Both channels run even when only one is written, since the second still feeds its meter
      // and its filter states.
      for (int c = 0; c < 2; ++c) x[c] = channel(c, x[c], s);
      out[0][i] = x[0];
      if (stereoOut) out[1][i] = x[1];
      if (s.meterOutput) follow(x[0], x[1]);
    }
  }
};

// The arguments are bare bools in signal order apart from the power switch, which comes last;
// check the order when adding a row.
Path::Switches switches(bool meterOutput, bool midOn, bool midVintage, bool programOn, bool programVintage,
                        bool powerOff = false) {
  Path::Switches s;
  s.powerOff = powerOff;
  s.meterOutput = meterOutput;
  s.midOn = midOn;
  s.midVintage = midVintage;
  s.programOn = programOn;
  s.programVintage = programVintage;
  return s;
}

}  // namespace

TEST(HovenTubeEQs, BlockFormsGiveThePerSampleBits) {
  // Noise with loud passages into the clipper and long silences whose
  // decaying tails reach the subnormal flushes.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> uniform(-1.f, 1.f);
  std::vector<float> input[2] = {std::vector<float>(60000), std::vector<float>(60000)};
  for (int i = 0; i < 60000; ++i) {
    // Ten parts of 6000 samples: part 1 is loud at 900, part 3 and parts 6 to 9 are silent, the
    // others peak at 0.4. Part 4 feeds the right channel -0, which must come out as the reference
    // has it.
    const int part = i / 6000;
    const float level = part == 1 ? 900.f : part == 3 || part >= 6 ? 0.f : 0.4f;
    input[0][i] = level * uniform(random);
    input[1][i] = part == 4 ? -0.f : 0.7f * level * uniform(random);
  }
  // Gains away from zero in every band, so that no filter is a plain pass-through whose omission
  // would go unnoticed.
  const Setting settings[] = {
      {Path::kInput, 0.6f},         {Path::kOutput, 0.55f},       {Path::kMidLowFreq, 0.25f},
      {Path::kMidLowBoost, 0.6f},   {Path::kMidMidFreq, 0.7f},    {Path::kMidMidAtten, 0.5f},
      {Path::kMidHighFreq, 0.75f},  {Path::kMidHighBoost, 0.7f},  {Path::kProgramLowBoost, 0.6f},
      {Path::kProgramLowAtten, 0.4f}, {Path::kProgramLowFreq, 0.f}, {Path::kBandwidth, 0.3f},
      {Path::kProgramHighBoost, 0.7f}, {Path::kProgramHighFreq, 0.5f}, {Path::kProgramHighAtten, 0.5f},
      {Path::kProgramAttenSelect, 0.5f},
  };
  // A row with cycle set takes the next of these switch sets at every call.
  const Path::Switches sequence[] = {
      switches(true, true, true, true, true),   switches(true, false, true, true, true),
      switches(false, true, false, true, true), switches(true, true, true, false, false),
      switches(true, true, true, true, true, true), switches(false, true, true, true, false),
  };
  // A missing input or output is passed to the path as a null pointer. With cycle set, s is not
  // used.
  struct Case {
    const char* name;
    Path::Switches s;
    bool clip;
    int inputs, outputs;
    bool cycle;
  } cases[] = {
      {"all in", switches(true, true, true, true, true), true, 2, 2, false},
      {"input meter, clipper out", switches(false, true, true, true, true), false, 2, 2, false},
      {"colours out", switches(true, true, false, true, false), true, 2, 2, false},
      {"one input", switches(true, true, true, true, true), true, 1, 2, false},
      {"one output", switches(false, true, true, true, true), true, 2, 1, false},
      {"mid section out", switches(true, false, true, true, true), true, 2, 2, false},
      {"program section out", switches(true, true, true, false, true), true, 2, 2, false},
      {"switches change between calls", {}, true, 2, 2, true},
  };
  // The uneven pattern has ten lengths and the switch sequence six entries, so their pairing
  // repeats only after 30 calls.
  const std::vector<int> splitPatterns[] = {{512}, {1, 9, 10, 11, 37, 256, 3, 301, 700, 2}};
  for (const Case& c : cases)
    for (double rate : {44100.0, 96000.0})
      for (const std::vector<int>& splits : splitPatterns) {
        SCOPED_TRACE(testing::Message() << c.name << ", " << rate << " Hz, first split " << splits[0]);
        Path path(rate);
        path.setSampleRate(rate);
        for (const Setting& set : settings) path.setParameter(set.index, set.value);
        // The clipper is a parameter of the path and not part of Switches, so the reference is
        // told about it separately.
        path.setParameter(Path::kClipper, c.clip ? 1.f : 0.f);
        // Built after the last setParameter, because it copies the designed filters.
        PerSampleChain reference(path, c.clip);
        std::vector<float> got[2] = {std::vector<float>(60000), std::vector<float>(60000)};
        std::vector<float> want[2] = {got[0], got[1]};
        int call = 0;
        for (int at = 0; at < 60000; ++call) {
          // Cuts the last block to what remains: with 512 that is 96 samples after 117 full
          // blocks.
          const int n = std::min(splits[call % splits.size()], 60000 - at);
          const Path::Switches& s = c.cycle ? sequence[call % 6] : c.s;
          const float* in[2] = {input[0].data() + at, c.inputs == 2 ? input[1].data() + at : nullptr};
          float* out[2] = {got[0].data() + at, c.outputs == 2 ? got[1].data() + at : nullptr};
          // The reference always gets two buffers but leaves the second alone when there is one
          // output.
          float* ref[2] = {want[0].data() + at, want[1].data() + at};
          path.process(in, out, n, c.inputs, c.outputs, s);
          reference.process(in, ref, n, c.inputs == 2, c.outputs == 2, s);
          // Exact, and after every call, so a failure names the first block in which the meters
          // part.
          for (int m = 0; m < 2; ++m) ASSERT_EQ(path.meterLevel(m), reference.meters[m]) << "call " << call;
          at += n;
        }
        for (int ch = 0; ch < c.outputs; ++ch)
          for (int i = 0; i < 60000; ++i)
            ASSERT_EQ(0, std::memcmp(&got[ch][i], &want[ch][i], sizeof(float)))
                << "channel " << ch << " sample " << i << ": " << got[ch][i] << " for " << want[ch][i];
        // Covers both channels even with one output: the state of the unwritten channel must have
        // advanced the same way.
        for (int ch = 0; ch < 2; ++ch) {
          EXPECT_EQ(0, std::memcmp(&path.inputLowPass(ch), &reference.lowPass[ch], sizeof(BiquadFilter)));
          for (int k = 0; k < Path::kFilterCount; ++k)
            EXPECT_EQ(0, std::memcmp(&path.sectionFilter((Path::Filter)k, ch), &reference.f[k][ch], sizeof(BiquadFilter)))
                << "filter " << k << " channel " << ch;
        }
      }
}

TEST(HovenTubeEQs, ClipperLaw) {
  // The first two levels stay on the curve, 0.1 giving 0.08 and then 0.11974; the last two are
  // clamped and both end at about 0.99985.
  for (float level : {0.1f, 0.5f, 2.f, 40.f}) {
    SCOPED_TRACE(level);
    auto e = makeEffect();
    plain(*e);
    // With both sections out and the gains at their defaults, a settled constant reaches the
    // clipper unchanged.
    e->setParameter(Path::kMidOn, 0.f);
    e->setParameter(Path::kProgramOn, 0.f);
    e->setParameter(Path::kClipper, 1.f);
    double x = 0.8 * level;
    if (x > 0.99) x = 0.99;
    EXPECT_NEAR(dcOut(*e, level), 1.5 * x - 0.5 * x * x * x, 1e-5);
    // Runs straight on from the positive level, so these ten samples catch the swing to the other
    // side; the bound holds during the transition as well.
    EXPECT_LE(std::fabs(dcOut(*e, -level, 10)), 1.5 * 0.99 - 0.5 * 0.99 * 0.99 * 0.99 + 1e-6);
  }
}

TEST(HovenTubeEQs, ColourDelaysBySampleAndPowerBypassesExactly) {
  auto e = makeEffect();
  plain(*e);
  e->setParameter(Path::kProgramOn, 0.f);
  e->setParameter(Path::kMidVintage, 1.f);
  // The mid colour's taps appear one sample behind the low-passed impulse.
  auto reference = makeEffect();
  plain(*reference);
  // Both sections out leaves just the low-pass, which supplies the impulse response that the
  // colour's taps are applied to.
  reference->setParameter(Path::kProgramOn, 0.f);
  reference->setParameter(Path::kMidOn, 0.f);
  std::vector<float> lp(6), coloured(6);
  for (int i = 0; i < 6; ++i) {
    lp[i] = tick(*reference, i == 0 ? 1.f : 0.f);
    coloured[i] = tick(*e, i == 0 ? 1.f : 0.f);
  }
  EXPECT_NEAR(coloured[0], 0.0208577 * lp[0], 1e-6);
  // Each output is the outer tap times the newest and the second-last sample plus the centre tap
  // times the one between; at i = 1 there is no second-last sample yet.
  for (int i = 1; i < 6; ++i)
    EXPECT_NEAR(coloured[i], 0.0208577 * (lp[i] + (i >= 2 ? lp[i - 2] : 0.f)) + 1.0232077 * lp[i - 1], 1e-6) << i;

  // Power at 1 copies the input bit for bit and lets the meters fall.
  auto p = makeEffect();
  // Lifts the meters first, so that there is something to fall.
  dcOut(*p, 0.5f, 1000);
  const float before = p->getMeterValue(30);
  p->setParameter(Path::kPower, 1.f);
  // Includes a value far beyond the clipper's range and one small enough to be rounded away, both
  // of which normal processing would alter.
  const float odd[] = {0.3f, -1e-30f, 7.f, -0.123456f};
  for (float x : odd) EXPECT_EQ(tick(*p, x), x);
  // Four samples ran in bypass: four multiplications by the fall factor and four offsets of 1e-24.
  EXPECT_NEAR(p->getMeterValue(30), before * std::pow(p->signalPath().meterFall(), 4.0) + 4e-24, 1e-6);
  EXPECT_LT(p->getMeterValue(31), before);
}

TEST(HovenTubeEQs, MetersFollowInputOrOutputAndFall) {
  // Output +18 dB with the clipper: the output meter reads the clipped level,
  // the input meter the level after the input gain.
  struct Case {
    // 1 selects the output. There 0.25 raised by 18 dB is 1.99, times 0.8 is 1.59, clamped to 0.99
    // and shaped to 0.99985. The input meter sits before the output gain and sees 0.25.
    float meterSwitch;
    double expected;
  } cases[] = {{1.f, 0.99985}, {0.f, 0.25}};
  for (const Case& c : cases) {
    auto e = makeEffect();
    e->setParameter(Path::kMeter, c.meterSwitch);
    e->setParameter(Path::kMidOn, 0.f);
    e->setParameter(Path::kProgramOn, 0.f);
    e->setParameter(Path::kOutput, 1.f);
    // A 100 Hz sine passes the input low-pass unchanged; its crest (a quarter cycle into the eleventh) is 0.25.
    for (int i = 0; i < 4410 + 111; ++i) tick(*e, (float)(0.25 * std::sin(2.0 * kPi * 100.0 * i / 44100.0)));
    // Read just after a crest.
    EXPECT_NEAR(e->getMeterValue(30), c.expected, 1e-3 * c.expected);
    EXPECT_NEAR(e->getMeterValue(31), c.expected, 1e-3 * c.expected);
    const float peak = e->getMeterValue(30);
    for (int i = 0; i < 44100; ++i) tick(*e, 0.f);
    // 20 dB in 2.5 s: one second is 8 dB.
    EXPECT_NEAR(20.0 * std::log10(e->getMeterValue(30) / peak), -8.0, 0.01);
  }
  auto e = makeEffect();
  // The meters answer to 30 and 31 only; their neighbours read as zero.
  EXPECT_EQ(e->getMeterValue(29), 0.f);
  EXPECT_EQ(e->getMeterValue(32), 0.f);
}

// The texts are labels of their own and not the filter frequencies: kProgramLowFreq at 0 reads "20
// Hz" while the step table test finds 50 Hz. The mixed "KHz" and "kHz" are part of what is
// checked.
TEST(HovenTubeEQs, ValueTexts) {
  struct Case {
    VstInt32 index;
    float n;
    const char* text;
  } cases[] = {
      {Path::kPower, 0.f, "On"},           {Path::kPower, 1.f, "Off"},
      {Path::kClipper, 1.f, "In"},         {Path::kClipper, 0.f, "Out"},
      {Path::kMeter, 1.f, "On"},           {0, 0.f, "Off"},
      {Path::kMidLowFreq, 1.f, "1000 Hz"}, {Path::kMidMidFreq, 0.4f, "1 KHz"},
      {Path::kMidMidFreq, 0.5f, "1.5 kHz"}, {Path::kMidHighFreq, 0.f, "1.5 kHz"},
      {Path::kProgramLowFreq, 0.f, "20 Hz"}, {Path::kProgramLowFreq, 1.f, "100 Hz"},
      {Path::kProgramHighFreq, 1.f, "16 kHz"}, {Path::kProgramAttenSelect, 0.f, "5 kHz"},
      {Path::kProgramAttenSelect, 0.5f, "10 KHz"}, {Path::kInput, 0.25f, "-9.00"},
      {Path::kBandwidth, 0.725f, "7.25"},
  };
  auto e = makeEffect();
  for (const Case& c : cases) {
    e->setParameter(c.index, c.n);
    char text[64];
    // Filled with a non-zero character, so a text written without its terminator does not pass by
    // luck.
    std::memset(text, 'x', sizeof text);
    e->getParameterDisplay(c.index, text);
    EXPECT_STREQ(text, c.text) << "index " << c.index;
    char label[16] = {0};
    e->getParameterLabel(c.index, label);
    EXPECT_STREQ(label, c.index == Path::kInput ? "dB" : "");
  }
}

TEST(HovenTubeEQs, DefaultsAndIgnoredIndexes) {
  auto e = makeEffect();
  // A reference to the live path, so the check at the end of the test sees the later changes.
  const Path& p = e->signalPath();
  EXPECT_FLOAT_EQ(p.inputGain(), 1.f);
  EXPECT_FLOAT_EQ(p.outputGain(), 1.f);
  EXPECT_EQ(p.midLowFrequency(), 500.f);
  EXPECT_EQ(p.midFrequency(), 1500.f);
  EXPECT_EQ(p.midHighFrequency(), 3000.f);
  EXPECT_EQ(p.programLowFrequency(), 180.f);
  EXPECT_EQ(p.programHighFrequency(), 8000.f);
  EXPECT_EQ(p.programHighCutFrequency(), 8000.f);
  EXPECT_EQ(e->getCurrentProgramIndex(), 0);
  // 36 bytes ahead of the values plus 24 floats of 4 bytes.
  EXPECT_EQ(e->getRecordSize(), 132);
  // A copy, not a pointer into the bank, so a write by a bad index would show in the comparison.
  const std::vector<float> before(e->getBank().values(0), e->getBank().values(0) + 24);
  for (VstInt32 bad : {24, 25, 1000, -1, -100}) {
    e->setParameter(bad, 0.3f);
    EXPECT_EQ(e->getParameter(bad), 0.f);
  }
  for (VstInt32 i = 0; i < 24; ++i) EXPECT_EQ(e->getParameter(i), before[i]) << i;
  // A NaN or out-of-range value lands inside the range and keeps the output finite.
  e->setParameter(Path::kMidLowBoost, std::nanf(""));
  e->setParameter(Path::kInput, 7.f);
  e->setParameter(Path::kMidMidFreq, -3.f);
  EXPECT_TRUE(std::isfinite(dcOut(*e, 0.1f, 1000)));
  // -3 lands on the first step.
  EXPECT_EQ(p.midFrequency(), 200.f);
}

TEST(HovenTubeEQs, RateChangeRedesignsSectionsOnly) {
  for (float rate : {48000.f, 96000.f, 192000.f}) {
    SCOPED_TRACE(rate);
    auto flat = makeEffect();
    plain(*flat);
    auto e = makeEffect();
    plain(*e);
    e->setParameter(Path::kMidMidAtten, 1.f);
    // Copied before the rate change. Only the first five floats are compared further down, unlike
    // the comparisons of the whole struct above.
    const BiquadFilter lowPass = e->signalPath().inputLowPass(0);
    e->setSampleRate(rate);
    // The flat effect must change rate too, or the low-pass would no longer cancel in the
    // difference.
    flat->setSampleRate(rate);
    EXPECT_EQ(e->signalPath().getSampleRate(), rate);
    EXPECT_EQ(std::memcmp(&lowPass, &e->signalPath().inputLowPass(0), 5 * sizeof(float)), 0);
    // The dip is still centred on 1500 Hz at the new rate, which shows that the section filters
    // were redesigned.
    EXPECT_NEAR(effectGainDb(*e, 1500, rate) - effectGainDb(*flat, 1500, rate), -12.0, 0.03);
  }
  auto low = makeEffect();
  low->setSampleRate(8000.f);
  // A rate of 8000 is refused and the earlier one stays in force.
  EXPECT_EQ(low->signalPath().getSampleRate(), 44100.0);
}

TEST(HovenTubeEQs, SuspendClearsMetersAndSectionStates) {
  auto e = makeEffect();
  e->setParameter(Path::kMidLowBoost, 1.f);
  for (int i = 0; i < 100; ++i) tick(*e, (i % 7) * 0.1f);
  ASSERT_GT(e->getMeterValue(30), 0.f);
  e->suspend();
  EXPECT_EQ(e->getMeterValue(30), 0.f);
  EXPECT_EQ(e->getMeterValue(31), 0.f);
  // With cleared sections and a cleared input, only the low-pass and colour
  // histories still ring: a fresh effect fed the same history agrees after it.
  auto fresh = makeEffect();
  // The same boost and the same suspend, so the two effects differ only in what they have been
  // fed.
  fresh->setParameter(Path::kMidLowBoost, 1.f);
  fresh->suspend();
  // 400 samples of silence let the low-pass and colour histories die away in both.
  for (int i = 0; i < 400; ++i) {
    tick(*e, 0.f);
    tick(*fresh, 0.f);
  }
  EXPECT_NEAR(tick(*e, 0.5f), tick(*fresh, 0.5f), 1e-6);
}
