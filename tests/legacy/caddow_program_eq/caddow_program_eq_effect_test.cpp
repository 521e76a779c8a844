// Caddow Program EQ's effect with its core compiled in: what the host
// reads, the factory programs, the chain (gains, equaliser, polarity,
// power) against the laws and a standalone equaliser, the meters, the
// plain-value mode, rates, and the invariants every plug-in keeps (block
// splits, silence, wild values, bad samples, busy threads, resume).
#include <atomic>
#include <thread>

#include "ProgramEQTestSupport.h"
#include "TarnwellVendorCodes.h"

using namespace eqtest;

namespace {

std::string display(Fx& effect, VstInt32 index, float value) {
  effect.setParameter(index, value);
  char text[128] = {0};
  effect.getParameterDisplay(index, text);
  return text;
}

std::string name(Fx& effect, VstInt32 index) {
  char text[128] = {0};
  effect.getParameterName(index, text);
  return text;
}

// The level law: 10^((24 x - 12) / 20).
double levelGain(double x) { return std::pow(10.0, (24 * x - 12) / 20); }

// Every band of the equaliser engaged.
void engageAll(Fx& fx) {
  const std::vector<float> v =
      recordFrom("0.6 0.4 0.3 0 1 0.5 0.3 0.6 1 1 0.8 0.3 0 0.4 1 0.2 0.6 1 0.7 1 0.2 0.4 0 0.6 0.45 1 0");
  for (VstInt32 i = 2; i < P - 1; ++i) fx.setParameter(i, v[i]);
}

}  // namespace

TEST(CaddowProgramEQEffect, WhatTheHostReads) {
  auto fx = makeEffect();
  AEffect* e = fx->getAeffect();
  EXPECT_EQ(e->numParams, 30);
  EXPECT_EQ(e->numPrograms, 1);
  EXPECT_EQ(e->uniqueID, CCONST('C', 'p', 'q', '6'));
  EXPECT_TRUE(e->flags & effFlagsCanReplacing);
  EXPECT_FALSE(e->flags & effFlagsProgramChunks);
  EXPECT_EQ(fx->getVendorVersion(), 0);
  void* data = nullptr;
  EXPECT_EQ(fx->getChunk(&data), 0);
  unsigned char garbage[176];
  std::memset(garbage, 0xFF, sizeof garbage);
  EXPECT_EQ(fx->setChunk(garbage, sizeof garbage), 0);
  EXPECT_EQ(fx->canDo(const_cast<char*>("2in2out")), 0);
  char text[64];
  fx->getEffectName(text);
  EXPECT_STREQ(text, "Caddow Program EQ");
  fx->getProductString(text);
  EXPECT_STREQ(text, "Caddow Program EQ");

  const char* const names[P] = {
      "Internal use", "Internal use",    "Low Boost",  "Low Atten",   "Low Freq",     "Low Eq Type",
      "Low Insert",   "High Boost",      "High Atten", "High Freq",   "High Eq Type", "High Insert",
      "LoMid Gain",   "LoMid Bandwidth", "LoMid X10",  "LoMid Freq",  "LoMid Insert", "HiMid Gain",
      "HiMid Bandwidth", "HiMid X10",    "HiMid Freq", "HiMid Insert", "HPF",         "LPF",
      "Phase",        "Input Level",     "Output Level", "Power Switch", "Meter Mode", "Programs"};
  for (VstInt32 i = 0; i < P; ++i) {
    EXPECT_EQ(name(*fx, i), names[i]) << i;
    char label[64];
    fx->getParameterLabel(i, label);
    EXPECT_STREQ(label, i >= 2 ? " " : "") << i;
  }
  EXPECT_EQ(name(*fx, 30), "");
  for (VstInt32 i : {0, 1, 30, 34, 37, -1}) EXPECT_EQ(fx->getParameter(i), 0.f) << i;
  fx->getParameterDisplay(0, text);
  EXPECT_STREQ(text, "");
}

