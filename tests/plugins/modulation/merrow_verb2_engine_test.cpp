// The comb and all-pass reverb against a direct difference-equation model
// of its network: eight lowpass-feedback combs per channel, y[n] =
// d y[n-1] + f (1-d) y[n-D] + x[n-D] - d x[n-D-1], four all-passes
// y[n] = g y[n-D] - v[n] + (1+g) v[n-D], the two-pole input filters and the
// width mix; plus the room laws, freeze, pre-delay and rate scaling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "CSholtVerb.h"
#include "CVerbEqualizer.h"

namespace {

// Lengths in samples at 44100 Hz. Each right line, here and in the all-passes, is 23 samples
// longer than its left partner, which makes the two channels differ although one signal feeds
// them.
const int kComb[2][8] = {{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617},
                         {1139, 1211, 1300, 1379, 1445, 1514, 1580, 1640}};
const int kAllPass[2][4] = {{556, 441, 341, 225}, {579, 464, 364, 248}};

// Truncates rather than rounds: 1116 at 96000 Hz is 2429.4 and gives 2429.
int scaled(double rate, int length) { return (int)(rate / 44100.0 * length); }

// The defaults give a small room at half size, wet only, with filters and equaliser off, so a case
// needs to name only what it changes.
struct Settings {
  double rate = 44100;
  float roomType = 0.f, room = 0.5f, damp = 0.5f, width = 1.f, wet = 1.f, dry = 0.f;
  bool filters = false;
  float lowCut = 0.f, highCut = 1.f;
  bool eq = false;
  float eqPosition = 0.f, eqLow = 0.5f, eqMid = 0.5f, eqHigh = 0.5f;
};

// Passes on every setting, even those at their defaults, so the tests using it do not depend on
// what the engine starts with. Switches travel as floats, 1 for on.
std::unique_ptr<CSholtVerb> makeVerb(const Settings& s) {
  auto v = std::make_unique<CSholtVerb>(s.rate);
  v->setRoomType(s.roomType);
  v->setRoomSize(s.room);
  v->setDamp(s.damp);
  v->setWidth(s.width);
  v->setWet(s.wet);
  v->setDry(s.dry);
  v->setFiltersOn(s.filters ? 1.f : 0.f);
  v->setLowCut(s.lowCut);
  v->setHighCut(s.highCut);
  v->setEqOn(s.eq ? 1.f : 0.f);
  v->setEqPosition(s.eqPosition);
  v->setEqLow(s.eqLow);
  v->setEqMid(s.eqMid);
  v->setEqHigh(s.eqHigh);
  return v;
}

// The lowpass store in the feedback path is eliminated algebraically, which is where the x[n-D-1]
// term comes from. For an impulse of 1 with f = 0.375 and d = 0.2, y is 1 at D, 0 at D+1 because
// the two d terms cancel, 0.3 at 2D and 0.06 at 2D+1.
std::vector<double> combResponse(const std::vector<double>& x, int D, double f, double d) {
  std::vector<double> y(x.size(), 0.0);
  for (size_t n = 0; n < x.size(); ++n) {
    double v = 0.0;
    // Samples before the start count as zero, so each term joins only once its index exists.
    if (n >= 1) v += d * y[n - 1];
    if (n >= (size_t)D) v += f * (1.0 - d) * y[n - D] + x[n - D];
    if (n >= (size_t)D + 1) v -= d * x[n - D - 1];
    y[n] = v;
  }
  return y;
}

// With g = 0.5 an impulse of 1 gives -1 at once, then -0.5 + 1.5 = 1 at D, 0.5 at 2D, and half as
// much at each further D.
std::vector<double> allPassResponse(const std::vector<double>& v, int D, double g) {
  std::vector<double> y(v.size(), 0.0);
  for (size_t n = 0; n < v.size(); ++n) {
    y[n] = -v[n];
    if (n >= (size_t)D) y[n] += g * y[n - D] + (1.0 + g) * v[n - D];
  }
  return y;
}

// Two cascaded one-pole low-passes with coefficient k; high-pass = x - that.
std::vector<double> inputFilter(const std::vector<double>& x, double k, bool highPass) {
  std::vector<double> y(x.size());
  double s1 = 0.0, s2 = 0.0;
  for (size_t n = 0; n < x.size(); ++n) {
    s1 += k * (x[n] - s1);
    // The second stage takes the first stage's new value, not the previous one: an input of 1 with
    // k = 0.5 gives 0.25 on the very first sample.
    s2 += k * (s1 - s2);
    y[n] = highPass ? x[n] - s2 : s2;
  }
  return y;
}

// The expected stereo output of the model for a left impulse of 1.
void modelImpulse(const Settings& s, size_t length, float feedback, float damping, std::vector<double>& outL,
                  std::vector<double>& outR) {
  std::vector<double> feed(length, 0.0);
  // The impulse of 1 times the engine's input gain. This one signal drives the tanks of both
  // channels.
  feed[0] = 0.015;
  // The model borrows the engine's own equaliser class, so these cases check where it sits and how
  // it is set, not its frequency response.
  CVerbEqualizer pre((int)s.rate), post((int)s.rate);
  for (CVerbEqualizer* e : {&pre, &post}) {
    e->setParam(0, s.eqLow);
    e->setParam(1, s.eqMid);
    e->setParam(2, s.eqHigh);
  }
  float scratch;
  // This test and the one after the tank are both strict, so a position of exactly 0.5 runs
  // neither.
  if (s.eq && s.eqPosition < 0.5f)
    for (double& v : feed) v = pre.process(0, (float)v, &scratch);
  if (s.filters) {
    // Maps 0..1 onto 0.001..0.999, in float before widening: a lowCut of 0.05 becomes 0.0509.
    const double hp = (double)(s.lowCut * 0.998f + 0.001f), lp = (double)(s.highCut * 0.998f + 0.001f);
    // 0.001f widened to double is slightly above 0.001, so the high-pass runs even at a lowCut of
    // 0. The low-pass is compared in float and drops out at a highCut of 1.
    if (hp > 0.001) feed = inputFilter(feed, hp, true);
    if ((float)lp < 0.999f) feed = inputFilter(feed, lp, false);
  }
  std::vector<double> wet[2];
  for (int ch = 0; ch < 2; ++ch) {
    wet[ch].assign(length, 0.0);
    for (int k = 0; k < 8; ++k) {
      // The combs run side by side on the same feed and are summed; the all-passes below run one
      // after another on that sum.
      const std::vector<double> c = combResponse(feed, scaled(s.rate, kComb[ch][k]), feedback, damping);
      for (size_t n = 0; n < length; ++n) wet[ch][n] += c[n];
    }
    for (int k = 0; k < 4; ++k) wet[ch] = allPassResponse(wet[ch], scaled(s.rate, kAllPass[ch][k]), 0.5);
    if (s.eq && s.eqPosition > 0.5f)
      for (double& v : wet[ch]) v = post.process(ch, (float)v, &scratch);
  }
  // Width 1 keeps the channels apart and width 0 gives both the same average. At 0.4, u is 0.6 and
  // each side takes 0.7 of its own tank and 0.3 of the other.
  const double u = 1.0 - s.width;
  outL.resize(length);
  outR.resize(length);
  for (size_t n = 0; n < length; ++n) {
    const double wL = s.wet * wet[0][n], wR = s.wet * wet[1][n];
    // The impulse enters on the left only, so the dry term appears in the left output alone, at
    // sample 0.
    outL[n] = (1 - u / 2) * wL + (u / 2) * wR + (n == 0 ? s.dry : 0.0);
    outR[n] = (1 - u / 2) * wR + (u / 2) * wL;
  }
}

// Returns the length when there is no such sample, an index no arrival test would accept.
size_t firstNonZero(const std::vector<float>& v) {
  for (size_t n = 0; n < v.size(); ++n)
    if (v[n] != 0.f) return n;
  return v.size();
}

void impulse(CSholtVerb& v, size_t length, std::vector<float>& l, std::vector<float>& r, float inL = 1.f) {
  l.resize(length);
  r.resize(length);
  for (size_t n = 0; n < length; ++n) v.process(n == 0 ? inL : 0.f, 0.f, &l[n], &r[n]);
}

}  // namespace

