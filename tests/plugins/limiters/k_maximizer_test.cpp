// K-Maximizer in-process: what a host reads (programs, texts, chunk), the
// trims, drive and output ceiling against their level laws, the look-ahead
// delay, the ceiling under +20 dBFS, the release law, the shared gain, the
// meters and needles, bypass, block-split invariance, rates and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CKMaximizerEffect.h"
#include "TarnwellVendorCodes.h"
#include "k_maximizers_rig.h"

using namespace kmax_test;
using skarn_test::constant;

namespace {

using E = CKMaximizerEffect;

// Hands a new plug-in to the caller, who owns it. A fresh instance per case keeps envelope, delay
// line and meters from carrying over into the next one. The default null master runs it with no
// host attached.
std::unique_ptr<E> make(audioMasterCallback master = nullptr) { return std::unique_ptr<E>(new E(master)); }

// The buffer is zeroed first, so a call that writes nothing yields an empty string instead of
// stray stack bytes.
std::string display(E& e, VstInt32 index) {
  char text[64] = {0};
  e.getParameterDisplay(index, text);
  return text;
}

// Level in dB to an amplitude factor: db(20) is 10, db(-15) is about 0.178.
double db(double v) { return std::pow(10.0, v / 20.0); }

// Look-ahead of the maximiser: 5 ms at the construction rate.
const int kLookAhead = 220;

// One sample per channel at frame `at`, which must be below `frames`. Different values left and
// right let a test tell the channels apart.
Stereo impulse(size_t frames, size_t at, float left, float right) {
  Stereo s(frames);
  s.left[at] = left;
  s.right[at] = right;
  return s;
}

}  // namespace

// Walks the answers a host asks for. They are compared as whole strings, so "0.0" and "-0.0" count
// as different texts.
TEST(KMaximizer, HostReadsNamesProgramsAndTexts) {
  auto e = make();
  const char* const names[] = {"Input Left", "Input Right", "Threshold", "OutCeiling", "Release", "Meter Switch",
                               "Bypass"};
  for (VstInt32 i = 0; i < E::kNumParams; ++i) {
    // The label starts as "x", so the empty-label check passes only if the plug-in really writes a
    // terminator.
    char text[64] = {0}, label[64] = {'x', 0};
    e->getParameterName(i, text);
    e->getParameterLabel(i, label);
    EXPECT_STREQ(text, names[i]);
    EXPECT_STREQ(label, "");
  }
  char name[64];
  EXPECT_TRUE(e->getEffectName(name));
  EXPECT_STREQ(name, "K-Maximizer");
  EXPECT_TRUE(e->getProductString(name));
  EXPECT_STREQ(name, "K-Maximizer");
  EXPECT_EQ(e->getAeffect()->uniqueID, CCONST('K', 'm', 'x', '8'));
  EXPECT_EQ(e->getAeffect()->numPrograms, 7);
  EXPECT_EQ(e->getAeffect()->numParams, 7);

  // Each program's name and the texts of inputs, threshold, ceiling,
  // release, meter switch and bypass as the host shows them.
  const struct {
    const char* name;
    const char* threshold;
    const char* ceiling;
    const char* release;
  } kPrograms[] = {
      {"Welcome...", "0.0", "0.0", "0.9"},        {"CD Master", "-5.0", "0.0", "10.0"},
      {"Final Master", "-4.0", "0.0", "14.0"},    {"Hi Gain Limiting", "-8.1", "-0.0", "27.0"},
      {"Hot and Pumpy", "-10.0", "0.0", "447.8"}, {"Moderate Limiter", "-6.0", "-0.0", "110.6"},
      {"VoiceOver", "-12.0", "-3.0", "227.0"},
  };
  for (VstInt32 p = 0; p < 7; ++p) {
    SCOPED_TRACE(p);
    char indexed[64] = {0};
    // Asked before setProgram(p), while the previous program is still current from p = 1 on, so an
    // answer that ignored the index would fail.
    EXPECT_TRUE(e->getProgramNameIndexed(0, p, indexed));
    EXPECT_STREQ(indexed, kPrograms[p].name);
    e->setProgram(p);
    char current[64] = {0};
    e->getProgramName(current);
    EXPECT_STREQ(current, kPrograms[p].name);
    EXPECT_EQ(display(*e, E::kInputLeft), "0.0");
    EXPECT_EQ(display(*e, E::kInputRight), "0.0");
    EXPECT_EQ(display(*e, E::kThreshold), kPrograms[p].threshold);
    EXPECT_EQ(display(*e, E::kOutCeiling), kPrograms[p].ceiling);
    // The text is 1000 times the cube of the stored value: VoiceOver stores 0.61, and 0.61^3 =
    // 0.22698 reads 227.0.
    EXPECT_EQ(display(*e, E::kRelease), kPrograms[p].release);
    EXPECT_EQ(display(*e, E::kMeterSwitch), "50.0");
    EXPECT_EQ(display(*e, E::kBypass), "OFF");
  }
}

