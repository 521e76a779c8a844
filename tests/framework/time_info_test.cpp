// Host time through the effect's updateTimeInfo against a fake host's time
// record, and the tempo lookups.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FakeHost.h"
#include "framework_gen3.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct TimeCase {
  const char* what;
  bool givesTime;
  VstInt32 flags;
  double tempo, ppq, barStart;
  VstInt32 numerator, denominator;
  float rate;
  // expected
  double tempoOut;
  VstInt32 samplesPerBeat;
  double numeratorOut, denominatorOut;
  bool complete;
  double beatsToNextBar;
  VstInt32 samplesToNextBar;
};

const VstInt32 kAll = kVstTempoValid | kVstPpqPosValid | kVstBarsValid | kVstTimeSigValid;
// The beats to the next bar an earlier complete answer left, kept while the
// host's information is incomplete.
const double kKept = 2.75;

TEST(HostTime, UpdateTimeInfoFollowsTheHost) {
  const TimeCase cases[] = {
      {"no answer", false, 0, 0, 0, 0, 0, 0, 44100, 120, 22050, 4, 4, false, kKept, 0},
      {"no flags", true, 0, 90, 3, 1, 3, 8, 44100, 120, 22050, 4, 4, false, kKept, 0},
      {"tempo 0", true, kVstTempoValid, 0, 0, 0, 0, 0, 44100, 120, 22050, 4, 4, false, kKept, 0},
      {"negative tempo", true, kVstTempoValid, -30, 0, 0, 0, 0, 44100, 120, 22050, 4, 4, false, kKept, 0},
      {"90 at 48000", true, kVstTempoValid, 90, 0, 0, 0, 0, 48000, 90, 32000, 4, 4, false, kKept, 0},
      {"into the bar", true, kAll, 120, 9.5, 8, 4, 4, 44100, 120, 22050, 4, 4, true, 2.5, 55125},
      {"on the bar line", true, kAll, 120, 8, 8, 4, 4, 44100, 120, 22050, 4, 4, true, 0, 0},
      {"past a bar", true, kAll, 120, 13, 8, 4, 4, 44100, 120, 22050, 4, 4, true, 3, 66150},
      {"3/4", true, kAll, 60, 4.5, 3, 3, 4, 44100, 60, 44100, 3, 4, true, 1.5, 66150},
      {"6/8 counts quarters", true, kAll, 120, 1, 0, 6, 8, 44100, 120, 22050, 6, 8, true, 5, 110250},
      {"zero signature", true, kAll, 120, 1, 0, 0, 0, 44100, 120, 22050, 4, 4, true, 3, 66150},
      {"no bar start", true, kVstTempoValid | kVstPpqPosValid | kVstTimeSigValid, 120, 9.5, 8, 4, 4, 44100, 120, 22050,
       4, 4, false, kKept, 0},
      // Hosts that send nonsense: no NaN or overflow reaches the counters.
      {"NaN tempo", true, kAll, kNaN, 9.5, 8, 4, 4, 44100, 120, 22050, 4, 4, true, 2.5, 55125},
      {"tiny tempo", true, kVstTempoValid, 0.001, 0, 0, 0, 0, 44100, 0.001, 2147483647, 4, 4, false, kKept, 0},
      {"NaN position", true, kAll, 120, kNaN, 8, 4, 4, 44100, 120, 22050, 4, 4, false, kKept, 0},
  };
  for (const TimeCase& c : cases) {
    fakehost::reset();
    FrameworkGen3Effect effect(fakehost::callback);
    effect.setSampleRate(c.rate);
    fakehost::givesTime = true;
    fakehost::timeInfo.flags = kAll;
    fakehost::timeInfo.tempo = 120;
    fakehost::timeInfo.ppqPos = 9.25;
    fakehost::timeInfo.barStartPos = 8;
    fakehost::timeInfo.timeSigNumerator = 4;
    fakehost::timeInfo.timeSigDenominator = 4;
    effect.updateTimeInfo();
    ASSERT_DOUBLE_EQ(effect.hostTime().beatsToNextBar(), kKept);
    fakehost::givesTime = c.givesTime;
    fakehost::timeInfo.flags = c.flags | kVstTransportPlaying;
    fakehost::timeInfo.tempo = c.tempo;
    fakehost::timeInfo.ppqPos = c.ppq;
    fakehost::timeInfo.barStartPos = c.barStart;
    fakehost::timeInfo.timeSigNumerator = c.numerator;
    fakehost::timeInfo.timeSigDenominator = c.denominator;
    effect.updateTimeInfo();
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fakehost::lastTimeFilter, 0x2E01);
    EXPECT_DOUBLE_EQ(effect.hostTime().tempo(), c.tempoOut);
    EXPECT_DOUBLE_EQ(effect.hostTime().beatsPerSecond(), c.tempoOut / 60.0);
    EXPECT_EQ(effect.hostTime().samplesPerBeat(), c.samplesPerBeat);
    EXPECT_EQ(effect.hostTime().timeSigNumerator(), c.numeratorOut);
    EXPECT_EQ(effect.hostTime().timeSigDenominator(), c.denominatorOut);
    EXPECT_EQ(effect.hostTime().timeInfoComplete(), c.complete);
    EXPECT_DOUBLE_EQ(effect.hostTime().beatsToNextBar(), c.beatsToNextBar);
    EXPECT_EQ(effect.hostTime().samplesToNextBar(), c.samplesToNextBar);
    EXPECT_EQ(effect.hostTime().transportPlaying(), c.givesTime);
    EXPECT_FALSE(effect.hostTime().transportChanged());
  }
}