TEST(MerrowVerb2Engine, ImpulseResponseMatchesTheCombAndAllPassNetwork) {
  // feedback and damping are worked out from the room laws in the table, not read from the engine,
  // so an error in those laws shows up as a wrong response.
  struct Case {
    const char* what;
    Settings s;
    float feedback, damping;
  };
  std::vector<Case> cases;
  {
    Settings s;
    cases.push_back({"small room, default damping", s, 0.05f + 0.65f * 0.5f, 0.2f});
  }
  {
    Settings s;
    s.roomType = 1.f, s.room = 0.8f, s.damp = 0.f;
    cases.push_back({"large room, no damping", s, 0.9f + 0.09000003f * 0.8f, 0.f});
  }
  {
    Settings s;
    s.roomType = 0.5f, s.room = 0.3f, s.damp = 1.f, s.width = 0.f, s.wet = 0.7f, s.dry = 0.25f;
    cases.push_back({"medium room, full damping, width 0, dry", s, 0.7f + 0.19999999f * 0.3f, 0.4f});
  }
  {
    Settings s;
    s.width = 0.4f, s.filters = true, s.lowCut = 0.05f, s.highCut = 0.6f;
    cases.push_back({"both input filters", s, 0.375f, 0.2f});
  }
  {
    Settings s;
    s.filters = true, s.lowCut = 0.f, s.highCut = 1.f;
    cases.push_back({"filters at their limits: high-pass runs, low-pass skipped", s, 0.375f, 0.2f});
  }
  {
    Settings s;
    s.eq = true, s.eqPosition = 0.f, s.eqLow = 0.8f, s.eqMid = 0.2f, s.eqHigh = 0.7f;
    cases.push_back({"equaliser before the tank", s, 0.375f, 0.2f});
  }
  {
    Settings s;
    s.eq = true, s.eqPosition = 1.f, s.eqLow = 0.3f, s.eqMid = 0.9f, s.eqHigh = 0.1f;
    cases.push_back({"equaliser after the tank", s, 0.375f, 0.2f});
  }
  {
    Settings s;
    s.eq = true, s.eqPosition = 0.5f, s.eqLow = 1.f, s.eqMid = 1.f, s.eqHigh = 1.f;
    Settings model = s;
    model.eq = false;  // at exactly 0.5 the equaliser runs nowhere
    cases.push_back({"equaliser position 0.5", model, 0.375f, 0.2f});
    // The engine gets the settings with the equaliser on; the loop below turns it off for the
    // model again.
    cases.back().s = s;
  }
  for (double rate : {48000.0, 96000.0, 192000.0}) {
    Settings s;
    s.rate = rate, s.roomType = 0.5f, s.room = 1.f;
    cases.push_back({"medium room at another rate", s, 0.9f, 0.2f});
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SCOPED_TRACE(c.s.rate);
    Settings model = c.s;
    if (c.s.eq && c.s.eqPosition == 0.5f) model.eq = false;
    // Covers 12000 samples at 44100 Hz and the same time at other rates, enough for the longest
    // comb to come round seven times.
    const size_t length = (size_t)(c.s.rate / 44100.0 * 12000);
    std::vector<double> wantL, wantR;
    modelImpulse(model, length, c.feedback, c.damping, wantL, wantR);
    auto v = makeVerb(c.s);
    std::vector<float> l, r;
    impulse(*v, length, l, r);
    double peak = 0.0;
    // Sample 0 is left out because the dry impulse sits there; a dry level of 0.25 would otherwise
    // widen the tolerance for the whole tail.
    for (size_t n = 1; n < length; ++n) peak = std::max(peak, std::fabs(wantL[n]));
    ASSERT_GT(peak, 1e-3);
    for (size_t n = 0; n < length; ++n) {
      ASSERT_NEAR(l[n], wantL[n], 2e-5 * peak + 1e-9) << "left sample " << n;
      ASSERT_NEAR(r[n], wantR[n], 2e-5 * peak + 1e-9) << "right sample " << n;
    }
  }
}

