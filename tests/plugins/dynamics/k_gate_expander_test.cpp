// K-Gate Expander in process: what a host reads, the gate's range, hold,
// linear release and attack against their laws, the level stages, the meter
// switch, bypass, plain-value mode, rates, block splits, bad values, chunks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "CKGateExpanderEffect.h"
#include "KMeters.h"
#include "TarnwellVendorCodes.h"
#include "k_test_support.h"

using namespace k_test;
using Fx = CKGateExpanderEffect;

namespace {

// Settings go through setParameter in list order, with normalised values, as a host would send
// them.
void setAll(Fx& fx, const std::vector<std::pair<int, float>>& settings) {
  for (const auto& s : settings) fx.setParameter(s.first, s.second);
}

// Runs one frame per call and records the left gate factor after each.
std::vector<float> gains(Fx& fx, const std::vector<float>& mono) {
  std::vector<float> g;
  for (float v : mono) {
    // Both channels get the same sample, so the left factor stands for both. The effect keeps its
    // state between calls, which lets a test continue a signal by calling this again on the same
    // effect.
    float in[2] = {v, v}, out[2];
    float* ins[2] = {&in[0], &in[1]};
    float* outs[2] = {&out[0], &out[1]};
    fx.processReplacing(ins, outs, 1);
    g.push_back(fx.getParameter(Fx::kMeterGainLeft));
  }
  return g;
}

}  // namespace

TEST(KGateExpander, HostReadsNamesDefaultsAndPrograms) {
  Fx fx(nullptr);
  EXPECT_EQ(fx.getAeffect()->uniqueID, id("Kgx8"));
  EXPECT_EQ(fx.getAeffect()->numParams, 9);
  EXPECT_EQ(fx.getAeffect()->numPrograms, 5);
  // Nine floats take 36 of the 64 bytes, which leaves 28, the bound that the last test puts on a
  // program name's length.
  EXPECT_EQ(fx.getRecordSize(), 64);
  char text[256];
  fx.getProductString(text);
  EXPECT_STREQ(text, "K-Gate Expander");
  const char* names[9] = {"Threshold",    "Attack",      "Hold",         "Release", "Range",
                          "Meter Switch", "Input Level", "Output Level", "Bypass"};
  // Range runs backwards: the stored 0 reads "100.0", the full cut. Levels follow 16x - 12 dB, so
  // "0.0 dB" is a stored 0.75.
  const char* defaults[9] = {"-100.0", "1.0 ms", "0.0 ms", "50.0 ms", "100.0", "50.0", "0.0 dB", "0.0 dB", "OFF"};
  for (int i = 0; i < 9; ++i) {
    fx.getParameterName(i, text);
    EXPECT_STREQ(text, names[i]);
    fx.getParameterDisplay(i, text);
    EXPECT_STREQ(text, defaults[i]) << i;
    // Prefilled, so the check for an empty label proves that the call wrote to the buffer.
    std::strcpy(text, "x");
    fx.getParameterLabel(i, text);
    EXPECT_STREQ(text, "");
  }
  const char* programs[5] = {"Welcome...", "Gentle Vocal Gate", "Hard Kick Gate", "Snare Gate", "Vocal Expander"};
  for (int p = 0; p < 5; ++p) {
    ASSERT_TRUE(fx.getProgramNameIndexed(0, p, text));
    EXPECT_STREQ(text, programs[p]);
  }
  fx.setProgram(4);
  // Positions that give round times under the square laws: 1000 * 0.27110884^2 = 73.5 ms of hold
  // and 50 + 4950 * 0.15042028^2 = 162 ms of release.
  EXPECT_FLOAT_EQ(fx.getParameter(Fx::kHold), 0.27110884f);
  EXPECT_FLOAT_EQ(fx.getParameter(Fx::kRelease), 0.15042028f);
  EXPECT_EQ(fx.getParameter(Fx::kRange), 0.331f);
  fx.getParameterDisplay(Fx::kHold, text);
  EXPECT_STREQ(text, "73.5 ms");
  fx.getParameterDisplay(Fx::kRelease, text);
  EXPECT_STREQ(text, "162 ms");
  fx.setProgram(2);
  EXPECT_EQ(fx.getParameter(Fx::kThreshold), 0.51f);
  EXPECT_EQ(fx.getParameter(Fx::kRelease), 0.17f);
}