TEST(KMaximizer, TheReleaseDefaultIsTheCubeRootOfItsFraction) {
  auto e = make();
  // Compared exactly. The exponent is 1/3 rounded to float before it is widened, so a cube root
  // taken fully in double need not give the same last bit.
  EXPECT_EQ(e->getBank().values(0)[E::kRelease], (float)std::pow((double)0.0009000900317914784f, (double)(1.f / 3.f)));
}

TEST(KMaximizer, ValueTextsFollowTheStoredValue) {
  auto e = make();
  // The level rows follow straight lines over 30 dB: an input of 0.5 gives 30 * 0.5 - 30 = -15.0,
  // a ceiling of 0.1 gives -30 * 0.1 = -3.0.
  const struct {
    VstInt32 index;
    float x;
    const char* text;
  } kRows[] = {
      {E::kInputLeft, 0.5f, "-15.0"}, {E::kInputRight, 0.f, "-30.0"}, {E::kThreshold, 1.f, "-30.0"},
      {E::kOutCeiling, 0.1f, "-3.0"}, {E::kRelease, 0.f, "0.0"},      {E::kRelease, 1.f, "1000.0"},
      {E::kMeterSwitch, 1.f, "100.0"}, {E::kBypass, 0.3f, "ON"},      {E::kBypass, 0.f, "OFF"},
  };
  for (const auto& r : kRows) {
    e->setParameter(r.index, r.x);
    EXPECT_EQ(display(*e, r.index), r.text) << r.index << " " << r.x;
  }
  // Bypass stores the flag: any value that is not 0 is on.
  e->setParameter(E::kBypass, 0.2f);
  EXPECT_EQ(e->getParameter(E::kBypass), 1.f);
  // Index 7 is no parameter; 7 to 11 read 0.
  e->setParameter(7, 0.5f);
  for (VstInt32 i = 7; i <= 11; ++i) EXPECT_EQ(e->getParameter(i), 0.f) << i;
}