TEST(MerrowVerb2Engine, FirstArrivalsSitAtTheCombLengthsAndPreDelay) {
  struct Case {
    double rate;
    float preDelay;
    bool preDelayOn;
    int preDelaySamples;
  };
  // Full pre-delay is 0.2 seconds: 8820 samples at 44100 Hz, and a quarter of it at 96000 Hz is
  // 4800. The second row shows that the length is reported even while the pre-delay is off.
  const Case cases[] = {
      {44100, 0.f, false, 0},   {44100, 1.f, false, 8820},  {44100, 0.5f, true, 4410},
      {48000, 1.f, true, 9600}, {96000, 0.25f, true, 4800}, {192000, 1.f, true, 38400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    SCOPED_TRACE(c.preDelay);
    CSholtVerb v(c.rate);
    v.setDry(0.f);
    v.setWet(1.f);
    v.setWidth(1.f);
    v.setPreDelay(c.preDelay);
    v.setPreDelayOn(c.preDelayOn ? 1.f : 0.f);
    EXPECT_EQ(v.getPreDelaySamples(), c.preDelaySamples);
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(v.comb(0, k).size(), scaled(c.rate, kComb[0][k]));
      EXPECT_EQ(v.comb(1, k).size(), scaled(c.rate, kComb[1][k]));
      // Checking the right side is enough, as its combs are the longer ones.
      EXPECT_LE(v.comb(1, k).size(), CSholtVerb::kBufferSize);
    }
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(v.allPass(0, k).size(), scaled(c.rate, kAllPass[0][k]));
      EXPECT_EQ(v.allPass(1, k).size(), scaled(c.rate, kAllPass[1][k]));
      EXPECT_FLOAT_EQ(v.allPass(0, k).getFeedback(), 0.5f);
    }
    // The reported length delays the sound only when the pre-delay is switched on.
    const int delay = c.preDelayOn ? c.preDelaySamples : 0;
    std::vector<float> l, r;
    impulse(v, (size_t)(delay + scaled(c.rate, 1640) + 10), l, r);
    // The shortest comb of each channel speaks first, and the all-passes add no delay to it, since
    // each lets its input through at once.
    EXPECT_EQ(firstNonZero(l), (size_t)(delay + scaled(c.rate, 1116)));
    EXPECT_EQ(firstNonZero(r), (size_t)(delay + scaled(c.rate, 1139)));
    // Each of the four all-passes flips the sign of the direct sample, so the input gain comes out
    // positive and unchanged.
    EXPECT_FLOAT_EQ(l[delay + scaled(c.rate, 1116)], 0.015f);
    EXPECT_FLOAT_EQ(r[delay + scaled(c.rate, 1139)], 0.015f);
  }
  // At 96000 Hz the left comb 1 is 2429 samples long.
  EXPECT_EQ(CSholtVerb(96000).comb(0, 0).size(), 2429);
}

