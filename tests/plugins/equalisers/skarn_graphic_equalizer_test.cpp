// Skarn Graphic Equalizer in-process: the twelve-band tone filter against
// cookbook shelves and peaks, skipped bands keeping their state, the
// bandwidth law, and the effect's texts, output level, limiter, bypass,
// preset stepping, rate handling, block splits and wild input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CSkarnGraphicEqualizerEffect.h"
#include "SkarnEqTestSupport.h"
#include "k_test_support.h"

using namespace skarn_eq_test;
using k_test::Stereo;

namespace {

using Fx = CSkarnGraphicEqualizerEffect;

// Reference design in double precision. Control position 0.5 means 0 dB, so x[k] = 0.75 asks for
// 24 * 0.75 - 12 = +6 dB, and bandwidthX runs the peaks' bandwidth from 0.1 to 1.6, 0.5 giving
// 0.85.
std::vector<Section> toneChain(const float* x, float bandwidthX, double fs) {
  const double bw = 1.5 * bandwidthX + 0.1;
  std::vector<Section> chain;
  for (int k = 0; k < C12BandTone::kBands; ++k) {
    const double db = 24.0 * x[k] - 12.0;
    // 24 * 0.5 - 12 is exactly zero, so the plain comparison holds. A 0 dB section adds nothing to
    // the sum in dB, so leaving it out does not change the expected response.
    if (db == 0.0) continue;
    const double f = C12BandTone::kFrequencies[k];
    // The two end bands are shelves with a fixed 0.1; the bandwidth control reaches only the peaks
    // between them.
    if (k == 0)
      chain.push_back(lowShelf(f, db, 0.1, fs));
    else if (k == C12BandTone::kBands - 1)
      chain.push_back(highShelf(f, db, 0.1, fs));
    else
      chain.push_back(peak(f, db, bw, fs));
  }
  return chain;
}

// Pass in a filter that has processed nothing or has just been reset, since held state would be
// added to the response. The default 65536 samples last about 1.5 s at 44.1 kHz, which leaves the
// narrow low bands time to ring out.
std::vector<float> toneImpulse(C12BandTone& tone, size_t n = 65536) {
  return impulseResponse(
      [&](float v) {
        float out;
        tone.process(v, &out);
        return out;
      },
      n);
}

// Runs without a host callback. The rate is set before resume, so the effect starts at the rate
// under test.
std::unique_ptr<Fx> makeEffect(float rate = 44100.f) {
  std::unique_ptr<Fx> fx(new Fx(nullptr));
  fx->setSampleRate(rate);
  fx->resume();
  return fx;
}

// Only the left channel carries the impulse and only the left output is returned. Turn the limiter
// off first: it is not linear, so an impulse response taken through it would not describe the
// bands.
std::vector<float> effectImpulse(Fx& fx, size_t n = 65536) {
  Stereo in(n);
  in.left[0] = 1.f;
  return k_test::run(fx, in, 4096).left;
}

}  // namespace

TEST(SkarnGraphicTone, BandsMatchTheCookbookShelvesAndPeaks) {
  struct Case {
    float x[C12BandTone::kBands];
    float bandwidth;
    float fs;
  };
  // The first row lifts the low shelf by 12 dB and cuts the high shelf by 12 dB with every peak
  // skipped. The next two reach both ends of the bandwidth, 0.1 and 1.6, and the last moves all
  // the bands off 0 dB so that the whole chain runs.
  const Case cases[] = {
      {{1.f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.f}, 0.5f, 44100},
      {{0.5f, 0.75f, 0.25f, 0.5f, 0.9f, 0.5f, 0.1f, 0.5f, 0.6f, 0.5f, 0.3f, 0.5f}, 0.f, 48000},
      {{0.2f, 0.5f, 0.5f, 1.f, 0.5f, 0.5f, 0.5f, 0.f, 0.5f, 1.f, 0.5f, 0.8f}, 1.f, 96000},
      {{0.7f, 0.6f, 0.4f, 0.3f, 0.2f, 0.1f, 0.9f, 0.8f, 0.7f, 0.6f, 0.55f, 0.45f}, 0.3f, 192000},
  };
  for (const Case& c : cases) {
    C12BandTone tone(c.fs);
    tone.setParam(C12BandTone::kBandwidthIndex, c.bandwidth, c.fs);
    for (int k = 0; k < C12BandTone::kBands; ++k) tone.setParam(k, c.x[k], c.fs);
    const auto h = toneImpulse(tone);
    const auto chain = toneChain(c.x, c.bandwidth, c.fs);
    for (double f : {30.0, 45.0, 60.0, 110.0, 220.0, 350.0, 700.0, 1600.0, 3200.0, 4800.0, 7000.0, 10000.0,
                     12000.0, 16000.0}) {
      if (f >= c.fs / 2) continue;
      // Single-precision coefficients move the lowest bands a little at
      // the highest rates.
      const double tolerance = c.fs > 96000 && f < 200 ? 1.0 : 0.05;
      EXPECT_NEAR(responseDb(h, f, c.fs), chainDb(chain, f, c.fs), tolerance) << f << " Hz at " << c.fs;
    }
  }
}

