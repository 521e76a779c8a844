// Caddow Amplifier's effect with its core compiled in: what the host reads,
// the factory programs, the two chains against the engine's and the level
// law's formulas, Link, the meters, rates, and the invariants every plug-in
// keeps (block splits, silence, wild values, bad samples, busy threads).
#include <atomic>
#include <thread>

#include "AmplifierTestSupport.h"
#include "caddow_tube/CTubeWarmer.h"

using namespace amptest;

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

// A steady level through the effect until the detectors settle.
Stereo settle(Fx& effect, float left, float right, size_t frames = 44100) {
  return run(effect, Stereo(frames, left, right));
}

const ChannelSettings kNoTube = {0.55f, 0.5f, 6.f / 12.f, 0.5f, 0.45f, 0.f, 1.f, 1.f};

}  // namespace

TEST(CaddowAmplifierEffect, WhatTheHostReads) {
  auto fx = makeEffect();
  AEffect* e = fx->getAeffect();
  EXPECT_EQ(e->numParams, 20);
  EXPECT_EQ(e->numPrograms, 1);
  EXPECT_EQ(e->uniqueID, CCONST('C', 'a', 'm', '6'));
  EXPECT_TRUE(e->flags & effFlagsCanReplacing);
  EXPECT_FALSE(e->flags & effFlagsProgramChunks);
  EXPECT_EQ(fx->getVendorVersion(), 4000);
  void* data = nullptr;
  EXPECT_EQ(fx->getChunk(&data), 0);
  unsigned char garbage[136] = {0xFF};
  EXPECT_EQ(fx->setChunk(garbage, sizeof garbage), 0);
  EXPECT_EQ(fx->canDo(const_cast<char*>("2in2out")), 0);
  EXPECT_EQ(fx->vendorSpecific(1, 2, nullptr, 0.f), 0);

  const char* const names[] = {"Internal use",  "Internal use",   "Link",         "Input Level A", "Threshold A",
                               "Attack/Release A", "DC Adjust A", "GR Adjust A",  "Tube-Drive A",  "Meter Mode A",
                               "Power A",       "Input Level B",  "Threshold B",  "Attack/Release B", "DC Adjust B",
                               "GR Adjust B",   "Tube-Drive B",   "Meter Mode B", "Power B",       "Programs"};
  for (VstInt32 i = 0; i < P; ++i) {
    EXPECT_EQ(name(*fx, i), names[i]) << i;
    char label[64];
    fx->getParameterLabel(i, label);
    EXPECT_STREQ(label, i >= 2 ? " " : "") << i;
  }
  for (VstInt32 i : {0, 1, 20, 21, 22, 23, 24, 29, -1}) EXPECT_EQ(fx->getParameter(i), 0.f) << i;
}

// Host texts of the laws, worked out by hand from them.
TEST(CaddowAmplifierEffect, ValueTexts) {
  auto fx = makeEffect();
  struct Case {
    VstInt32 index;
    float value;
    const char* text;
  };
  const Case cases[] = {
      {Fx::kLink, 1.f, "ON"},            {Fx::kLink, 0.5f, "ON"},             {Fx::kLink, 0.49f, "OFF"},
      {Fx::kInputLevelA, 0.f, "oo"},     {Fx::kInputLevelA, 1e-7f, "-inf dB"}, {Fx::kInputLevelA, 0.5f, "0.0 dB"},
      {Fx::kInputLevelA, 1.f, "24.0 dB"}, {Fx::kGRAdjustB, 0.6f, "5.9 dB"},  {Fx::kGRAdjustB, 0.25f, "-19.9 dB"},
      {Fx::kThresholdA, 0.43071428f, "-30.15"}, {Fx::kThresholdA, 0.f, "0.00"}, {Fx::kThresholdB, 1.f, "-70.00"},
      {Fx::kAttackReleaseA, 0.f, "0.02 - 300"}, {Fx::kAttackReleaseA, 0.0833f, "0.02 - 300"},
      {Fx::kAttackReleaseA, 0.09f, "0.02 - 800"}, {Fx::kAttackReleaseB, 0.5f, "20 - 300"},
      {Fx::kAttackReleaseB, 1.f, "300 - 1s"}, {Fx::kAttackReleaseB, 5.f / 12.f + 0.01f, "0.02 - 10s"},
      {Fx::kDCAdjustA, 0.f, "1.00:1"},   {Fx::kDCAdjustA, 0.5f, "3.25:1"},    {Fx::kDCAdjustB, 1.f, "10.00:1"},
      {Fx::kTubeDriveA, 0.f, "0.0"},     {Fx::kTubeDriveB, 0.437f, "43.7"},
      {Fx::kMeterModeA, 0.f, "In"},      {Fx::kMeterModeA, 0.5f, "Out"},      {Fx::kMeterModeA, 0.7f, "Out"},
      {Fx::kMeterModeB, 1.f, "GR"},      {Fx::kPowerA, 1.f, "ON"},            {Fx::kPowerB, 0.3f, "OFF"},
      {Fx::kPrograms, 0.f, "0"},         {Fx::kPrograms, 0.5f, "12"},         {Fx::kPrograms, 1.f, "25"},
  };
  for (const Case& c : cases) EXPECT_EQ(display(*fx, c.index, c.value), c.text) << c.index << " at " << c.value;
}