TEST(KGateExpander, DisplayTextsFollowTheirLaws) {
  Fx fx(nullptr);
  // Attack is 1 + 799x^2 ms, so 0.3 gives 72.9. Times up to 90.0 ms here carry a decimal and those
  // from 162 ms drop it. Bypass at 0.2 already reads as on.
  const TextRow rows[] = {
      {Fx::kThreshold, 0.25f, "-75.0"},   {Fx::kAttack, 1.f, "800 ms"},     {Fx::kAttack, 0.3f, "72.9 ms"},
      {Fx::kHold, 0.3f, "90.0 ms"},       {Fx::kHold, 1.f, "1000 ms"},      {Fx::kRelease, 1.f, "5000 ms"},
      {Fx::kRange, 1.f, "0.0"},           {Fx::kRange, 0.5f, "50.0"},       {Fx::kMeterSwitch, 1.f, "100.0"},
      {Fx::kInputLevel, 0.f, "-12.0 dB"}, {Fx::kInputLevel, 1.f, "4.0 dB"}, {Fx::kOutputLevel, 0.5f, "-4.0 dB"},
      {Fx::kBypass, 0.2f, "ON"},
  };
  expectTexts(fx, rows, sizeof rows / sizeof rows[0]);
}

// A closed gate attenuates by the range, 90 x^0.1 - 90 dB (0 a full cut).
TEST(KGateExpander, ClosedGateAttenuatesByTheRange) {
  const float ranges[] = {0.f, 0.2f, 0.5f, 0.9f, 1.f};
  for (float range : ranges) {
    SCOPED_TRACE(range);
    Fx fx(nullptr);
    setAll(fx, {{Fx::kThreshold, 0.5f}, {Fx::kRange, range}});
    // The steady 0.02 lies under the threshold of 0.0625, and one second is far longer than the
    // default 50 ms release, so the last sample shows the settled factor. Opposite signs check
    // that detection uses the magnitude and that the sign survives.
    const Stereo out = run(fx, constant(44100, 0.02f, -0.02f), 512);  // below 0.5 * 0.5^3
    const double db = 90.0 * std::pow((double)range, 0.1) - 90.0;
    // The bottom of the law is silence and not -90 dB, so range 0 needs its own case. For 0.5 the
    // law gives about -6 dB, a factor near 0.5.
    const double factor = db <= -90.0 ? 0.0 : std::pow(10.0, db / 20.0);
    EXPECT_NEAR(out.left.back(), 0.02 * factor, 1e-6);
    EXPECT_NEAR(out.right.back(), -0.02 * factor, 1e-6);
    EXPECT_NEAR(fx.getParameter(Fx::kMeterGainLeft), factor, 1e-5);
  }
}

// From full level to silence: the envelope (0.99 e + 0.01 |x|) falls below
// the threshold, the gate holds for the hold time and then falls linearly
// to the range over the release time.
TEST(KGateExpander, HoldThenLinearRelease) {
  struct Case {
    float hold, release;
  };
  for (const Case c : {Case{0.f, 0.2f}, Case{0.3f, 0.1f}, Case{0.5f, 0.3f}}) {
    SCOPED_TRACE(testing::Message() << c.hold << " " << c.release);
    Fx fx(nullptr);
    setAll(fx, {{Fx::kThreshold, 0.5f}, {Fx::kHold, c.hold}, {Fx::kRelease, c.release}});
    // 2000 frames at full level bring the envelope practically to 1, since 0.99^2000 is about
    // 2e-9; the second of silence leaves room for the longest hold and release.
    std::vector<float> in(2000, 1.f);
    in.resize(2000 + 44100, 0.f);
    const std::vector<float> g = gains(fx, in);
    // Where the envelope first falls below the threshold.
    float e = 0.f;
    size_t cross = 0;
    for (size_t n = 0; n < in.size(); ++n) {
      // Repeats the detector in the effect's terms, with a float state and the 1e-18 offset on the
      // input, so the crossing falls on the same frame. From 1, it takes about 276 silent frames
      // to get below 0.0625.
      e = (float)(0.99 * e + 0.01 * std::fabs(in[n] + 1e-18f));
      if (n >= 2000 && e < 0.0625f) {
        cross = n;
        break;
      }
    }
    ASSERT_GT(cross, 2000u);
    // Times in frames at 44.1 per ms. Hold 0.3 gives 3969 frames and release 0.1 gives 99.5 ms,
    // about 4388 frames.
    const double holdN = 44.1 * 1000.0 * c.hold * c.hold;
    const double releaseN = 44.1 * (50.0 + 4950.0 * c.release * c.release);
    const size_t start = cross + (size_t)std::floor(holdN);  // the last held frame
    EXPECT_EQ(g[cross + (size_t)(holdN / 2)], 1.f);
    EXPECT_EQ(g[start], 1.f);
    // The fall starts on the very next frame, so a hold counter that is off by one fails here.
    // With hold 0, start is the crossing itself.
    EXPECT_LT(g[start + 1], 1.f);
    for (double share : {0.25, 0.5, 0.75}) {
      const size_t n = start + (size_t)(share * releaseN);
      // The allowed error is two frames' worth of fall, since each frame lowers the gain by 1 /
      // releaseN.
      EXPECT_NEAR(g[n], 1.0 - share, 2.0 / releaseN) << share;
    }
    EXPECT_EQ(g[start + (size_t)releaseN + 2], 0.f);
  }
}

