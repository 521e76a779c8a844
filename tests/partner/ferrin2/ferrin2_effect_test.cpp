// FERRIN II's effect with its DSP compiled in: each stage of the chain on a
// signal that shows it (delays, the ceiling, the soft clip, the reel
// voicing at DC, the machine models' magnitudes, saturation, the tape
// colour's make-up and compression, the limiter on a step, wow and flutter
// depth and rate), the ready flag, bad input, and the host's buffers.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include "BiquadFilter.h"
#include "Ferrin2TestSupport.h"
#include "TapeBiquad.h"

using namespace ferrin2test;

namespace {

const int kLatency44 = 64;
const int kWowFlutterRest = 4;  // 8 samples of depth at 44100 Hz, held at its middle

}  // namespace

TEST(Ferrin2Effect, LatencyIsTheLookAheadAtEveryRate) {
  const struct {
    float rate;
    VstInt32 samples;
  } cases[] = {{44100.f, 64}, {48000.f, 70}, {96000.f, 139}, {192000.f, 278}};
  for (const auto& c : cases) {
    Effect e(c.rate);
    EXPECT_EQ(e->getAeffect()->initialDelay, c.samples) << c.rate;
    EXPECT_EQ(e->latencySamples(), c.samples) << c.rate;
  }
}

// Power off: the input delayed by the look-ahead, the gain-reduction meter
// at 1 and the peak meters kept.
TEST(Ferrin2Effect, PowerOffIsThePlainLookAheadDelay) {
  Effect e;
  e.set(kPower, 0.f);
  Stereo in(4096);
  for (size_t i = 0; i < in.size(); ++i) in.left[i] = 0.5f * std::sin(0.01f * float(i)), in.right[i] = -0.25f;
  const Stereo out = e.run(in, 300);
  for (size_t i = 0; i < in.size(); ++i) {
    const float wantL = i >= (size_t)kLatency44 ? in.left[i - kLatency44] : 0.f;
    const float wantR = i >= (size_t)kLatency44 ? in.right[i - kLatency44] : 0.f;
    ASSERT_NEAR(out.left[i], wantL, 1e-20) << i;
    ASSERT_NEAR(out.right[i], wantR, 1e-20) << i;
  }
  EXPECT_EQ(e->getExtraMeterValue(CBrelk_Ferrin2_Effect::kGainReductionMeterId), 1.f);
  for (VstInt32 id = 28; id < 32; ++id) EXPECT_EQ(e->getMeterValue(id), 0.f) << id;
  EXPECT_EQ(e->getExtraMeterValue(33), 0.f);
}

// Boost off, -6 dB ceiling, a model other than 1 at reel speed 6: no wow and
// flutter, no shelves, a flat model and the soft clip alone, delayed by the
// look-ahead and scaled by the ceiling.
TEST(Ferrin2Effect, BoostOffGivesSoftClipDelayAndCeilingGain) {
  Effect e;
  e.plain();
  e.set(kModels, model(2));
  e.set(kReelSpeed, reelSpeed(6));
  e.set(kCeiling, ceiling(-6.0));
  const size_t n = 3000;
  Stereo in(n);
  std::vector<double> x(n);
  for (size_t i = 0; i < n; ++i)
    x[i] = 0.9 * std::sin(0.003 * double(i)) * std::sin(0.05 * double(i)), in.left[i] = in.right[i] = float(x[i]);
  const Stereo out = e.run(in);
  const std::vector<double> clipped = softClip(x);
  const double g = std::pow(10.0, -6.0 / 20.0);
  for (size_t i = kLatency44; i < n; ++i) ASSERT_NEAR(out.left[i], g * clipped[i - kLatency44], 5e-4) << i;
  EXPECT_EQ(out.left, out.right);
  EXPECT_EQ(e->getExtraMeterValue(32), 1.f + 1e-24f);
}

