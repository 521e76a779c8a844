// Settings that jump the way preset browsing and fast automation move them,
// for the deliverables whose filters and tanks once diverged under jumps:
// the output stays finite and bounded throughout, and once the settings hold
// still again the plug-in sounds (it is neither stuck loud nor silenced).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "VstHost.h"

namespace {

constexpr double kRate = 44100.0;
constexpr VstInt32 kBlock = 64;

struct Setting {
  VstInt32 index;
  float value;
};

struct JumpCase {
  const char* file;
  std::vector<Setting> fixed;     // applied once, before the run
  std::vector<VstInt32> jumping;  // indexes that jump
  int maxMoving;                  // 1..n of them move at each jump
  int maxBlocksBetween;           // a jump every 1..n blocks
  double seconds;
  double peakBound;  // for an input of peak 0.6, above the loudest the settings allow
};

// Compressor 2 and Gate 2 listen to their sidechain, so the output is the
// filter pair itself; Delays 2 runs its filters in the wet path, its limiter
// off. Merrow Verb 2 moves one to three of all its settings every block; at
// +12 dB in and out and +18 dB of equaliser a few hundred is its loudest.
const JumpCase kCases[] = {
    {"MerrowCompressor2", {{2, 0.f}, {3, 1.f}}, {7, 8}, 2, 4, 20.0, 8.0},
    {"MerrowGate2", {{2, 0.f}, {3, 1.f}}, {5, 6}, 2, 4, 20.0, 8.0},
    {"MerrowDelays2", {{2, 1.f}, {12, 0.f}, {28, 1.f}}, {3, 4, 5}, 3, 4, 20.0, 40.0},
    {"MerrowVerb2", {{2, 1.f}, {12, 1.f}, {7, 1.f}}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 3, 1, 40.0, 1000.0},
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.file; }

class Rig {
 public:
  explicit Rig(const char* file) {
    std::string error;
    loaded = host.load(std::string(TARNWELL_BUNDLE_DIR) + "/" + file + ".so", error);
    EXPECT_TRUE(loaded) << file << ": " << error;
    if (!loaded) return;
    host.open();
    host.setSampleRate(kRate);
    host.setBlockSize(kBlock);
    host.resume();
  }
  bool ok() const { return loaded; }
  VstHost& vst() { return host; }

  // One block of input through the effect into out.
  void block(std::vector<float>& inL, std::vector<float>& inR, std::vector<float>& outL, std::vector<float>& outR) {
    float* in[2] = {inL.data(), inR.data()};
    float* out[2] = {outL.data(), outR.data()};
    host.process(in, out, kBlock);
  }

