// TOLLEN's effect with its core linked in: the parameter table and texts,
// the echo time from the host's tempo or the free time, the Echo Mode switch
// and the FX controls, the chunk, the mix and spread, power, the input
// buffers, clearing, and the hostile cases every deliverable must survive.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "CBrelk_Tollen_Effect.h"
#include "FakeHost.h"
#include "FilterResponse.h"

// Builds the effect for a host. The death test at the end relies on its answering null, not
// throwing, when memory runs out.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster);

namespace {

using E = CBrelk_Tollen_Effect;
using Signal = std::vector<std::vector<float>>;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// GCC announces its sanitizers through these macros, Clang through __has_feature.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// The test sits in an #if of its own because a preprocessor without __has_feature could not parse
// the call, even behind a defined() in the same condition.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// An effect on the fake host, resumed and ready to play. The fake host is shared by the whole
// program and reset here, so host settings must be made after construction, and a second Tollen
// wipes those made for the first.
struct Tollen {
  explicit Tollen(float rate = 44100.f) {
    fakehost::reset();
    effect.reset(new E(fakehost::callback));
    effect->setSampleRate(rate);
    effect->resume();
  }
  // Plays the signal in blocks, the last one shorter: 600 frames at 512 go as 512 and 88. State
  // carries over from call to call, so successive runs continue one stream.
  Signal run(const Signal& in, size_t block = 512) {
    Signal out(2, std::vector<float>(in[0].size()));
    for (size_t at = 0; at < in[0].size(); at += block) {
      const VstInt32 n = (VstInt32)std::min(block, in[0].size() - at);
      // The plug-in interface takes non-const pointers. A test below compares the input
      // afterwards, which shows that the effect does not write to it.
      float* i[2] = {const_cast<float*>(&in[0][at]), const_cast<float*>(&in[1][at])};
      float* o[2] = {&out[0][at], &out[1][at]};
      effect->processReplacing(i, o, n);
    }
    return out;
  }
  // One block of silence, so the audio thread picks up what was asked.
  void block(VstInt32 frames = 1) { run(Signal(2, std::vector<float>((size_t)frames, 0.f))); }
  // Marks the tempo as the one valid field of the host's time information. Call it after the
  // constructor, which resets the host.
  void tempo(double bpm) {
    fakehost::givesTime = true;
    fakehost::timeInfo.tempo = bpm;
    fakehost::timeInfo.flags = kVstTempoValid;
  }
  std::unique_ptr<E> effect;
};

// A fixed seed makes equal calls give equal signals, which the bit-for-bit comparisons rest on.
// The channels take alternate draws and so differ from each other.
Signal noise(size_t frames, unsigned seed = 7, float level = 0.5f) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> u(-level, level);
  Signal s(2, std::vector<float>(frames));
  for (size_t i = 0; i < frames; ++i) s[0][i] = u(random), s[1][i] = u(random);
  return s;
}

Signal silence(size_t frames) { return Signal(2, std::vector<float>(frames, 0.f)); }

// A NaN does not show here: std::max keeps p when the comparison is false. Tests that could meet
// one check allFinite() as well.
double peak(const Signal& s, size_t from = 0) {
  double p = 0;
  for (const auto& c : s)
    for (size_t i = from; i < c.size(); ++i) p = std::max(p, (double)std::fabs(c[i]));
  return p;
}

bool allFinite(const Signal& s) {
  for (const auto& c : s)
    for (float v : c)
      if (!std::isfinite(v)) return false;
  return true;
}

std::string display(E& e, VstInt32 i) {
  char text[64] = {0};
  e.getParameterDisplay(i, text);
  return text;
}

// The magnitude in dB of a designed record at hz.
double recordDb(const BiquadFilterWithRate& f, double hz) {
  // The record keeps its feedback terms with the opposite sign to what the response helper takes,
  // so both are negated; a0 is 1.
  return filter_response::toDb(std::abs(filter_response::biquad(f.b0, f.b1, f.b2, 1.0, -f.a1, -f.a2, hz, f.sampleRate)));
}

std::string partnerName(E& e) {
  char name[64] = {0};
  e.getProgramName(name);
  return name;
}