// Pins the saved-state layout: seven floats in parameter order, then 28 bytes of program name.
// Changing it would break sessions that hosts have already stored.
TEST(KMaximizer, ChunkIsTheCurrentRecordAndRoundTrips) {
  auto e = make();
  e->setProgram(3);
  e->setParameter(E::kInputLeft, 0.25f);
  e->setParameter(E::kRelease, 0.7f);
  e->setParameter(E::kBypass, 1.f);
  void* data = nullptr;
  const VstInt32 size = e->getChunk(&data);
  // 4 * 7 + 28 = 56 bytes, one record and not the whole bank of seven. ASSERT, because the reads
  // below rely on this size.
  ASSERT_EQ(size, 4 * 7 + 28);
  // Copies the bytes at once: the pointer belongs to the plug-in, and the test neither frees it
  // nor relies on it later.
  std::vector<unsigned char> bytes((unsigned char*)data, (unsigned char*)data + size);
  float values[7];
  std::memcpy(values, bytes.data(), sizeof values);
  EXPECT_EQ(values[E::kInputLeft], 0.25f);
  // Not set above, so this is program 3's own value: 0.27 * -30 dB is the -8.1 shown for it.
  EXPECT_EQ(values[E::kThreshold], 0.27f);
  EXPECT_EQ(values[E::kRelease], 0.7f);
  EXPECT_EQ(values[E::kBypass], 1.f);
  // The name begins right after the floats, at 4 * 7 = 28, and must be terminated for this
  // comparison.
  EXPECT_STREQ((const char*)bytes.data() + 28, "Hi Gain Limiting");

  auto other = make();
  ASSERT_EQ(other->setChunk(bytes.data(), size), 1);
  // The second instance was never edited, so values that differ from its defaults can only have
  // come from the chunk.
  for (VstInt32 i = 0; i < 7; ++i) EXPECT_EQ(other->getParameter(i), values[i]) << i;
  void* again = nullptr;
  ASSERT_EQ(other->getChunk(&again), size);
  // Compares all 56 bytes, including those after the name's terminator, so these must survive the
  // round trip too.
  EXPECT_EQ(std::memcmp(again, bytes.data(), (size_t)size), 0);
  // A chunk longer than one record is refused.
  std::vector<unsigned char> longer(bytes);
  // The first 56 bytes are still a valid record followed by 44 zeros, so only the length can be
  // the reason for refusal.
  longer.resize(100, 0);
  EXPECT_EQ(other->setChunk(longer.data(), (VstInt32)longer.size()), 0);
}

TEST(KMaximizer, GarbledChunksAndBadValuesKeepTheOutputFinite) {
  // The fixed seed gives the same garbage on each run, so a failing trial number can be
  // reproduced.
  std::mt19937 random(7);
  const Stereo loud = constant(4096, 3.f, -3.f);
  for (int trial = 0; trial < 20; ++trial) {
    auto e = make();
    std::vector<unsigned char> garbage((size_t)(4 * 7 + 28));
    for (auto& b : garbage) b = (unsigned char)random();
    // Random bytes seldom form a NaN, so odd trials plant one in each of the seven values.
    if (trial % 2) {
      const float nan = std::numeric_limits<float>::quiet_NaN();
      for (int i = 0; i < 7; ++i) std::memcpy(garbage.data() + 4 * i, &nan, 4);
    }
    // Sizes run from 1 to 56, so most chunks end inside a value or the name, and none is longer
    // than a record.
    const VstInt32 size = 1 + (VstInt32)(random() % garbage.size());
    // The result is deliberately not checked: a chunk may be taken or refused, as long as
    // parameters and output stay finite.
    e->setChunk(garbage.data(), size);
    const Stereo out = run(*e, loud, 512);
    EXPECT_TRUE(skarn_test::allFiniteAndNormal(out)) << trial;
    for (VstInt32 i = 0; i < 7; ++i) EXPECT_TRUE(std::isfinite(e->getParameter(i))) << trial << " " << i;
  }
  const float kBad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), -5.f, 7.f, 1e30f};
  // Stops before bypass, index 6: 7.f would switch it on, the input of 3 would pass unlimited, and
  // the peak check below would fail.
  for (VstInt32 index = 0; index < 6; ++index) {
    for (float bad : kBad) {
      auto e = make();
      // Full drive first, so the limiter is working hard when the bad value arrives. For index 2
      // the bad value then replaces this one.
      e->setParameter(E::kThreshold, 1.f);
      e->setParameter(index, bad);
      // Does not fix which value is kept, only that it lies in 0 to 1. The comparison is false for
      // NaN, so that fails as well.
      const float kept = e->getParameter(index);
      EXPECT_TRUE(kept >= 0.f && kept <= 1.f) << index << " " << bad;
      const Stereo out = run(*e, loud, 256);
      EXPECT_TRUE(skarn_test::allFiniteAndNormal(out)) << index << " " << bad;
      EXPECT_LE(peak(out.left), 1.f);
    }
  }
}

