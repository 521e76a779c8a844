// Every deliverable of the table, loaded from the bundle and driven as a host
// drives it, against bad audio: NaN, the infinities and absurd finite samples
// enter as silence or held to +-1000, so the output stays finite and matches
// a twin fed that silence or bound (to the bit, at the settings that engage
// every stage); and a resume leaves no trace of what came before. Each runs
// at its defaults and at seeded random settings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Deliverables.h"
#include "VstHost.h"

namespace {

using deliverables::Row;

constexpr VstInt32 kBlock = 512;
constexpr double kRate = 44100.0;

struct Stereo {
  std::vector<float> left, right;
  explicit Stereo(size_t frames) : left(frames, 0.f), right(frames, 0.f) {}
  size_t size() const { return left.size(); }
};

// Music-like material with loud stretches, so dynamics and filters move.
Stereo program(size_t frames, unsigned seed) {
  Stereo s(frames);
  std::mt19937 noise(seed);
  std::uniform_real_distribution<float> u(-1.f, 1.f);
  for (size_t n = 0; n < frames; ++n) {
    const double t = n / kRate;
    const double swell = 0.1 + 0.4 * (1.0 + std::sin(2 * M_PI * 1.3 * t));
    s.left[n] = (float)(swell * (0.5 * std::sin(2 * M_PI * 110 * t) + 0.2 * std::sin(2 * M_PI * 3100 * t)) +
                        0.05 * u(noise));
    s.right[n] = (float)(swell * (0.5 * std::sin(2 * M_PI * 165 * t + 1.0) + 0.2 * std::sin(2 * M_PI * 6100 * t)) +
                         0.05 * u(noise));
  }
  return s;
}

class Rig {
 public:
  explicit Rig(const Row& row) {
    std::string error;
    loaded = host.load(deliverables::libraryPath(row), error);
    EXPECT_TRUE(loaded) << row.file << ": " << error;
    if (!loaded) return;
    host.open();
    host.setSampleRate(kRate);
    host.setBlockSize(kBlock);
    host.resume();
  }
  bool ok() const { return loaded; }
  VstHost& vst() { return host; }

  void engage(const Row& row) {
    for (const auto& [index, value] : deliverables::engagedSettings(row)) host.setParameter(index, value);
  }

  // Every parameter from one seeded generator, so twins get the same values.
  void randomSettings(unsigned seed) {
    std::mt19937 g(seed);
    std::uniform_real_distribution<float> u(0.f, 1.f);
    for (VstInt32 i = 0; i < host.getNumParams(); ++i) host.setParameter(i, u(g));
  }

  Stereo run(const Stereo& input) {
    Stereo output(input.size());
    for (size_t start = 0; start < input.size(); start += kBlock) {
      const VstInt32 frames = (VstInt32)std::min<size_t>(kBlock, input.size() - start);
      float* in[2] = {const_cast<float*>(&input.left[start]), const_cast<float*>(&input.right[start])};
      float* out[2] = {&output.left[start], &output.right[start]};
      host.process(in, out, frames);
    }
    return output;
  }

