// The Caddow Reverb effect in-process: its impulse response against the
// chain its laws give, parameter texts, Power, Mix, pre-delay, Quality and
// width, meters, factory programs and the chunk, and what a host may throw
// at it: other rates, block sizes, silence, wild values, bad samples,
// jumping settings and a second thread.
#include <atomic>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <thread>

#include "CaddowReverbTestSupport.h"
#include "CaddowReverbTexts.h"
#include "LegacyTestSupport.h"

using namespace caddow_test;

namespace {

// The largest difference between a response and its reference, as a share
// of the reference's peak.
double relativeError(const std::vector<float>& got, const caddow_ref::Signal& want) {
  // Walks want, so got must be at least as long. An all-zero reference has no peak to divide by,
  // and the absolute error comes back instead. A worst miss of 0.001 against a peak of 0.5 gives
  // 0.002.
  double peak = 0.0, worst = 0.0;
  for (double v : want) peak = std::max(peak, std::fabs(v));
  for (size_t n = 0; n < want.size(); ++n) worst = std::max(worst, std::fabs(got[n] - want[n]));
  return peak > 0.0 ? worst / peak : worst;
}

// Writes indices 2 to P - 2, leaving alone the two "Internal use" slots and the last index,
// "Programs". The values are looked up by parameter number, so the vector must reach at least
// index P - 2.
void setAll(E& effect, const std::vector<float>& values) {
  for (VstInt32 i = 2; i < P - 1; ++i) effect.setParameter(i, values[i]);
}

std::string display(E& effect, VstInt32 index) {
  // The zeroed buffer turns an index for which the effect writes nothing into an empty string,
  // which the checks on 0 and 20 rely on.
  char text[64] = {0};
  effect.getParameterDisplay(index, text);
  return text;
}

// Every stage engaged: pre-delay, both paths, both shelves, width, mix, 24 combs.
std::vector<float> engaged() {
  // Starting from the welcome values keeps Power at 1; at 0 the input would pass straight through
  // and none of the settings below would be heard.
  std::vector<float> v(E::kWelcomeValues.begin(), E::kWelcomeValues.end());
  v[E::kPreDelay] = 0.12f;
  v[E::kAmbiance] = 0.8f;
  v[E::kAmbLevel] = 0.6f;
  v[E::kDecay] = 0.6f;
  v[E::kDamping] = 0.3f;
  v[E::kTailLevel] = 0.4f;
  v[E::kWidth] = 0.7f;
  // The welcome values have this at 0, so the shelves need it switched on. Their gains, 0.7 and
  // 0.3, lie on opposite sides of the middle.
  v[E::kEqOnOff] = 1.f;
  v[E::kLoGain] = 0.7f;
  v[E::kLoFreq] = 0.4f;
  v[E::kHiGain] = 0.3f;
  v[E::kHiFreq] = 0.6f;
  v[E::kInputLevel] = 0.45f;
  v[E::kOutputLevel] = 0.55f;
  v[E::kMix] = 0.8f;
  v[E::kQuality] = 1.f;
  return v;
}

}  // namespace

TEST(CaddowReverbEffect, ImpulseResponseIsTheChainOfItsLaws) {
  struct Case {
    const char* what;
    int rate;
    std::vector<float> x;
  };
  std::vector<float> plain(E::kWelcomeValues.begin(), E::kWelcomeValues.end());
  std::vector<float> tailOnly = plain;
  // With the ambience level at 0 only the tail is left, so a mismatch in this case points at the
  // combs and what follows them. Quality 1 selects 24 of them.
  tailOnly[E::kAmbLevel] = 0.f;
  tailOnly[E::kQuality] = 1.f;
  std::vector<float> ambienceOnly = plain;
  // The reverse split: no tail, with Ambiance and Damping each at an end of their range.
  ambienceOnly[E::kTailLevel] = 0.f;
  ambienceOnly[E::kAmbiance] = 1.f;
  ambienceOnly[E::kDamping] = 0.f;
  std::vector<float> all = engaged();
  std::vector<float> narrow = engaged();
  narrow[E::kWidth] = 0.f;
  narrow[E::kQuality] = 0.f;
  const Case cases[] = {{"defaults", 44100, plain},   {"tail, 24 combs", 44100, tailOnly},
                        {"ambience", 96000, ambienceOnly}, {"engaged", 44100, all},
                        {"engaged", 96000, all},      {"narrow, 16 combs", 96000, narrow}};
  for (const Case& c : cases) {
    // Two cases share the name "engaged", so the rate is needed to tell which one failed.
    SCOPED_TRACE(testing::Message() << c.what << " at " << c.rate);
    auto effect = makeEffect((float)c.rate);
    setAll(*effect, c.x);
    // The window must outlast the pre-delay for the reverb to be compared at all. PreDelay 0.12
    // squared times 999 ms is about 14.4 ms, some 633 samples at 44100, far less than 24000.
    const size_t length = c.rate == 44100 ? 24000 : 40000;
    Stereo input(length);
    input.left[0] = 1.f;
    // The second impulse differs in channel, time, sign and size, so swapped channels or a wrong
    // cross-feed cannot cancel out or pass for the first one.
    input.right[37] = -0.5f;
    const Stereo out = run(*effect, input, 512);

    caddow_ref::Signal inL(length, 0.0), inR(length, 0.0), wantL, wantR;
    inL[0] = 1.0;
    inR[37] = -0.5;
    // The reference gets the same settings vector and the same two impulses, only in double
    // precision, so what remains should be rounding in the effect.
    ReferenceChain{c.x, c.rate}.run(inL, inR, wantL, wantR);
    // The limit scales with the loudest reference sample: a peak of 0.5 allows a miss of 1e-5
    // anywhere in the response.
    EXPECT_LT(relativeError(out.left, wantL), 2e-5);
    EXPECT_LT(relativeError(out.right, wantR), 2e-5);
  }
}