// With no reduction the output is the input delayed by the look-ahead,
// scaled by the trim of its channel, the drive and the output ceiling.
TEST(KMaximizer, TrimsDriveAndCeilingFollowTheirLevelLaws) {
  const struct {
    float left, right, threshold, ceiling;
  } kCases[] = {
      {1.f, 1.f, 0.f, 0.f},   {0.5f, 1.f, 0.f, 0.f}, {1.f, 0.5f, 0.f, 0.f}, {0.f, 0.25f, 0.f, 0.f},
      {1.f, 1.f, 0.5f, 0.f},  {1.f, 1.f, 1.f, 0.f},  {1.f, 1.f, 0.f, 1.f},  {0.75f, 0.5f, 0.4f, 0.3f},
  };
  // Small enough that the limiter stays idle: the strongest case adds 30 dB, and 0.01 * 31.6 =
  // 0.316 is still below full scale.
  const float a = 0.01f;
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.left << " " << c.right << " " << c.threshold << " " << c.ceiling);
    auto e = make();
    e->setParameter(E::kInputLeft, c.left);
    e->setParameter(E::kInputRight, c.right);
    e->setParameter(E::kThreshold, c.threshold);
    e->setParameter(E::kOutCeiling, c.ceiling);
    const size_t at = 100;
    // Blocks of 64 put the input at frame 100 in the second block and the output at 100 + 220 =
    // 320 in the sixth, so the delay line must carry over between calls.
    const Stereo out = run(*e, impulse(1024, at, a, -a), 64);
    // Last case: threshold 0.4 adds 12 dB and ceiling 0.3 takes 9, so +3 dB in common. The left
    // trim of 0.75 is -7.5 dB, which leaves -4.5 dB and a peak near 0.00596.
    const double common = db(30.0 * c.threshold) * db(-30.0 * c.ceiling);
    const double left = a * db(30.0 * c.left - 30.0) * common;
    const double right = -a * db(30.0 * c.right - 30.0) * common;
    // The tolerance is relative because expected levels span 60 dB; the small absolute part keeps
    // it from reaching zero.
    EXPECT_NEAR(out.left[at + kLookAhead], left, 1e-5 * std::fabs(left) + 1e-12);
    EXPECT_NEAR(out.right[at + kLookAhead], right, 1e-5 * std::fabs(right) + 1e-12);
    // Nothing leaves before its time.
    EXPECT_LT(std::fabs(out.left[at + kLookAhead - 1]), 1e-12);
    // Covers frames 0 to 319. The end iterator is exclusive, so the peak itself at 320 is left
    // out.
    EXPECT_LT(peak(std::vector<float>(out.left.begin(), out.left.begin() + at + kLookAhead)), 1e-12);
  }
}

// +20 dBFS driven a further 0 to 30 dB never leaves above the 0 dB
// ceiling, scaled by the output ceiling; the maximiser still fills it.
TEST(KMaximizer, CeilingHoldsUnderTwentyDecibelsOver) {
  // The release runs from shortest to longest, since a fast recovery between peaks is where an
  // overshoot would be most likely.
  const struct {
    float threshold, ceiling, release;
  } kCases[] = {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {1.f, 0.5f, 1.f}, {0.5f, 0.1f, 0.4f}, {0.3f, 1.f, 0.7f}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.threshold << " " << c.ceiling << " " << c.release);
    auto e = make();
    e->setParameter(E::kThreshold, c.threshold);
    e->setParameter(E::kOutCeiling, c.ceiling);
    e->setParameter(E::kRelease, c.release);
    Stereo in = skarn_test::testSignal(44100);
    for (size_t n = 0; n < in.size(); ++n) {
      // Takes a peak of 0.9 to 10, which is +20 dB over full scale.
      in.left[n] *= 10.f / 0.9f;
      in.right[n] *= 10.f / 0.9f;
    }
    const Stereo out = run(*e, in, 512);
    const float limit = (float)db(-30.0 * c.ceiling);
    // No tolerance here: the ceiling is a hard bound, so a single sample one float step above it
    // fails.
    EXPECT_LE(peak(out.left), limit);
    EXPECT_LE(peak(out.right), limit);
    // A lower bound, without which silence or far too much reduction would pass the checks above.
    EXPECT_GT(peak(out.left), 0.5f * limit);
  }
}