// At DC the equalisers pass their low gains: the reel voicing's EQ3 low gain
// and, at speeds 1 and 2, the low shelf's -12 dB, then the soft clip.
TEST(Ferrin2Effect, ReelVoicingOfModelOneAtDc) {
  const struct {
    int speed;
    double dB;
  } cases[] = {{1, -24.0}, {2, -24.0}, {3, -7.2}, {4, 2.4}, {5, 1.2}, {6, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    Effect e;
    e.plain();
    e.set(kReelSpeed, reelSpeed(c.speed));
    const double a = 0.1;
    const Stereo out = e.run(Stereo(44100, float(a)));
    const double v = a * std::pow(10.0, c.dB / 20.0);
    const double want = cubic(0.75 * v * (2 * kOuterTap + kCentreTap));
    EXPECT_NEAR(out.left.back(), want, 1e-3 * want);
    EXPECT_NEAR(out.right.back(), want, 1e-3 * want);
  }
}

namespace {

struct Stage {
  char kind;  // H high-pass, P peaking, S high shelf, L low-pass
  float f, gain, width;
};

// Model 4 as the Part lays it out, variants A and B, and the flat rows.
const Stage kModel4A[8] = {{'H', 20, 0, 2},        {'P', 40, 3.3f, 1},  {'P', 70, -2.5f, 0.8f}, {'P', 100, 1.5f, 0.5f},
                           {'P', 200, 1.8f, 0.6f}, {'P', 400, 1, 0.8f}, {'S', 1600, 2, 0.5f},   {'L', 16000, 0, 1}};
const Stage kModel4B[8] = {{'H', 50, 0, 2},        {'P', 80, 2.3f, 1},   {'P', 160, -3.5f, 0.8f}, {'P', 315, -1, 0.5f},
                           {'P', 400, 0.9f, 0.6f}, {'P', 630, -1, 0.6f}, {'S', 6300, 2, 0.5f},    {'L', 19000, 0, 1}};
const Stage kModel10B[8] = {{'H', 40, 0, 2},         {'P', 80, 2, 4},        {'P', 125, -1, 0.8f},
                            {'P', 250, -0.6f, 0.8f}, {'P', 630, 0.3f, 0.8f}, {'P', 1250, -0.3f, 1.6f},
                            {'P', 5000, 0.2f, 0.9f}, {'P', 16000, 1, 1}};
const Stage kFlatTop[8] = {{'P', 31.5f, 0, 1}, {'P', 63, 0, 1},   {'P', 160, 0, 1},   {'P', 315, 0, 1},
                           {'P', 1250, 0, 1},  {'P', 6300, 0, 1}, {'P', 10000, 0, 1}, {'S', 16000, 0, 1}};

// The magnitude of a model's stages at hz, from the shared designers.
double modelGain(const Stage (&stages)[8], double hz, float rate = 44100.f) {
  std::vector<BiquadFilter> f(8);
  for (int s = 0; s < 8; ++s) {
    const Stage& st = stages[s];
    if (st.kind == 'H') designHighPass(f[s], st.f, 2.f, rate);
    if (st.kind == 'P') designPeaking(f[s], st.f, st.gain, st.width, rate);
    if (st.kind == 'S') designHighShelf(f[s], st.f, st.gain, st.width, rate);
    if (st.kind == 'L') designLowPass(f[s], st.f, st.width, rate);
  }
  std::complex<double> h = 1.0;
  for (const BiquadFilter& b : f) {
    const std::complex<double> z1 = std::polar(1.0, -2 * kPi * hz / rate), z2 = z1 * z1;
    h *= (double(b.b0) + double(b.b1) * z1 + double(b.b2) * z2) / (1.0 - double(b.a1) * z1 - double(b.a2) * z2);
  }
  return std::abs(h);
}

}  // namespace

// Models other than 1 below reel speed 3 or above it: the model's stages and
// the soft clip. Variant A up to speed 4, B at speed 5, flat at speed 6.
TEST(Ferrin2Effect, MachineModelMagnitudes) {
  const struct {
    int model, speed;
    const Stage (&stages)[8];
  } cases[] = {{4, 4, kModel4A}, {4, 5, kModel4B}, {10, 5, kModel10B}, {4, 6, kFlatTop}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " speed " << c.speed);
    Effect e;
    e.plain();
    e.set(kModels, model(c.model));
    e.set(kReelSpeed, reelSpeed(c.speed));
    const size_t n = 1 << 16;
    Stereo impulse(n);
    impulse.left[0] = impulse.right[0] = 0.01f;
    const Stereo out = e.run(impulse);
    const int delay = kLatency44 + (c.speed < 6 ? kWowFlutterRest : 0);
    for (double hz : {30.0, 60.0, 150.0, 400.0, 1500.0, 6000.0, 15000.0}) {
      std::complex<double> sum = 0.0;
      for (size_t i = size_t(delay); i < n; ++i)
        sum += double(out.left[i]) * std::polar(1.0, -2 * kPi * hz * double(i - delay) / 44100.0);
      const double measured = std::abs(sum) / 0.01 / softClipGain(hz);
      EXPECT_NEAR(dB(measured), dB(modelGain(c.stages, hz)), 0.1) << hz << " Hz";
    }
  }
}