TEST(CaddowReverbEffect, NamesAndValueTexts) {
  auto effect = makeEffect();
  const char* const names[P] = {"Internal use", "Internal use", "PreDelay",    "Ambiance",     "Amb-Level",
                                "Decay-RT60",   "Damping",      "Tail Level",  "Width",        "Power",
                                "Eq OnOff",     "LoGain",       "LoFreq",      "HiGain",       "HiFreq",
                                "Input Level",  "Output Level", "Mix",         "Quality",      "Programs"};
  for (VstInt32 i = 0; i < P; ++i) {
    char name[64] = {0}, label[64] = {0};
    effect->getParameterName(i, name);
    effect->getParameterLabel(i, label);
    EXPECT_STREQ(name, names[i]);
    // The label is a single space from index 2 on, and empty for the two internal slots.
    EXPECT_STREQ(label, i >= 2 ? " " : "");
  }
  // The texts pin the scales. PreDelay is squared: 0.5 gives 0.25 * 999 = 249.75, shown as 249.8.
  // Decay fits 0.5 + 9.5x, so 0.74 gives 7.53. Ambiance fits 25 + 60x, so 0.4166667 gives 50.
  // Quality reads "High" at 1 but still "Low" at 0.99, and Power's text turns at 0.5.
  const struct {
    VstInt32 index;
    float x;
    const char* text;
  } rows[] = {
      {E::kPreDelay, 1.f, "999.0 ms"},      {E::kPreDelay, 0.5f, "249.8 ms"},  {E::kAmbiance, 0.4166667f, "X 50.0"},
      {E::kAmbiance, 1.f, "X 85.0"},        {E::kAmbLevel, 0.3f, "30.0"},      {E::kDecay, 0.74f, "7.53 Sec"},
      {E::kDecay, 0.f, "0.50 Sec"},         {E::kDamping, 0.5f, "7.50"},       {E::kTailLevel, 1.f, "100.0"},
      {E::kWidth, 0.f, "0.0"},              {E::kPower, 0.49f, "OFF"},         {E::kPower, 0.5f, "ON"},
      {E::kEqOnOff, 0.f, "OFF"},            {E::kLoGain, 0.f, "-15.0 dB"},     {E::kHiGain, 1.f, "15.0 dB"},
      {E::kLoFreq, 0.f, "50.0 Hz"},         {E::kLoFreq, 1.f, "800.0 Hz"},     {E::kHiFreq, 0.f, "1.0 Khz"},
      {E::kHiFreq, 1.f, "8.0 Khz"},         {E::kInputLevel, 1.f, "24.0 dB"},  {E::kInputLevel, 0.5f, "0.0 dB"},
      {E::kInputLevel, 0.002f, "oo"},       {E::kOutputLevel, 0.f, "oo"},      {E::kOutputLevel, 1.f, "24.0 dB"},
      {E::kMix, 0.25f, "25.0"},             {E::kQuality, 0.f, "Low"},         {E::kQuality, 0.99f, "Low"},
      {E::kQuality, 1.f, "High"},           {E::kPrograms, 1.f, "25"},         {E::kPrograms, 13.f / 26.f, "12"},
  };
  for (const auto& r : rows) {
    effect->setParameter(r.index, r.x);
    EXPECT_EQ(display(*effect, r.index), r.text) << r.index << " at " << r.x;
  }
  EXPECT_EQ(display(*effect, 0), "");
  // Index 20 is one past the last parameter, 19, and must leave the text empty just like an
  // internal slot.
  EXPECT_EQ(display(*effect, 20), "");
  // The level law: +24 dB at 1, about +0.03 dB at 0.5, silence up to 0.002547.
  EXPECT_NEAR(CaddowReverbTexts::levelGain(1.f), std::pow(10.0, 24.0 / 20.0), 1e-4);
  // A gain of 1.0039 is about 0.03 dB, which is why the text for 0.5 can still read "0.0 dB".
  EXPECT_NEAR(CaddowReverbTexts::levelGain(0.5f), 1.0039, 1e-4);
  // This value and the next sit just either side of the cut-off; below it the gain must be exactly
  // 0, not merely small.
  EXPECT_EQ(CaddowReverbTexts::levelGain(0.0025f), 0.f);
  EXPECT_GT(CaddowReverbTexts::levelGain(0.00256f), 0.f);
}

