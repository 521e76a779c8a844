// The chorus voice line and engine against their laws: the fill of a new
// line, integer, fractional, saturated and negative delays; voice delay times
// (as the centroid of an impulse's response), section and balance gains, the
// both-off path, the panner at its centre, filter designs against the
// one-octave cookbook sections, and the neutral filter settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "CChorusEngine.h"
#include "CFractionalDelay.h"

namespace {

TEST(SkarnChorusDelayLine, NewLineReadsItsFillThenDelaysExactly) {
  struct Case { float delay; int whole; float frac; };
  const Case cases[] = {{0.f, 0, 0.f}, {1.f, 1, 0.f}, {7.f, 7, 0.f}, {0.25f, 0, 0.25f}, {100.5f, 100, 0.5f},
                        {1922.f, 1922, 0.f}, {5000.f, 1922, 0.f}, {-3.f, 0, 0.f}};
  for (const Case& c : cases) {
    CFractionalDelay line(100.f, 1922);
    ASSERT_EQ(line.getLength(), 1923);
    // Zeros in: the 0.001 fill comes out until the line has been overwritten.
    for (int n = 0; n < c.whole; ++n) {
      line.setDelay(c.delay);
      ASSERT_FLOAT_EQ(line.tick(0.f), 0.001f) << c.delay << " at " << n;
    }
    for (int n = 0; n < 2000; ++n) {
      line.setDelay(c.delay);
      line.tick(0.f);
    }
    // A ramp x_n = n + 1: output = (1 - f) x_{n-d} + f x_{n-d-1}.
    std::vector<float> in, out;
    for (int n = 0; n < 4000; ++n) {
      in.push_back((float)(n + 1));
      line.setDelay(c.delay);
      out.push_back(line.tick(in.back()));
    }
    for (int n = 2500; n < 4000; n += 97) {
      const double expected = (1.0 - c.frac) * in[n - c.whole] + c.frac * in[n - c.whole - 1];
      EXPECT_NEAR(out[n], expected, 1e-3) << "delay " << c.delay;
    }
  }
}

// tickBlock against setDelay and tick frame by frame over uneven blocks,
// with delays that sweep past the line's end, fall below zero, sit at whole
// and fractional values and turn NaN.
TEST(SkarnChorusDelayLine, BlockFormGivesThePerFrameBits) {
  struct Case { const char* name; float (*delay)(int n); };
  const Case cases[] = {
      {"sweep", [](int n) { return (float)(990.0 + 1100.0 * std::sin(0.003 * n)); }},
      {"saturated", [](int n) { return n % 2 ? 5000.f : 1922.f; }},
      {"near zero", [](int n) { return (float)(0.7 * std::sin(0.05 * n)); }},
      {"steps", [](int n) { return (float)((n / 37) % 5) * 0.25f + 75.f; }},
      {"not finite", [](int n) { return n % 97 == 5 ? std::nanf("") : (float)(n % 300); }},
  };
  for (const Case& c : cases) {
    CFractionalDelay ref(100.f, 1922), run(100.f, 1922);
    const int n = 5000;
    std::vector<float> in(n), delays(n), want(n), got(n);
    for (int i = 0; i < n; ++i) {
      in[i] = (float)(0.8 * std::sin(0.021 * i) + 0.1 * ((i * 7919) % 13));
      delays[i] = c.delay(i);
      ref.setDelay(delays[i]);
      want[i] = ref.tick(in[i]);
    }
    for (int at = 0, b = 0; at < n; ++b) {
      const int take = std::min(b % 3 == 0 ? 1 : b % 3 == 1 ? 255 : 700, n - at);
      run.tickBlock(&delays[at], &in[at], &got[at], take);
      at += take;
    }
    EXPECT_EQ(0, std::memcmp(got.data(), want.data(), n * sizeof(float))) << c.name;
    // The heads and the fraction carry on as the frame form left them.
    ref.setDelay(40.5f);
    run.setDelay(40.5f);
    EXPECT_EQ(ref.tick(1.f), run.tick(1.f)) << c.name;
  }
}

// Impulse in, the response's sum and centroid (sum k y_k / sum y_k).
struct Response { double sumL, sumR, centroidL, centroidR; };

Response impulseResponse(CChorusEngine& e, float inL, float inR) {
  // Let control rings and voices fill with settled values first.
  float l, r;
  for (int n = 0; n < 200000; ++n) e.process(0.f, 0.f, &l, &r);
  Response resp{0, 0, 0, 0};
  for (int n = 0; n < 4000; ++n) {
    e.process(n == 0 ? inL : 0.f, n == 0 ? inR : 0.f, &l, &r);
    resp.sumL += l;
    resp.sumR += r;
    resp.centroidL += n * (double)l;
    resp.centroidR += n * (double)r;
  }
  if (resp.sumL != 0) resp.centroidL /= resp.sumL;
  if (resp.sumR != 0) resp.centroidR /= resp.sumR;
  return resp;
}

void configure(CChorusEngine& e, float aOn, float bOn, float delayA, float delayB, float panA, float panB) {
  e.setChorusAOn(aOn);
  e.setChorusBOn(bOn);
  e.setDepthA(0.f);  // the LFO then sits at 0.5
  e.setDepthB(0.f);
  e.setDelayA(delayA);
  e.setDelayB(delayB);
  e.setPanA(panA);
  e.setPanB(panB);
  e.setLowPassA(1.f);
  e.setLowPassB(1.f);
  e.setHighPassA(0.f);
  e.setHighPassB(0.f);
  e.setLowEqGain(0.5f);
  e.setHighEqGain(0.5f);
}

// tA(v) = m + (M - m)(v + 1)/2 with m = s fs 0.0017066702, M = s fs 0.00512.
double voiceDelay(double fs, double scale, double v) {
  const double m = scale * fs * 0.0017066702, M = scale * fs * 0.0051200003;
  return std::min(m + (M - m) * (v + 1.0) * 0.5, 1922.0);
}

TEST(SkarnChorusEngine, VoiceDelaysGainsAndBalance) {
  const double g = 0.70710677 * 1.2;
  struct Case { float fs, aOn, bOn, delayA, delayB; float inL, inR;
                double sumL, sumR, centroidL, centroidR; };
  // With the LFO at 0.5 the delayed control pair sums to 1 (delay M) on
  // A-left and B-right; A-right and B-left use v = 0.5.
  const Case cases[] = {
      // Section A alone, balance centre (0.5): each voice on its own channel.
      {44100, 1, 0, 0.f, 0.f, 1.f, 0.f, g, 0, voiceDelay(44100, 1, 1), 0},
      {44100, 1, 0, 0.f, 0.f, 0.f, 1.f, 0, g, 0, voiceDelay(44100, 1, 0.5)},
      {48000, 1, 0, 1.f, 0.f, 0.f, 1.f, 0, g, 0, voiceDelay(48000, 2, 0.5)},
      // Section B alone.
      {44100, 0, 1, 0.f, 0.5f, 1.f, 0.f, g, 0, voiceDelay(44100, 1.5, 0.5), 0},
      {96000, 0, 1, 0.f, 0.3f, 0.f, 1.f, 0, g, 0, voiceDelay(96000, 1.3, 1)},
      // At 192 kHz the longest voice saturates at 1922 samples.
      {192000, 1, 0, 0.f, 0.f, 1.f, 0.f, g, 0, voiceDelay(192000, 1, 1), 0},
      {192000, 1, 0, 1.f, 0.f, 1.f, 0.f, g, 0, 1922.0, 0},
      // Both sections: the sum is scaled by 0.85.
      {44100, 1, 1, 0.f, 1.f, 1.f, 0.f, 2 * 0.85 * g, 0, 0.5 * (voiceDelay(44100, 1, 1) + voiceDelay(44100, 2, 0.5)), 0},
  };
  for (const Case& c : cases) {
    CChorusEngine e(c.fs);
    configure(e, c.aOn, c.bOn, c.delayA, c.delayB, 0.5f, 0.5f);
    const Response r = impulseResponse(e, c.inL, c.inR);
    EXPECT_NEAR(r.sumL, c.sumL, 1e-5) << c.fs;
    EXPECT_NEAR(r.sumR, c.sumR, 1e-5) << c.fs;
    if (c.sumL != 0) {
      EXPECT_NEAR(r.centroidL, c.centroidL, 1e-2) << c.fs;
    }
    if (c.sumR != 0) {
      EXPECT_NEAR(r.centroidR, c.centroidR, 1e-2) << c.fs;
    }
  }
  // Balance 0 sends both voices of a section left, 1 sends both right.
  for (float pan : {0.f, 1.f}) {
    CChorusEngine e(44100);
    configure(e, 1, 0, 0.f, 0.f, pan, 0.5f);
    const Response r = impulseResponse(e, 1.f, 1.f);
    EXPECT_NEAR(pan == 0.f ? r.sumL : r.sumR, 2 * g, 1e-5);
    EXPECT_NEAR(pan == 0.f ? r.sumR : r.sumL, 0.0, 1e-6);
  }
}

TEST(SkarnChorusEngine, BothOffPassesOneAndAHalfDecibelsAndLfosRestAtCentre) {
  CChorusEngine e(44100);
  e.setLowEqOn(1.f);
  e.setLowEqGain(1.f);
  e.setHighEqOn(1.f);
  e.setHighEqGain(0.f);
  e.setPannerOn(1.f);
  e.setPannerDepth(0.f);  // panner value 0.5: passes unchanged
  for (int n = 0; n < 1000; ++n) {
    const float x = std::sin(0.01f * n), y = std::cos(0.013f * n);
    float l, r;
    e.process(x, y, &l, &r);
    ASSERT_EQ(l, 1.2f * x);
    ASSERT_EQ(r, 1.2f * y);
  }
  EXPECT_EQ(e.getLfoValue(0), 0.5f);
  EXPECT_EQ(e.getLfoValue(1), 0.5f);
  EXPECT_EQ(e.getLfoValue(7), 0.5f);
  // A running LFO leaves the centre and stays within 0..1.
  e.setChorusBOn(1.f);
  e.setDepthB(1.f);
  e.setRateB(1.f);
  float lo = 1, hi = 0, l, r;
  for (int n = 0; n < 44100; ++n) {
    e.process(0.f, 0.f, &l, &r);
    lo = std::min(lo, e.getLfoValue(1));
    hi = std::max(hi, e.getLfoValue(1));
  }
  EXPECT_GE(lo, 0.f);
  EXPECT_LE(hi, 1.f);
  EXPECT_LT(lo, 0.05f);
  EXPECT_GT(hi, 0.95f);
}

TEST(SkarnChorusEngine, FilterDesignsAreOneOctaveCookbookSections) {
  struct Case { float fs, x; bool high; double hz; };
  const Case cases[] = {{44100, 0.f, false, 400}, {44100, 1.f, false, 16000}, {48000, 0.5f, false, 400 * std::sqrt(40.0)},
                        {44100, 0.f, true, 22}, {96000, 1.f, true, 6800.0}, {192000, 0.5f, true, 22 * std::sqrt(309.0909)}};
  for (const Case& c : cases) {
    CChorusEngine e(c.fs);
    if (c.high) {
      e.setHighPassA(c.x);
      EXPECT_NEAR(CChorusEngine::highPassHz(c.x), c.hz, c.hz * 1e-3);
    } else {
      e.setLowPassA(c.x);
      EXPECT_NEAR(CChorusEngine::lowPassHz(c.x), c.hz, c.hz * 1e-3);
    }
    float outL, outR;
    e.process(0.f, 0.f, &outL, &outR);  // the audio side takes the new design up here
    const double f = c.high ? CChorusEngine::highPassHz(c.x) : CChorusEngine::lowPassHz(c.x);
    const double w = 2 * M_PI * f / c.fs, cw = std::cos(w), sw = std::sin(w);
    const double alpha = sw * std::sinh(std::log(2.0) / 2 * 1.0 * w / sw);
    const double a0 = 1 + alpha;
    const double b0 = (c.high ? (1 + cw) : (1 - cw)) / 2 / a0, b1 = (c.high ? -(1 + cw) : (1 - cw)) / a0;
    const double a1 = -2 * cw / a0, a2 = (1 - alpha) / a0;
    for (int side = 0; side < 2; ++side) {
      const auto& s = e.section((c.high ? CChorusEngine::kHighPassAL : CChorusEngine::kLowPassAL) + side);
      EXPECT_NEAR(s.b0, b0, 1e-5 + 1e-4 * std::fabs(b0));
      EXPECT_NEAR(s.b1, b1, 1e-5 + 1e-4 * std::fabs(b1));
      EXPECT_NEAR(s.b2, b0, 1e-5 + 1e-4 * std::fabs(b0));
      EXPECT_NEAR(s.c1, -a1, 1e-5);
      EXPECT_NEAR(s.c2, -a2, 1e-5);
    }
  }
}

TEST(SkarnChorusEngine, NeutralFilterSettingsSkipTheFilters) {
  // 1.0 low-pass and 0.0 high-pass pass the voice untouched; 0.9999 and
  // 0.0001 engage the filter (a low-pass keeps DC, a high-pass removes it).
  struct Case { float lowPass, highPass; bool filtered; };
  for (const Case c : {Case{1.f, 0.f, false}, Case{0.9999f, 0.f, true}, Case{1.f, 0.0001f, true}}) {
    auto engine = std::make_unique<CChorusEngine>(44100.f);  // 3 MB of rings: keep it off the stack
    CChorusEngine& e = *engine;
    configure(e, 1, 0, 0.f, 0.f, 0.5f, 0.5f);
    e.setLowPassA(c.lowPass);
    e.setHighPassA(c.highPass);
    float l = 0, r = 0;
    for (int n = 0; n < 60000; ++n) e.process(0.25f, 0.25f, &l, &r);
    const float expected = 0.70710677f * 1.2f * 0.25f;
    if (!c.filtered)
      EXPECT_FLOAT_EQ(l, expected);
    else if (c.highPass > 0.f)
      EXPECT_NEAR(l, 0.f, 1e-3);
    else
      EXPECT_NEAR(l, expected, 1e-4);
    // The filtered path differs from the plain one sample by sample at first.
    auto plainEngine = std::make_unique<CChorusEngine>(44100.f), filtEngine = std::make_unique<CChorusEngine>(44100.f);
    CChorusEngine &plain = *plainEngine, &filt = *filtEngine;
    configure(plain, 1, 0, 0.f, 0.f, 0.5f, 0.5f);
    configure(filt, 1, 0, 0.f, 0.f, 0.5f, 0.5f);
    filt.setLowPassA(c.lowPass);
    filt.setHighPassA(c.highPass);
    bool differs = false;
    for (int n = 0; n < 20000; ++n) {
      float pl, pr, fl, fr;
      const float x = std::sin(0.9f * n);
      plain.process(x, x, &pl, &pr);
      filt.process(x, x, &fl, &fr);
      differs = differs || pl != fl;
    }
    EXPECT_EQ(differs, c.filtered);
  }
}

}  // namespace