// Host texts, worked out by hand from their laws and tables.
TEST(CaddowProgramEQEffect, ValueTexts) {
  auto fx = makeEffect();
  struct Case {
    VstInt32 index;
    float value;
    const char* text;
  };
  const Case cases[] = {
      {Fx::kLowBoost, 0.f, "0.0 dB"},        {Fx::kLowBoost, 1.f, "13.0 dB"},       {Fx::kLowBoost, 0.5f, "6.5 dB"},
      {Fx::kLowAtten, 1.f, "17.0 dB"},       {Fx::kHighBoost, 0.25f, "4.5 dB"},    {Fx::kHighAtten, 1.f, "16.0 dB"},
      {Fx::kLoMidGain, 0.f, "-18.0 dB"},     {Fx::kLoMidGain, 0.5f, "0.0 dB"},     {Fx::kHiMidGain, 1.f, "18.0 dB"},
      {Fx::kHiMidGain, 0.6f, "3.6 dB"},      {Fx::kLoMidBandwidth, 0.f, "0.70"},   {Fx::kHiMidBandwidth, 1.f, "3.70"},
      {Fx::kLowFreq, 0.f, "20 Hz"},          {Fx::kLowFreq, 0.5f, "80 Hz"},        {Fx::kLowFreq, 1.f, "180 Hz"},
      {Fx::kHighFreq, 0.f, "3 Khz"},         {Fx::kHighFreq, 2.5f / 12, "4.0 Khz"}, {Fx::kHighFreq, 1.f, "16 Khz"},
      {Fx::kLoMidFreq, 0.5f, "200 Hz"},      {Fx::kHiMidFreq, 0.5f, "520 Hz"},     {Fx::kHiMidFreq, 1.f, "960 Hz"},
      {Fx::kLowEqType, 0.49f, "Shelf"},      {Fx::kHighEqType, 0.5f, "Peak"},      {Fx::kLowInsert, 0.f, "OFF"},
      {Fx::kHiMidX10, 1.f, "ON"},            {Fx::kPowerSwitch, 0.5f, "ON"},       {Fx::kHPF, 0.f, "80 Hz"},
      {Fx::kHPF, 0.85f, "20 Hz"},            {Fx::kHPF, 1.f, "oo"},                {Fx::kLPF, 0.f, "18 Khz"},
      {Fx::kLPF, 0.85f, "10 Khz"},           {Fx::kLPF, 1.f, "oo"},                {Fx::kPhase, 0.f, "Normal"},
      {Fx::kPhase, 1.f, "Inverted"},         {Fx::kInputLevel, 0.f, "-12.0 dB"},   {Fx::kInputLevel, 0.5f, "0.0 dB"},
      {Fx::kInputLevel, 0.55f, "0.0 dB"},    {Fx::kOutputLevel, 0.59f, "+2.0 dB"}, {Fx::kOutputLevel, 1.f, "+12.0 dB"},
      {Fx::kMeterMode, 0.f, "In"},           {Fx::kMeterMode, 0.5f, "Out"},        {Fx::kMeterMode, 1.f, "OFF"},
      {Fx::kPrograms, 0.f, "0"},             {Fx::kPrograms, 1.f, "25"},           {Fx::kPrograms, 0.5f, "12"},
  };
  for (const Case& c : cases) EXPECT_EQ(display(*fx, c.index, c.value), c.text) << c.index << " at " << c.value;
  // The x10 switch leaves the host's frequency text alone.
  fx->setParameter(Fx::kLoMidX10, 1.f);
  EXPECT_EQ(display(*fx, Fx::kLoMidFreq, 0.5f), "200 Hz");
}