 private:
  VstHost host;
  bool loaded = false;
};

// Index of the first non-finite sample, or -1.
long firstNonFinite(const Stereo& s) {
  for (size_t n = 0; n < s.size(); ++n)
    if (!std::isfinite(s.left[n]) || !std::isfinite(s.right[n])) return (long)n;
  return -1;
}

// Largest difference from `from` on, relative to the reference's peak there.
double relativeDifference(const Stereo& a, const Stereo& reference, size_t from) {
  double peak = 1e-6, worst = 0.0;
  for (size_t n = from; n < a.size(); ++n) {
    peak = std::max({peak, (double)std::fabs(reference.left[n]), (double)std::fabs(reference.right[n])});
    worst = std::max({worst, (double)std::fabs(a.left[n] - reference.left[n]),
                      (double)std::fabs(a.right[n] - reference.right[n])});
  }
  return worst / peak;
}

struct BadSample {
  const char* name;
  float value;
  float entersAs;  // what the guard hands the plug-in
};

const BadSample kBadSamples[] = {
    {"NaN", std::numeric_limits<float>::quiet_NaN(), 0.f},
    {"+inf", std::numeric_limits<float>::infinity(), 0.f},
    {"-inf", -std::numeric_limits<float>::infinity(), 0.f},
    {"1e30", 1e30f, 1000.f},
    {"-FLT_MAX", -std::numeric_limits<float>::max(), -1000.f},
};

constexpr unsigned kSettingSeeds[] = {0, 11, 29};  // 0: the defaults

void applySettings(Rig& rig, unsigned seed) {
  if (seed != 0) rig.randomSettings(seed);
}

class BadAudio : public ::testing::TestWithParam<Row> {};

TEST_P(BadAudio, BadSamplesEnterAsSilenceOrTheBoundAndTheOutputStaysFinite) {
  const size_t frames = 24 * kBlock;
  const size_t burst = 3 * kBlock + 100;
  const Stereo clean = program(frames, 5);
  for (const BadSample& bad : kBadSamples) {
    for (unsigned seed : kSettingSeeds) {
      Rig dirty(GetParam()), twin(GetParam());
      if (!dirty.ok() || !twin.ok()) return;
      applySettings(dirty, seed);
      applySettings(twin, seed);
      Stereo input = clean, twinInput = clean;
      // A run of bad samples on the left, a lone one on the right.
      for (size_t n = burst; n < burst + 4; ++n) {
        input.left[n] = bad.value;
        twinInput.left[n] = bad.entersAs;
      }
      input.right[burst + 1] = bad.value;
      twinInput.right[burst + 1] = bad.entersAs;
      const Stereo out = dirty.run(input);
      const Stereo reference = twin.run(twinInput);
      SCOPED_TRACE(std::string(GetParam().file) + " " + bad.name + " settings " + std::to_string(seed));
      ASSERT_EQ(firstNonFinite(reference), -1) << "the twin itself";
      EXPECT_EQ(firstNonFinite(out), -1);
      EXPECT_LT(relativeDifference(out, reference, burst + 2 * kBlock), 1e-5);
    }
  }
}

// Where a resume keeps a bounded state on purpose, the comparison starts once
// it has settled: Merrow Gate 2's gate keeps its opening (0..1) across a
// reset and reaches the twin's after its attack.
size_t settledAfterResume(const std::string& file) { return file == "MerrowGate2" ? kBlock : 0; }

// After a resume the plug-in sounds as a twin does that heard only silence
// for as long: whatever the loud passage left in its filters, detectors and
// delays is gone, while what only time moves (LFOs, smoothed settings) keeps
// step with the twin.
TEST_P(BadAudio, AResumeClearsEveryStage) {
  const size_t frames = 12 * kBlock;
  Stereo loud = program(frames, 7);
  for (size_t n = 0; n < frames; n += 97) loud.left[n] = loud.right[n] = (n / 97) % 2 ? 1e30f : -1000.f;
  loud.left[frames / 2] = std::numeric_limits<float>::quiet_NaN();
  const Stereo after = program(frames, 9);
  for (unsigned seed : kSettingSeeds) {
    Rig used(GetParam()), twin(GetParam());
    if (!used.ok() || !twin.ok()) return;
    applySettings(used, seed);
    applySettings(twin, seed);
    used.run(loud);
    twin.run(Stereo(frames));
    for (Rig* r : {&used, &twin}) {
      r->vst().suspend();
      r->vst().setSamplePosition(0.0);
      r->vst().resume();
    }
    const Stereo out = used.run(after);
    const Stereo reference = twin.run(after);
    SCOPED_TRACE(std::string(GetParam().file) + " settings " + std::to_string(seed));
    EXPECT_EQ(firstNonFinite(out), -1);
    EXPECT_LT(relativeDifference(out, reference, settledAfterResume(GetParam().file)), 1e-5);
  }
}

// At the defaults and with every stage engaged, a lone non-finite sample on
// both sides stays out of every filter, detector and delay: the output is a
// twin's fed silence there, to the bit.
TEST_P(BadAudio, ALoneNonFiniteSampleLeavesNoTrace) {
  const float kBad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity()};
  const size_t frames = 40 * kBlock, at = 3000;
  Stereo clean = program(frames, 13);
  clean.left[at] = clean.right[at] = 0.f;
  for (bool engaged : {false, true}) {
    for (float bad : kBad) {
      SCOPED_TRACE(std::string(GetParam().file) + (engaged ? " engaged " : " defaults ") + std::to_string(bad));
      Stereo dirty = clean;
      dirty.left[at] = dirty.right[at] = bad;
      Rig a(GetParam()), b(GetParam());
      if (!a.ok() || !b.ok()) return;
      if (engaged) {
        a.engage(GetParam());
        b.engage(GetParam());
      }
      const Stereo expected = a.run(clean), got = b.run(dirty);
      ASSERT_EQ(firstNonFinite(got), -1);
      for (size_t n = 0; n < frames; ++n) {
        ASSERT_EQ(got.left[n], expected.left[n]) << n;
        ASSERT_EQ(got.right[n], expected.right[n]) << n;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, BadAudio, ::testing::ValuesIn(deliverables::rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return deliverables::testName(info.param); });

}  // namespace