// A level back above the threshold halfway through the release raises the
// gain again from one half over half the attack time.
TEST(KGateExpander, ReopeningRampsFromThePresentGain) {
  for (float attack : {0.3f, 0.5f}) {
    SCOPED_TRACE(attack);
    Fx fx(nullptr);
    setAll(fx, {{Fx::kThreshold, 0.5f}, {Fx::kRelease, 0.2f}, {Fx::kAttack, attack}});
    gains(fx, std::vector<float>(2000, 1.f));
    float present = 1.f;
    // Feeds silence a frame at a time to stop right at the half. Release 0.2 lasts about 10937
    // frames, so one step is under 0.0001 and the gain can't skip past the 0.49 checked below.
    for (int n = 0; n < 44100 && present > 0.5f; ++n) present = gains(fx, {0.f}).back();
    ASSERT_LE(present, 0.5f);
    ASSERT_GT(present, 0.49f);
    const std::vector<float> more = gains(fx, std::vector<float>(44100, 1.f));
    // Attack 0.3 gives 72.9 ms, or 3215 frames for a rise from 0 to 1; starting at one half should
    // take about 1608. A ramp restarted from 0, or stretched to the full time, would miss this.
    const double attackN = 44.1 * (1.0 + 799.0 * attack * attack);
    size_t rise = 0;
    while (rise < more.size() && more[rise] <= present) ++rise;  // the envelope crosses
    size_t full = rise;
    while (full < more.size() && more[full] < 1.f) ++full;
    // Until the envelope is back over 0.0625, about 7 frames from near 0, the gain goes on
    // falling; those frames are left out of the ramp.
    EXPECT_LT(rise, 20u);
    EXPECT_NEAR((double)(full - rise), attackN / 2.0, 3.0);
  }
}

TEST(KGateExpander, ThresholdZeroReopensAClosedGate) {
  Fx fx(nullptr);
  setAll(fx, {{Fx::kThreshold, 0.5f}});
  run(fx, Stereo(44100), 512);
  EXPECT_EQ(fx.getParameter(Fx::kMeterGainLeft), 0.f);
  fx.setParameter(Fx::kThreshold, 0.f);
  // The input is still silent, so the level can't be what opens the gate: a threshold of 0 means
  // open whatever the signal. 4410 frames leave ample time for the default 1 ms attack.
  run(fx, Stereo(4410), 512);
  EXPECT_EQ(fx.getParameter(Fx::kMeterGainLeft), 1.f);
  EXPECT_EQ(fx.getParameter(Fx::kMeterGainRight), 1.f);
}

TEST(KGateExpander, LevelStagesAroundAnOpenGate) {
  struct Case {
    float input, output;
  };
  for (const Case c : {Case{0.75f, 0.75f}, Case{0.f, 0.75f}, Case{1.f, 0.75f}, Case{0.75f, 0.f}, Case{1.f, 1.f}}) {
    Fx fx(nullptr);
    setAll(fx, {{Fx::kInputLevel, c.input}, {Fx::kOutputLevel, c.output}});  // threshold 0: open
    const Stereo in = testSignal(4000);
    const Stereo out = run(fx, in, 256);
    // The two stages multiply, so their decibels add: 1 and 1 give 4 + 4 = 8 dB, a factor of about
    // 2.51, with no limit at full scale.
    const double expected =
        std::pow(10.0, (16.0 * c.input - 12.0) / 20.0) * std::pow(10.0, (16.0 * c.output - 12.0) / 20.0);
    for (size_t n = 0; n < in.size(); n += 97)
      ASSERT_NEAR(out.left[n], expected * in.left[n], 1e-6 + 1e-5 * std::fabs(in.left[n])) << n;
  }
}