// The 22 records as the factory table gives them; loading one applies every
// value, with automation, and the equaliser hears them.
TEST(CaddowProgramEQEffect, FactoryProgramsValuesAndNames) {
  auto fx = makeEffect();
  EXPECT_EQ(fx->getCurrentProgramIndex(), 0);
  char hostName[64];
  fx->getProgramName(hostName);
  EXPECT_STREQ(hostName, "Welcome...");
  for (VstInt32 p = 0; p < M; ++p) {
    const std::string expectedName = p == 0 ? "Welcome..." : kFactoryRows[p - 1].name;
    const std::vector<float> expected = recordFrom(p == 0 ? kWelcomeValues : kFactoryRows[p - 1].values);
    SCOPED_TRACE(expectedName);
    char text[64];
    ASSERT_TRUE(fx->getProgramRecordNameIndexed(0, p, text));
    EXPECT_EQ(text, expectedName);
    const float* v = fx->getPrograms().record(p).values();
    for (VstInt32 i = 0; i < P; ++i) EXPECT_EQ(v[i], expected[i]) << i;

    fakehost::automations.clear();
    fx->loadProgram(p);
    EXPECT_EQ(fakehost::automations.size(), 27u);
    for (VstInt32 i = 2; i < P - 1; ++i) EXPECT_EQ(fx->getParameter(i), expected[i]) << i;
    const LegacyProgramRecord& record = fx->getPrograms().record(p);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&record) + 16, "6qpC", 4), 0);
    EXPECT_EQ(record.numParams, 30);
    fx->getProgramName(hostName);
    EXPECT_EQ(hostName, expectedName);
    run(*fx, Stereo(16));
    for (int t = CBoostAttenEQ::kLowBoost; t < CBoostAttenEQ::kTypeCount; ++t)
      EXPECT_EQ(fx->equaliser().getSetting(t), expected[t]) << t;
    EXPECT_FLOAT_EQ(fx->getInputGain(), levelGain(expected[Fx::kInputLevel]));
    EXPECT_FLOAT_EQ(fx->getOutputGain(), levelGain(expected[Fx::kOutputLevel]));
  }
  EXPECT_EQ(fx->equaliser().getLoMidHz(), 250.f);  // Vocal Warmer: step 7

  // "Init Preset" rewrites the current record in place: every insert off.
  fx->loadProgram(7);
  fx->initProgram();
  EXPECT_EQ(fx->getCurrentProgramIndex(), 7);
  char text[64];
  fx->getProgramRecordNameIndexed(0, 7, text);
  EXPECT_STREQ(text, "Init Preset");
  const std::vector<float> init = recordFrom(kInitValues);
  for (VstInt32 i = 2; i < P - 1; ++i) EXPECT_EQ(fx->getParameter(i), init[i]) << i;
  fx->getProgramRecordNameIndexed(0, 8, text);
  EXPECT_STREQ(text, "Electric Bass 2");
  // Every insert and both filters off, the levels at 0 dB: the input passes
  // (plus the equaliser's 1e-18 offset).
  const Stereo input = music(2048);
  const Stereo out = run(*fx, input);
  for (size_t i = 0; i < input.size(); ++i) {
    ASSERT_NEAR(out.left[i], input.left[i], 1e-17) << i;
    ASSERT_NEAR(out.right[i], input.right[i], 1e-17) << i;
  }
}

// The chain: input gain, the equaliser, output gain, polarity; the effect's
// output equals a standalone equaliser given the same settings, between
// the two gains.
TEST(CaddowProgramEQEffect, ChainAgainstAStandaloneEqualiser) {
  for (float rate : {44100.f, 96000.f}) {
    SCOPED_TRACE(rate);
    auto fx = makeEffect(rate);
    engageAll(*fx);
    CBoostAttenEQ reference(static_cast<int32_t>(rate));
    for (int t = CBoostAttenEQ::kLowBoost; t < CBoostAttenEQ::kTypeCount; ++t)
      reference.setParam(t, fx->getParameter(t));
    const float gainIn = static_cast<float>(levelGain(0.6f)), gainOut = static_cast<float>(levelGain(0.45f));
    EXPECT_FLOAT_EQ(fx->getParameter(Fx::kInputLevel), 0.6f);
    const Stereo input = music(8192, 0.5f, rate);
    Stereo out = run(*fx, input);
    for (size_t i = 0; i < input.size(); ++i) {
      float l, r;
      reference.process(0, input.left[i] * gainIn, &l);
      reference.process(1, input.right[i] * gainIn, &r);
      ASSERT_NEAR(out.left[i], l * gainOut, 2e-6 * std::fabs(l * gainOut) + 1e-9) << i;
      ASSERT_NEAR(out.right[i], r * gainOut, 2e-6 * std::fabs(r * gainOut) + 1e-9) << i;
    }
    // "Phase" inverts the whole output.
    fx->setParameter(Fx::kPhase, 1.f);
    const Stereo inverted = run(*fx, input);
    for (size_t i = 0; i < input.size(); ++i) {
      float l;
      reference.process(0, input.left[i] * gainIn, &l);
      ASSERT_NEAR(inverted.left[i], -l * gainOut, 2e-6 * std::fabs(l * gainOut) + 1e-9) << i;
    }
  }
}