// Speeds 1 and 2 add the reel shelves before the model (4 and 6 kHz high
// shelves, 600 and 300 Hz low shelves, all -12 dB): against speed 4, which
// runs the same model variant without them.
TEST(Ferrin2Effect, ReelShelvesAtTheLowSpeeds) {
  auto level = [](int speed, double hz) {
    Effect e;
    e.plain();
    e.set(kModels, model(2));
    e.set(kReelSpeed, reelSpeed(speed));
    const Stereo out = e.run(sine(44100, hz, 0.01));
    return amplitudeAt(out.right, hz, 22050, 44100);
  };
  auto shelves = [](double hz, double high, double low, double lowQ) {
    TapeBiquad h, l;
    designCookbookBiquad(h, kTapeHighShelf, high, 44100.0, 1.0, -12.0, false);
    designCookbookBiquad(l, kTapeLowShelf, low, 44100.0, lowQ, -12.0, false);
    std::complex<double> g = 1.0;
    for (const TapeBiquad* b : {&h, &l}) {
      const std::complex<double> z1 = std::polar(1.0, -2 * kPi * hz / 44100.0), z2 = z1 * z1;
      g *= (double(b->b0) + double(b->b1) * z1 + double(b->b2) * z2) / (1.0 + double(b->a1) * z1 + double(b->a2) * z2);
    }
    return std::abs(g);
  };
  for (double hz : {100.0, 2000.0, 12000.0}) {
    SCOPED_TRACE(hz);
    const double reference = level(4, hz);
    EXPECT_NEAR(dB(level(1, hz) / reference), dB(shelves(hz, 4000, 600, 1.0)), 0.05);
    EXPECT_NEAR(dB(level(2, hz) / reference), dB(shelves(hz, 6000, 300, 1.3)), 0.05);
  }
}

// The saturation stage runs only with its switch on and a drive above 0, and
// bends the wave: a second harmonic appears.
TEST(Ferrin2Effect, SaturationBendsTheWave) {
  auto harmonics = [](float drive, float on) {
    Effect e;
    e.plain();
    e.set(kModels, model(2));
    e.set(kReelSpeed, reelSpeed(6));
    e.set(kSaturationOn, on);
    e.set(kSaturation, drive);
    const Stereo out = e.run(sine(44100, 440.0, 0.3));
    return std::pair<double, double>(amplitudeAt(out.left, 440.0, 22050, 44100),
                                     amplitudeAt(out.left, 880.0, 22050, 44100));
  };
  const auto off = harmonics(0.f, 1.f), switchedOff = harmonics(1.f, 0.f), on = harmonics(1.f, 1.f);
  EXPECT_LT(off.second / off.first, 1e-4);
  EXPECT_LT(switchedOff.second / switchedOff.first, 1e-4);
  EXPECT_GT(on.second / on.first, 0.003);
}

// The tape colour below its threshold adds its make-up, (0.75 m)^2 times the
// voicing's scale in dB; above it the output grows as the 0.4th power of the
// input (the Vintage voicing's ratio).
TEST(Ferrin2Effect, TapeColourMakeUpAndCompression) {
  auto level = [](double amplitude, float colour, float voicing) {
    Effect e;
    e.plain();
    e.set(kModels, model(2));
    e.set(kReelSpeed, reelSpeed(6));
    e.set(kTapeColor, colour);
    e.set(kTapeColorModel, voicing);
    const Stereo out = e.run(sine(88200, 1000.0, amplitude));
    return amplitudeAt(out.left, 1000.0, 44100, 88200) / softClipGain(1000.0);
  };
  const double quiet = 0.0005;
  for (const auto& c : {std::pair<float, double>{0.f, 8.0}, {0.5f, 17.0}, {1.f, 14.0}}) {
    const double want = 0.75 * 0.75 * c.second;
    EXPECT_NEAR(dB(level(quiet, 1.f, c.first) / quiet), want, 0.05) << c.first;
    EXPECT_NEAR(dB(level(quiet, 0.5f, c.first) / quiet), 0.375 * 0.375 * c.second, 0.05) << c.first;
  }
  const double soft = level(0.1, 1.f, 0.5f), loud = level(0.3, 1.f, 0.5f);
  EXPECT_NEAR(dB(loud / soft), 0.4 * dB(3.0), 0.5);
}

