// The partner effect base: identity answers, the working-rate rule, Power
// and the meters, the processing calls, and the host tempo and transport
// helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "FakeHost.h"
#include "partner_test_effect.h"

namespace {

struct Effect {
  Effect() {
    // The fake host's state is global, so it is reset before the effect is built; otherwise the
    // new effect would meet what an earlier test left behind.
    fakehost::reset();
    effect.reset(new PartnerTestEffect(fakehost::callback));
  }
  std::unique_ptr<PartnerTestEffect> effect;
  PartnerTestEffect* operator->() { return effect.get(); }
};

}  // namespace

TEST(TemplateEffect, IdentityAndCapabilities) {
  Effect e;
  char text[128];
  ASSERT_TRUE(e->getEffectName(text));
  EXPECT_STREQ(text, "PARTNER TEST");
  ASSERT_TRUE(e->getProductString(text));
  EXPECT_STREQ(text, "PARTNER TEST");
  ASSERT_TRUE(e->getVendorString(text));
  EXPECT_STREQ(text, "Tarnwell");
  EXPECT_EQ(e->getVendorVersion(), 5010);
  EXPECT_EQ(e->getGetTailSize(), 0);
  AEffect* a = e->getAeffect();
  EXPECT_EQ(a->uniqueID, PartnerTestEffect::kUniqueId);
  EXPECT_EQ(a->numInputs, 2);
  EXPECT_EQ(a->numOutputs, 2);
  EXPECT_EQ(a->numPrograms, 1);
  EXPECT_EQ(a->numParams, PartnerTestEffect::kNumParams);
  EXPECT_TRUE(a->flags & effFlagsProgramChunks);
  EXPECT_TRUE(a->flags & effFlagsCanReplacing);
  EXPECT_FALSE(a->flags & effFlagsHasEditor);  // no editor installed here
  for (const char* yes : {"receiveVstTimeInfo", "plugAsChannelInsert", "plugAsSend", "1in1out", "1in2out", "2in2out"})
    EXPECT_EQ(e->canDo(const_cast<char*>(yes)), 1) << yes;
  // -1 is a plain no in the VST protocol, where 0 would mean that the answer is not known. A null
  // or empty question gets -1 too.
  for (const char* no : {"sendVstEvents", "sendVstMidiEvent", "sendVstTimeInfo", "receiveVstEvents",
                         "receiveVstMidiEvent", "offline", "mixDryWet", "noRealTime", "multipass", "metapass",
                         "2in1out", "conformsToWindowRules", "bypass", ""})
    EXPECT_EQ(e->canDo(const_cast<char*>(no)), -1) << no;
  EXPECT_EQ(e->canDo(nullptr), -1);
  EXPECT_EQ(e->vendorSpecific(0x12345678, 0, nullptr, 0.f), 0);
  char name[64];
  e->getProgramName(name);
  EXPECT_STREQ(name, "Factory Setting");
}

TEST(TemplateEffect, WorkingRateRule) {
  // 12500 and 192000 are both inside the accepted range. A rate outside it is replaced by 44100,
  // not moved to the nearest limit.
  const struct {
    float given, kept;
  } cases[] = {{8000.f, 44100.f},   {12499.f, 44100.f},  {12500.f, 12500.f}, {44100.f, 44100.f}, {96000.f, 96000.f},
               {192000.f, 192000.f}, {192001.f, 44100.f}, {384000.f, 44100.f}, {0.f, 44100.f},     {-48000.f, 44100.f},
               {std::numeric_limits<float>::quiet_NaN(), 44100.f}, {std::numeric_limits<float>::infinity(), 44100.f}};
  Effect e;
  EXPECT_EQ(e->getWorkingSampleRate(), 44100.f);
  // One effect goes through all the cases, so the 44100 expected after 192000 shows that a refused
  // rate does not leave the previous one in place.
  for (const auto& c : cases) {
    e->setSampleRate(c.given);
    EXPECT_EQ(e->getWorkingSampleRate(), c.kept) << c.given;
    EXPECT_EQ(e->getSampleRate(), c.kept) << c.given;
  }
  // The meters' fall stays what the construction rate gave: 20 dB a second.
  EXPECT_NEAR(std::pow(e->getMeterDecay(), 44100.0), 0.1, 1e-9);
}