TEST(MerrowVerb2Engine, RoomLawsAndDamping) {
  struct Case {
    float type, room, damp;
    float feedback, damping;
  };
  // The rows follow 0.9 + 0.09 r for type 1, 0.7 + 0.2 r for 0.5 and 0.05 + 0.65 r otherwise:
  // types 0.25 and 2 both land on the small room. Damping is 0.4 times the setting.
  const Case cases[] = {
      {1.f, 1.f, 0.5f, 0.99f, 0.2f},     {0.5f, 1.f, 1.f, 0.9f, 0.4f},   {0.f, 0.f, 0.f, 0.05f, 0.f},
      {1.f, 0.5f, 0.5f, 0.945f, 0.2f},   {0.5f, 0.5f, 0.5f, 0.8f, 0.2f}, {0.f, 0.5f, 0.5f, 0.375f, 0.2f},
      {0.25f, 0.5f, 0.5f, 0.375f, 0.2f}, {2.f, 1.f, 0.25f, 0.7f, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SCOPED_TRACE(c.room);
    CSholtVerb v(44100);
    v.setRoomSize(c.room);  // the type set after the size still takes effect
    v.setRoomType(c.type);
    v.setDamp(c.damp);
    EXPECT_NEAR(v.getRoomSize(), c.feedback, 1e-6f);
    EXPECT_NEAR(v.getDamping(), c.damping, 1e-7f);
    for (int ch = 0; ch < 2; ++ch)
      for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(v.comb(ch, k).getFeedback(), c.feedback, 1e-6f);
        EXPECT_NEAR(v.comb(ch, k).getDamp(), c.damping, 1e-7f);
      }
  }
  // With no setter called, the engine starts as a small room at half size.
  EXPECT_EQ(CSholtVerb(44100).getRoomSize(), 0.05f + 0.65f * 0.5f);
}