// Boost: the look-ahead limiter holds a step far above full scale at full
// scale from its first sample, and the needle's meter follows the gain the
// output stage would need below the threshold the Gain knob sets.
TEST(Ferrin2Effect, LimiterHoldsAStepAndTheMeterShowsIt) {
  Effect e;
  e.plain();
  e.set(kBoost, 1.f);
  e.set(kModels, model(2));
  e.set(kReelSpeed, reelSpeed(6));
  Stereo in(30000);
  for (size_t i = 0; i < in.size(); ++i) {
    const float s = std::sin(2 * float(kPi) * 200.f * float(i) / 44100.f);
    in.left[i] = (i < 10000 ? 0.05f : 4.f) * s;
    in.right[i] = -in.left[i];
  }
  const Stereo out = e.run(in);
  float peak = 0.f;
  for (size_t i = 0; i < out.size(); ++i) peak = std::max({peak, std::fabs(out.left[i]), std::fabs(out.right[i])});
  EXPECT_LE(peak, 1.0001f);
  EXPECT_GT(peak, 0.8f);
  // Before the step the limiter passes the quiet tone unchanged.
  EXPECT_NEAR(amplitudeAt(out.left, 200.0, 4410, 8820), 0.05 * softClipGain(200.0), 0.002);
  // The output stage's threshold is at full scale with Gain at 0 dB: the
  // meter falls from its starting 1 at 20 dB per second and stays down.
  const Stereo loud = sine(44100, 200.0, 2.0);
  e.run(loud);
  e.run(loud);
  EXPECT_LT(e->getExtraMeterValue(32), 0.05f);
  e.set(kGain, 1.f);
  e.run(in);
  EXPECT_GT(e->getExtraMeterValue(32), 0.9f);
}

// Wow and flutter: the delay swings between 0 and the depth of 8 samples at
// 44100 Hz, cube-law in the knob: 20 Hz at 10, 2.5 Hz and an eighth of the
// depth at 5. Read off a ramp, whose delay shows as an offset.
TEST(Ferrin2Effect, WowAndFlutterDepthAndRate) {
  const size_t n = 2 * 44100;
  Stereo ramp(n);
  for (size_t i = 0; i < n; ++i) ramp.left[i] = ramp.right[i] = 6e-6f * float(i) - 0.5f;
  auto delays = [&](float knob) {
    // Model 1 at speed 5: the voicing equalisers and the soft clip, which
    // keep a ramp a ramp.
    Effect still, moving;
    for (Effect* e : {&still, &moving}) {
      e->plain();
      e->set(kReelSpeed, reelSpeed(5));
    }
    moving.set(kWowFlutter, knob);
    const Stereo a = still.run(ramp), b = moving.run(ramp);
    std::vector<double> d;
    for (size_t i = 4000; i < n; ++i) {
      const double slope = (double(a.left[i]) - double(a.left[i - 16])) / 16.0;
      d.push_back(kWowFlutterRest + (double(a.left[i]) - double(b.left[i])) / slope);
    }
    return d;
  };
  // Cycles per second, counted as rises through the upper quarter after a
  // fall below the lower one.
  auto cycles = [](const std::vector<double>& d, double middle) {
    const double top = *std::max_element(d.begin(), d.end()), low = *std::min_element(d.begin(), d.end());
    const double up = middle + (top - middle) / 2, down = middle - (middle - low) / 2;
    std::vector<size_t> rises;
    bool below = d[0] < middle;
    for (size_t i = 0; i < d.size(); ++i) {
      if (below && d[i] > up) rises.push_back(i), below = false;
      if (!below && d[i] < down) below = true;
    }
    return rises.size() < 2 ? 0.0 : double(rises.size() - 1) * 44100.0 / double(rises.back() - rises.front());
  };
  const std::vector<double> full = delays(1.f), half = delays(0.5f);
  // The model's single-precision stages leave a little noise on the read-off.
  EXPECT_NEAR(*std::max_element(full.begin(), full.end()), 8.0, 0.25);
  EXPECT_LT(*std::min_element(full.begin(), full.end()), 1.25);
  EXPECT_NEAR(cycles(full, 4.0), 20.0, 0.5);
  EXPECT_NEAR(*std::max_element(half.begin(), half.end()), 4.5, 0.1);
  EXPECT_NEAR(*std::min_element(half.begin(), half.end()), 3.5, 0.1);
  EXPECT_NEAR(cycles(half, 4.0), 2.5, 0.1);
}