TEST(TemplateEffect, MetersRiseAtOnceFallTwentyDecibelsASecondAndPowerClearsThem) {
  Effect e;
  const VstInt32 m = PartnerTestEffect::kFirstMeterId;
  std::vector<float> left(4410, 0.f), right(4410, 0.f), outL(4410), outR(4410);
  left[0] = -0.8f;
  right[0] = 0.4f;
  float* in[2] = {left.data(), right.data()};
  float* out[2] = {outL.data(), outR.data()};
  e->processReplacing(in, out, 1);
  // The 1e-24 is far below the resolution of a float near 0.8, so the sum is still 0.8f.
  EXPECT_FLOAT_EQ(e->getMeterValue(m), 0.8f + 1e-24f);
  EXPECT_FLOAT_EQ(e->getMeterValue(m + 1), 0.4f);
  EXPECT_NEAR(e->getMeterValue(m + 2), 0.8 / (1 + 1e-4 * 0.64), 1e-6);  // unity gain into the 0 dB ceiling
  float* rest[2] = {left.data() + 1, right.data() + 1};
  float* restOut[2] = {outL.data() + 1, outR.data() + 1};
  // The remaining 4409 samples are silent, so the left meter falls to 0.8 * 10^(-4409 / 44100),
  // about 0.6355.
  e->processReplacing(rest, restOut, 4409);
  // A tenth of a second later: 2 dB lower (4409 falls after the peak).
  EXPECT_NEAR(e->getMeterValue(m), 0.8 * std::pow(10.0, -4409.0 / 44100.0), 1e-5);
  EXPECT_EQ(e->getMeterValue(m + 4), 0.f);
  EXPECT_EQ(e->getMeterValue(m - 1), 0.f);

  // Power off runs resume, which clears the meters; the input then passes.
  e->setParameter(PartnerTestEffect::kPower, 0.f);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(e->getMeterValue(m + k), 0.f) << k;
  left[0] = 0.5f;
  // +12 dB is a factor of about 3.98, so a processed 0.5 would come out near 1.99; exactly 0.5
  // shows that Power off skips the gain.
  e->setParameter(PartnerTestEffect::kGain, 1.f);
  e->processReplacing(in, out, 1);
  EXPECT_EQ(outL[0], 0.5f);
  e->suspend();
  EXPECT_EQ(e->getMeterValue(m), 0.f);
  // A meter never keeps a sample that is not finite.
  left[0] = std::numeric_limits<float>::infinity();
  e->processReplacing(in, out, 1);
  EXPECT_TRUE(std::isfinite(e->getMeterValue(m)));
}

TEST(TemplateEffect, AccumulatingCallReplacesAndBypassSuspends) {
  Effect e;
  e->setParameter(PartnerTestEffect::kGain, 0.75f);  // +6 dB
  // The outputs start at 9 so that a call that added to them would be seen.
  std::vector<float> left = {0.1f, -0.2f}, right = {0.3f, 0.f}, outL = {9.f, 9.f}, outR = {9.f, 9.f};
  float* in[2] = {left.data(), right.data()};
  float* out[2] = {outL.data(), outR.data()};
  e->getAeffect()->process(e->getAeffect(), in, out, 2);
  const double g = std::pow(10.0, 6.0 / 20.0);
  EXPECT_NEAR(outL[0], 0.1 * g / (1 + 1e-4 * 0.01 * g * g), 1e-6);
  EXPECT_NEAR(outR[0], 0.3 * g / (1 + 1e-4 * 0.09 * g * g), 1e-6);
  // The process call above raised the meters, so the 0 read next shows that bypass cleared them.
  EXPECT_EQ(e->dispatcher(effSetBypass, 0, 1, nullptr, 0.f), 1);
  EXPECT_EQ(e->getMeterValue(PartnerTestEffect::kFirstMeterId), 0.f);
}