TEST(MerrowVerb2Engine, FreezeHoldsTheTailAndPassesOnlyTheDryPath) {
  // A fixed seed gives both engines the same noise and so the same tail. Freeze comes last,
  // because it sets the input gain to 0 and nothing could enter the tank afterwards.
  auto fill = [](CSholtVerb& v) {
    v.setDry(0.5f);
    v.setRoomType(0.5f);
    v.setRoomSize(0.6f);
    unsigned seed = 7;
    float l, r;
    for (int n = 0; n < 5000; ++n) {
      seed = seed * 1664525u + 1013904223u;
      // The top 24 bits become a value from -1 up to just below 1.
      const float x = (float)(seed >> 8) / 8388608.f - 1.f;
      v.process(x, -0.5f * x, &l, &r);
    }
    v.setMode(1.f);
  };
  // The two engines differ only in later input: a hears a sine while b hears silence, so al - bl
  // is exactly what the input adds.
  CSholtVerb a(44100), b(44100);
  fill(a);
  fill(b);
  EXPECT_EQ(a.getInputGain(), 0.f);
  EXPECT_EQ(a.comb(0, 3).getFeedback(), 1.f);
  EXPECT_EQ(a.comb(1, 3).getDamp(), 0.f);
  a.mute();  // frozen: nothing is cleared

  // The lossless combs repeat exactly, so the tail keeps its level (half a
  // second unfrozen at this room would lose about 25 dB).
  std::vector<double> energy;
  for (int window = 0; window < 12; ++window) {
    double sum = 0.0;
    for (int n = 0; n < 22050; ++n) {
      const float x = 0.3f * std::sin(0.01f * (float)n);
      float al, ar, bl, br;
      a.process(x, -x, &al, &ar);
      b.process(0.f, 0.f, &bl, &br);
      // Inputs reach the output through the dry path alone.
      ASSERT_NEAR(al - bl, 0.5f * x, 1e-6f);
      ASSERT_NEAR(ar - br, -0.5f * x, 1e-6f);
      sum += (double)bl * bl + (double)br * br;
    }
    energy.push_back(sum);
  }
  ASSERT_GT(energy[1], 1e-3);
  // Window 1 is the reference; window 0, which follows the switch to freeze directly, is not
  // compared.
  for (size_t w = 1; w < energy.size(); ++w) EXPECT_NEAR(energy[w] / energy[1], 1.0, 0.1) << "window " << w;

  // Leaving freeze restores the room and damping, and a mute then clears.
  a.setMode(0.f);
  EXPECT_EQ(a.getInputGain(), 0.015f);
  EXPECT_NEAR(a.comb(0, 0).getFeedback(), 0.7f + 0.19999999f * 0.6f, 1e-6f);
  EXPECT_NEAR(a.comb(0, 0).getDamp(), 0.2f, 1e-7f);
  // Unfrozen, a mute silences the tank at once, comb damping stores included.
  a.mute();
  a.setDry(0.f);
  // Far longer than any comb, so a remnant left anywhere in the tank would have time to come out.
  for (int n = 0; n < 20000; ++n) {
    float l, r;
    a.process(0.f, 0.f, &l, &r);
    ASSERT_EQ(l, 0.f);
    ASSERT_EQ(r, 0.f);
  }
}