// The 22 records as the factory table gives them (channel A's values;
// channel B alike, Link on).
TEST(CaddowAmplifierEffect, FactoryProgramsValuesAndNames) {
  struct Row {
    const char* name;
    float a[8];
  };
  const Row rows[M] = {
      {"Welcome...", {0.5f, 0.43071428f, 0.5f, 0.5f, 0.6f, 0, 1, 1}},
      {"Acoustic Guitar 1", {0.59f, 0.56f, 0.81f, 0.5f, 0.47f, 0.17f, 1, 1}},
      {"Acoustic Guitar 2", {0.63f, 0.41f, 0, 0.5f, 0.42f, 0.23f, 1, 1}},
      {"Acoustic Guitar 3", {0.63f, 0.47f, 0.81f, 1, 0.42f, 0.16f, 1, 1}},
      {"B3 Organ", {0.64f, 0.52f, 0.87f, 0.61f, 0.5f, 0.43f, 1, 1}},
      {"Bass Guitar 1", {0.65f, 0.5f, 0.11f, 0.67f, 0.5f, 0, 1, 1}},
      {"Bass Guitar 2", {0.65f, 0.61f, 1, 0.86f, 0.47f, 0, 1, 1}},
      {"Bass Guitar 3", {0.65f, 0.45f, 0.54f, 0.86f, 0.47f, 0.26f, 1, 1}},
      {"CP-70 Piano", {0.64f, 0.37f, 0.79f, 0.36f, 0.47f, 0, 1, 1}},
      {"Drums 1", {0.59f, 0.57f, 1, 0.37f, 0.52f, 0.22f, 1, 1}},
      {"Drums 2", {0.61f, 0.73f, 1, 0.19f, 0.56f, 0, 1, 1}},
      {"Final Mix 1", {0.64f, 0.45f, 0.74f, 0.29f, 0.45f, 0.2f, 1, 1}},
      {"Final Mix 2", {0.64f, 0.45f, 0.86f, 0.43f, 0.45f, 0.26f, 1, 1}},
      {"Final Mix 3", {0.69f, 0.45f, 0.65f, 0.25f, 0.42f, 0, 1, 1}},
      {"Final Mix 4", {0.63f, 0.45f, 0, 0, 0.5f, 0, 1, 1}},
      {"Kick 1", {0.64f, 0.5f, 0.13f, 0, 0.5f, 0, 1, 1}},
      {"Kick 2", {0.65f, 0.45f, 0.87f, 1, 0.5f, 0, 1, 1}},
      {"Snare 1", {0.62f, 0.58f, 0.97f, 0.17f, 0.5f, 0, 1, 1}},
      {"Snare 2", {0.66f, 0.42f, 0, 0.19f, 0.49f, 0.23f, 1, 1}},
      {"Snare 70'", {0.61f, 0.6f, 0.69f, 0.62f, 0.56f, 0.2f, 1, 1}},
      {"Vocal Follower", {0.7f, 0.54f, 0.89f, 0.18f, 0.47f, 0, 1, 1}},
      {"Vocal Warmer", {0.7f, 0.51f, 1, 0.41f, 0.44f, 0.21f, 1, 1}},
  };
  auto fx = makeEffect();
  // Constructed on program 0, its times those of step 6.
  EXPECT_EQ(fx->getCurrentProgramIndex(), 0);
  char hostName[64];
  fx->getProgramName(hostName);
  EXPECT_STREQ(hostName, "Welcome...");
  EXPECT_EQ(fx->engine(0).getAttackTime(), 20.0);
  EXPECT_EQ(fx->engine(0).getReleaseTime(), 300.0);

  for (VstInt32 p = 0; p < M; ++p) {
    SCOPED_TRACE(rows[p].name);
    char text[64];
    ASSERT_TRUE(fx->getProgramRecordNameIndexed(0, p, text));
    EXPECT_STREQ(text, rows[p].name);
    const float* v = fx->getPrograms().record(p).values();
    EXPECT_EQ(v[0], 0.f);
    EXPECT_EQ(v[1], 0.f);
    EXPECT_EQ(v[Fx::kLink], 1.f);
    EXPECT_EQ(v[Fx::kPrograms], 0.f);
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(v[Fx::kChannelA + k], rows[p].a[k]) << k;
      EXPECT_EQ(v[Fx::kChannelB + k], rows[p].a[k]) << k;
    }
    // Loading applies every value, and the engines hear them.
    fakehost::automations.clear();
    fx->loadProgram(p);
    EXPECT_EQ(fakehost::automations.size(), 17u);
    for (VstInt32 i = 2; i < Fx::kPrograms; ++i) EXPECT_EQ(fx->getParameter(i), v[i]) << i;
    const LegacyProgramRecord& record = fx->getPrograms().record(p);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&record) + 16, "6maC", 4), 0);
    EXPECT_EQ(record.numParams, 20);
    for (int c = 0; c < 2; ++c) {
      EXPECT_NEAR(fx->engine(c).getInputGain(), levelGain(rows[p].a[0]), 4e-6 * levelGain(rows[p].a[0]));
      EXPECT_NEAR(fx->engine(c).getThreshold(), thresholdFor(rows[p].a[1]), 1e-5 * thresholdFor(rows[p].a[1]));
      EXPECT_FLOAT_EQ(fx->tube(c).getParam(caddow::CTubeWarmer::kDrive), rows[p].a[5] * 9.9f + 0.1f);
    }
  }

  // "Init Preset" rewrites the current record in place.
  fx->loadProgram(7);
  fx->initProgram();
  EXPECT_EQ(fx->getCurrentProgramIndex(), 7);
  char text[64];
  fx->getProgramRecordNameIndexed(0, 7, text);
  EXPECT_STREQ(text, "Init Preset");
  const float init[8] = {0.5f, 0.2f, 0.5f, 0.5f, 0.5f, 0.f, 1.f, 1.f};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(fx->getParameter(Fx::kChannelA + k), init[k]) << k;
    EXPECT_EQ(fx->getParameter(Fx::kChannelB + k), init[k]) << k;
  }
  EXPECT_EQ(fx->getParameter(Fx::kLink), 1.f);
  fx->getProgramRecordNameIndexed(0, 8, text);
  EXPECT_STREQ(text, "CP-70 Piano");
}