// The host's input buffers hold what the host wrote, in every path.
TEST(Ferrin2Effect, InputBuffersAreOnlyRead) {
  for (const auto& settings : {std::vector<std::pair<int, float>>{},
                               {{kBoost, 0.f}},
                               {{kPower, 0.f}},
                               {{kSaturation, 1.f}, {kTapeColor, 1.f}, {kReelSpeed, 0.f}}}) {
    Effect e;
    for (const auto& s : settings) e.set(s.first, s.second);
    Stereo in = sine(5000, 300.0, 0.8);
    const Stereo original = in;
    Stereo out(in.size());
    float* i[2] = {in.left.data(), in.right.data()};
    float* o[2] = {out.left.data(), out.right.data()};
    e->processReplacing(i, o, VstInt32(in.size()));
    EXPECT_EQ(in.left, original.left);
    EXPECT_EQ(in.right, original.right);
    EXPECT_NE(out.left, original.left);
  }
}

// A host that processes in place (inputs and outputs the same buffers) gets
// what separate buffers give, for blocks larger than the effect's chunk.
TEST(Ferrin2Effect, InPlaceAndLargeBlocksMatchSeparateBuffers) {
  Effect a, b;
  for (Effect* e : {&a, &b}) e->set(kSaturation, 0.6f), e->set(kTapeColor, 0.7f), e->set(kModels, model(5));
  const Stereo in = sine(20000, 180.0, 0.9);
  const Stereo separate = a.run(in, 20000);
  Stereo inPlace = in;
  float* io[2] = {inPlace.left.data(), inPlace.right.data()};
  b->processReplacing(io, io, VstInt32(in.size()));
  EXPECT_EQ(inPlace.left, separate.left);
  EXPECT_EQ(inPlace.right, separate.right);
}

// Blocks of one run every stage strictly sample by sample: the reference
// the chunked chain must match bit for bit, at the slow reel speeds (shelves
// and wow) and at speed 3 (the voicing without the soft clip).
TEST(Ferrin2Effect, AnyBlockSplitGivesTheSameOutputBitForBit) {
  for (int speed : {1, 3}) {
    Effect reference, chunked;
    for (Effect* e : {&reference, &chunked}) {
      e->set(kSaturation, 0.6f);
      e->set(kTapeColor, 0.7f);
      e->set(kModels, model(4));
      e->set(kReelSpeed, reelSpeed(speed));
      e->set(kGain, 0.5f);
    }
    const Stereo in = sine(6000, 330.0, 0.9);
    const Stereo want = reference.run(in, 1);
    Stereo got(in.size());
    size_t at = 0;
    for (size_t block : {37, 512, 700, 4751}) {
      Stereo part(block);
      std::copy_n(in.left.begin() + at, block, part.left.begin());
      std::copy_n(in.right.begin() + at, block, part.right.begin());
      const Stereo out = chunked.run(part, block);
      std::copy(out.left.begin(), out.left.end(), got.left.begin() + at);
      std::copy(out.right.begin(), out.right.end(), got.right.begin() + at);
      at += block;
    }
    ASSERT_EQ(at, in.size());
    EXPECT_EQ(0, std::memcmp(got.left.data(), want.left.data(), in.size() * sizeof(float))) << speed;
    EXPECT_EQ(0, std::memcmp(got.right.data(), want.right.data(), in.size() * sizeof(float))) << speed;
  }
}