// processBlock against process frame by frame, over uneven blocks at two
// rates, with sections, panner, filters, equaliser and limiter switched and
// the LFOs' settings changed between blocks.
TEST(SkarnChorusEngine, BlockFormGivesThePerFrameBits) {
  for (float rate : {44100.f, 96000.f}) {
    auto ref = std::make_unique<CChorusEngine>(rate), run = std::make_unique<CChorusEngine>(rate);
    const int n = 3000;
    std::vector<float> l(n), r(n), wantL(n), wantR(n), gotL(n), gotR(n);
    for (int i = 0; i < n; ++i) {
      l[i] = (float)(0.7 * std::sin(0.019 * i) + (i % 151 == 0 ? 0.9 : 0.0));
      r[i] = (float)(0.5 * std::sin(0.029 * i + 1.0));
    }
    for (int at = 0, b = 0; at < n; ++b) {
      const int take = std::min(b % 2 ? 600 : 31, n - at);
      for (CChorusEngine* e : {ref.get(), run.get()}) {
        // Section A on, at the 0.5 edge (off, yet counted on by the end
        // stage), on, off; both off at b = 3.
        const float aOn[] = {1.f, 0.5f, 1.f, 0.f};
        e->setChorusAOn(aOn[b % 4]);
        e->setChorusBOn(b % 5 >= 3 ? 0.f : 1.f);
        e->setPannerOn(b % 2 ? 1.f : 0.f);
        e->setRateA(0.3f + 0.1f * (float)(b % 3));
        e->setRateB(0.7f);
        e->setPannerRate(0.5f);
        e->setDepthA(0.8f);
        e->setDepthB(0.5f);
        e->setWaveA(0.25f * (float)(b % 5));
        e->setWaveB(0.5f);
        e->setPannerDepth(0.6f);
        e->setDelayA(0.4f);
        e->setDelayB(0.9f);
        e->setPanA(0.3f);
        e->setPanB(0.7f);
        e->setLowPassA(b % 2 ? 0.6f : 1.f);
        e->setHighPassB(b % 3 ? 0.2f : 0.f);
        e->setMixA(0.6f);
        e->setLowEqOn(1.f);
        e->setLowEqGain(0.8f);
        e->setLimiter(b % 2 ? 1.f : 0.f);
      }
      for (int i = at; i < at + take; ++i) ref->process(l[i], r[i], &wantL[i], &wantR[i]);
      run->processBlock(&l[at], &r[at], &gotL[at], &gotR[at], take);
      at += take;
    }
    EXPECT_EQ(0, std::memcmp(gotL.data(), wantL.data(), n * sizeof(float))) << rate;
    EXPECT_EQ(0, std::memcmp(gotR.data(), wantR.data(), n * sizeof(float))) << rate;
    for (int which : {0, 1, 2}) EXPECT_EQ(run->getLfoValue(which), ref->getLfoValue(which));
  }
}