// The flat half asks for equality and not closeness: a 0 dB band that still computed its
// difference equation could round the input, and a value as small as 1e-30 could be lost.
TEST(SkarnGraphicTone, FlatPassesExactlyAndSkippedBandsKeepTheirState) {
  for (float bandwidth : {0.f, 0.5f, 1.f}) {
    C12BandTone tone(44100);
    tone.setParam(C12BandTone::kBandwidthIndex, bandwidth, 44100);
    for (int k = 0; k < C12BandTone::kBands; ++k) tone.setParam(k, 0.5f, 44100);
    for (float x : {0.f, 1e-30f, -0.3f, 2.5f}) {
      // Starts at a value that is not among the inputs, so a process call that wrote nothing would
      // fail.
      float out = -1.f;
      tone.process(x, &out);
      EXPECT_EQ(out, x);
    }
  }
  // A band back at 0 dB stops at once and resumes from where it stopped.
  C12BandTone tone(44100);
  tone.setParam(5, 1.f, 44100);
  float out;
  // Three samples leave x1 = -0.25 and x2 = 0.5 along with two past outputs, so every state term
  // counts when the band resumes.
  for (float x : {1.f, 0.5f, -0.25f}) tone.process(x, &out);
  // A copy, because the calls below go on working on the band itself.
  const BiquadFilter held = tone.getBand(5);
  tone.setParam(5, 0.5f, 44100);
  // This sample goes by while the band is skipped; it must reach the output untouched and must not
  // enter the band's history.
  tone.process(0.75f, &out);
  EXPECT_EQ(out, 0.75f);
  EXPECT_EQ(tone.getBand(5).y1, held.y1);
  EXPECT_EQ(tone.getBand(5).x1, held.x1);
  tone.setParam(5, 1.f, 44100);
  tone.process(0.1f, &out);
  const BiquadFilter& b = tone.getBand(5);
  // The difference equation is worked by hand from the held state, since b has already shifted its
  // own by now. The feedback terms are added, so a1 and a2 carry their sign in the coefficients.
  EXPECT_FLOAT_EQ(out, b.b0 * 0.1f + b.b1 * held.x1 + b.b2 * held.x2 + b.a1 * held.y1 + b.a2 * held.y2);
  // Reset clears the state and keeps the settings.
  tone.reset();
  EXPECT_EQ(tone.getBand(5).y1, 0.f);
  EXPECT_FLOAT_EQ(tone.getGainDb(5), 12.f);
}