// A block as the effect stores it: 4 bytes left at 0, 32 for the name, then the floats from byte
// 36. The name is cut at 31 characters, so a zero still ends it. Four values give 52 bytes, the
// full fifteen 96.
std::vector<uint8_t> chunkBytes(const std::vector<float>& values, const char* name = "Restored") {
  std::vector<uint8_t> out(36 + 4 * values.size(), 0);
  std::strncpy(reinterpret_cast<char*>(&out[4]), name, 31);
  std::memcpy(&out[36], values.data(), 4 * values.size());
  return out;
}

}  // namespace

TEST(TollenEffect, WhatAHostReads) {
  Tollen t;
  E& e = *t.effect;
  EXPECT_EQ(e.getNumParams(), 15);
  EXPECT_EQ(e.getVendorVersion(), 5100);
  EXPECT_EQ(e.getAeffect()->uniqueID, CCONST('T', 'l', 'l', 'n'));
  char name[64];
  e.getEffectName(name);
  EXPECT_STREQ(name, "TOLLEN");
  void* data = nullptr;
  EXPECT_EQ(e.getChunk(&data), 96);
  struct Row {
    const char* name;
    const char* text;
    float value;
  };
  // Rows stand in parameter order. The texts follow each control's own scale: Ping Pong shows 0.5
  // * 16 = 8.00, Echo Mode 0.5 * 4 = 2.00 and FX-1 0.5 * 10 = 5.00.
  const Row rows[E::kNumParams] = {
      {"Power", "On", 1.f},          {"Input Level", "0.00 dB", 0.5f}, {"Output Level", "0.00 dB", 0.5f},
      {"Echo Mode", "2.00", 0.5f},   {"Sync", "On", 1.f},              {"Vintage", "Off", 0.f},
      {"FX-1", "5.00", 0.5f},        {"FX-2", "2.50", 0.25f},          {"Echo Level", "0.00 dB", 0.5f},
      {"Echo Time", "1/4", 0.5625f}, {"Ping Pong", "8.00", 0.5f},      {"Repeats", "50 %", 0.5f},
      {"Mix", "50 %", 0.5f},         {"Spread", "100 %", 1.f},         {"Internal Use", "On", 1.f},
  };
  for (VstInt32 i = 0; i < E::kNumParams; ++i) {
    e.getParameterName(i, name);
    EXPECT_STREQ(name, rows[i].name) << i;
    EXPECT_EQ(display(e, i), rows[i].text) << i;
    EXPECT_FLOAT_EQ(e.getParameter(i), rows[i].value) << i;
  }
  // The note names follow Echo Time whether Sync is on or not.
  e.setParameter(E::kSync, 0.f);
  e.setParameter(E::kEchoTime, 1.f);
  EXPECT_EQ(display(e, E::kEchoTime), "4 Bars");
}

TEST(TollenEffect, ConstructionLeavesModeTwoWithItsFxDefaults) {
  Tollen t;
  EXPECT_FLOAT_EQ(t.effect->lfoRate(), 2.75f);
  EXPECT_FLOAT_EQ(t.effect->lfoDepth(), 0.1875f);
  EXPECT_EQ(t.effect->engine().getMode(), 2);
  // An even mix gives both paths the square root of a half, so the squares of the two gains add up
  // to 1.
  EXPECT_FLOAT_EQ(t.effect->getDryGain(), std::sqrt(0.5f));
  EXPECT_FLOAT_EQ(t.effect->getWetGain(), std::sqrt(0.5f));
}