TEST(CaddowReverbEffect, PowerOffPassesTheInputAndTheMetersFall) {
  // At the rate the effect was made at and at one the host gives later.
  for (float rate : {44100.f, 96000.f}) {
    SCOPED_TRACE(rate);
    auto effect = makeEffect();
    // The effect is made first and told the rate afterwards, so anything derived from the rate at
    // construction has to be worked out again.
    effect->setSampleRate(rate);
    const Stereo loud = music(20000, rate);
    run(*effect, loud, 512);
    for (VstInt32 m = E::kInputLeftMeter; m <= E::kOutputRightMeter; ++m)
      EXPECT_GT(effect->getParameter(m), 0.1f) << m;
    effect->setParameter(E::kPower, 0.f);
    // meter() gives the raw meter, while getParameter() gives it raised to a power. The fall is
    // measured on the raw one, where a ratio of 0.1 means a factor of 10.
    const float before = effect->meter(0);
    // 0.8 s is 35280 samples at 44100 and 76800 at 96000. A fall step fixed for 44100 would leave
    // about 0.007 instead of 0.1 at the higher rate. Music goes in the whole time, so with Power
    // off the input must not feed the meters.
    const Stereo in = music((size_t)(0.8 * rate), rate);
    const Stereo out = run(*effect, in, 256);
    // Exact equality: with Power off the samples are passed on without any gain, not even the
    // 1.0039 of the default output level.
    EXPECT_EQ(out.left, in.left);
    EXPECT_EQ(out.right, in.right);
    // A fall by a factor of 10 in 0.8 s.
    EXPECT_NEAR(effect->meter(0) / before, 0.1, 0.001);
    // Any value but exactly 0 keeps it running.
    effect->setParameter(E::kPower, 0.3f);
    EXPECT_NE(run(*effect, in, 256).left, in.left);
  }
}

TEST(CaddowReverbEffect, MixZeroGivesTheUntouchedInputTimesTheOutputGain) {
  // The dry signal must not depend on the input level, whose gain runs from 0 to about 15.8 over
  // these three values.
  for (float inputLevel : {0.f, 0.5f, 1.f}) {
    auto effect = makeEffect();
    effect->setParameter(E::kMix, 0.f);
    effect->setParameter(E::kInputLevel, inputLevel);
    const Stereo in = music(8000);
    const Stereo out = run(*effect, in, 512);
    const double gain = caddow_ref::levelGain(0.5);
    EXPECT_NEAR(gain, 1.0039, 1e-4);
    for (size_t n = 0; n < in.size(); ++n) {
      ASSERT_NEAR(out.left[n], in.left[n] * gain, 1e-6) << n;
      ASSERT_NEAR(out.right[n], in.right[n] * gain, 1e-6) << n;
    }
  }
}

TEST(CaddowReverbEffect, PreDelayFollowsTheRate) {
  // The delay counts whole samples per millisecond: 44100 gives 44, and 44 * 999 = 43956, where
  // 44.1 would give 44055. The other rates are exact multiples, for example 96 * 999 = 95904.
  const struct {
    float rate;
    int samples;
  } rates[] = {{44100, 43956}, {48000, 47952}, {96000, 95904}, {192000, 191808}};
  for (const auto& r : rates) {
    auto effect = makeEffect(r.rate);
    effect->setParameter(E::kPreDelay, 1.f);
    // A short silent run lies between setting and reading, so the count is read after a block has
    // been processed.
    run(*effect, Stereo(64), 64);
    EXPECT_EQ(effect->getPreDelaySamples(), r.samples) << r.rate;
  }
  // A lower rate gives the delay of that rate, not no delay at all.
  auto effect = makeEffect(96000);
  effect->setParameter(E::kPreDelay, 0.5f);
  // Without the ambience the first sound out is the first comb's echo, which fixes the time of
  // arrival to the sample.
  effect->setParameter(E::kAmbLevel, 0.f);
  run(*effect, Stereo(64), 64);
  effect->setSampleRate(44100);
  effect->resume();
  // 20000 samples leave about 9000 after the delay of 10989, room enough for the first echo to
  // come back.
  Stereo in(20000);
  in.left[0] = 1.f;
  const Stereo out = run(*effect, in, 512);
  const int delay = (int)(0.25 * 44 * 999);  // 10989
  EXPECT_EQ(effect->getPreDelaySamples(), delay);
  // Comb 0 must be the first to answer, since the loop below demands silence up to its length
  // after the pre-delay.
  const int firstEcho = delay + caddow_ref::combLengths(16, 44100)[0];
  // Silent but for the tail's 1e-18 guard offsets.
  for (int n = 0; n < firstEcho; ++n) ASSERT_LT(std::fabs(out.left[n]), 1e-15f) << n;
  // A quarter into the comb, twice "Tail Level", both level gains.
  EXPECT_NEAR(out.left[firstEcho], 0.25 * 2 * 0.5 * std::pow(caddow_ref::levelGain(0.5), 2), 1e-6);
}