// The stereo block form against the per-sample form, bit for bit: each
// channel's bands drawn on its own (some at 0 dB, so the two chains differ in
// length), drawn again halfway, at two rates and over uneven splits.
TEST(SkarnGraphicTone, StereoBlockFormGivesThePerSampleBits) {
  std::vector<float> signal(3000);
  // The phase step climbs from 0.013 to about 0.039 radians a sample, and a 0.8 spike lands on
  // every 173rd sample, so the bands see both smooth and abrupt input.
  for (size_t i = 0; i < signal.size(); ++i)
    signal[i] = (float)(0.5 * std::sin(0.013 * (double)i * (1.0 + (double)i / 3000.0)) + (i % 173 == 0 ? 0.8 : 0.0));
  for (float rate : {44100.f, 96000.f})
    for (int split : {512, 37, 5}) {
      // Seeding from the split and the rate gives each combination its own settings, and the same
      // ones on every run.
      std::mt19937 random(split + (int)rate);
      C12BandTone ref[2] = {C12BandTone(rate), C12BandTone(rate)};
      C12BandTone run[2] = {C12BandTone(rate), C12BandTone(rate)};
      std::vector<float> expected[2] = {signal, signal};
      // The second channel is a scaled, inverted copy, so exchanged or mixed channels would show
      // up in the comparison.
      for (float& x : expected[1]) x *= -0.7f;
      // Copied before anything runs, because both forms overwrite their input in place.
      std::vector<float> got[2] = {expected[0], expected[1]};
      // The second pass draws new settings but keeps the filters, so bands switch on and off with
      // state already in them.
      for (size_t half = 0; half < 2; ++half) {
        for (int c = 0; c < 2; ++c)
          for (int k = 0; k <= C12BandTone::kBandwidthIndex; ++k) {
            // About a third of the draws are exactly 0.5, which skips a band; the rest are steps
            // of 1/999 from 0 to 1. The loop runs through kBandwidthIndex, so the bandwidth is
            // drawn too.
            const float v = random() % 3 == 0 ? 0.5f : (float)(random() % 1000) / 999.f;
            ref[c].setParam(k, v, rate);
            run[c].setParam(k, v, rate);
          }
        const size_t from = half * signal.size() / 2, to = from + signal.size() / 2;
        for (int c = 0; c < 2; ++c)
          for (size_t i = from; i < to; ++i) ref[c].process(expected[c][i], &expected[c][i]);
        for (size_t at = from; at < to; at += split) {
          // The last block of each half is cut to what remains: 1500 samples in blocks of 512 come
          // as 512, 512 and 476.
          const int n = (int)std::min<size_t>(split, to - at);
          C12BandTone::processBlockStereo(run[0], run[1], got[0].data() + at, got[1].data() + at, n);
        }
      }
      for (int c = 0; c < 2; ++c) {
        // Comparing bytes also tells 0 from -0, which a float comparison would treat as equal.
        EXPECT_EQ(0, std::memcmp(got[c].data(), expected[c].data(), signal.size() * sizeof(float)))
            << rate << " Hz, split " << split << ", channel " << c;
        // Coefficients and state must agree as well, since a state that was stored wrongly after
        // the last block would not show in the samples.
        for (int k = 0; k < C12BandTone::kBands; ++k)
          EXPECT_EQ(0, std::memcmp(&run[c].getBand(k), &ref[c].getBand(k), sizeof(BiquadFilter))) << k;
      }
    }
}

TEST(SkarnGraphicTone, BandwidthGainAndRateLaws) {
  // A rate below 44100 is raised to 44100, while 96000 is taken as it is.
  C12BandTone tone(22050);
  EXPECT_EQ(tone.getSampleRate(), 44100.0);
  tone.setSampleRate(96000);
  EXPECT_EQ(tone.getSampleRate(), 96000.0);
  struct Row {
    int index;
    float x;
    float bandwidth, gain;
  };
  // The rows share one filter and depend on their order: the third leaves the bandwidth at 1.5 *
  // 0.5 + 0.1 = 0.85, which the gain rows then expect to find unchanged.
  const Row rows[] = {{12, 0.f, 0.1f, 0.f}, {12, 1.f, 1.6f, 0.f}, {12, 0.5f, 0.85f, 0.f},
                      {3, 0.f, 0.85f, -12.f}, {3, 1.f, 0.85f, 12.f}, {3, 0.25f, 0.85f, -6.f}};
  for (const Row& r : rows) {
    tone.setParam(r.index, r.x, 44100);
    EXPECT_FLOAT_EQ(tone.getBandwidth(), r.bandwidth);
    EXPECT_FLOAT_EQ(tone.getGainDb(3), r.gain);
  }
  // The high shelf sits at 12 kHz: half its gain there.
  C12BandTone shelf(44100);
  shelf.setParam(11, 1.f, 44100);
  const auto h = toneImpulse(shelf);
  EXPECT_NEAR(responseDb(h, 12000, 44100), 6.0, 0.05);
  EXPECT_NEAR(responseDb(h, 20000, 44100), chainDb({highShelf(12000, 12, 0.1, 44100)}, 20000, 44100), 0.05);
}