TEST(TemplateEffect, SyncToHostTempoCountsBarLines) {
  Effect e;
  EXPECT_FALSE(e->syncToHostTempo(512));  // no time information
  // The four flags set further down: 0x200 + 0x400 + 0x800 + 0x2000.
  EXPECT_EQ(fakehost::lastTimeFilter, 0x2E00);
  fakehost::givesTime = true;
  VstTimeInfo& t = fakehost::timeInfo;
  t.tempo = 120.0;
  t.timeSigNumerator = 4;
  t.timeSigDenominator = 4;
  t.flags = kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;
  t.ppqPos = 1.0;
  t.barStartPos = 0.0;
  EXPECT_FALSE(e->syncToHostTempo(512));  // stopped
  // The tempo is taken even while the transport is stopped: 120 / 60 = 2 beats a second.
  EXPECT_FLOAT_EQ(e->getBeatsPerSecond(), 2.f);
  t.flags |= kVstTransportPlaying;
  t.ppqPos = 0.0;
  EXPECT_TRUE(e->syncToHostTempo(512));  // at the start of a bar
  EXPECT_EQ(e->getBarCounter(), 1);
  // A bar line 500 samples ahead at 44100 Hz and 120 bpm: 4 beats less
  // 500 / 22050 of a beat.
  const auto nearBarLine = [&](double samples) {
    t.barStartPos = 8.0;
    // A beat lasts 22050 samples here, so 500 samples are about 0.0227 of a beat and the position
    // is 11.9773, with the next bar line at 12.
    t.ppqPos = 8.0 + 4.0 - samples / 22050.0;
  };
  // Each call meets one more bar line within its 512 samples, and the answer is true on every
  // fourth. The count stands at 1 after the bar start above, so the first true comes at the fourth
  // call.
  const bool expected[] = {false, false, false, true, false, false, false, true};
  for (bool answer : expected) {
    nearBarLine(500.0);
    EXPECT_EQ(e->syncToHostTempo(512), answer);
  }
  // 600 samples is past the end of a 512-sample block, so nothing is counted and the counter stays
  // at 1.
  nearBarLine(600.0);  // beyond this block
  EXPECT_FALSE(e->syncToHostTempo(512));
  EXPECT_EQ(e->getBarCounter(), 1);
  t.tempo = 0.0;  // no usable tempo: 120
  EXPECT_FALSE(e->syncToHostTempo(512));
  EXPECT_FLOAT_EQ(e->getBeatsPerSecond(), 2.f);
}

TEST(TemplateEffect, TransportRestartAnswersOnceAndHoldsOff) {
  Effect e;
  fakehost::givesTime = true;
  VstTimeInfo& t = fakehost::timeInfo;
  // No playing flag is set: this check answers from the position without it.
  t.flags = kVstPpqPosValid | kVstBarsValid;
  t.barStartPos = 0.0;
  t.ppqPos = 0.0;
  EXPECT_TRUE(e->detectTransportRestart());
  EXPECT_EQ(fakehost::lastTimeFilter, 0xA00);
  // After an answer of true, these 2048 calls use up the hold-off, so the false that follows them
  // comes from the latch.
  for (int i = 0; i < 2048; ++i) ASSERT_FALSE(e->detectTransportRestart()) << i;
  EXPECT_FALSE(e->detectTransportRestart());  // still at 0: the latch holds
  t.barStartPos = 4.0;
  t.ppqPos = 4.5;
  EXPECT_FALSE(e->detectTransportRestart());
  t.ppqPos = 4.0;
  EXPECT_TRUE(e->detectTransportRestart());
  // The hold-off has to run out before the next restart can be seen.
  for (int i = 0; i < 2048; ++i) e->detectTransportRestart();
  t.barStartPos = 0.0;
  t.ppqPos = 0.0;
  EXPECT_TRUE(e->detectTransportRestart());  // the latch was cleared away from 0
  for (int i = 0; i < 2048; ++i) e->detectTransportRestart();
  t.flags = kVstPpqPosValid;
  t.barStartPos = 8.0;
  t.ppqPos = 8.0;
  EXPECT_FALSE(e->detectTransportRestart());  // no bar position given
  t.flags = kVstPpqPosValid | kVstBarsValid;
  t.barStartPos = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(e->detectTransportRestart());
}