TEST(CaddowReverbEffect, QualityChoosesTheCombsAndKeepsThemAcrossARateChange) {
  auto effect = makeEffect();
  run(*effect, Stereo(64), 64);
  EXPECT_EQ(effect->getTail().getCombCount(), 16);  // program 0 has Quality 0
  effect->setParameter(E::kQuality, 1.f);
  run(*effect, Stereo(64), 64);
  EXPECT_EQ(effect->getTail().getCombCount(), 24);
  // Above 0.5 selects 24 and below it 16. Coming from 24, a rule that sent 0.5 to the low count
  // would fail here.
  effect->setParameter(E::kQuality, 0.5f);  // exactly half way: no change
  run(*effect, Stereo(64), 64);
  EXPECT_EQ(effect->getTail().getCombCount(), 24);
  effect->setParameter(E::kQuality, 0.3f);
  run(*effect, Stereo(64), 64);
  EXPECT_EQ(effect->getTail().getCombCount(), 16);
  // A new rate retunes the combs and keeps the count Quality chose.
  for (float rate : {96000.f, 48000.f}) {
    effect->setSampleRate(rate);
    run(*effect, Stereo(64), 64);
    EXPECT_EQ(effect->getTail().getCombCount(), 16) << rate;
    // The count alone would not show stale tuning, so the length of a comb is compared with the
    // reference for the new rate.
    EXPECT_EQ(effect->getTail().getCombLength(0), caddow_ref::combLengths(16, (int)rate)[0]) << rate;
    // The tank has to follow the rate too: its first tap is at 987 samples at 96000 and at half
    // that, cut to 493, at 48000.
    EXPECT_EQ(effect->getTank().line(0).getTapOffset(0), rate == 96000.f ? 987 : 493) << rate;
  }
}

TEST(CaddowReverbEffect, WidthZeroGivesBothChannelsTheMean) {
  auto effect = makeEffect();
  effect->setParameter(E::kWidth, 0.f);
  const Stereo out = run(*effect, music(12000), 512);
  double energy = 0.0;
  for (size_t n = 0; n < out.size(); ++n) {
    // Compared for equality, so both channels must come from one computed value, not from two sums
    // that round differently.
    ASSERT_EQ(out.left[n], out.right[n]) << n;
    energy += out.left[n] * out.left[n];
  }
  // Two silent channels would also be equal; this makes sure there was something to compare.
  EXPECT_GT(energy, 1.0);
}

TEST(CaddowReverbEffect, MetersReadPeaksRaisedToAPower) {
  auto effect = makeEffect();
  Stereo full(4096);
  // Every sample has magnitude 1, so the peak is 1 wherever the blocks begin or end.
  for (size_t n = 0; n < full.size(); ++n) full.left[n] = full.right[n] = n % 2 ? 1.f : -1.f;
  // Fully dry, the output is the input times the output gain, which makes the output meters as
  // predictable as the input ones.
  effect->setParameter(E::kMix, 0.f);
  run(*effect, full, 512);
  // Input and output both carry the 0.5 level's gain; a peak that only
  // equals the meter lets it fall one step.
  const double reading = std::pow(caddow_ref::levelGain(0.5), 0.485);
  for (VstInt32 m = E::kInputLeftMeter; m <= E::kOutputRightMeter; ++m)
    EXPECT_NEAR(effect->getParameter(m), reading, 1e-4) << m;
  // The expected reading is 1.0039 to the power 0.485, about 1.0019, so full scale shows as
  // practically 1.
  EXPECT_NEAR(effect->getParameter(E::kInputRightMeter), 1.0, 0.01);
  // These two indices must read 0 even while all the meters are up.
  EXPECT_EQ(effect->getParameter(24), 0.f);
  EXPECT_EQ(effect->getParameter(29), 0.f);
}