// "Save Program..." proposes the name the host sees, which a host may set.
TEST(CaddowAmplifierEffect, RecordNameIsTheHostVisibleName) {
  auto fx = makeEffect();
  fx->loadProgram(4);
  fx->setProgramName(const_cast<char*>("Renamed by host"));
  char text[64];
  fx->getProgramRecordName(text);
  EXPECT_STREQ(text, "Renamed by host");
  fx->getProgramRecordNameIndexed(0, 4, text);
  EXPECT_STREQ(text, "B3 Organ");
}

// Every step of the time table reaches the engine, release then attack; a
// step outside the table keeps the times.
TEST(CaddowAmplifierEffect, AttackReleaseTable) {
  const double pairs[13][2] = {{0.2, 300},  {0.2, 800}, {0.4, 2000}, {0.8, 5000}, {0.2, 2000},
                               {0.2, 10000}, {20, 300}, {80, 300},   {100, 300},  {20, 800},
                               {80, 800},   {120, 1000}, {300, 1000}};
  auto fx = makeEffect(96000.f);
  for (int s = 0; s < 13; ++s) {
    for (int c = 0; c < 2; ++c) {
      fx->setParameter(Fx::channelParameter(c, Fx::kAttackRelease), s == 12 ? 1.f : (s + 0.5f) / 12.f);
      EXPECT_NEAR(fx->engine(c).getAttackTime(), pairs[s][0], 1e-6) << s;
      EXPECT_EQ(fx->engine(c).getReleaseTime(), pairs[s][1]) << s;
      EXPECT_DOUBLE_EQ(fx->engine(c).getAttackCoefficient(), coefficient(96000, fx->engine(c).getAttackTime()));
      EXPECT_DOUBLE_EQ(fx->engine(c).getReleaseCoefficient(), coefficient(96000, pairs[s][1]));
    }
  }
  fx->setParameter(Fx::kAttackReleaseA, 0.7f);  // step 8
  for (float wild : {1.09f, 3.f, -0.2f, std::numeric_limits<float>::quiet_NaN()}) {
    fx->setParameter(Fx::kAttackReleaseA, wild);
    EXPECT_EQ(fx->engine(0).getAttackTime(), 100.0) << wild;
    EXPECT_EQ(fx->engine(0).getReleaseTime(), 300.0) << wild;
  }
  fx->setParameter(Fx::kAttackReleaseA, -0.05f);  // truncates to step 0
  EXPECT_EQ(fx->engine(0).getReleaseTime(), 300.0);
  EXPECT_NEAR(fx->engine(0).getAttackTime(), 0.2, 1e-6);
}