 private:
  VstHost host;
  bool loaded = false;
};

struct Source {
  std::mt19937 noise{3};
  std::uniform_real_distribution<float> u{-1.f, 1.f};
  size_t n = 0;
  void fill(std::vector<float>& l, std::vector<float>& r) {
    for (VstInt32 i = 0; i < kBlock; ++i, ++n) {
      const double t = n / kRate;
      const float tone = (float)(0.3 * std::sin(2 * M_PI * 220 * t));
      l[i] = tone + 0.3f * u(noise);
      r[i] = tone + 0.3f * u(noise);
    }
  }
};

double rmsOf(const std::vector<float>& v) {
  double sum = 0.0;
  for (float x : v) sum += (double)x * x;
  return std::sqrt(sum / (double)v.size());
}

class ParameterJumps : public ::testing::TestWithParam<JumpCase> {};

TEST_P(ParameterJumps, OutputStaysFiniteAndBoundedAndRecovers) {
  const JumpCase& c = GetParam();
  Rig rig(c.file), twin(c.file);
  if (!rig.ok() || !twin.ok()) return;
  for (const Setting& s : c.fixed) {
    rig.vst().setParameter(s.index, s.value);
    twin.vst().setParameter(s.index, s.value);
  }
  std::mt19937 g(17);
  std::uniform_real_distribution<float> u(0.f, 1.f);
  // Half the jumps go to an end of the range (22 Hz <-> 22 kHz and the like).
  auto value = [&] {
    const float r = u(g);
    return r < 0.25f ? 0.f : (r < 0.5f ? 1.f : u(g));
  };
  std::vector<float> inL(kBlock), inR(kBlock), outL(kBlock), outR(kBlock);
  Source source;
  const long blocks = (long)(c.seconds * kRate / kBlock);
  long nextJump = 0;
  double peak = 0.0;
  for (long b = 0; b < blocks; ++b) {
    if (b == nextJump) {
      const int moving = 1 + (int)(u(g) * c.maxMoving) % c.maxMoving;
      for (int k = 0; k < moving; ++k)
        rig.vst().setParameter(c.jumping[(size_t)(u(g) * c.jumping.size()) % c.jumping.size()], value());
      nextJump = b + 1 + (long)(u(g) * c.maxBlocksBetween) % c.maxBlocksBetween;
    }
    source.fill(inL, inR);
    rig.block(inL, inR, outL, outR);
    for (VstInt32 i = 0; i < kBlock; ++i) {
      ASSERT_TRUE(std::isfinite(outL[i]) && std::isfinite(outR[i])) << c.file << " at block " << b;
      peak = std::max({peak, (double)std::fabs(outL[i]), (double)std::fabs(outR[i])});
    }
  }
  EXPECT_LT(peak, c.peakBound) << c.file;

  // Settings still again (each jumping one at its default, from the twin):
  // after two seconds the level is the twin's.
  for (VstInt32 index : c.jumping) rig.vst().setParameter(index, twin.vst().getParameter(index));
  std::vector<float> last, lastTwin;
  Source twinSource;
  const long settle = (long)(2.0 * kRate / kBlock);
  for (long b = 0; b < settle + (long)(0.5 * kRate / kBlock); ++b) {
    source.fill(inL, inR);
    rig.block(inL, inR, outL, outR);
    if (b >= settle) last.insert(last.end(), outL.begin(), outL.end());
    twinSource.fill(inL, inR);
    twin.block(inL, inR, outL, outR);
    if (b >= settle) lastTwin.insert(lastTwin.end(), outL.begin(), outL.end());
  }
  const double level = rmsOf(last), twinLevel = rmsOf(lastTwin);
  EXPECT_GT(level, 0.5 * twinLevel) << c.file;
  EXPECT_LT(level, 2.0 * twinLevel) << c.file;
}

// While the settings hold still the output is bit for bit what it was before
// the jump guards existed: renders of these deliverables made then, as FNV-1a
// hashes of the output samples' bits.
struct HeldCase {
  const char* file;
  std::vector<Setting> settings;
  uint64_t hash;
};

const HeldCase kHeld[] = {
    {"MerrowCompressor2", {{2, 0.f}, {7, 0.35f}, {8, 0.8f}, {9, 0.6f}, {11, 0.2f}}, 0xeff19622a57d3dc8ull},
    {"MerrowCompressor2", {{2, 0.f}, {3, 1.f}, {7, 0.1f}, {8, 0.95f}}, 0x4084b7c18307e6b8ull},
    {"MerrowGate2", {{2, 0.f}, {5, 0.3f}, {6, 0.7f}, {7, 0.8f}}, 0x3bad5b9dbe003bf1ull},
    {"MerrowDelays2", {{4, 0.9f}, {3, 0.2f}, {5, 0.6f}, {28, 0.7f}}, 0xcce5237f9825ad65ull},
    {"MerrowVerb2", {}, 0x212cf93905a9b91bull},  // equaliser before the tank
    {"MerrowVerb2", {{6, 1.f}, {4, 0.8f}, {5, 0.2f}, {19, 1.f}}, 0x28a40c9275982ffeull},  // after it
};

TEST(HeldSettings, RenderAsBefore) {
  for (const HeldCase& c : kHeld) {
    Rig rig(c.file);
    if (!rig.ok()) return;
    for (const Setting& s : c.settings) rig.vst().setParameter(s.index, s.value);
    std::vector<float> inL(kBlock), inR(kBlock), outL(kBlock), outR(kBlock);
    Source source;
    uint64_t hash = 1469598103934665603ull;
    for (long b = 0; b < (long)(2.0 * kRate / kBlock); ++b) {
      source.fill(inL, inR);
      rig.block(inL, inR, outL, outR);
      for (VstInt32 i = 0; i < kBlock; ++i)
        for (float v : {outL[i], outR[i]}) {
          uint32_t bits;
          std::memcpy(&bits, &v, sizeof bits);
          hash = (hash ^ bits) * 1099511628211ull;
        }
    }
    EXPECT_EQ(hash, c.hash) << c.file << " " << std::hex << hash;
  }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ParameterJumps, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.file); });

}  // namespace