TEST(CaddowReverbEffect, FactoryProgramsWelcomeAndInit) {
  struct Program {
    const char* name;
    // Only these twelve vary between programs. Power, the two levels, Mix and Quality are the same
    // in each and are checked as constants in the loop below.
    float v[12];  // PreDelay .. Width, Eq OnOff, LoGain, LoFreq, HiGain, HiFreq
  };
  const Program programs[25] = {
      {"Ambiance Hall", {0, 1, 0.5f, 0.41f, 0.5f, 0.12f, 1, 1, 0.66f, 0.59f, 0.65f, 0}},
      {"Amsterdam Concert Hall", {0, 0.94f, 0.5f, 0.73f, 0.72f, 0.35f, 1, 1, 0.57f, 0.49f, 0.21f, 0.5f}},
      {"Building Staircase Ground", {0, 0.42f, 0.3f, 0.74f, 0.5f, 0, 1, 1, 0, 0.11f, 0.15f, 0.5f}},
      {"Castle Main Hall", {0, 1, 0.52f, 0.6f, 1, 0.82f, 1, 1, 0.08f, 0, 0, 0.63f}},
      {"Chapel Room", {0, 0.75f, 0.77f, 0.74f, 0.44f, 0.07f, 1, 1, 0.31f, 0, 0.6f, 0}},
      {"Diffusor", {0.18f, 0, 0.68f, 0.12f, 0.45f, 0.19f, 1, 1, 0, 0.17f, 0.63f, 0.46f}},
      {"Drum Plate", {0, 0.75f, 0.18f, 0, 1, 0.5f, 1, 1, 0.7f, 0.1f, 0.5f, 0.5f}},
      {"Drum Reverb", {0, 0.68f, 0.67f, 0.23f, 0.5f, 0.38f, 1, 1, 0.25f, 0.17f, 0.5f, 0.5f}},
      {"EMT 124 Plate", {0, 0.81f, 0.91f, 0.51f, 1, 0.37f, 1, 1, 0.29f, 0.42f, 0.5f, 0.5f}},
      {"Generic Ambiance", {0, 0.42f, 0.3f, 0.35f, 0.5f, 0.5f, 1, 1, 0.65f, 0.69f, 0.5f, 0.5f}},
      {"Grand Vocal Hall", {0.15f, 1, 0.7f, 0.84f, 0.62f, 0, 1, 1, 0.32f, 0.12f, 0.35f, 1}},
      {"Large Chamber", {0, 0.41f, 0.32f, 0, 1, 0.51f, 1, 1, 0.66f, 0.33f, 0.31f, 1}},
      {"Large Hall", {0.2f, 0.94f, 0.92f, 0.45f, 0.43f, 0, 1, 1, 0.39f, 0.5f, 0.5f, 0.5f}},
      {"Large Stage", {0.23f, 1, 1, 0.83f, 0.67f, 0.13f, 1, 1, 0.32f, 0.12f, 0.29f, 0.63f}},
      {"Master Room (Mono)", {0, 0.8f, 1, 0.82f, 1, 0.47f, 0, 1, 0.15f, 0.09f, 0.38f, 0.5f}},
      {"Medium Chamber", {0, 0.42f, 0.3f, 0, 0.5f, 0.5f, 1, 0, 0.5f, 0.5f, 0.5f, 0.5f}},
      {"Medium Hall", {0, 1, 0.75f, 0.67f, 0.77f, 0.32f, 1, 1, 0.5f, 0.5f, 0.21f, 0.5f}},
      {"Verb II Room", {0, 0, 0.51f, 0, 1, 0.08f, 1, 0, 0.5f, 0.5f, 0.5f, 0.5f}},
      {"PCM Plate", {0, 1, 0.4f, 0.81f, 0.5f, 0.5f, 1, 1, 0.35f, 0.28f, 0.56f, 0.69f}},
      {"PCM Room", {0.12f, 0.55f, 0.73f, 0, 1, 0.43f, 1, 0, 0.5f, 0.5f, 0.5f, 0.5f}},
      {"Saint Joseph Church", {0, 1, 0.6f, 0.92f, 0.32f, 0.65f, 1, 1, 0.69f, 0.83f, 0.21f, 0.5f}},
      {"Small Bright Room", {0, 0, 0.19f, 0, 1, 0.69f, 1, 1, 0.56f, 0.75f, 0.23f, 0.88f}},
      {"Snare Plate", {0, 0.81f, 0.79f, 0.64f, 0.61f, 0.6f, 1, 1, 0.23f, 0.34f, 0.5f, 0.5f}},
      {"Staircase 1st floor", {0, 0.88f, 0.75f, 0.43f, 1, 0.38f, 1, 1, 0.2f, 0.14f, 0.5f, 0.5f}},
      {"String Room", {0, 0.72f, 0.63f, 0.9f, 0.27f, 0.72f, 1, 1, 0.19f, 0.17f, 0, 1}},
  };
  auto effect = makeEffect();
  char name[32];
  ASSERT_EQ(effect->getProgramCount(), M);
  effect->getProgramRecordNameIndexed(0, 0, name);
  EXPECT_STREQ(name, "Welcome...");
  // The last element, "Programs", is not listed and is therefore 0; the loop stops before it.
  const float welcome[P] = {0, 0, 0, 0.4166667f, 0.3f, 0.74f, 0.5f, 0.5f, 1, 1, 0, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1, 0};
  for (VstInt32 i = 2; i < P - 1; ++i) EXPECT_EQ(effect->getParameter(i), welcome[i]) << i;
  // Record 0 is the welcome program, so program p is row p - 1: 1 is "Ambiance Hall" and 25 is
  // "String Room". The table has 25 rows, so M must not exceed 26.
  for (int p = 1; p < M; ++p) {
    const Program& want = programs[p - 1];
    SCOPED_TRACE(want.name);
    effect->loadProgram(p);
    char shown[32];
    effect->copyProgramName(shown);
    EXPECT_STREQ(shown, want.name);
    // Maps a table column to its parameter. The columns are not one run of indices, because Power
    // lies between Width and Eq OnOff and is left out of the table.
    const VstInt32 order[12] = {E::kPreDelay, E::kAmbiance, E::kAmbLevel, E::kDecay,  E::kDamping, E::kTailLevel,
                                E::kWidth,    E::kEqOnOff,  E::kLoGain,   E::kLoFreq, E::kHiGain,  E::kHiFreq};
    for (int k = 0; k < 12; ++k) EXPECT_EQ(effect->getParameter(order[k]), want.v[k]) << order[k];
    EXPECT_EQ(effect->getParameter(E::kPower), 1.f);
    EXPECT_EQ(effect->getParameter(E::kInputLevel), 0.5f);
    EXPECT_EQ(effect->getParameter(E::kOutputLevel), 0.5f);
    EXPECT_EQ(effect->getParameter(E::kMix), 1.f);
    EXPECT_EQ(effect->getParameter(E::kQuality), 0.f);
    const LegacyProgramRecord& record = effect->getPrograms().record(p);
    // Reads the raw bytes 16 to 19 of the record, so the check holds the layout in memory as well
    // as the value. A field moved ahead of them would fail here.
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&record) + 16, "bvrC", 4), 0);
    EXPECT_EQ(record.numParams, P);
    EXPECT_EQ(record.values()[E::kPrograms], 0.f);
  }
  // Init: the Init column, named "Init Preset".
  effect->initProgram();
  // Differs from the welcome values in Ambiance, Amb-Level and Decay, so an init that merely
  // reloaded record 0 would be noticed.
  const float init[P] = {0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1, 1, 0, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1, 0};
  for (VstInt32 i = 2; i < P - 1; ++i) EXPECT_EQ(effect->getParameter(i), init[i]) << i;
  effect->getProgramName(name);
  EXPECT_STREQ(name, "Init Preset");
}

