// The Skarn Tube Drive effect: parameter mapping onto the drive, value
// texts, the sound at the defaults against the drive law and cookbook
// filters, the bypass fade, both meters, rates, quiet program loading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "CSkarnTubeDriveEffect.h"
#include "ChannelTestSupport.h"

using E = CSkarnTubeDriveEffect;

namespace {

struct Stereo {
  std::vector<float> left, right;
};

Stereo runEffect(E& e, const Stereo& in, int block) {
  Stereo out{std::vector<float>(in.left.size()), std::vector<float>(in.left.size())};
  for (size_t at = 0; at < in.left.size(); at += block) {
    const int n = (int)std::min<size_t>(block, in.left.size() - at);
    float* i[2] = {const_cast<float*>(&in.left[at]), const_cast<float*>(&in.right[at])};
    float* o[2] = {&out.left[at], &out.right[at]};
    e.processReplacing(i, o, n);
  }
  return out;
}

std::string display(E& e, VstInt32 index) {
  char text[64] = {0};
  e.getParameterDisplay(index, text);
  return text;
}

// A direct-form-I cookbook section in double.
struct Biquad {
  channel_test::Section s;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double tick(double x) {
    const double y = (s.b0 * x + s.b1 * x1 + s.b2 * x2 - s.a1 * y1 - s.a2 * y2) / s.a0;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

}  // namespace

TEST(SkarnTubeDrive, DefaultsReachTheDrive) {
  E e(nullptr);
  CDriver& d = e.getDriver();
  EXPECT_EQ(e.getNumParams(), 14);
  EXPECT_EQ(e.getRecordSize(), 92);
  EXPECT_EQ(e.getAeffect()->initialDelay, 0);
  EXPECT_NEAR(d.getDrive(), 0.19f, 1e-6);
  EXPECT_NEAR(d.getQ(), 1.0, 1e-6);
  EXPECT_NEAR(d.getHighPassHz(), 20.0, 1e-3);
  EXPECT_NEAR(d.getLowPassHz(), 3156.0, 0.05);
  EXPECT_NEAR(d.getGateThreshold(), 0.01f, 1e-7);
  EXPECT_FLOAT_EQ(d.getOutputGain(), 1.f);
  EXPECT_EQ(d.convolver(0).getRequestedIndex(), 0);
  EXPECT_NEAR(d.getAttackFactor(), std::pow(10.0, 1.0 / (0.0029 * 44100)), 1e-6);
  EXPECT_NEAR(d.getReleaseFactor(), 1.0 / std::pow(10.0, 1.0 / (0.2 * 44100)), 1e-8);
}

TEST(SkarnTubeDrive, ValueTexts) {
  E e(nullptr);
  // By index: Internal Use, Bypass, Crustifier, Driver, Driver In, Filter
  // Slope, HP Filter, LP Filter, Filter In, Gate Threshold, Attack, Release,
  // Gate In, Output.
  const char* byIndex[E::kNumParams] = {
      "Off", "Off", "Crustifier : Off", "1.90", "On", "0.20", "20.0", "3156.0", "On", "0.00", "2.9", "200.0",
      "Off", "0.00"};
  for (VstInt32 i = 0; i < E::kNumParams; ++i) EXPECT_EQ(display(e, i), byIndex[i]) << i;
  const char* crust[8] = {"Off", "A", "B", "C", "D", "E", "F", "G"};
  for (int k = 0; k < 8; ++k) {
    e.setParameter(E::kCrustifier, k / 7.f);
    EXPECT_EQ(display(e, E::kCrustifier), std::string("Crustifier : ") + crust[k]) << k;
  }
  e.setParameter(E::kLpFilter, 1.f);
  EXPECT_EQ(display(e, E::kLpFilter), "22000.0");
  e.setParameter(E::kOutput, 1.f);
  EXPECT_EQ(display(e, E::kOutput), "20.00");
}

// At the defaults: drive 0.767 (exponent and scale), the 20 Hz high-pass and
// 3156 Hz low-pass at q 1, no gate, no Crustifier, unity output.
TEST(SkarnTubeDrive, DefaultSoundIsDriveThenCookbookPair) {
  E e(nullptr);
  const size_t n = 4096;
  Stereo in{channel_test::noise(n, 0.8f, 3), channel_test::noise(n, 0.8f, 4)};
  const Stereo out = runEffect(e, in, 512);
  const double lp = 100 * std::pow(220.0, std::log(31.56) / std::log(220.0));
  for (int c = 0; c < 2; ++c) {
    Biquad hp{channel_test::highPass(20, 1.0, 44100)}, low{channel_test::lowPass(lp, 1.0, 44100)};
    const std::vector<float>& x = c == 0 ? in.left : in.right;
    const std::vector<float>& y = c == 0 ? out.left : out.right;
    for (size_t i = 0; i < n; ++i) {
      const double s = x[i] > 0 ? 0.767 * std::pow(x[i], 0.767) : -0.767 * std::pow(-x[i], 0.767);
      ASSERT_NEAR(y[i], low.tick(hp.tick(s)), 2e-5) << c << " " << i;
    }
  }
}

// One block of linear fade to the dry signal, landing exactly on it for any
// block length; then a bit-exact copy with the gate meter at 1.
TEST(SkarnTubeDrive, BypassFadesOverOneBlockAndLandsExactly) {
  for (int n : {1, 64, 441, 1000, 4096}) {
    SCOPED_TRACE(n);
    E e(nullptr), wet(nullptr);
    const Stereo in{channel_test::noise(n, 0.5f, 5), channel_test::noise(n, 0.5f, 6)};
    runEffect(e, in, n);
    runEffect(wet, in, n);
    e.setParameter(E::kBypass, 1.f);
    const Stereo faded = runEffect(e, in, n);
    const Stereo processed = runEffect(wet, in, n);
    for (int i = 0; i < n; ++i) {
      const double m = (i + 1.0) / n;
      EXPECT_NEAR(faded.right[i], in.right[i] * m + processed.right[i] * (1 - m), 1e-4) << i;
    }
    EXPECT_EQ(faded.left[n - 1], in.left[n - 1]);
    EXPECT_EQ(e.getBypassMix(), 1.f);
    EXPECT_EQ(e.getParameter(E::kGateMeterIndex), 1.f);
    const Stereo copied = runEffect(e, in, n);
    EXPECT_EQ(copied.left, in.left);
    EXPECT_EQ(copied.right, in.right);
    e.setParameter(E::kBypass, 0.f);
    runEffect(e, in, n);
    EXPECT_EQ(e.getBypassMix(), 0.f);
  }
}

// The level meter takes positive peaks at once and falls 20 dB per R channel
// calls (R the construction rate), reported as 0.75 level^0.54; negative
// peaks do not lift it.
TEST(SkarnTubeDrive, LevelMeterLaw) {
  E e(nullptr);
  EXPECT_NEAR(e.getLevelDecay(), std::pow(10.0, -1.0 / 44100), 1e-12);
  e.setParameter(E::kDriverIn, 0.f);
  e.setParameter(E::kFilterIn, 0.f);
  Stereo in{std::vector<float>(22051, 0.f), std::vector<float>(22051, 0.f)};
  in.left[0] = -1.f;
  runEffect(e, Stereo{std::vector<float>(1, -1.f), std::vector<float>(1, -1.f)}, 1);
  EXPECT_LT(e.getLevel(), 1e-6f);
  in.left[0] = in.right[0] = 1.f;
  runEffect(e, in, 512);
  // 22050 silent frames: 44100 channel calls, after one more on frame 0.
  EXPECT_NEAR(e.getLevel(), 0.1 / std::pow(10.0, -1.0 / 44100), 1e-4);
  EXPECT_NEAR(e.getParameter(E::kLevelMeterIndex), 0.75 * std::pow(e.getLevel(), 0.54), 1e-6);
  EXPECT_NEAR(e.getParameter(E::kLevelMeterIndex), 0.75 * std::pow(0.1, 0.54), 1e-4);
  for (VstInt32 i : {14, 15, 19, 22, -1}) EXPECT_EQ(e.getParameter(i), 0.f) << i;
}

TEST(SkarnTubeDrive, GateMeterShowsTheSharedGateGain) {
  E e(nullptr);
  e.setParameter(E::kGateIn, 1.f);
  e.setParameter(E::kGateThreshold, 35.f / 70.f);
  e.setParameter(E::kGateRelease, 0.f);
  Stereo quiet{std::vector<float>(4410, 0.01f), std::vector<float>(4410, 0.01f)};
  runEffect(e, quiet, 441);
  // 8820 calls: four release times of 2205 calls.
  EXPECT_NEAR(e.getParameter(E::kGateMeterIndex), 0.001, 2e-5);  // 1e-4 is below the floor
  EXPECT_EQ(e.getParameter(E::kGateMeterIndex), e.getDriver().getGateGain());
  e.setParameter(E::kGateIn, 0.f);
  runEffect(e, quiet, 64);
  EXPECT_EQ(e.getParameter(E::kGateMeterIndex), 1.f);
}

TEST(SkarnTubeDrive, OnlyARateOfZeroIsReplaced) {
  const std::pair<float, float> cases[] = {{0.f, 44100.f}, {32000.f, 32000.f}, {96000.f, 96000.f}};
  for (const auto& c : cases) {
    E e(nullptr);
    const double decay = e.getLevelDecay();
    e.setSampleRate(c.first);
    EXPECT_EQ(e.getSampleRate(), c.second);
    EXPECT_EQ(e.getInternalRate(), (VstInt32)c.second);
    EXPECT_EQ(e.getDriver().getSampleRate(), c.second);
    EXPECT_NEAR(e.getDriver().highPass(0).w, 2 * M_PI * 20 / c.second, 1e-7);
    EXPECT_EQ(e.getLevelDecay(), decay);
  }
}

// Loading the factory setting or a program sets the values without telling
// the host; the arrows do nothing while no preset was read.
TEST(SkarnTubeDrive, ProgramsLoadWithoutAutomation) {
  channel_test::AutomationCounter::count() = 0;
  E e(&channel_test::AutomationCounter::callback);
  EXPECT_EQ(channel_test::AutomationCounter::count(), 0);
  EXPECT_EQ(e.getBankCount(), 0);
  e.setParameter(E::kDriver, 0.7f);
  e.nextProgram();
  e.previousProgram();
  EXPECT_FLOAT_EQ(e.getParameter(E::kDriver), 0.7f);
  EXPECT_EQ(e.getCurrentProgramIndex(), 1);

  float* values = e.getBank().values(2);
  for (VstInt32 i = 0; i < E::kNumParams; ++i) values[i] = 0.f;
  values[E::kDriver] = 0.3f;
  values[E::kCrustifier] = 5.f / 7.f;
  values[E::kOutput] = 2.f;  // out of range: clamped on loading
  e.getBank().setName(2, "Warm");
  e.setBankCount(3);
  e.loadProgram(2);
  EXPECT_EQ(channel_test::AutomationCounter::count(), 0);
  EXPECT_FLOAT_EQ(e.getParameter(E::kDriver), 0.3f);
  EXPECT_FLOAT_EQ(e.getParameter(E::kOutput), 1.f);
  EXPECT_EQ(e.getDriver().convolver(0).getRequestedIndex(), 5);
  char name[64] = {0};
  e.getProgramName(name);
  EXPECT_STREQ(name, "Warm");
  e.loadFactorySetting();
  EXPECT_EQ(channel_test::AutomationCounter::count(), 0);
  EXPECT_NEAR(e.getParameter(E::kDriver), 0.19f, 1e-6);
  // A parameter moved from the editor still reaches the host.
  e.setParameterAutomated(E::kDriver, 0.5f);
  EXPECT_EQ(channel_test::AutomationCounter::count(), 1);
}