// The level law: 0.5 is exactly 0 dB, the ends +-12 dB, continuous between
// the 2 dB steps of its text.
TEST(CaddowProgramEQEffect, LevelsPowerAndPolarity) {
  EXPECT_EQ(Fx::levelGain(0.5f), 1.f);
  EXPECT_NEAR(Fx::levelGain(0.f), std::pow(10.0, -12.0 / 20), 1e-6);
  EXPECT_NEAR(Fx::levelGain(1.f), std::pow(10.0, 12.0 / 20), 1e-5);
  EXPECT_NEAR(Fx::levelGain(0.55f), std::pow(10.0, 1.2 / 20), 1e-6);

  auto fx = makeEffect();
  fx->initProgram();  // every insert and filter off
  const Stereo input = music(1024);
  struct Case {
    float input, output, phase;
  };
  for (const Case& c : {Case{0.f, 0.5f, 0.f}, Case{1.f, 0.25f, 1.f}, Case{0.3f, 0.8f, 0.f}}) {
    fx->setParameter(Fx::kInputLevel, c.input);
    fx->setParameter(Fx::kOutputLevel, c.output);
    fx->setParameter(Fx::kPhase, c.phase);
    const Stereo out = run(*fx, input);
    const double g = levelGain(c.input) * levelGain(c.output) * (c.phase ? -1 : 1);
    for (size_t i = 0; i < input.size(); ++i) ASSERT_NEAR(out.left[i], g * input.left[i], 1e-6) << i;
  }
  // Power off: gains and equaliser bypassed, the polarity still acts.
  engageAll(*fx);
  fx->setParameter(Fx::kPowerSwitch, 0.f);
  fx->setParameter(Fx::kPhase, 1.f);
  Stereo out = run(*fx, input);
  for (size_t i = 0; i < input.size(); ++i) {
    ASSERT_EQ(out.left[i], -input.left[i]) << i;
    ASSERT_EQ(out.right[i], -input.right[i]) << i;
  }
  fx->setParameter(Fx::kPhase, 0.f);
  out = run(*fx, input);
  EXPECT_EQ(out.left, input.left);
  // Any value but exactly 0 is on.
  fx->setParameter(Fx::kPowerSwitch, 0.2f);
  EXPECT_NE(run(*fx, input).left, input.left);
}

// The meters: peaks of the signal after the input gain and after the output
// gain, shown as level^0.485 x 0.75 by "Meter Mode" (exactly 0 input,
// exactly 0.5 output, anything else nothing), falling 20 dB in 0.6 s.
TEST(CaddowProgramEQEffect, Meters) {
  for (float rate : {44100.f, 96000.f}) {
    auto fx = makeEffect(rate);
    run(*fx, Stereo(1));
    EXPECT_DOUBLE_EQ(fx->getMeterDecay(), 1.0 / std::pow(10.0, 1.0 / (0.6 * rate)) + 1e-18) << rate;
  }
  auto fx = makeEffect();
  fx->initProgram();
  fx->setParameter(Fx::kInputLevel, 1.f);
  fx->setParameter(Fx::kOutputLevel, 0.25f);
  run(*fx, Stereo(64, 0.2f, -0.05f));
  const double in = 0.2 * levelGain(1.0), out = in * levelGain(0.25);
  // (A steady level lets the peak fall one sample's worth between the
  // samples that take it again.)
  fx->setParameter(Fx::kMeterMode, 0.f);
  EXPECT_NEAR(fx->getParameter(Fx::kLeftMeter), std::pow(in, 0.485) * 0.75, 1e-4);
  EXPECT_NEAR(fx->getParameter(Fx::kRightMeter), std::pow(in / 4, 0.485) * 0.75, 1e-4);
  fx->setParameter(Fx::kMeterMode, 0.5f);
  EXPECT_NEAR(fx->getParameter(Fx::kLeftMeter), std::pow(out, 0.485) * 0.75, 1e-4);
  for (float mode : {1.f, 0.25f, 0.75f}) {
    fx->setParameter(Fx::kMeterMode, mode);
    EXPECT_EQ(fx->getParameter(Fx::kLeftMeter), 0.f) << mode;
    EXPECT_EQ(fx->getParameter(Fx::kRightMeter), 0.f) << mode;
  }
  // A held peak falls 20 dB in 0.6 s, also with the power off.
  fx->setParameter(Fx::kMeterMode, 0.f);
  const float before = fx->getParameter(Fx::kLeftMeter);
  fx->setParameter(Fx::kPowerSwitch, 0.f);
  run(*fx, Stereo(26460));
  EXPECT_NEAR(fx->getParameter(Fx::kLeftMeter) / before, std::pow(0.1, 0.485), 1e-3);
  // Long silence leaves the meters at their first frame, out of the denormals.
  run(*fx, Stereo(44100 * 20));
  EXPECT_LT(fx->getParameter(Fx::kLeftMeter), 1.f / 130);
  fx->setParameter(Fx::kMeterMode, 0.5f);
  EXPECT_LT(fx->getParameter(Fx::kRightMeter), 1.f / 130);
}