// Unlinked, each channel's steady output is GR Adjust x the compressed
// input: input gain x level x the law's gain at that RMS level.
TEST(CaddowAmplifierEffect, UnlinkedStaticCurveOfEachChannel) {
  auto fx = makeEffect();
  fx->setParameter(Fx::kLink, 0.f);
  const ChannelSettings a = {0.6f, 0.55f, 0.f, 0.25f, 0.45f, 0.f, 1.f, 1.f};
  const ChannelSettings b = {0.45f, 0.7f, 9.f / 12.f, 1.f, 0.55f, 0.f, 0.f, 1.f};
  setChannel(*fx, 0, a);
  setChannel(*fx, 1, b);
  for (float level : {0.001f, 0.01f, 0.05f, 0.2f, 0.7f, 1.f}) {
    SCOPED_TRACE(level);
    const Stereo out = settle(*fx, level, -level, 88200);
    const double inA = static_cast<float>(level * levelGain(a.input));
    const double inB = static_cast<float>(level * levelGain(b.input));
    const double expectedA = levelGain(a.output) * inA * curveGain(inA, thresholdFor(a.threshold), a.slope);
    const double expectedB = levelGain(b.output) * inB * curveGain(inB, thresholdFor(b.threshold), b.slope);
    EXPECT_NEAR(out.left.back(), expectedA, 2e-5 * expectedA);
    EXPECT_NEAR(out.right.back(), -expectedB, 2e-5 * expectedB);
  }
  // Channel B limits (slope 1): its output holds at the threshold.
  const Stereo out = settle(*fx, 0.f, 0.9f, 88200);
  EXPECT_NEAR(out.right.back(), levelGain(b.output) * thresholdFor(b.threshold), 1e-4);
  EXPECT_EQ(out.left.back(), 0.f);
}

// The tube stage follows the compressor when the channel's Tube-Drive is
// above 0, and the Power switch passes the channel only at exactly 0.
TEST(CaddowAmplifierEffect, TubeStageAndPowerSwitch) {
  auto fx = makeEffect();
  fx->setParameter(Fx::kLink, 0.f);
  setChannel(*fx, 0, kNoTube);
  setChannel(*fx, 1, kNoTube);
  fx->setParameter(Fx::kTubeDriveA, 0.8f);
  const Stereo input = music(4096);
  const Stereo out = run(*fx, input);

  auto reference = makeEffect();
  reference->setParameter(Fx::kLink, 0.f);
  setChannel(*reference, 0, kNoTube);
  setChannel(*reference, 1, kNoTube);
  const Stereo dry = run(*reference, input);
  caddow::CTubeWarmer tube(44100);
  tube.setParam(caddow::CTubeWarmer::kDrive, 0.8f);
  const float outputGain = CAmpCompressor::levelGain(kNoTube.output);
  for (size_t i = 0; i < input.size(); ++i) {
    float warmed;
    tube.process(0, dry.left[i] / outputGain, &warmed);
    ASSERT_NEAR(out.left[i], outputGain * warmed, 1e-5) << i;
    ASSERT_EQ(out.right[i], dry.right[i]) << i;
  }

  struct Case {
    float power;
    bool processes;
  };
  const Case cases[] = {{0.f, false}, {0.3f, true}, {1.f, true}, {-1.f, true}};
  for (const Case& c : cases) {
    fx->setParameter(Fx::kPowerB, c.power);
    const Stereo o = run(*fx, input);
    EXPECT_EQ(o.right == input.right, !c.processes) << c.power;
  }
}