TEST(TollenEffect, EchoTimeFromTheHostTempoOrTheFreeTime) {
  struct Case {
    const char* what;
    float rate;
    bool sync;
    bool givesTime;
    double tempo;
    float echoTime;  // normalised
    double samples;
  };
  // With Sync on, a bar is 240 / tempo seconds: 2 s at 120 bpm, so a quarter is 0.5 s or 22050
  // samples. In free time the value maps to 1990 x + 10 ms. 8.5 / 16 lies half a step under the
  // quarter's 9 / 16 and must give the dotted eighth, 24000 samples. Four bars at 1 bpm ask for
  // 42336000 samples and are held to the line length.
  const Case cases[] = {
      {"quarter note at 120 bpm", 44100, true, true, 120, 0.5625f, 22050},
      {"free 1129.4 ms", 44100, false, true, 120, 0.5625f, (1990 * 0.5625 + 10) * 44.1},
      {"four bars at 60 bpm", 44100, true, true, 60, 1.f, 705600},
      {"1/32 at 140 bpm, 96 kHz", 96000, true, true, 140, 0.f, 240.0 / 140 * 96000 / 32},
      {"dotted 1/8 at 90 bpm", 48000, true, true, 90, 8.5f / 16, 240.0 / 90 * 48000 * 3 / 16},
      {"tempo 0 plays at 120", 44100, true, true, 0, 0.5625f, 22050},
      {"negative tempo plays at 120", 44100, true, true, -30, 0.5625f, 22050},
      {"no time information plays at 120", 44100, true, false, 0, 0.5625f, 22050},
      {"rate 0 works at 44100", 0, true, true, 120, 0.5625f, 22050},
      {"free 10 ms at 96 kHz", 96000, false, false, 0, 0.f, 960},
      {"beyond the lines is cut", 44100, true, true, 1, 1.f, CAnalogDelay::kLineLength},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tollen t(c.rate);
    // Without this call the host offers no time information, and the effect has to fall back to
    // 120 bpm.
    if (c.givesTime) t.tempo(c.tempo);
    t.effect->setParameter(E::kSync, c.sync ? 1.f : 0.f);
    t.effect->setParameter(E::kEchoTime, c.echoTime);
    // The engine gets its new target when audio runs, so one silent frame comes before the
    // reading.
    t.block();
    // The tolerance scales with the delay: one millionth, or 0.022 samples at 22050.
    EXPECT_NEAR(t.effect->engine().getTargetDelay(), c.samples, c.samples * 1e-6);
    if (c.sync) {
      EXPECT_EQ(fakehost::lastTimeFilter, 0x2E00);
    }
  }
  // A rate of 0 gives filters and an LFO that are numbers.
  Tollen t(0.f);
  EXPECT_EQ(t.effect->getHostRate(), 44100.f);
  EXPECT_TRUE(std::isfinite(t.effect->syncDelayDivisor(E::kEchoTime)));
  EXPECT_TRUE(allFinite(t.run(noise(4096))));
}

TEST(TollenEffect, EchoModeSwitchSetsTheFxControlsAndTheLfo) {
  struct Case {
    float fx1, fx2, rate, depth;
  };
  // Rows are indexed by mode. In row 0 the LFO follows the FX value the switch has just set: rate
  // 2.7 * 0.5 + 0.5 = 1.85 and depth 0.35 * 0.5 = 0.175.
  const Case cases[CAnalogDelay::kModes] = {
      {0.5f, 0.25f, 2.7f * 0.5f + 0.5f, 0.35f * 0.5f}, {0.5f, 0.5f, 3.f, 0.1f}, {0.5f, 0.25f, 2.75f, 0.1875f},
      {0.6f, 0.75f, 3.2f, 0.1875f},                    {0.5f, 0.7f, 1.97f, 0.f}};
  for (int mode : {0, 3, 1, 4, 2}) {
    SCOPED_TRACE(mode);
    Tollen t;
    // Cleared after construction, so the count below covers the mode change alone.
    fakehost::automations.clear();
    t.effect->setParameterAutomated(E::kEchoMode, mode / 4.f);
    t.block();
    EXPECT_FLOAT_EQ(t.effect->getParameter(E::kFx1), cases[mode].fx1);
    EXPECT_FLOAT_EQ(t.effect->getParameter(E::kFx2), cases[mode].fx2);
    EXPECT_FLOAT_EQ(t.effect->lfoRate(), cases[mode].rate);
    EXPECT_FLOAT_EQ(t.effect->lfoDepth(), cases[mode].depth);
    // The host hears of the mode only.
    ASSERT_EQ(fakehost::automations.size(), 1u);
    EXPECT_EQ(fakehost::automations[0].index, E::kEchoMode);
  }
  // Mode 3's FX-1 of 0.6 tilts the treble up by 32 * 0.6 - 16 = 3.2 dB.
  Tollen t(48000);
  t.effect->setParameter(E::kEchoMode, 0.75f);
  t.block();
  EXPECT_NEAR(recordDb(t.effect->engine().filter(12, 0), 8100), 3.2, 0.01);
  EXPECT_NEAR(recordDb(t.effect->engine().filter(11, 1), 120), 0.0, 0.01);
  // Mode 0: FX-2 drives the repeats.
  t.effect->setParameter(E::kEchoMode, 0.f);
  // Set after the mode, because the switch to mode 0 puts 0.25 here and would overwrite an earlier
  // value.
  t.effect->setParameter(E::kFx2, 0.8f);
  t.block();
  EXPECT_FLOAT_EQ(t.effect->getWowDrive(), 0.8f);
  // Mode 4: FX-2 sets the tone: the in-loop shelf at 35 x - 45 dB.
  t.effect->setParameter(E::kEchoMode, 1.f);
  t.effect->setParameter(E::kFx2, 1.f);
  t.block();
  // 35 * 1 - 45 = -10 dB. The reading is taken at 23000 Hz, just under half of 48000, where the
  // shelf is close to its plateau; hence the wider tolerance.
  EXPECT_NEAR(recordDb(t.effect->engine().filter(9, 0), 23000), -10.0, 0.5);
}