// One non-finite or absurd sample, with every stage engaged (Lows on among
// them), leaves the output finite and back to normal within a block or two.
TEST(Ferrin2Effect, BadSamplesPassAsSilence) {
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity(), 1e30f}) {
    SCOPED_TRACE(bad);
    Effect e, clean;
    for (Effect* x : {&e, &clean}) {
      x->set(kSaturation, 0.8f);
      x->set(kTapeColor, 0.8f);
      x->set(kWowFlutter, 1.f);
      x->set(kModels, model(7));
      x->set(kReelSpeed, reelSpeed(2));
    }
    Stereo in = sine(44100, 220.0, 0.5);
    Stereo spoilt = in;
    spoilt.left[1000] = bad;
    spoilt.right[1001] = bad;
    const Stereo out = e.run(spoilt), ref = clean.run(in);
    EXPECT_TRUE(finiteAndNormal(out));
    // A non-finite sample enters as silence: well after it the chain sounds
    // as before. (The limiter takes its time after a 1e30 peak.)
    if (std::isfinite(bad)) continue;
    const double level = amplitudeAt(out.left, 220.0, 30000, 44100), want = amplitudeAt(ref.left, 220.0, 30000, 44100);
    EXPECT_NEAR(level, want, 0.02 * want);
  }
}

// A state driven out of range restarts: NaN parameters from a host and a
// rate change mid-stream never leave the output non-finite.
TEST(Ferrin2Effect, WildSettingsAndRatesStayFinite) {
  Effect e;
  const float wild[] = {std::numeric_limits<float>::quiet_NaN(), -4.f, 9.f, std::numeric_limits<float>::infinity(),
                        0.37f};
  for (float rate : {44100.f, 48000.f, 96000.f, 192000.f, 5.f}) {
    e->setSampleRate(rate);
    for (float w : wild)
      for (VstInt32 i = 0; i < kNumParams; ++i) {
        e.set(i, w);
        ASSERT_GE(e->getParameter(i), 0.f);
        ASSERT_LE(e->getParameter(i), 1.f);
      }
    const Stereo out = e.run(sine(8192, 1000.0, 2.0, rate), 1000);
    EXPECT_TRUE(finiteAndNormal(out)) << rate;
  }
}

// Loud then silent: the tail decays to exact zeros or normal numbers.
TEST(Ferrin2Effect, SilenceAfterLoudStaysNormal) {
  Effect e;
  e.set(kSaturation, 1.f);
  e.set(kTapeColor, 1.f);
  e.set(kGain, 1.f);
  e.set(kReelSpeed, 0.f);
  Stereo in = sine(44100 * 6, 90.0, 3.0);
  std::fill(in.left.begin() + 44100, in.left.end(), 0.f);
  std::fill(in.right.begin() + 44100, in.right.end(), 0.f);
  const Stereo out = e.run(in);
  EXPECT_TRUE(finiteAndNormal(out));
  EXPECT_LT(std::fabs(out.left.back()), 1e-3f);
}

// While the DSP is rebuilt the input passes through unchanged; the
// constructor leaves it ready.
TEST(Ferrin2Effect, ReadyAfterConstructionAndRateChanges) {
  Effect e;
  EXPECT_TRUE(e->isReadyToProcess());
  e->setSampleRate(96000.f);
  EXPECT_TRUE(e->isReadyToProcess());
  e->suspend();
  EXPECT_TRUE(e->isReadyToProcess());
}

// FERRIN's 112-byte block loads as model 1 with wow and flutter at 5.00; a
// longer block is read up to FERRIN II's 120 bytes.
TEST(Ferrin2Effect, ShortChunkDefaultsTheNewestParameters) {
  Effect e;
  e.set(kModels, model(7));
  e.set(kWowFlutter, 0.9f);
  std::vector<uint8_t> block(112, 0);
  const float values[19] = {1, 0.25f, 1, 0, 1, 1, 0, 1, 1, 0.5f, 0.5f, 0.4f, 0.3f, 0.2f, 0.5f, 0.5f, 0, 0, 0.5f};
  std::memcpy(block.data() + 4, "Old Tape", 8);
  std::memcpy(block.data() + 36, values, sizeof values);
  ASSERT_EQ(e->setChunk(block.data(), VstInt32(block.size())), 1);
  char text[64];
  e->getParameterDisplay(kModels, text);
  EXPECT_STREQ(text, "1.00");
  e->getParameterDisplay(kWowFlutter, text);
  EXPECT_STREQ(text, "5.00");
  EXPECT_EQ(e->getParameter(kGain), 0.25f);
  void* data = nullptr;
  EXPECT_EQ(e->getChunk(&data), 120);
  e->getProgramName(text);
  EXPECT_STREQ(text, "Old Tape");
}