// The adapter's plain-value mode: its command switches it on (answer 1),
// any other vendor-specific index off (answer 0); while it is on, plain
// values become normalised ones by their laws, held to 0 .. 1.
TEST(CaddowProgramEQEffect, PlainValueMode) {
  auto fx = makeEffect();
  EXPECT_FALSE(fx->isPlainValueMode());
  EXPECT_EQ(fx->vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0.f), 1);
  EXPECT_TRUE(fx->isPlainValueMode());
  struct Case {
    VstInt32 index;
    float plain, normalised;
  };
  const Case cases[] = {
      {Fx::kLowFreq, 6, 0.5001f},          {Fx::kMeterMode, 1, 0.5f},          {Fx::kMeterMode, 3, 1.f},
      {Fx::kMeterMode, -1, 0.f},           {Fx::kLowBoost, 6.5f, 0.501f},      {Fx::kLowBoost, 20, 1.f},
      {Fx::kLowAtten, 8.5f, 0.501f},       {Fx::kHighBoost, 9, 0.501f},        {Fx::kHighAtten, 4, 0.251f},
      {Fx::kHighAtten, -3, 0.001f},        {Fx::kInputLevel, 12, 1.f},         {Fx::kOutputLevel, 3, 0.2501f},
      {Fx::kHiMidFreq, 40, 1.f},           {Fx::kLoMidGain, 9, 0.75f},         {Fx::kHiMidGain, -18, 0.f},
      {Fx::kLoMidBandwidth, 2.2f, 0.5f},   {Fx::kHPF, 4, 0.8001f},             {Fx::kLPF, 7, 1.f},
      {Fx::kPhase, 1, 1.f},                {Fx::kPowerSwitch, 0, 0.f},
      // Beyond their laws' ranges the gain and the bandwidth are held too.
      {Fx::kLoMidGain, 40, 1.f},           {Fx::kHiMidBandwidth, 100, 1.f},    {Fx::kLoMidBandwidth, -5, 0.f},
  };
  for (const Case& c : cases) {
    fx->setParameter(c.index, c.plain);
    EXPECT_NEAR(fx->getParameter(c.index), c.normalised, 1e-6) << c.index << " at " << c.plain;
    EXPECT_NEAR(fx->getPrograms().record(0).values()[c.index], c.normalised, 1e-6) << c.index;
  }
  run(*fx, Stereo(8));
  EXPECT_GT(fx->equaliser().getHiMidQ(), 0.0);
  EXPECT_EQ(fx->vendorSpecific(CCONST('v', '2', 'a', '0'), 0, nullptr, 0.f), 0);
  EXPECT_FALSE(fx->isPlainValueMode());
  fx->setParameter(Fx::kLowFreq, 0.25f);
  EXPECT_EQ(fx->getParameter(Fx::kLowFreq), 0.25f);
  for (VstInt32 other : {kTarnwellPlainValueOff, 0, 12345}) {
    fx->vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0.f);
    EXPECT_EQ(fx->vendorSpecific(other, 1, nullptr, 0.f), 0) << other;
    EXPECT_FALSE(fx->isPlainValueMode()) << other;
  }
}