// Linked: engine A's detector takes the louder channel and one gain serves
// both; Power A bypasses both; channel B's engine settings are not heard.
TEST(CaddowAmplifierEffect, LinkedChain) {
  auto linkedEffect = [](VstInt32 index = -1, float value = 0.f) {
    auto fx = makeEffect();
    setChannel(*fx, 0, kNoTube);
    setChannel(*fx, 1, kNoTube);
    if (index >= 0) fx->setParameter(index, value);
    return fx;
  };
  auto fx = linkedEffect();
  ASSERT_EQ(fx->getParameter(Fx::kLink), 1.f);
  const double inputGainA = levelGain(kNoTube.input);
  // A loud right channel alone reduces the quiet left one.
  const Stereo steady = settle(*fx, 0.01f, 0.6f, 88200);
  const double loud = static_cast<float>(0.6f * inputGainA);
  const double g = curveGain(loud, thresholdFor(kNoTube.threshold), kNoTube.slope);
  ASSERT_LT(g, 0.5);
  EXPECT_NEAR(steady.left.back(), levelGain(kNoTube.output) * 0.01 * inputGainA * g, 1e-5 * steady.left.back());
  EXPECT_NEAR(steady.right.back(), levelGain(kNoTube.output) * loud * g, 1e-5 * steady.right.back());

  const Stereo input = music(8192);
  const Stereo linked = run(*linkedEffect(), input);
  // Channel B's engine settings and power are not heard while linked.
  for (VstInt32 i : {Fx::kInputLevelB, Fx::kThresholdB, Fx::kAttackReleaseB, Fx::kDCAdjustB, Fx::kPowerB}) {
    const Stereo o = run(*linkedEffect(i, i == Fx::kPowerB ? 0.f : 0.9f), input);
    EXPECT_EQ(o.left, linked.left) << i;
    EXPECT_EQ(o.right, linked.right) << i;
  }
  // GR Adjust B still sets the right output level.
  {
    const Stereo o = run(*linkedEffect(Fx::kGRAdjustB, 0.3f), input);
    const double ratio = levelGain(0.3) / levelGain(kNoTube.output);
    for (size_t i = 0; i < input.size(); ++i)
      ASSERT_NEAR(o.right[i], linked.right[i] * ratio, 2e-6 * std::fabs(o.right[i]) + 1e-9) << i;
    EXPECT_EQ(o.left, linked.left);
  }
  // Tube stage B keeps its own drive but runs only with Tube-Drive A on.
  {
    auto twin = linkedEffect(Fx::kTubeDriveB, 0.9f);
    EXPECT_EQ(run(*twin, input).right, linked.right);
    auto warm = linkedEffect(Fx::kTubeDriveB, 0.9f);
    warm->setParameter(Fx::kTubeDriveA, 0.1f);
    const Stereo warmed = run(*warm, input);
    caddow::CTubeWarmer tubeB(44100);
    tubeB.setParam(caddow::CTubeWarmer::kDrive, 0.9f);
    const float outputGain = CAmpCompressor::levelGain(kNoTube.output);
    for (size_t i = 0; i < input.size(); ++i) {
      float y;
      tubeB.process(0, linked.right[i] / outputGain, &y);
      ASSERT_NEAR(warmed.right[i], outputGain * y, 1e-5) << i;
    }
  }
  // Power A off passes both channels, whatever Power B says.
  fx->setParameter(Fx::kPowerA, 0.f);
  fx->setParameter(Fx::kPowerB, 1.f);
  const Stereo bypassed = run(*fx, input);
  EXPECT_EQ(bypassed.left, input.left);
  EXPECT_EQ(bypassed.right, input.right);
  // With Power A on, channel B is processed even with Power B off.
  fx->setParameter(Fx::kPowerA, 1.f);
  fx->setParameter(Fx::kPowerB, 0.f);
  EXPECT_NE(run(*fx, input).right, input.right);
  // Link at exactly 0.5 reads "ON" but runs the unlinked chain: Power B off
  // now passes the right channel.
  fx->setParameter(Fx::kLink, 0.5f);
  EXPECT_EQ(run(*fx, input).right, input.right);
}