TEST(SkarnGraphicEffect, NamesLabelsAndTextsAHostReads) {
  auto fx = makeEffect();
  const char* names[Fx::kNumParams] = {"Internal Use", "Bypass", "30 Hz",   "60 Hz",  "110 Hz", "220 Hz",
                                        "350 Hz",       "700 Hz", "1.6 KHz", "3.2 KHz", "4.8 KHz", "7 KHz",
                                        "10 KHz",       "12 KHz", "Q",       "Output Level", "Limiter"};
  // The Q default of 0.80 comes from a control value near 0.4667: 1.5 * 0.4667 + 0.1.
  const char* defaults[Fx::kNumParams] = {"Off",  "Off",  "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
                                          "0.00", "0.00", "0.00", "0.00", "0.00", "0.80", "0.00", "On"};
  for (VstInt32 i = 0; i < Fx::kNumParams; ++i) {
    char name[64] = {0}, label[64] = {0}, text[64] = {0};
    fx->getParameterName(i, name);
    fx->getParameterLabel(i, label);
    fx->getParameterDisplay(i, text);
    EXPECT_STREQ(name, names[i]);
    EXPECT_STREQ(text, defaults[i]) << i;
    if (i >= 2 && i <= 13) {
      EXPECT_STREQ(label, "dB");
    }
  }
  // Index 17 is one past the last parameter. The old text must be replaced by an empty string, not
  // left standing.
  char text[64] = "stale";
  fx->getParameterDisplay(17, text);
  EXPECT_STREQ(text, "");
  char name[64] = {0};
  fx->getEffectName(name);
  EXPECT_STREQ(name, "Skarn Graphic Equalizer");
  fx->getProductString(name);
  EXPECT_STREQ(name, "Skarn Graphic Equalizer");
  fx->getProgramName(name);
  EXPECT_STREQ(name, "Factory Setting");
  EXPECT_EQ(fx->getAeffect()->uniqueID, k_test::id("Sqg6"));
  EXPECT_EQ(fx->getRecordSize(), 104);
  // Bypass reads On at 1 but Off at 0.6, so its text does not switch at one half.
  const k_test::TextRow rows[] = {{3, 1.f, "12.00"}, {3, 0.f, "-12.00"}, {14, 0.f, "0.10"}, {14, 1.f, "1.60"},
                                  {15, 0.75f, "6.00"}, {1, 1.f, "On"},    {1, 0.6f, "Off"},   {16, 0.f, "Off"}};
  k_test::expectTexts(*fx, rows, sizeof rows / sizeof rows[0]);
  // The status texts the editor shows.
  struct Status {
    VstInt32 index;
    float x;
    const char* text;
  };
  // These lines carry one decimal where the parameter display has two. The value comes from the
  // argument and not from the stored parameter, and index 0 has to clear the line.
  const Status status[] = {{1, 0.f, "Bypass : Off"},           {1, 1.f, "Bypass : On"},
                           {2, 0.25f, "30 Hz : -6.0 dB"},      {3, 1.f, "60 Hz : 12.0 dB"},
                           {13, 0.f, "12 KHz : -12.0 dB"},     {8, 0.5f, "1.6 KHz : 0.0 dB"},
                           {14, 0.f, "Q : 0.1"},               {14, 1.f, "Q : 1.6"},
                           {15, 1.f, "Output Level : 12.0 dB"}, {16, 1.f, "Limiter : On"},
                           {16, 0.f, "Limiter : Off"},          {0, 1.f, ""}};
  for (const Status& s : status) {
    char line[CSkarnEqualizerEffect::kStatusTextSize] = "stale";
    fx->getStatusText(s.index, s.x, line);
    EXPECT_STREQ(line, s.text);
  }
}