// A new rate redesigns every section for it (the equaliser as a fresh one
// at that rate given the same settings) and the meter fall.
TEST(CaddowProgramEQEffect, NewRateRedesignsEverySection) {
  auto fx = makeEffect();
  engageAll(*fx);
  fx->setParameter(Fx::kHPF, 0.85f);
  run(*fx, music(512));
  for (int32_t rate : {96000, 48000, 192000, 44100}) {
    SCOPED_TRACE(rate);
    fx->setSampleRate(static_cast<float>(rate));
    run(*fx, Stereo(4));
    CBoostAttenEQ fresh(rate);
    for (int t = CBoostAttenEQ::kLowBoost; t < CBoostAttenEQ::kTypeCount; ++t) fresh.setParam(t, fx->getParameter(t));
    EXPECT_EQ(fx->equaliser().getSampleRate(), rate);
    for (int s = 0; s < CBoostAttenEQ::kSectionCount; ++s) {
      EXPECT_EQ(fx->equaliser().section(s).nb0, fresh.section(s).nb0) << s;
      EXPECT_EQ(fx->equaliser().section(s).na1, fresh.section(s).na1) << s;
      EXPECT_EQ(fx->equaliser().section(s).na2, fresh.section(s).na2) << s;
    }
    EXPECT_DOUBLE_EQ(fx->getMeterDecay(), 1.0 / std::pow(10.0, 1.0 / (0.6 * rate)) + 1e-18);
  }
  // No rate at all: the meters drop at once, the equaliser runs at 44100.
  fx->setSampleRate(0.f);
  run(*fx, Stereo(4));
  EXPECT_NEAR(fx->getMeterDecay(), 1e-18, 1e-25);
  EXPECT_EQ(fx->equaliser().getSampleRate(), 44100);
}

// The same input in blocks of 1, 64, 512 and 4096 frames gives the same
// output at every rate (settings are taken once per block; none change here).
TEST(CaddowProgramEQEffect, BlockSplitInvarianceAtEveryRate) {
  for (float rate : {44100.f, 48000.f, 96000.f, 192000.f}) {
    SCOPED_TRACE(rate);
    const Stereo input = music(3 * 4096 + 77, 0.7f, rate);
    std::vector<Stereo> outs;
    for (size_t block : {1, 64, 512, 4096}) {
      auto fx = makeEffect(rate);
      fx->loadProgram(14);  // both shelves, a mid band, the high-pass
      engageAll(*fx);
      outs.push_back(run(*fx, input, block));
      EXPECT_TRUE(finiteAndNormal(outs.back())) << block;
    }
    for (size_t k = 1; k < outs.size(); ++k) {
      EXPECT_EQ(outs[k].left, outs[0].left) << k;
      EXPECT_EQ(outs[k].right, outs[0].right) << k;
    }
  }
}

// Silence after a loud passage settles without denormals; one bad sample
// enters as silence (or held at 1000) and leaves the output finite and
// normal; a resume starts the equaliser from rest.
TEST(CaddowProgramEQEffect, SilenceBadSamplesAndResume) {
  const float inf = std::numeric_limits<float>::infinity();
  for (float rate : {44100.f, 192000.f}) {
    SCOPED_TRACE(rate);
    auto fx = makeEffect(rate);
    fx->loadProgram(11);  // Kick 30Hz: a 48 dB shelf
    Stereo loud = music(static_cast<size_t>(rate / 2), 1.f, rate);
    loud.left.resize(static_cast<size_t>(rate * 4));
    loud.right.resize(loud.left.size());
    const Stereo out = run(*fx, loud);
    EXPECT_TRUE(finiteAndNormal(out));
    // What is left is the sections' 1e-18 offsets through the shelf's gain.
    EXPECT_LT(std::fabs(out.left.back()), 1e-12f);
    EXPECT_LT(std::fabs(out.right.back()), 1e-12f);

    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 1e30f, -1e30f};
    const float standsFor[] = {0.f, 0.f, 0.f, 1000.f, -1000.f};
    for (int k = 0; k < 5; ++k) {
      for (float power : {1.f, 0.f}) {
        auto hit = makeEffect(rate), twin = makeEffect(rate);
        for (Fx* e : {hit.get(), twin.get()}) {
          e->loadProgram(11);
          engageAll(*e);
          e->setParameter(Fx::kPowerSwitch, power);
        }
        Stereo a = music(8192, 0.5f, rate), b = a;
        a.left[700] = bad[k];
        a.right[900] = bad[k];
        b.left[700] = power ? standsFor[k] : (std::isfinite(bad[k]) ? bad[k] : 0.f);
        b.right[900] = b.left[700];
        const Stereo outA = run(*hit, a), outB = run(*twin, b);
        EXPECT_EQ(outA.left, outB.left) << bad[k] << " power " << power;
        EXPECT_EQ(outA.right, outB.right) << bad[k] << " power " << power;
        if (std::isfinite(outB.left[700])) {
          EXPECT_TRUE(finiteAndNormal(outA)) << bad[k];
        }
        for (VstInt32 m : {Fx::kLeftMeter, Fx::kRightMeter}) EXPECT_TRUE(std::isfinite(hit->getParameter(m)));
      }
    }
  }
  // Resume clears the equaliser's state: the effect then sounds like a fresh one.
  auto used = makeEffect(), fresh = makeEffect();
  for (Fx* e : {used.get(), fresh.get()}) {
    e->loadProgram(11);
    engageAll(*e);
  }
  run(*used, music(20000, 1.f));
  used->suspend();
  used->resume();
  const Stereo input = music(4096, 0.3f);
  const Stereo a = run(*used, input), b = run(*fresh, input);
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.right, b.right);
}