// Settings jumping every block from a host thread while the audio thread
// runs: the audio thread applies whole settings at its block starts, so the
// output stays finite and normal (the thread sanitizer watches the rest).
TEST(Ferrin2Effect, HostThreadChangesWhileAudioRuns) {
  Effect e;
  std::atomic<bool> done{false};
  std::thread host([&] {
    unsigned seed = 11;
    for (int n = 0; !done.load(); ++n) {
      seed = seed * 1664525u + 1013904223u;
      const float v = float(seed >> 8) / 16777216.f;
      e.set(VstInt32(seed % kNumParams), v);
      if (n % 97 == 0) {
        void* data = nullptr;
        const VstInt32 size = e->getChunk(&data);
        std::vector<uint8_t> copy(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        e->setChunk(copy.data(), size);
      }
      if (n % 301 == 0) e->suspend(), e->resume();
      e->getExtraMeterValue(32);
      e->getMeterValue(28 + VstInt32(seed % 4));
    }
  });
  const Stereo input = sine(512, 150.0, 1.5);
  bool finite = true;
  for (int block = 0; block < 400; ++block) finite = finite && finiteAndNormal(e.run(input));
  done = true;
  host.join();
  EXPECT_TRUE(finite);
}

// The Lows and Highs equalisers: Lows sets the low gain (-12 to +12 dB, all
// of it at DC) around the corner its model picks (Body, Warm, Lush: 200,
// 700, 1200 Hz); Highs lifts the top and leaves DC alone; their switches
// take them out.
TEST(Ferrin2Effect, LowsAndHighsEqualisers) {
  auto levelAt = [](double hz, std::vector<std::pair<int, float>> settings) {
    Effect e;
    e.plain();
    e.set(kModels, model(2));
    e.set(kReelSpeed, reelSpeed(6));
    for (const auto& s : settings) e.set(s.first, s.second);
    const Stereo out = e.run(hz == 0.0 ? Stereo(44100, 0.01f) : sine(44100, hz, 0.01));
    return hz == 0.0 ? double(out.left.back()) / 0.01 / softClipGain(0.0)
                     : amplitudeAt(out.left, hz, 22050, 44100) / 0.01 / softClipGain(hz);
  };
  for (const auto& c : {std::pair<float, double>{1.f, 12.0}, {0.75f, 6.0}, {0.25f, -6.0}, {0.f, -12.0}}) {
    EXPECT_NEAR(dB(levelAt(0.0, {{kLowsOn, 1.f}, {kLows, c.first}})), c.second, 0.05) << c.first;
    EXPECT_NEAR(dB(levelAt(0.0, {{kLowsOn, 0.f}, {kLows, c.first}})), 0.0, 0.05) << c.first;
  }
  const double body = levelAt(600.0, {{kLowsOn, 1.f}, {kLows, 1.f}, {kLowsModel, 0.f}});
  const double warm = levelAt(600.0, {{kLowsOn, 1.f}, {kLows, 1.f}, {kLowsModel, 0.5f}});
  const double lush = levelAt(600.0, {{kLowsOn, 1.f}, {kLows, 1.f}, {kLowsModel, 1.f}});
  EXPECT_LT(body, warm);
  EXPECT_LT(warm, lush);
  EXPECT_NEAR(dB(levelAt(0.0, {{kHighsOn, 1.f}, {kHighs, 1.f}})), 0.0, 0.05);
  const double lifted = levelAt(15000.0, {{kHighsOn, 1.f}, {kHighs, 1.f}});
  const double cut = levelAt(15000.0, {{kHighsOn, 1.f}, {kHighs, 0.f}});
  const double off = levelAt(15000.0, {{kHighsOn, 0.f}, {kHighs, 1.f}});
  EXPECT_NEAR(dB(off), 0.0, 0.1);
  EXPECT_GT(dB(lifted), 7.0);
  EXPECT_LT(dB(cut), -7.0);
}