// The engines learn the host's rate: a step's reduction rises with the
// attack coefficient of that rate, covering 99 % in the step's attack time.
TEST(CaddowAmplifierEffect, StepResponseAtTheHostsRate) {
  for (float rate : {44100.f, 96000.f}) {
    SCOPED_TRACE(rate);
    auto fx = makeEffect(rate);
    fx->setParameter(Fx::kLink, 0.f);
    setChannel(*fx, 0, {0.5f, 0.6f, 9.f / 12.f, 0.5f, 0.5f, 0.f, 1.f, 1.f});  // 20 ms attack, 800 ms release
    const double gIn = levelGain(0.5), t = thresholdFor(0.6), a = coefficient(rate, 20), b = coefficient(rate, 800);
    const double p = std::pow(static_cast<float>(0.5f * gIn), 2);
    const size_t rise = static_cast<size_t>(rate * 0.05), fall = static_cast<size_t>(rate * 0.5);
    Stereo input(rise + fall);
    for (size_t i = 0; i < rise; ++i) input.left[i] = 0.5f;
    const Stereo out = run(*fx, input, 256);
    double envelope = 0;
    for (size_t n = 0; n < input.size(); ++n) {
      const double power = n < rise ? p : 0.0;
      envelope = (envelope - power) * (power > envelope ? a : b) + power;
      const double expected = levelGain(0.5) * input.left[n] * gIn * curveGain(std::sqrt(envelope), t, 0.5);
      ASSERT_NEAR(out.left[n], expected, 1e-5) << n;
    }
    // 99 % of the step's power after 20 ms.
    EXPECT_NEAR(std::pow(a, rate * 0.02), 0.01, 1e-9);
  }
}