// Values outside 0 .. 1 are held there, a NaN keeps the value there was;
// neither, nor settings that jump every few blocks, drive the output to NaN.
TEST(CaddowProgramEQEffect, WildAndJumpingSettingsStayFinite) {
  auto fx = makeEffect();
  fx->setParameter(Fx::kLowBoost, 0.3f);
  fx->setParameter(Fx::kLowBoost, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(fx->getParameter(Fx::kLowBoost), 0.3f);
  fx->setParameter(Fx::kLoMidBandwidth, 7.f);
  EXPECT_EQ(fx->getParameter(Fx::kLoMidBandwidth), 1.f);
  fx->setParameter(Fx::kHighFreq, -2.f);
  EXPECT_EQ(fx->getParameter(Fx::kHighFreq), 0.f);

  const float wild[] = {std::numeric_limits<float>::quiet_NaN(), -5.f, 7.f, std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), 1e30f, 1.f};
  for (float w : wild) {
    auto e = makeEffect();
    for (VstInt32 i = 0; i < P; ++i) e->setParameter(i, w);
    const Stereo out = run(*e, music(8192, 1.f));
    EXPECT_TRUE(finiteAndNormal(out)) << w;
    for (VstInt32 m : {Fx::kLeftMeter, Fx::kRightMeter}) EXPECT_TRUE(std::isfinite(e->getParameter(m))) << w;
    char text[128];
    for (VstInt32 i = -1; i <= 40; ++i) e->getParameterDisplay(i, text);
  }
  const Stereo input = music(64 * 400, 1.f);
  unsigned seed = 12345;
  auto random = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / 16777216.f;
  };
  float peak = 0.f;
  for (size_t start = 0; start < input.size(); start += 64) {
    if ((start / 64) % 3 == 0) {
      if (random() < 0.3f)
        fx->loadProgram(static_cast<VstInt32>(random() * M));
      else
        for (VstInt32 i = 2; i < P - 1; ++i) fx->setParameter(i, random());
    }
    Stereo block(64);
    std::copy(input.left.begin() + start, input.left.begin() + start + 64, block.left.begin());
    std::copy(input.right.begin() + start, input.right.begin() + start + 64, block.right.begin());
    const Stereo out = run(*fx, block);
    ASSERT_TRUE(finiteAndNormal(out)) << start;
    for (float v : out.left) peak = std::max(peak, std::fabs(v));
    for (float v : out.right) peak = std::max(peak, std::fabs(v));
  }
  // +12 dB in and out around at most 56 + 18 + 18 + 42 dB of boost.
  EXPECT_LT(peak, std::pow(10.f, (24 + 56 + 18 + 18 + 42) / 20.f));
}

// A host thread setting parameters, loading programs and changing the rate
// while the audio thread runs tears nothing: the output stays finite (the
// sanitizer builds watch the memory).
TEST(CaddowProgramEQEffect, HostThreadChangesWhileAudioRuns) {
  auto fx = makeEffect();
  std::atomic<bool> done{false};
  std::thread host([&] {
    unsigned seed = 7;
    for (int n = 0; !done.load(); ++n) {
      seed = seed * 1664525u + 1013904223u;
      const float v = (seed >> 8) / 16777216.f;
      if (n % 50 == 0)
        fx->loadProgram(static_cast<VstInt32>(v * M));
      else
        fx->setParameter(2 + static_cast<VstInt32>(seed % 27), v);
      if (n % 200 == 0) fx->setSampleRate(n % 400 ? 48000.f : 96000.f);
      if (n % 300 == 0) fx->resume();
      if (n % 7 == 0) fx->getParameter(35 + static_cast<VstInt32>(seed % 2));
    }
  });
  const Stereo input = music(512, 1.f);
  bool finite = true;
  for (int block = 0; block < 400; ++block) finite = finite && finiteAndNormal(run(*fx, input));
  done = true;
  host.join();
  EXPECT_TRUE(finite);
}