TEST(MerrowVerb2Engine, SilenceRateChangesAndHighRates) {
  {
    // Compared exactly with zero: the engine may not add even a tiny offset of its own to silence.
    CSholtVerb fresh(44100);
    for (int n = 0; n < 5000; ++n) {
      float l, r;
      fresh.process(0.f, 0.f, &l, &r);
      ASSERT_EQ(l, 0.f);
      ASSERT_EQ(r, 0.f);
    }
  }
  // Rates below 44100 Hz run at 44100; rates beyond the buffers hold the
  // lengths to them; a shortened length with its index further on wraps.
  const double rates[] = {8000, 44100, 192000, 384000, 1e9};
  for (double rate : rates) {
    SCOPED_TRACE(rate);
    CSholtVerb v(rate);
    EXPECT_EQ(v.getSampleRate(), rate < 44100 ? 44100 : rate);
    for (int ch = 0; ch < 2; ++ch)
      for (int k = 0; k < 8; ++k) {
        // Converting to int truncates like scaled(), after the limit to the buffer size has been
        // applied.
        const int want = std::min<double>(CSholtVerb::kBufferSize, std::max(rate, 44100.0) / 44100.0 * kComb[ch][k]);
        EXPECT_EQ(v.comb(ch, k).size(), want);
      }
    float l, r;
    // Fills the lines and moves their indices on before the lengths shrink.
    for (int n = 0; n < 8000; ++n) v.process(n % 100 == 0 ? 1.f : 0.f, 0.f, &l, &r);
    v.setSampleRate(44100);
    EXPECT_EQ(v.comb(0, 0).size(), 1116);
    double sum = 0.0;
    for (int n = 0; n < 8000; ++n) {
      v.process(0.f, 0.f, &l, &r);
      ASSERT_TRUE(std::isfinite(l) && std::isfinite(r));
      sum += std::fabs(l);
    }
    // The input is silent by now, so any output comes from sound stored before the change: the new
    // rate must not empty the tank.
    EXPECT_GT(sum, 0.0);
  }
}

// The block form against process sample by sample, over uneven blocks (one
// longer than the engine's stretch), at two rates, with the equaliser before
// and after the tank, both input filters, the pre-delay and freeze; long
// enough for every comb and all-pass line to come round a few times.
TEST(MerrowVerb2Engine, BlockFormGivesThePerSampleBits) {
  Settings engaged;
  engaged.filters = true;
  engaged.lowCut = 0.3f;
  engaged.highCut = 0.6f;
  engaged.eq = true;
  engaged.eqLow = 0.8f;
  engaged.eqMid = 0.3f;
  engaged.eqHigh = 0.6f;
  engaged.width = 0.4f;
  engaged.dry = 0.7f;
  for (double rate : {44100.0, 96000.0}) {
    for (float eqPosition : {0.f, 1.f}) {
      // Mode 0 repeats the run without freeze as the plain counterpart.
      for (float mode : {0.f, 1.f}) {
        Settings s = engaged;
        s.rate = rate;
        s.eqPosition = eqPosition;
        // Both engines must get the same settings and mode changes at the same samples, or their
        // states drift apart.
        auto perSample = makeVerb(s), block = makeVerb(s);
        for (CSholtVerb* v : {perSample.get(), block.get()}) {
          v->setPreDelayOn(1.f);
          v->setPreDelay(0.2f);
        }
        const size_t n = 8000;
        std::vector<float> l(n), r(n), wantL(n), wantR(n), gotL(n), gotR(n);
        for (size_t i = 0; i < n; ++i) {
          l[i] = (float)(0.6 * std::sin(0.031 * (double)i) + (i % 97 == 0 ? 0.9 : 0.0));
          r[i] = (float)(0.4 * std::sin(0.017 * (double)i + 1.0));
        }
        for (size_t at = 0; at < n;) {
          // Freeze switched on halfway, with the tank full.
          if (at >= n / 2) {
            perSample->setMode(mode);
            block->setMode(mode);
          }
          // Blocks of 37 run until the index reaches 4033, the first start at or past 4000; then
          // come five of 700 and a last one of 467.
          const size_t length = std::min<size_t>(at < n / 2 ? 37 : 700, n - at);
          for (size_t i = at; i < at + length; ++i) perSample->process(l[i], r[i], &wantL[i], &wantR[i]);
          block->processBlock(&l[at], &r[at], &gotL[at], &gotR[at], (int32_t)length);
          at += length;
        }
        // Comparing bytes is stricter than comparing floats: even 0 against -0 counts as a
        // difference.
        EXPECT_EQ(0, std::memcmp(gotL.data(), wantL.data(), n * sizeof(float))) << rate << " " << eqPosition << " " << mode;
        EXPECT_EQ(0, std::memcmp(gotR.data(), wantR.data(), n * sizeof(float))) << rate << " " << eqPosition << " " << mode;
      }
    }
  }
}