TEST(TollenEffect, ChunkAppliesTheEchoModeBeforeItsFxValues) {
  Tollen t;
  std::vector<float> values(E::kNumParams);
  for (VstInt32 i = 0; i < E::kNumParams; ++i) values[i] = t.effect->getParameter(i);
  // Mode 1 brings its own FX-1 of 0.5. The 0.8 below survives only if the effect switches the mode
  // first and writes the FX values afterwards.
  values[E::kEchoMode] = 0.25f;  // mode 1
  values[E::kFx1] = 0.8f;
  values[E::kRepeats] = 0.3f;
  std::vector<uint8_t> bytes = chunkBytes(values);
  fakehost::automations.clear();
  EXPECT_EQ(t.effect->setChunk(bytes.data(), (VstInt32)bytes.size()), 1);
  t.block();
  EXPECT_FLOAT_EQ(t.effect->getParameter(E::kFx1), 0.8f);
  // Checks the sound as well as the parameter: the filter must be designed from the 0.8 in the
  // chunk and not from the switch's 0.5.
  EXPECT_NEAR(recordDb(t.effect->engine().filter(11, 0), 120), 6.0, 0.01);
  // Designed for the host's rate, not the engine's construction rate.
  EXPECT_EQ(t.effect->engine().filter(11, 0).sampleRate, 44100.f);
  ASSERT_FALSE(fakehost::automations.empty());
  EXPECT_EQ(fakehost::automations[0].index, E::kEchoMode);
  // The mode goes out once ahead of the others and then again in its turn among all fifteen, 16 in
  // total.
  EXPECT_EQ(fakehost::automations.size(), 1u + E::kNumParams);
  // The chunk round-trips byte for byte.
  void* data = nullptr;
  const VstInt32 size = t.effect->getChunk(&data);
  ASSERT_EQ(size, 96);
  // Copied at once, since the bytes belong to the effect and the later setChunk() may change them.
  std::vector<uint8_t> back(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  // Compared from byte 4 on: name and values must return exactly, while the first four bytes are
  // left out.
  EXPECT_EQ(std::vector<uint8_t>(back.begin() + 4, back.end()), std::vector<uint8_t>(bytes.begin() + 4, bytes.end()));
  // A short chunk changes the values it holds; the rest of the block, with
  // no defaults of TOLLEN's own, is applied as it was.
  std::vector<uint8_t> shortChunk = chunkBytes({1.f, 0.5f, 0.5f, 0.75f}, "Short");
  t.effect->setChunk(shortChunk.data(), (VstInt32)shortChunk.size());
  EXPECT_FLOAT_EQ(t.effect->getParameter(E::kEchoMode), 0.75f);
  EXPECT_FLOAT_EQ(t.effect->getParameter(E::kRepeats), 0.3f);
  // The switch to mode 3 would set FX-1 to 0.6; the value held before is applied after it and
  // wins.
  EXPECT_FLOAT_EQ(t.effect->getParameter(E::kFx1), 0.8f);
  EXPECT_EQ(partnerName(*t.effect), "Short");
}

TEST(TollenEffect, SpreadZeroGivesBothSidesTheMeanAndFullSpreadKeepsThemApart) {
  Signal in = noise(30000);
  // With the right side silent the two extremes are easy to tell apart: the mean puts sound on
  // both sides, full spread leaves the right one at exactly 0.
  for (float& v : in[1]) v = 0.f;
  for (float spread : {0.f, 1.f}) {
    SCOPED_TRACE(spread);
    Tollen t;
    // Echo only, so the dry signal cannot hide what Spread does. The free time of 10 ms, 441
    // samples, fills the 30000 frames with echo.
    t.effect->setParameter(E::kMix, 1.f);
    t.effect->setParameter(E::kSpread, spread);
    t.effect->setParameter(E::kSync, 0.f);
    t.effect->setParameter(E::kEchoTime, 0.f);
    const Signal out = t.run(in);
    // Guards the comparisons below, as two silent channels would be equal too.
    EXPECT_GT(peak(out, 1000), 0.01);
    if (spread == 0.f)
      EXPECT_EQ(out[0], out[1]);
    else
      EXPECT_EQ(peak(Signal{out[1]}), 0.0);
  }
}

TEST(TollenEffect, PowerOffPassesTheInputUnchanged) {
  Tollen t;
  // Both level controls are put at their ends, so any gain still applied with the power off would
  // change the output.
  t.effect->setParameter(E::kInputLevel, 1.f);
  t.effect->setParameter(E::kOutputLevel, 0.f);
  t.effect->setParameter(E::kPower, 0.f);
  const Signal in = noise(5000);
  EXPECT_EQ(t.run(in), in);
}

TEST(TollenEffect, InputBuffersStayAsTheHostGaveThem) {
  const Signal in = noise(20000);
  Tollen a;
  a.effect->setParameter(E::kEchoMode, 0.f);
  Signal copy = in;
  const Signal out = a.run(copy);
  // run() casts the const away, so this comparison is what would reveal a write into the host's
  // input.
  EXPECT_EQ(copy, in);
  // In place, as hosts may hand the same buffers, the output is the same.
  Tollen b;
  b.effect->setParameter(E::kEchoMode, 0.f);
  Signal shared = in;
  // Written out because run() plays into separate buffers. The blocks are the same 512 frames, so
  // the two outputs can be compared exactly.
  for (size_t at = 0; at < shared[0].size(); at += 512) {
    const VstInt32 n = (VstInt32)std::min<size_t>(512, shared[0].size() - at);
    float* io[2] = {&shared[0][at], &shared[1][at]};
    b.effect->processReplacing(io, io, n);
  }
  EXPECT_EQ(shared, out);
}

TEST(TollenEffect, NotReadyPassesTheInputThrough) {
  // Deriving from the effect gives the test access to the ready flag, which it then drops by hand.
  struct Held : E {
    using E::E;
    void hold() { readyToProcess = false; }
  };
  fakehost::reset();
  Held held(fakehost::callback);
  held.hold();
  Signal in = noise(600);
  // Filled with a value the input cannot hold, so frames left unwritten show up.
  Signal out(2, std::vector<float>(600, 123.f));
  float* i[2] = {in[0].data(), in[1].data()};
  float* o[2] = {out[0].data(), out[1].data()};
  held.processReplacing(i, o, 600);
  EXPECT_EQ(out, in);
}

TEST(TollenEffect, ResumeSuspendAndPowerClearTheEcho) {
  // The three ways to drop the echo: resume alone, suspend then resume, and power off and on.
  for (int how = 0; how < 3; ++how) {
    SCOPED_TRACE(how);
    Tollen t;
    t.effect->setParameter(E::kRepeats, 0.9f);
    t.run(noise(3 * 44100));
    if (how == 0) t.effect->resume();
    if (how == 1) t.effect->suspend(), t.effect->resume();
    // The block in between lets the audio thread see the power off. Without it, off and on would
    // both be set before the next block, which would find the power on as before.
    if (how == 2) t.effect->setParameter(E::kPower, 0.f), t.block(), t.effect->setParameter(E::kPower, 1.f);
    EXPECT_EQ(peak(t.run(silence(3 * 44100))), 0.0);
  }
}

TEST(TollenEffect, BlockSplitsGiveTheSameOutput) {
  const Signal in = noise(30000, 3, 0.8f);
  for (float mode : {0.f, 0.25f, 0.75f, 1.f}) {
    SCOPED_TRACE(mode);
    Signal reference;
    // The run in single frames comes first and serves as the reference for the other sizes. Work
    // tied to the start of a block, such as a setting or LFO step applied there, would make the
    // outputs differ.
    for (size_t block : {1, 64, 512, 4096}) {
      Tollen t;
      t.effect->setParameter(E::kEchoMode, mode);
      t.effect->setParameter(E::kVintage, 1.f);
      t.effect->setParameter(E::kSync, 0.f);
      // 1990 * 0.02 + 10 = 49.8 ms, about 2196 samples, so the loop with Vintage, Repeats and Ping
      // Pong goes round many times within the 30000 frames.
      t.effect->setParameter(E::kEchoTime, 0.02f);
      t.effect->setParameter(E::kRepeats, 0.8f);
      t.effect->setParameter(E::kPingPong, 0.3f);
      const Signal out = t.run(in, block);
      if (reference.empty())
        reference = out;
      else
        EXPECT_EQ(out, reference) << block;
    }
  }
}

TEST(TollenEffect, EveryRateRunsAndSilenceAfterLoudHasNoDenormals) {
  // The low end matters for the filters: at 8000 Hz half the rate is 4000 Hz, below the 5800 Hz
  // corner of mode 2's shelf.
  for (float rate : {44100.f, 48000.f, 96000.f, 192000.f, 8000.f, 384000.f}) {
    SCOPED_TRACE(rate);
    Tollen t(rate);
    t.effect->setParameter(E::kSync, 0.f);
    t.effect->setParameter(E::kEchoTime, 0.f);
    t.effect->setParameter(E::kRepeats, 0.3f);
    t.effect->setParameter(E::kEchoMode, 0.f);
    const Signal loud = t.run(noise(20000, 5, 1.f));
    EXPECT_TRUE(allFinite(loud));
    // At least 132300 frames, which is 3 s at 44100 and above and over 16 s at 8000, so the
    // repeats have time to decay through the denormal range.
    const Signal quiet = t.run(silence((size_t)(3 * std::max(rate, 44100.f))));
    for (const auto& c : quiet)
      for (float v : c) ASSERT_TRUE(v == 0.f || std::fabs(v) >= FLT_MIN) << v;
    EXPECT_GT(t.effect->getMeterValue(E::kFirstMeterId + 2), 0.f);
  }
}

TEST(TollenEffect, HostileValuesAndGarbledChunksNeverBreakIt) {
  Tollen t;
  const float wild[] = {std::numeric_limits<float>::quiet_NaN(), -5.f, 7.f, INFINITY, -INFINITY, 0.6f};
  // The indices run past the table at both ends, from -2 to 17, where the valid ones are 0 to 14.
  for (VstInt32 i = -2; i < E::kNumParams + 3; ++i)
    for (float v : wild) t.effect->setParameter(i, v);
  std::mt19937 random(11);
  std::uniform_int_distribution<int> byte(0, 255);
  // The sizes sit around the limits of the format: under the 36-byte header, the header and one
  // float, one byte either side of the full 96, and far beyond it.
  for (size_t size : {size_t(1), size_t(40), size_t(95), size_t(96), size_t(97), size_t(300)}) {
    std::vector<uint8_t> garbage(size);
    for (uint8_t& b : garbage) b = uint8_t(byte(random));
    t.effect->setChunk(garbage.data(), (VstInt32)size);
    for (VstInt32 i = 0; i < E::kNumParams; ++i) {
      const float v = t.effect->getParameter(i);
      // A NaN fails this too, because both comparisons with it are false.
      ASSERT_TRUE(v >= 0.f && v <= 1.f) << i;
    }
    // Random bytes may have switched the power off, and then the input would pass straight through
    // and test nothing.
    t.effect->setParameter(E::kPower, 1.f);
    EXPECT_TRUE(allFinite(t.run(noise(4096, (unsigned)size, 2.f))));
  }
}

TEST(TollenEffect, OneBadInputSampleLeavesTheOutputFinite) {
  const size_t at = 700;
  Signal clean = noise(40000, 9, 0.3f);
  Signal zeroed = clean;
  // The reference plays the same noise with this one sample silent, which is what a non-finite
  // sample must turn into.
  zeroed[0][at] = 0.f;
  Tollen r;
  r.effect->setParameter(E::kSync, 0.f);
  r.effect->setParameter(E::kEchoTime, 0.f);
  const Signal reference = r.run(zeroed);
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), INFINITY, -INFINITY, 1e30f}) {
    SCOPED_TRACE(bad);
    Signal in = clean;
    in[0][at] = bad;
    Tollen t;
    t.effect->setParameter(E::kSync, 0.f);
    t.effect->setParameter(E::kEchoTime, 0.f);
    const Signal out = t.run(in);
    ASSERT_TRUE(allFinite(out));
    // 1e30 is finite and so is not replaced by silence; it gets a bound on the later output
    // instead of an exact match.
    if (!std::isfinite(bad)) {
      EXPECT_EQ(out, reference);  // it entered as silence
    } else {
      // Held to 1000: its echoes pass the limiter and are back to normal
      // levels within two blocks of the sample.
      EXPECT_LE(peak(out, at + 1024), 2.0);
    }
  }
}