TEST(CaddowReverbEffect, ChunkIsTheCurrentRecord) {
  // Has to exist before a chunk is refused, because the box raised then is looked up in
  // user.boxes.
  legacytest::ScriptedUser user;
  auto effect = makeEffect();
  void* data = nullptr;
  ASSERT_EQ(effect->getChunk(&data), (VstInt32)kRecordSize);
  EXPECT_STREQ(static_cast<LegacyProgramRecord*>(data)->name, "Welcome...");

  effect->loadProgram(4);
  std::vector<unsigned char> saved(kRecordSize);
  effect->getChunk(&data);
  // The bytes are copied out because data is pointed elsewhere by later calls, while saved is
  // loaded, compared and then altered further down.
  std::memcpy(saved.data(), data, kRecordSize);
  auto target = makeEffect();
  ASSERT_EQ(target->setChunk(saved.data(), (VstInt32)kRecordSize), 1);
  // A loaded chunk ends up in record 1 and makes it current, even though these bytes came from
  // program 4 of the other effect.
  EXPECT_EQ(target->getCurrentProgramIndex(), 1);
  target->getChunk(&data);
  // A round trip must give back each byte, so setChunk may not rewrite any field of a valid
  // record.
  EXPECT_EQ(std::memcmp(data, saved.data(), kRecordSize), 0);
  for (VstInt32 i = 2; i < P - 1; ++i) EXPECT_EQ(target->getParameter(i), effect->getParameter(i)) << i;

  // One byte more: refused with its box, record 1 current, nothing changed.
  target->loadProgram(7);
  std::vector<unsigned char> longer(kRecordSize + 1, 0);
  EXPECT_EQ(target->setChunk(longer.data(), (VstInt32)longer.size()), 0);
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].title, "Error -4588");
  EXPECT_EQ(target->getCurrentProgramIndex(), 1);
  // 0.75 is program 7's Ambiance. The chunk loaded into record 1 earlier was program 4, "Castle
  // Main Hall", with Ambiance 1, so the refusal switches the index without loading that record's
  // settings.
  EXPECT_EQ(target->getParameter(E::kAmbiance), 0.75f);  // "Drum Plate"

  // Garbled values are held to range and never reach the sound as such.
  std::vector<unsigned char> garbled = saved;
  // The first 56 bytes stay as saved and only what follows is spoiled. Offsets divisible by 8 get
  // 1e30 and those between get NaN: 56 is 1e30, 60 is NaN, 64 is 1e30. Writing four bytes at a
  // time needs kRecordSize to be a multiple of 4.
  for (size_t at = 56; at < kRecordSize; at += 4) {
    const float v = at % 8 ? std::numeric_limits<float>::quiet_NaN() : 1e30f;
    std::memcpy(&garbled[at], &v, 4);
  }
  // The size is right, so the chunk is accepted; bad values are corrected one by one, not a reason
  // to refuse.
  ASSERT_EQ(target->setChunk(garbled.data(), (VstInt32)garbled.size()), 1);
  for (VstInt32 i = 0; i < P; ++i) {
    const float x = target->getParameter(i);
    // A NaN fails both comparisons, so this also rules out NaN without a separate test.
    EXPECT_TRUE(x >= 0.f && x <= 1.f) << i;
  }
  EXPECT_TRUE(finiteAndNormal(run(*target, music(20000), 512)));
}