// The meters: VU in its three modes, the gain-reduction level that rests at
// 0.75, freezes outside GR mode and falls 20 dB in 0.6 s, and the glow.
TEST(CaddowAmplifierEffect, Meters) {
  for (float rate : {44100.f, 96000.f}) {
    auto fx = makeEffect(rate);
    EXPECT_DOUBLE_EQ(fx->getMeterDecay(), 1.0 / std::pow(10.0, 1.0 / (0.6 * rate)) + 1e-18) << rate;
  }
  auto fx = makeEffect();
  fx->setParameter(Fx::kLink, 0.f);
  setChannel(*fx, 0, {0.5f, 0.5f, 0.f, 0.5f, 0.5f, 0.f, 1.f, 1.f});
  setChannel(*fx, 1, {0.5f, 0.5f, 0.f, 0.5f, 0.5f, 0.f, 1.f, 1.f});
  // Quiet: no reduction, the GR reading rests at 0.75.
  settle(*fx, 0.001f, 0.001f, 4410);
  EXPECT_FLOAT_EQ(fx->getParameter(Fx::kMeterA), 0.75f);
  // Loud: the reading falls by 0.75 x the reduction.
  settle(*fx, 0.8f, 0.8f, 44100);
  const double g = curveGain(0.8 * levelGain(0.5), thresholdFor(0.5), 0.5);
  EXPECT_NEAR(fx->getParameter(Fx::kMeterA), 0.75 - 0.75 * (1 - g), 1e-4);
  // In and Out modes read the peaks through the 0.485 law.
  fx->setParameter(Fx::kMeterModeA, 0.f);
  EXPECT_NEAR(fx->getParameter(Fx::kMeterA), std::pow(0.8 * levelGain(0.5), 0.485) * 0.75, 1e-4);
  fx->setParameter(Fx::kMeterModeA, 0.5f);
  EXPECT_NEAR(fx->getParameter(Fx::kMeterA), std::pow(0.8 * levelGain(0.5) * g * levelGain(0.5), 0.485) * 0.75,
              1e-4);
  fx->setParameter(Fx::kMeterModeA, 0.7f);
  EXPECT_EQ(fx->getParameter(Fx::kMeterA), 0.f);
  // Outside GR mode the reduction level is frozen, then resumes.
  fx->setParameter(Fx::kMeterModeA, 0.f);
  settle(*fx, 0.f, 0.f, 44100);
  fx->setParameter(Fx::kMeterModeA, 1.f);
  EXPECT_NEAR(fx->getParameter(Fx::kMeterA), 0.75 - 0.75 * (1 - g), 1e-4);
  // A held peak falls 20 dB in 0.6 s (In mode shows it through the law).
  fx->setParameter(Fx::kMeterModeB, 0.f);
  settle(*fx, 0.f, 0.5f, 4410);
  const float before = fx->getParameter(Fx::kMeterB);
  settle(*fx, 0.f, 0.f, 26460);
  EXPECT_NEAR(fx->getParameter(Fx::kMeterB) / before, std::pow(0.1, 0.485), 1e-3);
  // The glow: only with Tube-Drive and Power on.
  EXPECT_EQ(fx->getParameter(Fx::kGlowA), 0.f);
  fx->setParameter(Fx::kTubeDriveA, 0.4f);
  settle(*fx, 0.3f, 0.f, 64);
  // (A steady level lets the peak fall a little between the samples that
  // take it again.)
  EXPECT_NEAR(fx->getParameter(Fx::kGlowA), std::pow(0.3, 0.485) * 0.9 + 0.1, 1e-4);
  fx->setParameter(Fx::kPowerA, 0.f);
  EXPECT_EQ(fx->getParameter(Fx::kGlowA), 0.f);
  // Power off: the reduction level becomes 0.75 x the decay.
  settle(*fx, 0.5f, 0.f, 64);
  EXPECT_NEAR(fx->getParameter(Fx::kMeterA), 0.75 - 0.75 * fx->getMeterDecay(), 1e-6);

  // Linked, both levels follow engine A's reduction while Meter Mode A is GR.
  fx->setParameter(Fx::kPowerA, 1.f);
  fx->setParameter(Fx::kLink, 1.f);
  fx->setParameter(Fx::kMeterModeB, 0.f);
  settle(*fx, 0.8f, 0.f, 44100);
  fx->setParameter(Fx::kMeterModeB, 1.f);
  EXPECT_NEAR(fx->getParameter(Fx::kMeterB), fx->getParameter(Fx::kMeterA), 1e-3);
  EXPECT_LT(fx->getParameter(Fx::kMeterB), 0.7f);
}

// The same input in blocks of 1, 64, 512 and 4096 frames gives the same
// output, in both chains, with every stage engaged.
TEST(CaddowAmplifierEffect, BlockSplitInvariance) {
  const Stereo input = music(3 * 4096 + 77);
  for (float link : {0.f, 1.f}) {
    std::vector<Stereo> outs;
    for (size_t block : {1, 64, 512, 4096}) {
      auto fx = makeEffect();
      fx->loadProgram(4);  // B3 Organ: tube on
      fx->setParameter(Fx::kLink, link);
      fx->setParameter(Fx::kTubeDriveB, 0.6f);
      outs.push_back(run(*fx, input, block));
    }
    for (size_t k = 1; k < outs.size(); ++k) {
      EXPECT_EQ(outs[k].left, outs[0].left) << link << " " << k;
      EXPECT_EQ(outs[k].right, outs[0].right) << link << " " << k;
    }
  }
}

// At every rate, silence after a loud passage settles without denormals,
// and one bad sample enters as silence (or held at 1000) and leaves the
// output finite and normal.
TEST(CaddowAmplifierEffect, SilenceAndBadSamplesAtEveryRate) {
  const float inf = std::numeric_limits<float>::infinity();
  for (float rate : {44100.f, 48000.f, 96000.f, 192000.f}) {
    SCOPED_TRACE(rate);
    for (float link : {0.f, 1.f}) {
      auto fx = makeEffect(rate);
      fx->loadProgram(21);
      fx->setParameter(Fx::kLink, link);
      Stereo loud = music(static_cast<size_t>(rate / 2), 1.f);
      loud.left.resize(static_cast<size_t>(rate * 3));
      loud.right.resize(loud.left.size());
      EXPECT_TRUE(finiteAndNormal(run(*fx, loud)));
    }
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 1e30f};
    const float standsFor[] = {0.f, 0.f, 0.f, 1000.f};
    for (int k = 0; k < 4; ++k) {
      auto hit = makeEffect(rate), twin = makeEffect(rate);
      for (Fx* fx : {hit.get(), twin.get()}) {
        fx->loadProgram(12);
        fx->setParameter(Fx::kLink, k % 2 ? 1.f : 0.f);
      }
      Stereo a = music(4096), b = a;
      a.left[700] = bad[k];
      a.right[900] = bad[k];
      b.left[700] = standsFor[k];
      b.right[900] = standsFor[k];
      const Stereo outA = run(*hit, a), outB = run(*twin, b);
      EXPECT_EQ(outA.left, outB.left) << bad[k];
      EXPECT_EQ(outA.right, outB.right) << bad[k];
      EXPECT_TRUE(finiteAndNormal(outA));
      for (VstInt32 m : {Fx::kMeterA, Fx::kMeterB, Fx::kGlowA, Fx::kGlowB})
        EXPECT_TRUE(std::isfinite(hit->getParameter(m)));
    }
  }
}