TEST(TollenEffect, SettingsJumpingAndAHostThreadTearNothing) {
  Tollen t;
  std::atomic<bool> done{false};
  std::thread host([&] {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> u(0.f, 1.f);
    // Starts at 1 to leave Power alone, so the effect keeps processing while the other settings
    // jump.
    std::uniform_int_distribution<int> index(1, E::kNumParams - 1);
    while (!done.load()) {
      t.effect->setParameter(index(random), u(random));
      // About one pass in a hundred also resumes, so the echo is cleared from the host's thread
      // while audio runs.
      if (u(random) < 0.01f) t.effect->resume();
    }
  });
  const Signal in = noise(512, 2, 0.9f);
  bool finite = true;
  for (int b = 0; b < 600; ++b) {
    Signal out = t.run(in);
    // Gathered in a flag and not asserted here: a fatal assertion would leave the test with the
    // thread still joinable, and its destructor would end the program. allFinite() is needed
    // beside peak(), which passes over NaN.
    finite = finite && allFinite(out) && peak(out) < 20.0;
  }
  done = true;
  host.join();
  EXPECT_TRUE(finite);
}

TEST(TollenEffect, AnInstanceTouchesLittleOfItsLines) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers keep their own books of memory";
  // The second number in statm is the count of resident pages. It is turned into megabytes on the
  // assumption of 4096-byte pages.
  auto resident = [] {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, rss = 0;
    statm >> pages >> rss;
    return rss * 4096.0 / 1e6;
  };
  const double before = resident();
  Tollen t;
  t.block(512);
  // Two zeroed lines of 46 MB each, untouched until written.
  EXPECT_LT(resident() - before, 20.0);
}

namespace {

// In a child process: room for the process as it is and less than one line
// more. True when an effect was created all the same.
bool createdUnderTightMemory() {
  fakehost::reset();
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  statm >> pages;
  // The first number in statm is the whole address space. 30 MB more is too little for a single 46
  // MB line, so the allocation has to fail.
  const rlim_t limit = (rlim_t)pages * 4096 + 30u * 1024 * 1024;
  rlimit r;
  r.rlim_cur = r.rlim_max = limit;
  // Lowers the hard limit too, which an ordinary process cannot raise again, so this must run in a
  // child that is about to exit.
  setrlimit(RLIMIT_AS, &r);
  return createEffectInstance(fakehost::callback) != nullptr;
}

}  // namespace

TEST(TollenEffectDeathTest, OutOfMemoryAnswersNullInsteadOfThrowing) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers reserve address space of their own";
  // This style runs the test binary afresh for the child, which makes it independent of threads
  // the parent may have started.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Exit code 0 stands for null, 1 for an effect created after all. An exception that escaped
  // would end the child abnormally and fail the test as well.
  EXPECT_EXIT(std::exit(createdUnderTightMemory() ? 1 : 0), ::testing::ExitedWithCode(0), "");
}