TEST(SkarnGraphicEffect, BandsOutputLevelAndBypass) {
  struct Case {
    VstInt32 band;
    float x, q, output;
    float rate;
  };
  const Case cases[] = {{3, 1.f, 0.5f, 0.5f, 44100}, {2, 0.f, 0.f, 1.f, 48000}, {13, 0.8f, 1.f, 0.f, 96000},
                        {9, 0.3f, 0.2f, 0.75f, 192000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    auto fx = makeEffect(c.rate);
    // The limiter is on by default and would bend the measured response.
    fx->setParameter(Fx::kLimiter, 0.f);
    fx->setParameter(Fx::kQ, c.q);
    fx->setParameter(c.band, c.x);
    fx->setParameter(Fx::kOutputLevel, c.output);
    const auto h = effectImpulse(*fx);
    float x[C12BandTone::kBands];
    for (float& v : x) v = 0.5f;
    // Effect parameters count from kBand0 and the chain counts from zero, so the shift lines them
    // up.
    x[c.band - Fx::kBand0] = c.x;
    const auto chain = toneChain(x, c.q, c.rate);
    // The output level is a plain gain, so it adds in dB to the chain at every frequency: 0.75
    // shifts the whole curve up by 6 dB.
    const double level = 24.0 * c.output - 12.0;
    for (double f : kProbeHz) {
      if (f >= c.rate / 2) continue;
      EXPECT_NEAR(responseDb(h, f, c.rate), chainDb(chain, f, c.rate) + level, 0.05) << f;
    }
  }
  // Output +12 dB is a factor of 3.98, -12 dB one of 0.251.
  for (float out : {1.f, 0.f}) {
    // With every band at 0 dB a constant input shows the output gain directly, so one sample from
    // each channel is enough. The opposite signs show that neither channel is a copy of the other.
    auto fx = makeEffect();
    fx->setParameter(Fx::kLimiter, 0.f);
    fx->setParameter(Fx::kOutputLevel, out);
    const Stereo o = k_test::run(*fx, k_test::constant(64, 0.1f, -0.1f), 64);
    EXPECT_NEAR(o.left[10] / 0.1f, out == 1.f ? 3.98107f : 0.251189f, 1e-4);
    EXPECT_NEAR(o.right[10] / -0.1f, out == 1.f ? 3.98107f : 0.251189f, 1e-4);
  }
  // Bypass copies the input untouched.
  auto fx = makeEffect();
  // The raised band and the limiter, on by default, would both change the signal if bypass still
  // ran them.
  fx->setParameter(5, 1.f);
  fx->setParameter(Fx::kBypass, 1.f);
  const Stereo in = k_test::testSignal(5000);
  const Stereo o = k_test::run(*fx, in, 256);
  EXPECT_EQ(o.left, in.left);
  EXPECT_EQ(o.right, in.right);
}

TEST(SkarnGraphicEffect, DefaultsRunTheLimiterOnly) {
  auto fx = makeEffect();
  // Quiet material passes the default chain unchanged but for the limiter's
  // resting gain just under full scale.
  const Stereo in = k_test::sine(4096, 440, 0.25);
  const Stereo o = k_test::run(*fx, in, 512);
  for (size_t n = 0; n < in.size(); n += 37) {
    const float x = in.left[n];
    // The expected path is a cubic, x - x^3 / 6, followed by the limiter's gain for that level. At
    // the sine's peak of 0.25 the cubic takes off about 0.0026, more than the tolerance below, so
    // it cannot be left out of the formula.
    const float shaped = x - x * x * x * 0.16666667f;
    EXPECT_NEAR(o.left[n], shaped * fx->peakLimiter().target(std::fabs(shaped)), 2e-3) << n;
  }
  // Loud material is held below full scale; off, it passes at full size.
  const Stereo loud = k_test::sine(8192, 440, 3.0);
  EXPECT_LE(k_test::peak(k_test::run(*fx, loud, 512).left), 1.f);
  // Switching the limiter off has to remove the cubic too: at 3 it would give 3 - 4.5 = -1.5, and
  // the peak would not return to 3.
  fx->setParameter(Fx::kLimiter, 0.f);
  EXPECT_NEAR(k_test::peak(k_test::run(*fx, loud, 512).left), 3.f, 0.01);
}

TEST(SkarnGraphicEffect, PresetStepsWithoutPresetsLeaveTheProgram) {
  auto fx = makeEffect();
  // Serves as a marker: reloading the program would put this band back to its default of 0.5.
  fx->setParameter(4, 0.9f);
  const VstInt32 index = fx->getCurrentProgramIndex();
  fx->nextProgram();
  fx->previousProgram();
  EXPECT_EQ(fx->getCurrentProgramIndex(), index);
  EXPECT_FLOAT_EQ(fx->getParameter(4), 0.9f);
}

TEST(SkarnGraphicEffect, RatesBlockSplitsAndWildInput) {
  // At 96 kHz the shelf is designed there; at 22050 Hz the bands run at 44100.
  for (float rate : {96000.f, 22050.f}) {
    auto fx = makeEffect(rate);
    fx->setParameter(Fx::kLimiter, 0.f);
    fx->setParameter(13, 1.f);
    // The response is read at the rate the bands were designed for. With a 22050 Hz host, 12 kHz
    // lies above the host's own Nyquist of 11025 Hz, but it is the shelf's corner on the 44100 Hz
    // scale.
    const double fs = rate < 44100.f ? 44100.0 : rate;
    EXPECT_EQ(fx->getInternalRate(), (VstInt32)fs);
    const auto h = effectImpulse(*fx);
    EXPECT_NEAR(responseDb(h, 12000, fs), 6.0, 0.05) << rate;
  }
  for (float rate : {44100.f, 48000.f, 96000.f, 192000.f}) {
    Stereo reference;
    // Block size 1 has to come first, because its output is the reference for the others. Each
    // size gets a new effect so that no state carries over.
    for (int block : {1, 64, 512, 4096}) {
      auto fx = makeEffect(rate);
      // The gains go from 0.2 up to 0.8, wrap to 0 at parameter 9 and climb again. Parameter 5
      // lands on 0.5, so the chain also contains a skipped band.
      for (VstInt32 b = 2; b < 14; ++b) fx->setParameter(b, 0.1f * (float)(b % 9));
      const Stereo out = k_test::run(*fx, k_test::testSignal(9000, rate), block);
      ASSERT_TRUE(k_test::allFiniteAndNormal(out));
      if (block == 1) {
        reference = out;
        continue;
      }
      EXPECT_EQ(out.left, reference.left) << rate << " " << block;
      EXPECT_EQ(out.right, reference.right) << rate << " " << block;
    }
  }
  auto fx = makeEffect();
  fx->setParameter(5, 0.8f);
  // The test does not fix which value is kept after NaN, only that the loop below finds each
  // parameter finite and within 0 to 1.
  fx->setParameter(5, std::nanf(""));
  fx->setParameter(-1, 1.f);
  fx->setParameter(17, 1.f);
  EXPECT_EQ(fx->getParameter(-1), 0.f);
  EXPECT_EQ(fx->getParameter(17), 0.f);
  for (VstInt32 i = 0; i < Fx::kNumParams; ++i) {
    EXPECT_TRUE(std::isfinite(fx->getParameter(i)));
    EXPECT_GE(fx->getParameter(i), 0.f);
    EXPECT_LE(fx->getParameter(i), 1.f);
  }
  std::vector<unsigned char> junk(300);
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = (unsigned char)(i * 31 + 7);
  // The sizes cover an empty chunk, one too short, one of exactly the 104-byte record and one too
  // long. Whatever the effect takes from them, its output must stay finite.
  for (VstInt32 size : {0, 5, 104, 300}) fx->setChunk(junk.data(), size, false);
  fx->setParameter(Fx::kOutputLevel, 1.f);
  const Stereo out = k_test::run(*fx, k_test::loudThenSilent(20000, 200000, 44100), 512);
  EXPECT_TRUE(k_test::allFiniteAndNormal(out));
  // From sample 200000 on the input has long been silent, so anything louder than 1e-6 would mean
  // that some state keeps ringing.
  EXPECT_LT(k_test::peak(out.left, 200000), 1e-6f);
}
