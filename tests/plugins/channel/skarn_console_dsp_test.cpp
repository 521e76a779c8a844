/*
 * Checks the console channel's tube, gate, equalizer and compressor classes directly, with no host
 * or effect around them. The block tests feed one set of processors sample by sample and an
 * equally set second one through the block call, in pieces of several sizes, then compare the
 * results bit by bit. The other tests hold measured output against figures from a formula or a
 * table. The processors keep state between calls, so settings go in before the samples they should
 * affect, and two instances under comparison must get the same settings at the same sample.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "C12AX7Tube.h"
#include "CDunmoreComp.h"
#include "CDunmoreEqualizer.h"
#include "CDunmoreGate.h"
#include "ChannelTestSupport.h"

namespace {

// Reads one point of the static curve. A new tube for each call keeps earlier samples out of the
// result, and dividing by the blocker coefficient undoes the only filtering a first sample has
// met.
float shapeOnce(float drive01, float bias01, float x) {
  C12AX7Tube t(44100);
  t.setParam(0, drive01);
  t.setParam(1, bias01);
  float out = 0.f;
  t.process(x, &out);
  // The blocker starts from zero states, so the first output is R * y.
  return out / t.blockerCoefficient();
}

// Feeds a single 1 followed by zeros. The result is the impulse response only if eq comes in with
// clear state, and eq is left holding the tail.
std::vector<float> impulseResponse(CDunmoreEqualizer& eq, size_t n) {
  std::vector<float> h(n);
  for (size_t i = 0; i < n; ++i) eq.process(i == 0 ? 1.f : 0.f, &h[i]);
  return h;
}

}  // namespace

// The stereo block form gives process's bits, with the channels set apart
// (some bands centred, so out, on one side only), across splits and rates.
TEST(SkarnConsoleEqualizer, BlockFormGivesThePerSampleBits) {
  // A sweep from 0.01 to about 0.06 radians per sample, with a 0.9 spike at each 131st sample to
  // excite the filters sharply.
  std::vector<float> signal(2000);
  for (size_t i = 0; i < signal.size(); ++i)
    signal[i] = (float)(0.6 * std::sin(0.01 * (double)i * (1.0 + (double)i / 800.0))) + (i % 131 == 0 ? 0.9f : 0.f);
  // Multiples of four are the band gains; the other numbers set the frequency and shape of those
  // bands.
  const int types[] = {0, 1, 2, 4, 5, 6, 12, 13, 14, 16, 17, 18};
  for (double rate : {44100.0, 96000.0})
    for (int split : {2000, 256, 37}) {
      CDunmoreEqualizer ref[2] = {CDunmoreEqualizer(rate), CDunmoreEqualizer(rate)};
      CDunmoreEqualizer run[2] = {CDunmoreEqualizer(rate), CDunmoreEqualizer(rate)};
      for (int c = 0; c < 2; ++c)
        for (int t : types) {
          const bool gain = t % 4 == 0;
          // The modulo sets the channels apart: the left one gets gains 0 and 12 at the centre,
          // the right one none. The fallback is a ninth from 0 to 1 and so cannot land on 0.5 by
          // accident.
          const float v = gain && (t + c) % 3 == 0 ? 0.5f : (float)((t * 7 + c * 3) % 10) / 9.f;
          ref[c].setParam(t, v);
          run[c].setParam(t, v);
        }
      std::vector<float> expected[2] = {signal, signal}, got[2];
      for (float& x : expected[1]) x *= -0.8f;
      got[0] = expected[0];
      got[1] = expected[1];
      for (int c = 0; c < 2; ++c)
        for (float& x : expected[c]) ref[c].process(x, &x);
      // The last block takes what is left. Splits of 37 give 54 full blocks and one of 2 samples.
      for (size_t at = 0; at < signal.size(); at += split) {
        const int n = (int)std::min<size_t>(split, signal.size() - at);
        CDunmoreEqualizer::processBlockStereo(run[0], run[1], got[0].data() + at, got[1].data() + at, n);
      }
      // memcmp is stricter than comparing floats, since it tells -0 from 0.
      for (int c = 0; c < 2; ++c)
        EXPECT_EQ(0, std::memcmp(got[c].data(), expected[c].data(), signal.size() * sizeof(float)))
            << rate << " Hz, split " << split << ", channel " << c;
    }
}

// The series block form gives two process calls' bits for each channel,
// non-finite samples and the settling to silence included, with the tubes
// set apart, settings changed between blocks, across uneven
// splits and both rates.
TEST(SkarnConsoleTube, SeriesBlockFormGivesThePerSampleBits) {
  std::vector<float> signal(3000);
  for (size_t i = 0; i < signal.size(); ++i)
    signal[i] = (float)(1.4 * std::sin(0.013 * (double)i) * std::sin(0.0007 * (double)i)) + (i % 97 == 0 ? 3.f : 0.f);
  // Awkward values early in the signal: a subnormal, a negative zero, then both infinities with a
  // NaN between them. The samples after them show whether both forms recover alike.
  signal[10] = 1e-40f;
  signal[11] = -0.f;
  signal[20] = std::numeric_limits<float>::infinity();
  signal[21] = std::numeric_limits<float>::quiet_NaN();
  signal[22] = -std::numeric_limits<float>::infinity();
  // Silence long enough for every blocker to settle to exact zeros.
  signal.resize(230000, 0.f);
  // One cycle covers 906 samples. The lengths lie on both sides of 64 and go down to a single
  // sample, so block boundaries keep shifting against the signal.
  const int splits[] = {1, 64, 65, 256, 7, 511, 2};
  for (double rate : {44100.0, 96000.0})
    for (float mix : {0.f, 0.37f, 1.f}) {
      // Tubes 0 and 1 are the left channel's two stages in series, 2 and 3 the right channel's.
      std::vector<C12AX7Tube> ref(4, C12AX7Tube(rate)), run(4, C12AX7Tube(rate));
      // Gives the four tubes different settings: in round 0 the drives are 0, 3/6, 6/6 and 2/6.
      // Both sets must be called with the same round before the same block.
      auto set = [](std::vector<C12AX7Tube>& t, int round) {
        for (int k = 0; k < 4; ++k) {
          t[k].setParam(0, (float)((k * 3 + round) % 7) / 6.f);
          t[k].setParam(1, (float)((k * 5 + round) % 9) / 8.f);
        }
      };
      std::vector<float> expected[2] = {signal, signal}, got[2];
      for (float& x : expected[1]) x *= -0.7f;
      got[0] = expected[0];
      got[1] = expected[1];
      size_t at = 0;
      for (int k = 0; at < signal.size(); ++k) {
        const int n = (int)std::min<size_t>(splits[k % 7], signal.size() - at);
        // Settings move at each fifth block. Block 24 starts at sample 2848 in round 4; block 25
        // starts at 3104, inside the silence, and goes back to round 0.
        const int round = at < 3000 ? k / 5 : 0;  // then held through the silence
        set(ref, round);
        set(run, round);
        for (int c = 0; c < 2; ++c)
          for (int i = 0; i < n; ++i) {
            // The second stage gets the full first-stage output, and mix only blends the two
            // results. Both tubes therefore advance even at mix 0 or 1.
            float s1, s2;
            ref[2 * c].process(expected[c][at + i], &s1);
            ref[2 * c + 1].process(s1, &s2);
            expected[c][at + i] = (1.f - mix) * s1 + mix * s2;
          }
        C12AX7Tube::processSeriesBlockStereo(run.data(), mix, got[0].data() + at, got[1].data() + at, n);
        at += n;
      }
      // A bitwise comparison is needed here because a NaN never equals itself, so a float
      // comparison would fail on matching NaNs.
      for (int c = 0; c < 2; ++c)
        EXPECT_EQ(0, std::memcmp(got[c].data(), expected[c].data(), signal.size() * sizeof(float)))
            << rate << " Hz, mix " << mix << ", channel " << c;
      for (const C12AX7Tube& t : run) EXPECT_EQ(t.previousOutput(), 0.f) << "the silence settles every blocker";
    }
}

TEST(SkarnConsoleTube, TransferCurvePoints) {
  // Drive and bias are normalised settings, x is the input sample and want the shaped value with
  // the blocker's factor removed.
  struct Case {
    float drive, bias, x, want, tolerance;
  };
  const Case cases[] = {
      {1.f, 0.5f, 1.f, 0.5908f, 2e-4f},   // drive 10: the positive half is compressed
      {1.f, 0.5f, -1.f, -1.0082f, 2e-4f}, // and the negative one barely
      {1.f, 0.5f, 0.f, 0.f, 1e-6f},  // both arcs pass through 0 (up to rounding)
      {0.f, 0.5f, 0.5f, 0.5f, 5e-3f},     // drive 0.1: nearly linear
      {0.f, 0.5f, -0.5f, -0.5f, 5e-3f},
      {0.f, 0.1f, 0.f, 0.f, 1e-6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drive << " " << c.bias << " " << c.x);
    const float y = shapeOnce(c.drive, c.bias, c.x);
    EXPECT_TRUE(std::isfinite(y));
    EXPECT_NEAR(y, c.want, c.tolerance);
  }
  // The bias bends the negative arc; the positive one only scales with g.
  EXPECT_NEAR(shapeOnce(1.f, 0.f, 0.7f) / shapeOnce(1.f, 0.f, 0.3f),
              shapeOnce(1.f, 1.f, 0.7f) / shapeOnce(1.f, 1.f, 0.3f), 1e-5);
  // Dividing two points of one arc cancels its scale. The positive ratios above must therefore
  // agree between bias 0 and 1, while the negative ones must differ clearly.
  EXPECT_GT(std::fabs(shapeOnce(1.f, 0.f, -0.7f) / shapeOnce(1.f, 0.f, -0.3f) -
                      shapeOnce(1.f, 1.f, -0.7f) / shapeOnce(1.f, 1.f, -0.3f)),
            1e-3);
}

TEST(SkarnConsoleTube, GuardedRootAndBlocker) {
  EXPECT_FLOAT_EQ(C12AX7Tube::guardedRoot(4.f), 2.f);
  EXPECT_FLOAT_EQ(C12AX7Tube::guardedRoot(-9.f), 3.f);
  // The plain root of 5e-10 would be about 2.2e-5, so an exact zero proves there is a cutoff for
  // tiny arguments of either sign.
  EXPECT_EQ(C12AX7Tube::guardedRoot(5e-10f), 0.f);
  EXPECT_EQ(C12AX7Tube::guardedRoot(-5e-10f), 0.f);

  for (double rate : {44100.0, 96000.0}) {
    C12AX7Tube t(rate);
    t.setParam(0, 0.34f);
    t.setParam(1, 0.5f);
    float out = 0.f;
    t.process(0.5f, &out);
    // A time constant of 0.1 s: at 44100 Hz this is 4410 / 4411, or about 0.99977.
    EXPECT_FLOAT_EQ(t.blockerCoefficient(), (float)(0.1 * rate / (0.1 * rate + 1)));
    // A constant input decays by R per sample once shaped.
    const float first = out;
    t.process(0.5f, &out);
    EXPECT_NEAR(out, first * t.blockerCoefficient(), 1e-6);
    // Twenty seconds is 200 time constants. Multiplying by a factor this close to 1 can stall on a
    // subnormal value through rounding, so the exact zeros below need more than the plain decay.
    for (int i = 0; i < 20 * (int)rate; ++i) t.process(0.f, &out);
    EXPECT_EQ(out, 0.f);
    EXPECT_EQ(t.previousOutput(), 0.f);
    EXPECT_LT(std::fabs(t.previousShaped()), 1e-6f);
  }
  // A rate change alone keeps the coefficient until drive or bias moves.
  C12AX7Tube t(44100);
  t.setParam(0, 0.5f);
  float out;
  t.process(0.1f, &out);
  const float r44 = t.blockerCoefficient();
  t.setSampleRate(96000);
  t.process(0.1f, &out);
  // Compared exactly: the process call after the rate change must not have recomputed anything.
  // The bias change below is what brings in 9600 / 9601.
  EXPECT_EQ(t.blockerCoefficient(), r44);
  t.setParam(1, 0.6f);
  t.process(0.1f, &out);
  EXPECT_FLOAT_EQ(t.blockerCoefficient(), (float)(9600.0 / 9601.0));
  // A non-finite sample does not latch the blocker.
  t.process(NAN, &out);
  // One zero sample later the output must be finite again; a NaN kept in the feedback would return
  // with each sample.
  t.process(0.f, &out);
  EXPECT_TRUE(std::isfinite(out));
}

// 1 ms attack, 50 ms release, hold 88 samples at the construction rate.
TEST(SkarnConsoleGate, RampHoldAndRelease) {
  CDunmoreGate gate(44100);
  gate.setSampleRate(96000);
  gate.setSampleRate(44100);
  // This is 88.2, which shows up below as 88 samples held at full gain.
  EXPECT_DOUBLE_EQ(gate.holdLength(), 0.002 * 44100);
  // Chosen so that 0.2 * 2000^attackX is 1 ms.
  const double attackX = std::log(5.0) / std::log(2000.0);
  gate.setParam(0, attackX);
  gate.setParam(1, 0.0);
  gate.setParam(2, 0.9);
  // A setting of 0.9 means about 0.501, so the single 0.6 on the left opens the gate. The steady
  // -0.7 on the right must not keep it open.
  EXPECT_NEAR(gate.thresholdLevel(), std::pow(10.0, -0.3), 1e-12);
  const double up = (float)(1000.0 / (44100 * 0.2 * std::pow(2000.0, attackX)));
  const double down = (float)(1000.0 / (44100 * 50.0));
  std::vector<double> g;
  float l, r;
  for (int i = 0; i < 3000; ++i) g.push_back(gate.processStereo(i == 0 ? 0.6f : 0.f, -0.7f, &l, &r));
  // Each step is 1000 / 44100, about 0.0227. After 44 steps the gain is 0.998, and step 45, at
  // index 44, is capped at 1.
  for (int i = 0; i < 44; ++i) EXPECT_NEAR(g[i], (i + 1) * up, 1e-6) << i;
  for (int i = 44; i < 44 + 88; ++i) EXPECT_EQ(g[i], 1.0) << i;
  // Release starts right after the hold, at 44 + 88 = 132, and needs 2205 steps to reach zero.
  // That ends near sample 2337, well before the last one checked.
  for (int k = 0; k < 100; ++k) EXPECT_NEAR(g[132 + k], 1.0 - (k + 1) * down, 1e-6) << k;
  EXPECT_EQ(g[2999], 0.0);
  EXPECT_EQ(gate.state(), CDunmoreGate::kClosed);

  // The output is the gain times each sample.
  CDunmoreGate open(44100);
  // The shortest attack, 0.2 ms, takes about 9 samples here, so 20 are enough to reach full gain.
  open.setParam(0, 0.0);
  open.setParam(2, 0.0);
  for (int i = 0; i < 20; ++i) open.processStereo(0.5f, 0.25f, &l, &r);
  EXPECT_EQ(l, 0.5f);
  EXPECT_EQ(r, 0.25f);
  // After a reset the state is closed and the gain stays.
  open.reset();
  EXPECT_EQ(open.state(), CDunmoreGate::kClosed);
  EXPECT_EQ(open.gain(), 1.0);
}

// The stereo block form gives processStereo's bits through opening, hold,
// release and reopening, across uneven splits and both rates.
TEST(SkarnConsoleGate, StereoBlockFormGivesThePerSampleBits) {
  // Bursts of 1200 loud samples, each followed by 1800 quiet ones, start at 0, 3000 and 6000. The
  // quiet peak of 0.0005 is under even the lowest threshold, so the gate gets to hold and release
  // between bursts.
  std::vector<float> signal(8000);
  for (size_t i = 0; i < signal.size(); ++i)
    signal[i] = (float)((i % 3000 < 1200 ? 0.6 : 0.0005) * std::sin(0.02 * (double)i));
  signal[50] = std::numeric_limits<float>::quiet_NaN();
  const int splits[] = {1, 3, 256, 17, 255, 2, 64};
  for (double rate : {44100.0, 96000.0}) {
    CDunmoreGate ref(rate), run(rate);
    for (CDunmoreGate* g : {&ref, &run}) {
      g->setParam(0, 0.1);
      g->setParam(1, 0.2);
      g->setParam(2, 0.5);
    }
    std::vector<float> expected[2] = {signal, signal};
    for (float& x : expected[1]) x *= -0.5f;
    std::vector<float> got[2] = {expected[0], expected[1]};
    size_t at = 0;
    for (int k = 0; at < signal.size(); ++k) {
      const int n = (int)std::min<size_t>(splits[k % 7], signal.size() - at);
      double want = 0.0;
      for (int i = 0; i < n; ++i)
        want = ref.processStereo(expected[0][at + i], expected[1][at + i], &expected[0][at + i], &expected[1][at + i]);
      // The block call returns the gain after its last sample, which must equal the last
      // per-sample return. Being fatal, the check stops at the first block that differs and
      // reports where it starts.
      ASSERT_EQ(want, run.processBlockStereo(got[0].data() + at, got[1].data() + at, n)) << at;
      at += n;
    }
    for (int c = 0; c < 2; ++c)
      EXPECT_EQ(0, std::memcmp(got[c].data(), expected[c].data(), signal.size() * sizeof(float))) << rate << " " << c;
  }
}

TEST(SkarnConsoleGate, OpensOnPositivePeaksOnly) {
  struct Case {
    float left, right, threshold;
    bool opens;
  };
  // Threshold 0 lies at 0.001, so 0.001 opens and 0.0009 does not. Threshold 0.9 is about 0.501:
  // 0.4 with 0.2 stays shut although the sum is 0.6, so the channels are not added.
  const Case cases[] = {{-0.9f, -0.9f, 0.f, false}, {0.001f, -0.5f, 0.f, true}, {0.0009f, 0.f, 0.f, false},
                        {0.4f, 0.2f, 0.9f, false},   {-0.2f, 0.6f, 0.9f, true}};
  for (const Case& c : cases) {
    CDunmoreGate gate(44100);
    gate.setParam(0, 0.0);
    gate.setParam(1, 0.0);
    gate.setParam(2, c.threshold);
    float l, r;
    for (int i = 0; i < 100; ++i) gate.processStereo(c.left, c.right, &l, &r);
    EXPECT_EQ(gate.gain() > 0.0, c.opens) << c.left << " " << c.right;
  }
  CDunmoreGate mono(44100);
  mono.setParam(2, 0.0);
  float out;
  for (int i = 0; i < 100; ++i) mono.process(-0.9f, &out);
  EXPECT_EQ(mono.state(), CDunmoreGate::kClosed);
  EXPECT_EQ(out, 0.f);
}

TEST(SkarnConsoleEqualizer, CentredBandsPassBitForBit) {
  CDunmoreEqualizer eq(48000);
  // Only the gains sit at 0.5; the frequency and shape settings are moved off centre to show that
  // they do not matter while a gain is centred.
  for (int type : {0, 4, 12, 16}) eq.setParam(type, 0.5f);
  for (int type : {1, 2, 5, 6, 13, 14, 17, 18}) eq.setParam(type, 0.3f);
  const std::vector<float> in = channel_test::noise(4096, 1.f, 7);
  for (float x : in) {
    float y;
    eq.process(x, &y);
    ASSERT_EQ(y, x);
  }
}

// Cookbook facts: a shelf reaches its full gain at DC (low) or Nyquist
// (high) and half of it at its corner; a peak its full gain at its centre
// and 0 dB at DC and Nyquist.
TEST(SkarnConsoleEqualizer, BandGainsAndSpans) {
  const double fs = 44100;
  struct Probe {
    double hz, db;
  };
  struct Case {
    int gainType, freqType, shapeType;
    float gain, freq, shape;
    std::vector<Probe> probes;
  };
  // Frequency 0.5 is the geometric middle of a band's range: about 155, 707 and 2121 Hz.
  const double f1 = 40 * std::sqrt(15.0), f2 = 200 * std::sqrt(12.5), f3 = 600 * std::sqrt(12.5);
  // Gain is linear around 0.5. In the last row 0.25 gives (2 * 0.25 - 1) * 17 = -8.5 dB.
  const Case cases[] = {
      {0, 1, 2, 1.f, 0.5f, 0.f, {{0, 15}, {f1, 7.5 - 5}, {fs / 2, 0}}},
      {0, 1, 2, 0.f, 0.5f, 1.f, {{0, -17}, {f1, -8.5 + 5}, {fs / 2, 0}}},
      {4, 5, 6, 1.f, 0.5f, 0.f, {{f2, 20}, {0, 0}, {fs / 2, 0}}},
      {12, 13, 14, 0.f, 0.5f, 1.f, {{f3, -15}, {0, 0}, {fs / 2, 0}}},
      {16, 17, 18, 1.f, 0.f, 0.f, {{fs / 2, 17}, {1500, 8.5 - 5}, {0, 0}}},
      {16, 17, 18, 0.25f, 0.f, 1.f, {{fs / 2, -8.5}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gainType << " " << c.gain << " " << c.shape);
    CDunmoreEqualizer eq(fs);
    // With the gains centred first, only the band under test is active and the response is its
    // curve alone.
    for (int type : {0, 4, 12, 16}) eq.setParam(type, 0.5f);
    for (int type : {1, 2, 5, 6, 13, 14, 17, 18}) eq.setParam(type, 0.5f);
    eq.setParam(c.freqType, c.freq);
    eq.setParam(c.shapeType, c.shape);
    eq.setParam(c.gainType, c.gain);
    // 65536 samples, about 1.5 s, so that the filter's tail is not cut short and does not upset
    // the 0.05 dB tolerance.
    const std::vector<float> h = impulseResponse(eq, 1 << 16);
    for (const Probe& p : c.probes) EXPECT_NEAR(channel_test::responseDb(h, p.hz, fs), p.db, 0.05) << p.hz;
  }
  // The high-shelf span grows with frequency and slope: 17 + 15 * 1.2.
  CDunmoreEqualizer eq(fs);
  eq.setParam(17, 1.f);
  eq.setParam(18, 1.f);
  EXPECT_NEAR(eq.highShelfSpan(), 35.f, 1e-3);
}

TEST(SkarnConsoleEqualizer, CentredBandFreezesItsState) {
  // Both filters ring from the same impulse. Then eq runs 500 samples with the band centred while
  // ref gets none, so equal next outputs mean the band's state was neither advanced nor cleared.
  CDunmoreEqualizer eq(44100), ref(44100);
  for (CDunmoreEqualizer* e : {&eq, &ref}) {
    for (int type : {0, 4, 12, 16}) e->setParam(type, 0.5f);
    e->setParam(4, 0.8f);
  }
  float y;
  for (int i = 0; i < 10; ++i) eq.process(i == 0 ? 1.f : 0.f, &y), ref.process(i == 0 ? 1.f : 0.f, &y);
  eq.setParam(4, 0.5f);
  for (int i = 0; i < 500; ++i) eq.process(0.3f, &y);
  eq.setParam(4, 0.8f);
  float a, b;
  eq.process(0.f, &a);
  ref.process(0.f, &b);
  EXPECT_EQ(a, b);
  eq.reset();
  // Reset clears the band's history but leaves its coefficients in place.
  EXPECT_EQ(eq.record(CDunmoreEqualizer::kPeak2).y1, 0.f);
  EXPECT_NE(eq.record(CDunmoreEqualizer::kPeak2).b0, 0.f);
}

// Static curve on a held DC level v: the RMS of v^2/4 is v/2.
TEST(SkarnConsoleCompressor, StaticCurveAndLinkedDetection) {
  struct Case {
    double threshold, ratio, level;
  };
  const Case cases[] = {{0.25, 0.5, 0.5}, {0.25, 1.0, 0.2}, {0.5, 0.0, 0.9}, {0.1, 0.5, 0.02}, {0.3, 0.7, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.threshold << " " << c.ratio << " " << c.level);
    CDunmoreComp comp(44100);
    comp.setParam(1, 0.0);
    comp.setParam(2, 0.0);
    comp.setParam(3, c.threshold);
    comp.setParam(4, c.ratio);
    double g = 0;
    // One second lets the detector settle. The right channel's -1 would swamp the result if its
    // magnitude counted.
    for (int i = 0; i < 44100; ++i) g = comp.processStereo((float)c.level, -1.f);
    // For the first case t is -15 dB, the ratio 3.16 and s 0.684. Level 0.5 is detected at -12.04
    // dB, so the gain is -2.96 * 0.684 = -2.02 dB, or about 0.792.
    const double t = -60 * c.threshold, ratio = std::pow(10.0, c.ratio), s = (ratio - 1) / ratio;
    const double db = c.level > 0 ? 20 * std::log10(c.level / 2) : -1000;
    // The last branch is a knee 2 dB wide. It gives 0 dB at t - 1 and -s dB at t + 1, which meets
    // the straight lines on both sides.
    double want;
    if (db <= t - 1)
      want = 1;
    else if (db >= t + 1)
      want = std::pow(10.0, (t - db) * s / 20);
    else
      want = std::pow(10.0, -0.25 * s * std::pow(db - t + 1, 2) / 20);
    EXPECT_NEAR(g, want, 1e-4 * want);
  }
  // The larger signed sample is detected: (0.1, -0.9) acts as 0.1.
  CDunmoreComp a(44100), b(44100);
  for (CDunmoreComp* c : {&a, &b}) {
    c->setParam(1, 0.2);
    c->setParam(2, 0.2);
    c->setParam(3, 1.0);
    c->setParam(4, 1.0);
  }
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(a.processStereo(0.1f, -0.9f), b.processStereo(0.1f, 0.1f)) << i;
  // Settings go in normalised and are read back in mapped units, here about 3.31 and 104.6. The
  // expected values are computed in float because a double power would differ in the later digits.
  EXPECT_DOUBLE_EQ(a.getParam(1), std::pow(400.f, 0.2f));
  EXPECT_DOUBLE_EQ(a.getParam(2), 50 * std::pow(40.f, 0.2f));
}