TEST(CaddowReverbEffect, AnyBlockSplitGivesTheSameOutput) {
  const Stereo in = music(30000);
  Stereo whole;
  for (VstInt32 block : {4096, 1, 64, 512}) {
    auto effect = makeEffect();
    setAll(*effect, engaged());
    const Stereo out = run(*effect, in, block);
    // The first pass, with blocks of 4096, becomes the reference for 1, 64 and 512. Equality is
    // exact, so nothing audible may be worked out per block.
    if (whole.size() == 0) {
      whole = out;
      continue;
    }
    EXPECT_EQ(out.left, whole.left) << block;
    EXPECT_EQ(out.right, whole.right) << block;
  }
}

TEST(CaddowReverbEffect, RunsAtEveryRateAndBeyond) {
  // 384000, 0 and negative rates have no proper tuning here; the effect must still settle on
  // lengths that fit its buffers.
  for (float rate : {44100.f, 48000.f, 88200.f, 96000.f, 176400.f, 192000.f, 384000.f, 0.f, -5.f}) {
    SCOPED_TRACE(rate);
    auto effect = makeEffect(rate);
    for (float quality : {0.f, 1.f}) {
      setAll(*effect, engaged());
      // The longest pre-delay is the hardest on the buffer: at 192000 it already needs 191808
      // samples. This and Quality must come after setAll, which would overwrite them.
      effect->setParameter(E::kPreDelay, 1.f);
      effect->setParameter(E::kQuality, quality);
      const Stereo out = run(*effect, music(40000), 1024);
      EXPECT_TRUE(finiteAndNormal(out));
      // All 24 lengths are read even when Quality selects 16, because the unused combs must fit as
      // well.
      for (int i = 0; i < 24; ++i) EXPECT_LE(effect->getTail().getCombLength(i), CTarnwellVerb::kBufferLength);
      EXPECT_LE(effect->getPreDelaySamples(), (int)E::kTankCapacity + 10);
    }
  }
}

TEST(CaddowReverbEffect, SilenceAfterLoudLeavesNoDenormals) {
  auto effect = makeEffect();
  setAll(*effect, engaged());
  // The longest decay keeps signal circulating while the input is silent, so small values have
  // time to appear.
  effect->setParameter(E::kDecay, 1.f);
  effect->setParameter(E::kDamping, 1.f);
  Stereo loud = music(44100);
  for (float& v : loud.left) v *= 4.f;
  run(*effect, loud, 512);
  // 30 s is 37.5 times 0.8 s. Falling by 10 each 0.8 s would bring a meter down by some 37
  // decades, close to 1.2e-38, the smallest normal float.
  const Stereo quiet = run(*effect, Stereo(44100 * 30), 512);
  EXPECT_TRUE(finiteAndNormal(quiet));
  for (int k = 0; k < 4; ++k) EXPECT_NE(std::fpclassify(effect->meter(k)), FP_SUBNORMAL);
}

TEST(CaddowReverbEffect, WildValuesFromTheHostStayInRange) {
  auto effect = makeEffect();
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // Set away from the default of 0.4166667, so that a NaN resetting the parameter could not pass
  // for one that was ignored.
  effect->setParameter(E::kAmbiance, 0.25f);
  effect->setParameter(E::kAmbiance, nan);
  EXPECT_EQ(effect->getParameter(E::kAmbiance), 0.25f);  // NaN keeps the value
  for (float v : {nan, -5.f, 7.f, inf, -inf, 1e30f}) {
    // Runs one index past either end, so -1 and P must be ignored and not written outside the
    // values.
    for (VstInt32 i = -1; i <= P; ++i) effect->setParameter(i, v);
    for (VstInt32 i = 0; i < P; ++i) {
      const float x = effect->getParameter(i);
      EXPECT_TRUE(x >= 0.f && x <= 1.f) << i << " after " << v;
    }
    EXPECT_TRUE(finiteAndNormal(run(*effect, music(8000), 512))) << v;
  }
  // Neither of these is a usable rate; processing must go on with finite output after both.
  effect->setSampleRate(nan);
  effect->setSampleRate(inf);
  EXPECT_TRUE(finiteAndNormal(run(*effect, music(8000), 512)));
}