TEST(KGateExpander, MeterSwitchPicksWhatTheNeedlesShow) {
  Fx fx(nullptr);
  // Lowered so that input and output differ and the needle reveals which it follows: 0.5 going in
  // comes out near 0.126.
  setAll(fx, {{Fx::kOutputLevel, 0.f}});  // output at -12 dB
  auto display = [&] { return fx.getParameter(Fx::kMeterDisplayLeft); };
  const double outFactor = std::pow(10.0, -12.0 / 20.0);
  fx.setParameter(Fx::kMeterSwitch, 0.f);
  run(fx, constant(441, 0.5f, 0.5f), 441);
  // The display bends the level by a power and scales it: 0.5^0.485 * 0.665 is about 0.475.
  EXPECT_NEAR(display(), std::pow(0.5, 0.485) * 0.665, 1e-5);
  fx.setParameter(Fx::kMeterSwitch, 0.5f);
  run(fx, Stereo(44100 * 4), 4096);  // falls to the floor, then follows the output
  EXPECT_NEAR(display(), std::pow(3e-5, 0.485) * 0.665, 1e-6);
  run(fx, constant(441, 0.5f, 0.5f), 441);
  EXPECT_NEAR(display(), std::pow(0.5 * outFactor, 0.485) * 0.665, 1e-5);
  // A value between the three positions freezes the needle; even silence doesn't lower it.
  fx.setParameter(Fx::kMeterSwitch, 0.3f);  // holds
  const float held = display();
  run(fx, Stereo(4410), 441);
  EXPECT_EQ(display(), held);
  fx.setParameter(Fx::kMeterSwitch, 1.f);  // falls 20 dB in 0.8 s, with no floor
  // 35280 frames are 0.8 s at 44100, so the level drops to a tenth of where it was held; the input
  // of 0.9 must have no effect.
  run(fx, constant(35280, 0.9f, 0.9f), 512);
  EXPECT_NEAR(display(), std::pow(0.1 * 0.5 * outFactor, 0.485) * 0.665, 1e-3);
  // Four more seconds take it far below the 3e-5 floor that applied in the middle position; half
  // that floor's reading is the bound.
  run(fx, Stereo(44100 * 4), 4096);
  EXPECT_LT(display(), std::pow(3e-5, 0.485) * 0.665 * 0.5);
}

TEST(KGateExpander, BypassPassesTheInput) {
  Fx fx(nullptr);
  setAll(fx, {{Fx::kThreshold, 0.5f}, {Fx::kBypass, 1.f}});
  const Stereo in = testSignal(4000);
  const Stereo out = run(fx, in, 300);
  for (size_t n = 0; n < in.size(); ++n) {
    // Bypass still passes on the tiny offset added to the input. It is lost in samples of ordinary
    // size, but a zero sample comes out as 1e-18, hence the exact comparison with the sum.
    ASSERT_EQ(out.left[n], in.left[n] + 1e-18f);
    ASSERT_EQ(out.right[n], in.right[n] + 1e-18f);
  }
  // The meter stands a single fall step below 1, even after 4000 frames, so the steps must not add
  // up while bypassed.
  EXPECT_EQ(fx.getParameter(Fx::kMeterGainLeft), (float)kmeter::fallCoefficient(44100));
  EXPECT_LT(fx.getParameter(Fx::kMeterGainLeft), 1.f);
}

TEST(KGateExpander, PlainValueModeTakesMeterPositions) {
  Fx fx(nullptr);
  EXPECT_EQ(fx.vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0.f), 1);
  // Position numbers 0, 1 and 2 become 0, 0.5 and 1, and numbers outside that span are clamped to
  // the nearest end. Reading back stays normalised.
  const float rows[][2] = {{0, 0}, {1, 0.5f}, {2, 1}, {7, 1}, {-3, 0}};
  for (const auto& r : rows) {
    fx.setParameter(Fx::kMeterSwitch, r[0]);
    EXPECT_EQ(fx.getParameter(Fx::kMeterSwitch), r[1]) << r[0];
  }
  fx.setParameter(Fx::kThreshold, 0.4f);  // the others stay normalised
  EXPECT_EQ(fx.getParameter(Fx::kThreshold), 0.4f);
  EXPECT_EQ(fx.vendorSpecific(0, 0, nullptr, 0.f), 0);
  // The same 1 that meant the middle position above now reads back as 1, which proves that the
  // mode is off.
  fx.setParameter(Fx::kMeterSwitch, 1.f);
  EXPECT_EQ(fx.getParameter(Fx::kMeterSwitch), 1.f);
}