// A peak on the left channel lowers the right channel's gain too.
TEST(KMaximizer, BothChannelsShareTheGain) {
  auto e = make();
  Stereo in(22050);
  for (size_t n = 0; n < in.size(); ++n) {
    in.left[n] = (float)(4.0 * std::sin(2.0 * M_PI * 440.0 * n / 44100.0));
    // Far below the ceiling by itself, so any reduction seen on this channel must come from the
    // left one.
    in.right[n] = 0.1f;
  }
  const Stereo out = run(*e, in, 512);
  // The left peaks need a gain of 1/4 at most.
  EXPECT_LT(peak(out.right, 11025), 0.1f * 0.26f);
  EXPECT_NEAR(e->getParameter(E::kGainLeft), e->getParameter(E::kGainRight), 0.01f);
  EXPECT_LT(e->getParameter(E::kGainRight), 0.26f);
}

// After a loud stretch the gain releases towards 1: every half-millisecond
// block the slope is set to (1 - g) / (R * release), and the gain takes that
// step once per channel and sample, so (1 - g) shrinks by 1 - 46/(R*release)
// per block of 23 frames.
TEST(KMaximizer, ReleaseFollowsItsTime) {
  const float kReleases[] = {0.f, 0.4f, 0.7f, 1.f};
  for (float x : kReleases) {
    SCOPED_TRACE(x);
    // Release in seconds, from 0.01 at x = 0 to 1.0 at x = 1. At 0.4 it is 0.064 * 0.99 + 0.01 =
    // 0.073.
    const double release = (double)x * x * x * 0.99 + 0.01;
    auto e = make();
    e->setParameter(E::kRelease, x);
    // Charges the gain reduction: a level of 4 for 0.2 s calls for a gain of about 1/4.
    run(*e, constant(8820, 4.f, 4.f), 512);
    // 30 ms of quiet signal, then follow the gain frame by frame.
    run(*e, constant(1323, 0.001f, 0.001f), 1);
    // At 10 ms each block keeps 1 - 46/441 = 0.896, so 8 blocks leave 41 percent. Forty would
    // leave 1 percent, less than the tolerance, and the check would prove little.
    const int blocks = release < 0.05 ? 8 : 40;
    // A whole number of blocks puts both gain readings at the same point within a block, so the
    // count of slope updates between them is exact.
    const int frames = 23 * blocks;
    const Stereo quiet = constant(1, 0.001f, 0.001f);
    const double before = 1.0 - e->getParameter(E::kGainLeft);
    // Some reduction must be left, or both readings would be near zero and agree whatever the
    // release does.
    ASSERT_GT(before, 0.01);
    for (int n = 0; n < frames; ++n) run(*e, quiet, 1);
    const double after = 1.0 - e->getParameter(E::kGainLeft);
    const double expected = before * std::pow(1.0 - 46.0 / (44100.0 * release), blocks);
    EXPECT_NEAR(after, expected, 0.03 * before);
  }
}