TEST(HostTime, ValidityAndTransportFlagsAreReadOneByOne) {
  struct Case {
    VstInt32 flags;
    bool tempo, ppq, bars, signature, changed, playing;
  };
  const Case cases[] = {
      {kVstTempoValid, true, false, false, false, false, false},
      {kVstPpqPosValid, false, true, false, false, false, false},
      {kVstBarsValid, false, false, true, false, false, false},
      {kVstTimeSigValid, false, false, false, true, false, false},
      {kVstTransportChanged, false, false, false, false, true, false},
      {kVstTransportPlaying, false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    fakehost::reset();
    FrameworkGen3Effect effect(fakehost::callback);
    fakehost::givesTime = true;
    fakehost::timeInfo = {};
    fakehost::timeInfo.flags = c.flags;
    fakehost::timeInfo.tempo = 100;
    fakehost::timeInfo.ppqPos = 2;
    fakehost::timeInfo.barStartPos = 1;
    fakehost::timeInfo.timeSigNumerator = 7;
    fakehost::timeInfo.timeSigDenominator = 8;
    effect.updateTimeInfo();
    EXPECT_EQ(effect.hostTime().tempoValid(), c.tempo) << c.flags;
    EXPECT_EQ(effect.hostTime().tempo(), c.tempo ? 100.0 : 120.0);
    EXPECT_EQ(effect.hostTime().ppqValid(), c.ppq);
    EXPECT_EQ(effect.hostTime().ppqPosition(), c.ppq ? 2.0 : 0.0);
    EXPECT_EQ(effect.hostTime().barValid(), c.bars);
    EXPECT_EQ(effect.hostTime().barStartPosition(), c.bars ? 1.0 : 0.0);
    EXPECT_EQ(effect.hostTime().timeSigValid(), c.signature);
    EXPECT_EQ(effect.hostTime().timeSigNumerator(), c.signature ? 7.0 : 4.0);
    EXPECT_EQ(effect.hostTime().transportChanged(), c.changed);
    EXPECT_EQ(effect.hostTime().transportPlaying(), c.playing);
  }
}

TEST(TempoLookups, SyncDivisionWalksItsTable) {
  const int table[23] = {8, 7, 6, 5, 4, 3, 8, 2, 3, 4, 1, 3, 1, 3, 3, 1, 3, 3, 1, 3, 3, 1, 1};
  FrameworkGen3Effect effect(fakehost::callback);
  for (int k = 0; k < 23; ++k) {
    effect.setSyncInterval(-7);
    effect.setSyncDivision(((float)k + 0.5f) / 22.f);
    EXPECT_EQ(effect.hostTime().syncInterval(), table[k]) << k;
  }
  effect.setSyncDivision(1.0f);
  EXPECT_EQ(effect.hostTime().syncInterval(), 1);
  effect.setSyncDivision(0.3f);
  EXPECT_EQ(effect.hostTime().syncInterval(), 8);
  for (float outside : {1.1f, -0.1f, -0.05f, (float)kNaN, 1e30f}) {
    effect.setSyncDivision(outside);
    EXPECT_EQ(effect.hostTime().syncInterval(), 8) << outside;
  }
  // trunc(22 x) is 0 for every x above -1/22, so a slightly negative x is
  // step 0.
  for (float nearZero : {-0.01f, -0.04f}) {
    effect.setSyncDivision(1.f);
    effect.setSyncDivision(nearZero);
    EXPECT_EQ(effect.hostTime().syncInterval(), table[0]) << nearZero;
  }
  effect.setSyncDivision(1.f);
  effect.setSyncDivision(-0.05f);  // trunc(-1.1) = -1: outside the table
  EXPECT_EQ(effect.hostTime().syncInterval(), 1);
}

TEST(TempoLookups, SyncMultiplierIsTwiceItsDivision) {
  const double table[17] = {0.125, 0.25, 0.5, 1, 2, 4, 8, 16, 32, 4.0 / 3, 8.0 / 3, 16.0 / 3, 32.0 / 3, 3, 6, 12, 24};
  FrameworkGen3Effect effect(fakehost::callback);
  for (int k = 0; k < 17; ++k)
    EXPECT_FLOAT_EQ(effect.getSyncMultiplier(((float)k + 0.5f) / 16.f), 2 * table[k]) << k;
  EXPECT_FLOAT_EQ(effect.getSyncMultiplier(0.5f), 64.f);
  EXPECT_FLOAT_EQ(effect.getSyncMultiplier(1.07f), 48.f);   // past the end: the last step
  EXPECT_FLOAT_EQ(effect.getSyncMultiplier(-0.07f), 0.25f);  // before the start: the first
  EXPECT_FLOAT_EQ(effect.getSyncMultiplier((float)kNaN), 0.25f);
}

TEST(TempoLookups, TimeMultiplierSteps) {
  struct Case {
    float x, result;
  };
  const Case cases[] = {{0.f, 0.25f},  {0.1f, 0.25f}, {0.2f, 0.5f}, {0.5f, 1.f}, {0.6f, 2.f}, {0.7f, 4.f},
                        {0.9f, 8.f},   {1.f, 8.f},    {1.5f, 8.f},  {-1.f, 0.25f}, {(float)kNaN, 0.25f}};
  FrameworkGen3Effect effect(fakehost::callback);
  for (const Case& c : cases) EXPECT_EQ(effect.getTimeMultiplier(c.x), c.result) << c.x;
}

TEST(TempoLookups, NoteLengthAtThePluginTempo) {
  FrameworkGen3Effect effect(fakehost::callback);
  effect.setParameter(FrameworkGen3Effect::kTempo, (120.f - 20.f) / 979.f);
  struct Case {
    float note, triplet, dotted;
    double ms;
  };
  const Case cases[] = {
      {0.5f, 0, 0, 500},         {0.5f, 0, 1, 750},         {0.5f, 1, 0, 1000.0 / 3}, {0.f, 0, 0, 2000},
      {0.25f, 0, 0, 1000},       {0.75f, 0, 0, 250},        {1.f, 0, 0, 125},         {1.f, 1, 1, 125},
      {1.5f, 1, 0, 500},         {1.5f, 1, 1, 750},          // past the table: the dotted length, no triplet
      {-0.2f, 0, 0, 2000},       {-0.2f, 1, 0, 2000 * 0.6666667},  // trunc(-0.8) = 0: a whole note
      {-0.3f, 1, 1, 750},                                   // trunc(-1.2) = -1: past the table
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(effect.noteLengthMs(c.note, c.triplet, c.dotted), c.ms, 0.05) << c.note;
  }
}

}  // namespace