TEST(KGateExpander, RatesBlocksAndSilence) {
  const Stereo in = testSignal(30000);
  std::vector<Stereo> outs;
  for (int block : {1, 64, 512, 4096}) {
    Fx fx(nullptr);
    setAll(fx, {{Fx::kThreshold, 0.6f}, {Fx::kHold, 0.1f}, {Fx::kRelease, 0.1f}, {Fx::kRange, 0.3f}});
    outs.push_back(run(fx, in, block));
  }
  // Exact equality: state has to advance by frames and not by calls, so no rounding difference
  // between block sizes is accepted.
  for (size_t k = 1; k < outs.size(); ++k) EXPECT_EQ(outs[k].left, outs[0].left);

  Fx low(nullptr);
  low.setSampleRate(11025);
  // A host rate of 11025 runs at 44100 inside, and the meter fall is derived from that internal
  // rate, not the host's.
  EXPECT_EQ(low.getInternalRate(), 44100);
  EXPECT_EQ(low.getMeterFall(), kmeter::fallCoefficient(44100));
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    Fx fx(nullptr);
    fx.setSampleRate((float)rate);
    setAll(fx, {{Fx::kThreshold, 0.6f}, {Fx::kRange, 0.3f}, {Fx::kInputLevel, 1.f}, {Fx::kMeterSwitch, 1.f}});
    // Half a second of signal and three of silence let envelopes and meters decay a long way,
    // where subnormal floats would appear. Lengths scale with the rate to keep the same times.
    EXPECT_TRUE(allFiniteAndNormal(run(fx, loudThenSilent((size_t)rate / 2, (size_t)rate * 3, rate), 512))) << rate;
    // Relies on the meter parameters being numbered without gaps from the first to the last named
    // here.
    for (int m = Fx::kMeterInputLeft; m <= Fx::kMeterDisplayRight; ++m) {
      const float v = fx.getParameter(m);
      EXPECT_TRUE(std::isfinite(v) && std::fpclassify(v) != FP_SUBNORMAL) << m;
    }
  }
}

TEST(KGateExpander, BadValuesAndChunks) {
  Fx fx(nullptr);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Index 9 is one past the last parameter; the stored bypass at index 8 must stay as it was.
  // Reading index 13, which is neither a parameter nor a meter, gives 0.
  fx.submitParameter(9, 0.5f);
  EXPECT_EQ(fx.getBank().values(0)[8], 0.f);
  EXPECT_EQ(fx.getParameter(13), 0.f);
  fx.setParameter(Fx::kRange, 0.4f);
  // A NaN is dropped and the previous value kept, in contrast to the huge values below, which need
  // only leave the output finite. Bypass is spared in that loop so that the gate itself gets
  // processed.
  fx.setParameter(Fx::kRange, nan);
  EXPECT_EQ(fx.getParameter(Fx::kRange), 0.4f);
  for (int i = 0; i < 8; ++i) fx.setParameter(i, i % 2 ? 1e30f : -1e30f);
  EXPECT_TRUE(allFiniteAndNormal(run(fx, testSignal(8000), 512)));

  Fx source(nullptr);
  source.setProgram(3);
  void* data = nullptr;
  ASSERT_EQ(source.getChunk(&data), 64);
  // Copied, because getChunk hands back a pointer and not a buffer of the caller's own.
  const std::vector<uint8_t> bytes((uint8_t*)data, (uint8_t*)data + 64);
  Fx target(nullptr);
  EXPECT_EQ(target.setChunk((void*)bytes.data(), 64), 1);
  // Loading leaves the target on program index 1, whatever program the source had selected, here
  // 3.
  EXPECT_EQ(target.getProgram(), 1);
  void* back = nullptr;
  ASSERT_EQ(target.getChunk(&back), 64);
  EXPECT_EQ(std::vector<uint8_t>((uint8_t*)back, (uint8_t*)back + 64), bytes);
  // The size must match exactly; a single extra byte gets the chunk refused.
  EXPECT_EQ(target.setChunk((void*)bytes.data(), 65), 0);

  std::vector<uint8_t> garbled(64, 0xFF);  // NaNs everywhere, no terminator
  Fx g(nullptr);
  // The size is right, so the chunk is accepted and its contents must be made usable: the name has
  // to end within its 28 bytes, and NaN settings must not reach the audio.
  EXPECT_EQ(g.setChunk(garbled.data(), 64), 1);
  char name[64];
  g.getProgramName(name);
  EXPECT_LT(std::strlen(name), 28u);
  EXPECT_TRUE(allFiniteAndNormal(run(g, testSignal(8000), 512)));
}