TEST(KMaximizer, BypassPassesTheInputAndLetsTheLevelMetersFall) {
  auto e = make();
  // Fills the meters while processing normally, so that there is something to fall once bypass is
  // on.
  run(*e, constant(4410, 0.5f, 0.25f), 512);
  const double d = e->meterFallFactor();
  // The fall per sample: 20 dB in 0.8 s, or 25 dB per second.
  EXPECT_DOUBLE_EQ(d, 1.0 / std::pow(10.0, 1.0 / (0.8 * 44100.0)));
  const float outputBefore = e->getParameter(E::kOutputLeft);
  // Meters report level^0.485, so a level of 0.5 reads about 0.714.
  EXPECT_NEAR(outputBefore, std::pow(0.5, 0.485), 1e-4);
  e->setParameter(E::kBypass, 1.f);
  Stereo in = skarn_test::testSignal(4410);
  in.left[0] = 0.f;  // silence gives 1e-18
  const Stereo out = run(*e, in, 512);
  for (size_t n = 0; n < in.size(); ++n) {
    // Compared at the same index: bypass has no look-ahead delay. The offset of 1e-18 is lost in
    // rounding on ordinary samples and shows only on silence.
    ASSERT_EQ(out.left[n], in.left[n] + 1e-18f) << n;
    ASSERT_EQ(out.right[n], in.right[n] + 1e-18f) << n;
  }
  EXPECT_EQ(out.left[0], 1e-18f);
  // One fall step below 1, not 4410 of them: the gain meters do not keep sinking during bypass as
  // the level meters do.
  EXPECT_EQ(e->getParameter(E::kGainLeft), (float)d);
  EXPECT_EQ(e->getParameter(E::kGainRight), (float)d);
  EXPECT_LT(e->getParameter(E::kGainLeft), 1.f);
  // 4410 samples fall by 10^(-4410 / 35280).
  EXPECT_NEAR(e->getParameter(E::kOutputLeft), std::pow(0.5 * std::pow(10.0, -0.125), 0.485), 1e-4);
  EXPECT_NEAR(e->getParameter(E::kMaximizerRight), std::pow(0.25 * std::pow(10.0, -0.125), 0.485), 1e-4);
}

// A steady input: the maximiser-output meters read the delayed, driven
// signal, the output meters that times the output ceiling, and the needle
// the trimmed input (switch 0), the output (0.5), or it sinks (1).
TEST(KMaximizer, MetersAndNeedlesFollowTheirSources) {
  const struct {
    float meterSwitch;
    bool sinks;
  } kCases[] = {{0.f, false}, {0.5f, false}, {1.f, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.meterSwitch);
    auto e = make();
    e->setParameter(E::kInputLeft, 0.5f);   // -15 dB
    e->setParameter(E::kInputRight, 1.f);
    e->setParameter(E::kOutCeiling, 0.5f);  // -15 dB
    e->setParameter(E::kMeterSwitch, c.meterSwitch);
    // 4410 frames are 20 times the look-ahead, so the delayed signal has long reached the meters
    // when they are read.
    run(*e, constant(4410, 0.5f, 0.5f), 512);
    const double trim = db(-15.0), ceiling = db(-15.0);
    EXPECT_NEAR(e->getParameter(E::kMaximizerLeft), std::pow(0.5 * trim, 0.485), 1e-4);
    EXPECT_NEAR(e->getParameter(E::kMaximizerRight), std::pow(0.5, 0.485), 1e-4);
    EXPECT_NEAR(e->getParameter(E::kOutputLeft), std::pow(0.5 * trim * ceiling, 0.485), 1e-4);
    EXPECT_NEAR(e->getParameter(E::kOutputRight), std::pow(0.5 * ceiling, 0.485), 1e-4);
    // Exactly 1: with no drive the loudest channel peaks at 0.5, so nothing is reduced and the
    // levels above depend on trim and ceiling alone.
    EXPECT_EQ(e->getParameter(E::kGainLeft), 1.f);
    // The needle uses the meter curve scaled by 0.665, and its lowest level is 3e-5, which reads
    // about 0.0043.
    const double floor = 0.665 * std::pow(3e-5, 0.485);
    if (c.sinks) {
      // From 3e-5 it falls 25 dB per second.
      EXPECT_NEAR(e->getParameter(E::kNeedleLeft), 0.665 * std::pow(3e-5 * std::pow(10.0, -0.125), 0.485), 1e-5);
    } else {
      // Left source at switch 0 is 0.5 * 0.178 = 0.089, before the ceiling; at 0.5 it is 0.089 *
      // 0.178 = 0.0158, after it.
      const double left = c.meterSwitch == 0.f ? 0.5 * trim : 0.5 * trim * ceiling;
      const double right = c.meterSwitch == 0.f ? 0.5 : 0.5 * ceiling;
      EXPECT_NEAR(e->getParameter(E::kNeedleLeft), 0.665 * std::pow(left, 0.485), 1e-4);
      EXPECT_NEAR(e->getParameter(E::kNeedleRight), 0.665 * std::pow(right, 0.485), 1e-4);
    }
    // Ten seconds of silence: at 0 and 0.5 the needles rest on the floor.
    run(*e, constant(441000, 0.f, 0.f), 4096);
    // At 25 dB per second ten seconds take off another 250 dB, so a sinking needle ends far below
    // a tenth of the floor value.
    if (c.sinks)
      EXPECT_LT(e->getParameter(E::kNeedleLeft), 0.1 * floor);
    else
      EXPECT_NEAR(e->getParameter(E::kNeedleLeft), floor, 1e-6);
  }
}