TEST(CaddowReverbEffect, ABadSampleLeavesTheOutputFiniteAndSoonNormal) {
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(), 1e30f, -1e30f};
  // The bypass is tested too, since with Power off the input is copied to the output and a NaN
  // could go straight through.
  for (float power : {1.f, 0.f}) {
    for (float b : bad) {
      SCOPED_TRACE(testing::Message() << b << " with Power " << power);
      auto effect = makeEffect();
      setAll(*effect, engaged());
      effect->setParameter(E::kPower, power);
      Stereo in = music(8192);
      // The two channels are hit in different blocks, so each is tested on its own.
      in.left[700] = b;
      in.right[3000] = b;
      const Stereo out = run(*effect, in, 512);
      // Only finite output is asked for while the bad samples are in. The stricter test follows on
      // the next run, because a NaN caught in a feedback loop would stay there for good.
      for (size_t n = 0; n < out.size(); ++n) ASSERT_TRUE(std::isfinite(out.left[n]) && std::isfinite(out.right[n])) << n;
      // Held to +-1000 at the input, the sample leaves a loud but ordinary tail.
      const Stereo after = run(*effect, music(44100), 512);
      EXPECT_TRUE(finiteAndNormal(after));
      for (int k = 0; k < 4; ++k) EXPECT_TRUE(std::isfinite(effect->meter(k)));
    }
  }
}

TEST(CaddowReverbEffect, SettingsJumpingEveryFewBlocksStayStable) {
  auto effect = makeEffect();
  // A fixed seed repeats the same raw sequence on each run, so a failing block can be found again.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  const Stereo in = music(512);
  float peak = 0.f;
  for (int block = 0; block < 600; ++block) {
    if (block % 3 == 0) {
      // Program changes come every 30 blocks, on top of the parameter jumps every third, so both
      // paths for changing settings meet while the tail is still sounding.
      if (block % 30 == 0) effect->loadProgram((VstInt32)(random() % M));
      for (VstInt32 i = 2; i < P - 1; ++i)
        if (random() % 2) effect->setParameter(i, unit(random));
      // A program or random value must not switch the effect off, or the blocks would prove
      // nothing.
      effect->setParameter(E::kPower, 1.f);
      // Both levels at full would multiply the signal by 15.85 twice, about 251, which is past the
      // bound of 200 by itself. The cap keeps the bound meaningful.
      effect->setParameter(E::kInputLevel, std::min(effect->getParameter(E::kInputLevel), 0.6f));
      effect->setParameter(E::kOutputLevel, std::min(effect->getParameter(E::kOutputLevel), 0.6f));
    }
    const Stereo out = run(*effect, in, 512);
    ASSERT_TRUE(finiteAndNormal(out)) << block;
    for (size_t n = 0; n < out.size(); ++n) peak = std::max(peak, std::max(std::fabs(out.left[n]), std::fabs(out.right[n])));
  }
  // Bounded: at most the tail's loudest steady gain over a signal below 1.
  EXPECT_LT(peak, 200.f);
}

TEST(CaddowReverbEffect, AHostThreadSettingParametersTearsNothing) {
  auto effect = makeEffect();
  std::atomic<bool> done{false};
  std::thread host([&] {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    for (int i = 0; i < 4000 && !done; ++i) {
      // With P = 20 this picks 2 to 18, the same range setAll writes, so "Programs" is never
      // touched from this thread.
      effect->setParameter(2 + (VstInt32)(random() % (P - 3)), unit(random));
      // The rate alternates, 96000 at 0 and 1000, 48000 at 500 and 1500, so delays and combs are
      // retuned while the other thread is processing.
      if (i % 500 == 0) effect->setSampleRate(i % 1000 ? 48000.f : 96000.f);
      if (i % 300 == 0) effect->resume();
    }
  });
  const Stereo in = music(256);
  for (int block = 0; block < 400; ++block) {
    const Stereo out = run(*effect, in, 256);
    ASSERT_TRUE(finiteAndNormal(out)) << block;
  }
  // Ends the host loop early if it is still busy. The join must come before effect goes away,
  // because the thread uses it by reference.
  done = true;
  host.join();
}

TEST(CaddowReverbEffect, ResumeClearsEveryStage) {
  auto effect = makeEffect();
  setAll(*effect, engaged());
  // Fills the delays, the tank and all 24 combs, since engaged() has Quality at 1; otherwise there
  // would be little to clear.
  run(*effect, music(20000), 512);
  effect->resume();
  const Stereo out = run(*effect, Stereo(4096), 512);
  // The bound lets through only the tail's tiny guard offsets. Anything left from the music would
  // be far louder.
  for (size_t n = 0; n < out.size(); ++n) ASSERT_LT(std::fabs(out.left[n]), 1e-15f) << n;
  effect->suspend();
  run(*effect, Stereo(64), 64);
  // After suspend and a silent block the comb states must be exactly 0, not just below the bound
  // used above.
  for (int i = 0; i < 24; ++i) EXPECT_EQ(effect->getTail().getCombState(i), 0.f);
}