// Values outside 0 .. 1, NaN and infinities from a host, and settings that
// jump every few blocks, never drive the output to NaN or beyond reason.
TEST(CaddowAmplifierEffect, WildAndJumpingSettingsStayFinite) {
  const float wild[] = {std::numeric_limits<float>::quiet_NaN(), -5.f, 7.f, std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), 1e30f, 1.f};
  for (float link : {0.f, 1.f}) {
    for (float w : wild) {
      auto fx = makeEffect();
      for (VstInt32 i = 0; i < P; ++i) fx->setParameter(i, w);
      fx->setParameter(Fx::kLink, link);
      const Stereo out = run(*fx, music(8192, 1.f));
      EXPECT_TRUE(finiteAndNormal(out)) << w;
      for (VstInt32 m = 25; m <= 28; ++m) EXPECT_TRUE(std::isfinite(fx->getParameter(m))) << w << " " << m;
      char text[128];
      for (VstInt32 i = 0; i < P; ++i) fx->getParameterDisplay(i, text);
    }
  }
  auto fx = makeEffect();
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
        for (VstInt32 i = 2; i < Fx::kPrograms; ++i) fx->setParameter(i, random());
    }
    Stereo block(64);
    std::copy(input.left.begin() + start, input.left.begin() + start + 64, block.left.begin());
    std::copy(input.right.begin() + start, input.right.begin() + start + 64, block.right.begin());
    const Stereo out = run(*fx, block);
    ASSERT_TRUE(finiteAndNormal(out)) << start;
    for (float v : out.left) peak = std::max(peak, std::fabs(v));
    for (float v : out.right) peak = std::max(peak, std::fabs(v));
  }
  // +24 dB in and out around a compressor that reduces nothing, at most.
  EXPECT_LT(peak, 1.f * 15.9f * 15.9f * 1.1f);
}

// A resume starts every stage from rest: the effect then sounds like a
// fresh one.
TEST(CaddowAmplifierEffect, ResumeStartsFromRest) {
  for (float link : {0.f, 1.f}) {
    auto used = makeEffect(), fresh = makeEffect();
    for (Fx* fx : {used.get(), fresh.get()}) {
      fx->loadProgram(19);
      fx->setParameter(Fx::kLink, link);
    }
    run(*used, music(20000, 1.f));
    used->suspend();
    used->resume();
    const Stereo input = music(4096, 0.3f);
    const Stereo a = run(*used, input), b = run(*fresh, input);
    EXPECT_EQ(a.left, b.left) << link;
    EXPECT_EQ(a.right, b.right) << link;
  }
}

// A host thread setting parameters and loading programs while the audio
// thread runs tears nothing: the output stays finite (the sanitizer builds
// watch the memory).
TEST(CaddowAmplifierEffect, HostThreadChangesWhileAudioRuns) {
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
        fx->setParameter(2 + static_cast<VstInt32>(seed % 17), v);
      if (n % 200 == 0) fx->setSampleRate(n % 400 ? 48000.f : 96000.f);
      if (n % 7 == 0) fx->getParameter(25 + static_cast<VstInt32>(seed % 4));
    }
  });
  const Stereo input = music(512, 1.f);
  bool finite = true;
  for (int block = 0; block < 400; ++block) finite = finite && finiteAndNormal(run(*fx, input));
  done = true;
  host.join();
  EXPECT_TRUE(finite);
}