// In this mode the three switch positions arrive as 0, 1 and 2 and are stored as half that number;
// 7 and -1 are clamped to the nearest end.
TEST(KMaximizer, PlainValueModeTakesTheMeterSwitchAsAStepNumber) {
  auto e = make();
  EXPECT_EQ(e->vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0.f), 1);
  const struct {
    float in, stored;
  } kRows[] = {{0.f, 0.f}, {1.f, 0.5f}, {2.f, 1.f}, {7.f, 1.f}, {-1.f, 0.f}};
  for (const auto& r : kRows) {
    e->setParameter(E::kMeterSwitch, r.in);
    EXPECT_EQ(e->getParameter(E::kMeterSwitch), r.stored) << r.in;
  }
  // Only the switch is converted. Threshold still takes its normalised value with the mode on.
  e->setParameter(E::kThreshold, 0.5f);
  EXPECT_EQ(e->getParameter(E::kThreshold), 0.5f);
  // Code 0 returns 0, and the mode is off afterwards: the 1.f set below is stored as 1, where the
  // mode would have made it 0.5.
  EXPECT_EQ(e->vendorSpecific(0, 0, nullptr, 0.f), 0);
  e->setParameter(E::kMeterSwitch, 1.f);
  EXPECT_EQ(e->getParameter(E::kMeterSwitch), 1.f);
}

// Hosts choose their own block sizes, so envelope, delay and slope timing must count samples and
// not calls.
TEST(KMaximizer, BlockSplitsGiveTheSameOutput) {
  Stereo in = skarn_test::testSignal(30000);
  for (size_t n = 0; n < in.size(); ++n) in.left[n] *= 3.f;
  Stereo reference;
  // Size 1 has to stay first: its output becomes the reference that the later sizes are compared
  // with.
  for (VstInt32 block : {1, 64, 512, 4096}) {
    auto e = make();
    e->setProgram(4);
    const Stereo out = run(*e, in, block);
    if (block == 1) {
      reference = out;
      continue;
    }
    // Exact equality of each sample, so block-dependent rounding would fail too.
    EXPECT_EQ(out.left, reference.left) << block;
    EXPECT_EQ(out.right, reference.right) << block;
  }
}

TEST(KMaximizer, RatesAndSilenceAfterLoud) {
  for (float rate : {44100.f, 48000.f, 96000.f, 192000.f, 22050.f}) {
    SCOPED_TRACE(rate);
    auto e = make();
    e->setSampleRate(rate);
    e->resume();
    // Rates below 44100 are raised to it, so 22050 is expected to behave like 44100, meter fall
    // included.
    const float used = rate < 44100.f ? 44100.f : rate;
    EXPECT_EQ(e->getInternalRate(), (VstInt32)used);
    EXPECT_DOUBLE_EQ(e->meterFallFactor(), 1.0 / std::pow(10.0, 1.0 / (0.8 * used)));
    e->setParameter(E::kThreshold, 1.f);
    Stereo in = skarn_test::testSignal((size_t)used);
    for (size_t n = 0; n < in.size(); ++n) in.left[n] *= 10.f;
    const Stereo out = run(*e, in, 512);
    EXPECT_LE(peak(out.left), 1.f);
    // Runs on the same instance, so the gain and delay left by the loud second decay into two
    // seconds of silence, where denormal numbers would appear.
    const Stereo silent = run(*e, constant((size_t)(2 * used), 0.f, 0.f), 512);
    EXPECT_TRUE(skarn_test::allFiniteAndNormal(silent));
  }
}

TEST(KMaximizer, ProgramChangesReachTheHostAsAutomation) {
  automations().clear();
  auto e = make(&recordingMaster);
  // Drops whatever the constructor reported, so that only the program change is counted.
  automations().clear();
  e->setProgram(6);
  // ASSERT, because the loop below indexes seven entries.
  ASSERT_EQ(automations().size(), 7u);
  // Program 6 in parameter order: 0.4, 0.1 and 0.61 are the -12.0, -3.0 and 227.0 shown for
  // VoiceOver. The order of the reports is checked as well as the values.
  const float expected[7] = {1.f, 1.f, 0.4f, 0.1f, 0.61f, 0.5f, 0.f};
  for (VstInt32 i = 0; i < 7; ++i) {
    EXPECT_EQ(automations()[(size_t)i].first, i);
    EXPECT_EQ(automations()[(size_t)i].second, expected[i]);
  }
}

// processBlock: one input feeds both channels; one output runs channel 0
// alone and leaves the second buffer as it was.
TEST(KMaximizer, ProcessBlockChannelCounts) {
  const struct {
    VstInt32 inputs, outputs;
  } kCases[] = {{1, 2}, {2, 1}, {2, 2}};
  const VstInt32 frames = 2048;
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.inputs << " " << c.outputs);
    auto e = make();
    e->setParameter(E::kThreshold, 0.5f);
    // The 7.f in outR is a marker that shows whether the second output is written. The right input
    // differs from the left, so reading it in the one-input case would change the result.
    std::vector<float> left(frames), right(frames, 0.05f), outL(frames), outR(frames, 7.f);
    for (VstInt32 n = 0; n < frames; ++n) left[(size_t)n] = (float)std::sin(0.05 * n);
    float* in[2] = {left.data(), right.data()};
    float* out[2] = {outL.data(), outR.data()};
    e->processBlock(in, out, frames, c.inputs, c.outputs);
    auto reference = make();
    reference->setParameter(E::kThreshold, 0.5f);
    // With one input the reference gets the left signal on both sides, which is what processBlock
    // must do by itself.
    std::vector<float> refR = c.inputs == 1 ? left : right, refOutL(frames), refOutR(frames);
    float* refIn[2] = {left.data(), refR.data()};
    float* refOut[2] = {refOutL.data(), refOutR.data()};
    reference->processReplacing(refIn, refOut, frames);
    // No comparison with the reference here, since that runs two channels under a shared gain.
    if (c.outputs == 1) {
      for (float v : outR) ASSERT_EQ(v, 7.f);
      // Channel 0 alone sees only its own peaks.
      EXPECT_GT(peak(outL), 0.99f);
    } else {
      EXPECT_EQ(outL, refOutL);
      EXPECT_EQ(outR, refOutR);
    }
  }
}
