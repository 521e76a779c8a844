// K-Tape Warmer in process: what a host reads, texts and switches, the
// stage order against the shared tube and tape stages, the one-knob tone,
// a rate change redesigning the tubes, meters, block splits, rates,
// silence and bad values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "CKTapeWarmerEffect.h"
#include "CTubeWarmer.h"
#include "KMeters.h"
#include "TarnwellVendorCodes.h"
#include "k_sepia_test_support.h"

using namespace ksepia_test;
using Fx = CKTapeWarmerEffect;

namespace {

// The factor a meter is multiplied by per sample while it falls: a tenth, or 20 dB, in 0.8 s. At
// 44100 that takes 0.8 * 44100 = 35280 samples.
double decay(double rate) { return 1.0 / std::pow(10.0, 1.0 / (0.8 * rate)); }

// The welcome program with both levels at exactly 0 dB's setting.
void flat(Fx& fx) {
  // The program goes first, since loading it replaces the parameter values, levels included. The
  // levels span 29 dB from -24 to 5, so 24 / 29 gives -24 + 24 = 0 dB.
  fx.setProgram(0);
  fx.setParameter(Fx::kInputLevel, 24.f / 29.f);
  fx.setParameter(Fx::kOutputLevel, 24.f / 29.f);
}

}  // namespace

TEST(KTapeWarmerEffect, HostReadsNamesDefaultsAndPrograms) {
  Fx fx(nullptr);
  EXPECT_EQ(fx.getAeffect()->uniqueID, id("Ktp8"));
  EXPECT_EQ(fx.getAeffect()->numParams, 11);
  EXPECT_EQ(fx.getAeffect()->numPrograms, 10);
  EXPECT_EQ(fx.getRecordSize(), 72);
  char text[256];
  fx.getEffectName(text);
  EXPECT_STREQ(text, "K-Tape Warmer");
  const char* names[11] = {"12AX7-A", "12AX7-B",     "Tone",         "Tape ips", "Tube A",      "Tube B",
                           "Tape",    "Input Level", "Output Level", "Bypass",   "Meter Switch"};
  const char* defaults[11] = {"2.0", "2.0", "Flat", "30 ips", "OFF", "OFF", "OFF", "0.0 dB", "0.0 dB", "OFF", "50.0"};
  for (int i = 0; i < 11; ++i) {
    fx.getParameterName(i, text);
    EXPECT_STREQ(text, names[i]);
    fx.getParameterDisplay(i, text);
    EXPECT_STREQ(text, defaults[i]) << i;
    // The labels are empty because the units, such as dB and ips, are already part of the display
    // text.
    fx.getParameterLabel(i, text);
    EXPECT_STREQ(text, "");
  }
  const char* programs[10] = {"Welcome...",         "One Tube Warmer",    "Two Tubes Warmer",   "30 isp Tape Warmer",
                              "15 isp Tape Warmer", "Tube/Tape Warmer 1", "Tube/Tape Warmer 2", "Tube/Tape Warmer 3",
                              "Drive Warmer 1",     "Drive Warmer 2"};
  for (int p = 0; p < 10; ++p) {
    ASSERT_TRUE(fx.getProgramNameIndexed(0, p, text));
    EXPECT_STREQ(text, programs[p]);
  }
  fx.setProgram(9);
  // The drives are stored as knob positions on a scale from 0.1 to 10: 0.1 + 9.9 * 39 / 99 = 4.0
  // for tube A and 0.1 + 9.9 * 59 / 99 = 6.0 for tube B, which is what the two stages must report
  // below.
  const float row[11] = {39.f / 99, 59.f / 99, 0.5f, 0, 1, 1, 1, 24.f / 29, 24.f / 29, 0, 0.5f};
  for (int i = 0; i < 11; ++i) EXPECT_NEAR(fx.getParameter(i), row[i], 1e-6) << i;
  EXPECT_NEAR(fx.getTubeA().getParam(CTubeWarmer::kDrive), 4.0f, 1e-5);
  EXPECT_NEAR(fx.getTubeB().getParam(CTubeWarmer::kDrive), 6.0f, 1e-5);
  // The tape speed of the program, 0 for 15 ips, has to reach tube B's object as well as tube A's.
  EXPECT_EQ(fx.getTubeB().getParam(CTubeWarmer::kTapeSwitch), 0.f);
}

TEST(KTapeWarmerEffect, TextsSwitchesAndLevels) {
  Fx fx(nullptr);
  const TextRow rows[] = {
      {Fx::kDriveA, 1.f, "10.0"},    {Fx::kDriveB, 0.f, "0.1"},         {Fx::kTone, 0.75f, "HF 6.0"},
      {Fx::kTone, 1.f, "HF 12.0"},   {Fx::kTone, 0.25f, "LF 6.0"},      {Fx::kTone, 0.f, "LF 12.0"},
      {Fx::kTone, 0.5f, "Flat"},     {Fx::kTapeSpeed, 0.f, "15 ips"},   {Fx::kTapeSpeed, 0.2f, "30 ips"},
      {Fx::kTubeA, 0.3f, "ON"},      {Fx::kInputLevel, 0.f, "-24.0 dB"}, {Fx::kOutputLevel, 1.f, "5.0 dB"},
      {Fx::kMeterSwitch, 0.f, "0.0"}, {Fx::kBypass, 0.1f, "ON"},
  };
  expectTexts(fx, rows, sizeof rows / sizeof rows[0]);
  // Switches do not turn over at one half: 0.3 already counts as on, as do the 0.1 and 0.2 in the
  // rows above. The effect reports the snapped 1.
  for (int index : {Fx::kTapeSpeed, Fx::kTubeA, Fx::kTubeB, Fx::kTape, Fx::kBypass}) {
    fx.submitParameter(index, 0.3f);  // as a host sets it: the record is the host's side
    EXPECT_EQ(fx.getParameter(index), 1.f) << index;
    EXPECT_EQ(fx.getBank().values(0)[index], 0.3f) << index;
  }
  // The tape speed of 0.3 submitted in the loop arrives in the tube stage as the snapped 1, not as
  // the raw value.
  EXPECT_EQ(fx.getTubeA().getParam(CTubeWarmer::kTapeSwitch), 1.f);
  const float levels[][2] = {{24.f / 29.f, 0.f}, {0.f, -24.f}, {1.f, 5.f}};
  for (const auto& l : levels) {
    fx.setParameter(Fx::kInputLevel, l[0]);
    // The gain is linear, so it is turned back into dB: position p stands for -24 + 29 * p.
    EXPECT_NEAR(20 * std::log10(fx.getInputGain()), l[1], 1e-4) << l[0];
  }
  // A value that is not a number must not reach the gain; it ends up as 1, the same as a value
  // above the range.
  fx.setParameter(Fx::kOutputLevel, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(fx.getParameter(Fx::kOutputLevel), 1.f);
  fx.setParameter(Fx::kDriveA, 4.f);
  EXPECT_EQ(fx.getParameter(Fx::kDriveA), 1.f);
  // An index below or above the eleven parameters is ignored when set, and reading 11 gives 0.
  fx.setParameter(-2, 0.5f);
  fx.setParameter(11, 0.5f);
  EXPECT_EQ(fx.getParameter(11), 0.f);
  // After this call setParameter takes plain values instead of 0 to 1. The meter switch counts 0,
  // 1, 2, so 2 is stored as 1 and 1 as 0.5.
  fx.vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0.f);
  fx.setParameter(Fx::kMeterSwitch, 2.f);
  EXPECT_EQ(fx.getParameter(Fx::kMeterSwitch), 1.f);
  fx.setParameter(Fx::kMeterSwitch, 1.f);
  EXPECT_EQ(fx.getParameter(Fx::kMeterSwitch), 0.5f);
}

// Each switch combination against separate tube and tape stages run in the
// chain's order: tube A, tube B, tape on tube A's object (even with tube A
// off).
TEST(KTapeWarmerEffect, StagesRunInOrderOnTheirObjects) {
  const struct {
    float tubeA, tubeB, tape, speed, driveA, driveB;
  } cases[] = {
      {1, 0, 0, 1, 0.2f, 0.2f}, {1, 1, 0, 1, 0.4f, 0.6f}, {0, 0, 1, 1, 0.2f, 0.2f},
      {0, 0, 1, 0, 0.9f, 0.2f}, {1, 1, 1, 0, 0.1f, 1.f},  {0, 1, 1, 1, 0.5f, 0.3f},
  };
  // One noise signal serves all cases; 6000 samples in blocks of 512 also leave a short last
  // block.
  const Stereo in = noise(6000, 0.6f);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tubeA << c.tubeB << c.tape << c.speed);
    Fx fx(nullptr);
    flat(fx);
    fx.setParameter(Fx::kTubeA, c.tubeA);
    fx.setParameter(Fx::kTubeB, c.tubeB);
    fx.setParameter(Fx::kTape, c.tape);
    fx.setParameter(Fx::kTapeSpeed, c.speed);
    fx.setParameter(Fx::kDriveA, c.driveA);
    fx.setParameter(Fx::kDriveB, c.driveB);
    // The reference stages are fresh for each case and run at 44100, the rate the effect uses here
    // without a setSampleRate. They keep state from sample to sample, so they must see the same
    // samples in the same order as the effect.
    CTubeWarmer a(44100), b(44100);
    // setParam takes the knob position from 0 to 1, whereas getParam gives the scaled drive, as in
    // the program test above.
    a.setParam(CTubeWarmer::kDrive, c.driveA);
    b.setParam(CTubeWarmer::kDrive, c.driveB);
    a.setParam(CTubeWarmer::kTapeSwitch, c.speed);
    b.setParam(CTubeWarmer::kTapeSwitch, c.speed);
    const Stereo out = run(fx, in, 512);
    for (size_t n = 0; n < in.size(); ++n) {
      for (int ch = 0; ch < 2; ++ch) {
        // The comparison is exact, so the reference repeats the effect's arithmetic step by step:
        // the tiny offset first, then the input gain, and the output gain last. For a sample of
        // ordinary size the offset vanishes in rounding; it shows when the input is zero.
        float x = ((ch ? in.right[n] : in.left[n]) + 1e-18f) * fx.getInputGain();
        if (c.tubeA != 0.f) a.process(ch, x, &x);
        if (c.tubeB != 0.f) b.process(ch, x, &x);
        // Tape uses object a whichever tubes are on; running it on b or on an object of its own
        // would break the match in the cases that include tape.
        if (c.tape != 0.f) a.processTape(ch, x, &x);
        ASSERT_EQ((ch ? out.right[n] : out.left[n]), fx.getOutputGain() * x) << n << " " << ch;
      }
    }
  }
}

TEST(KTapeWarmerEffect, OneKnobToneLiftsOneEnd) {
  // Above 0.5 the knob lifts the high end and below 0.5 the low end, by 24 dB times the distance
  // from the middle; the other end must stay at 0 dB.
  const struct {
    float tone;
    double lowDb, highDb;
  } cases[] = {{0.75f, 0.0, 6.0}, {1.f, 0.0, 12.0}, {0.25f, 6.0, 0.0}, {0.f, 12.0, 0.0}};
  // The probes lie near the ends of the band, 12 Hz and 20 kHz, where the lift has almost reached
  // its full amount; the 0.6 dB tolerance covers the rest. The length gives the slow sine nearly
  // 18 cycles.
  const Stereo low = sine(65536, 12.0, 0.01, 44100), high = sine(65536, 20000.0, 0.01, 44100);
  for (const auto& c : cases) {
    Fx fx(nullptr);
    flat(fx);
    fx.setParameter(Fx::kTone, c.tone);
    EXPECT_NEAR(gainDb(run(fx, low, 4096).left, low.left), c.lowDb, 0.6) << c.tone;
    fx.suspend();
    EXPECT_NEAR(gainDb(run(fx, high, 4096).right, high.right), c.highDb, 0.6) << c.tone;
  }
  // Exactly 0.5 leaves the equaliser out: the input comes through as it is.
  Fx fx(nullptr);
  flat(fx);
  fx.setParameter(Fx::kTone, 0.5f);
  const Stereo in = noise(4096, 0.5f), out = run(fx, in, 64);
  // A float comparison with a little slack, because 24 / 29 need not give a gain of exactly 1
  // after rounding.
  for (size_t n = 0; n < in.size(); ++n) ASSERT_FLOAT_EQ(out.left[n], in.left[n] + 1e-18f);
}

TEST(KTapeWarmerEffect, RateChangeRedesignsBothTubes) {
  for (float rate : {48000.f, 96000.f, 192000.f}) {
    Fx fx(nullptr);
    flat(fx);
    fx.setParameter(Fx::kTubeA, 1.f);
    fx.setParameter(Fx::kTubeB, 1.f);
    fx.setParameter(Fx::kDriveA, 0.7f);
    fx.setParameter(Fx::kDriveB, 0.3f);
    // The rate is changed after the drives are set, so the new design has to keep them: the output
    // must equal that of fresh tubes built at the new rate with the same drives.
    fx.setSampleRate(rate);
    EXPECT_DOUBLE_EQ(fx.getMeterFall(), decay(rate));
    CTubeWarmer a((int32_t)rate), b((int32_t)rate);
    a.setParam(CTubeWarmer::kDrive, 0.7f);
    b.setParam(CTubeWarmer::kDrive, 0.3f);
    const Stereo in = noise(3000, 0.5f), out = run(fx, in, 256);
    for (size_t n = 0; n < in.size(); ++n) {
      // Both tubes are on and tape is off after flat, so the reference is just a followed by b.
      float x = (in.left[n] + 1e-18f) * fx.getInputGain();
      a.process(0, x, &x);
      b.process(0, x, &x);
      ASSERT_EQ(out.left[n], fx.getOutputGain() * x) << rate << " " << n;
    }
  }
  Fx low(nullptr);
  // Rates below 44100 are not used for the design; the internal rate stays at 44100.
  low.setSampleRate(32000.f);
  EXPECT_EQ(low.getInternalRate(), 44100);
}

TEST(KTapeWarmerEffect, MetersFollowTheirSourcePerChannel) {
  Fx fx(nullptr);
  flat(fx);
  // Position 0 meters the signal after the input gain.
  fx.setParameter(Fx::kMeterSwitch, 0.f);
  fx.setParameter(Fx::kOutputLevel, 0.f);  // output -24 dB; the input meter does not see it
  run(fx, constant(128, 0.5f, 0.25f), 64);
  // The reading is the peak to the power 0.485, times 0.665: for 0.5 that is about 0.7145 * 0.665
  // = 0.475.
  EXPECT_NEAR(fx.getParameter(Fx::kMeterLeft), std::pow(0.5, 0.485) * 0.665, 1e-4);
  EXPECT_NEAR(fx.getParameter(Fx::kMeterRight), std::pow(0.25, 0.485) * 0.665, 1e-4);
  // At position 1 the meters ignore the signal and just fall. The louder 0.9 must therefore leave
  // no trace: 1000 samples take the peak of 0.5 to about 0.468.
  fx.setParameter(Fx::kMeterSwitch, 1.f);
  run(fx, constant(1000, 0.9f, 0.9f), 100);
  EXPECT_NEAR(fx.getParameter(Fx::kMeterLeft), std::pow(0.5 * std::pow(decay(44100), 1000), 0.485) * 0.665, 1e-4);
  const float frozen = fx.getParameter(Fx::kMeterRight);
  // 0.3 is none of the three positions, and then the meters hold their reading.
  fx.setParameter(Fx::kMeterSwitch, 0.3f);
  run(fx, constant(1000, 0.9f, 0.9f), 100);
  EXPECT_EQ(fx.getParameter(Fx::kMeterRight), frozen);
  EXPECT_EQ(fx.getParameter(18), 0.f);  // only two meters
  // Output source after 4 s of silence from the floor.
  fx.setParameter(Fx::kMeterSwitch, 0.5f);
  // Four seconds are five times 0.8 s, a fall by 100000, which would take the peak well below
  // 3e-5; the meter must stop at that floor.
  run(fx, constant(44100 * 4, 0.f, 0.f), 4096);
  EXPECT_NEAR(fx.getParameter(Fx::kMeterLeft), std::pow(3e-5, 0.485) * 0.665, 1e-6);
  run(fx, constant(64, 0.5f, 0.5f), 64);
  // The output level is still at -24 dB, a division by 10 to the power 1.2 or about 15.8, so the
  // output meter sees a peak near 0.032.
  EXPECT_NEAR(fx.getParameter(Fx::kMeterLeft), std::pow(0.5 / std::pow(10.0, 1.2), 0.485) * 0.665, 1e-4);
  // Bypass passes the input and lets the meters fall.
  fx.setParameter(Fx::kBypass, 1.f);
  const Stereo in = noise(512, 0.5f), out = run(fx, in, 512);
  // Exact equality, even with the output level at -24 dB: in bypass neither gain is applied.
  for (size_t n = 0; n < in.size(); ++n) ASSERT_EQ(out.left[n], in.left[n] + 1e-18f);
}

// The meters of the staged path step as the sample-by-sample rule does
// (follow the source, floor, fall, or hold), whatever runs last and however
// the blocks split: each reference meter is built from the input and the
// output the effect gave.
TEST(KTapeWarmerEffect, StagedMetersStepAsTheSampleRule) {
  // 3000 samples of noise are followed by 6000 of silence, so the meters first chase peaks and
  // then have a long stretch of pure fall.
  Stereo in = noise(3000, 0.9f);
  in.left.resize(9000, 0.f);
  in.right.resize(9000, 0.f);
  struct Stages {
    float tubeA, tape;
  };
  // Three stage settings, four meter modes and three block sizes give 36 runs. Blocks of 37 and
  // 512 do not divide 9000, so each ends with a short block.
  for (Stages stages : {Stages{0.f, 1.f}, Stages{1.f, 0.f}, Stages{1.f, 1.f}})
    for (float mode : {0.f, 0.5f, 1.f, 0.3f})
      for (size_t block : {1, 37, 512}) {
        SCOPED_TRACE(testing::Message() << "tube " << stages.tubeA << " tape " << stages.tape << " mode " << mode
                                        << " block " << block);
        Fx fx(nullptr);
        flat(fx);
        fx.setParameter(Fx::kTubeA, stages.tubeA);
        fx.setParameter(Fx::kTubeB, 0.f);
        fx.setParameter(Fx::kTape, stages.tape);
        fx.setParameter(Fx::kTone, 0.5f);
        // 0.9 is -24 + 26.1 = 2.1 dB, so metering the raw input instead of the signal after the
        // gain would be noticed.
        fx.setParameter(Fx::kInputLevel, 0.9f);
        fx.setParameter(Fx::kMeterSwitch, mode);
        const Stereo out = run(fx, in, block);
        // Both meters start on the floor, as those of a new effect do.
        float meter[2] = {Fx::kMeterFloor, Fx::kMeterFloor};
        for (size_t n = 0; n < in.size(); ++n)
          for (int c = 0; c < 2; ++c) {
            const float pre = ((c ? in.right : in.left)[n] + 1e-18f) * fx.getInputGain();
            const float post = (c ? out.right : out.left)[n];
            // The order per sample matters: follow the source, then lift to the floor, then flush.
            // The floor belongs to the two following modes; a falling or held meter gets none,
            // while the flush is applied in every mode.
            if (mode == 0.f || mode == 0.5f) {
              kmeter::follow(meter[c], std::fabs(mode == 0.f ? pre : post), fx.getMeterFall());
              if (meter[c] <= Fx::kMeterFloor) meter[c] = Fx::kMeterFloor;
            } else if (mode == 1.f) {
              kmeter::fall(meter[c], fx.getMeterFall());
            }
            kmeter::flush(meter[c]);
          }
        // Compared bit for bit, so a meter computed per block has to round just as the one
        // computed per sample.
        EXPECT_EQ(fx.getParameter(Fx::kMeterLeft), kmeter::shaped(meter[0]) * 0.665f);
        EXPECT_EQ(fx.getParameter(Fx::kMeterRight), kmeter::shaped(meter[1]) * 0.665f);
      }
}

TEST(KTapeWarmerEffect, BlockSplitsRatesAndSilence) {
  const Stereo in = noise(20000, 0.8f);
  std::vector<Stereo> outs;
  for (size_t block : {1, 64, 512, 4096}) {
    Fx fx(nullptr);
    fx.setProgram(9);
    // A tone off the middle brings the equaliser in, so its state too must carry over from one
    // block to the next.
    fx.setParameter(Fx::kTone, 0.8f);
    outs.push_back(run(fx, in, block));
  }
  // The run with blocks of one sample is the reference for the larger blocks, and the match is
  // exact.
  for (size_t k = 1; k < outs.size(); ++k) EXPECT_EQ(outs[k].left, outs[0].left) << k;
  for (float rate : {44100.f, 48000.f, 96000.f, 192000.f}) {
    for (int program = 0; program < 10; ++program) {
      Fx fx(nullptr);
      fx.setSampleRate(rate);
      fx.setProgram(program);
      // Odd programs get the low lift and even ones the high lift, each 0.4 * 24 = 9.6 dB, so that
      // the programs are pushed hard at one end.
      fx.setParameter(Fx::kTone, program % 2 ? 0.1f : 0.9f);
      // One second of noise far above full scale, then two seconds of silence. The output must
      // stay finite throughout and die away to under 0.001 by the last sample.
      Stereo loud = noise((size_t)rate, 4.f);
      loud.left.resize((size_t)rate * 3, 0.f);
      loud.right.resize((size_t)rate * 3, 0.f);
      const Stereo out = run(fx, loud, 512);
      EXPECT_TRUE(allFiniteAndNormal(out)) << rate << " " << program;
      EXPECT_LT(std::fabs(out.right.back()), 1e-3f) << rate << " " << program;
    }
  }
}

TEST(KTapeWarmerEffect, ChunksRoundTripAndOddChunksAreRefused) {
  Fx a(nullptr), b(nullptr);
  a.setProgram(7);
  // A change on top of the program shows that the chunk carries the current values and not just
  // the program's stock ones.
  a.setParameter(Fx::kTone, 0.3f);
  void* data = nullptr;
  ASSERT_EQ(a.getChunk(&data), 72);
  ASSERT_EQ(b.setChunk(data, 72), 1);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(b.getParameter(i), a.getParameter(i)) << i;
  // A chunk of the wrong size is refused with 0 and must leave the values just loaded untouched.
  std::vector<char> big(200, 1);
  EXPECT_EQ(b.setChunk(big.data(), (VstInt32)big.size()), 0);
  EXPECT_EQ(b.getParameter(Fx::kTone), 0.3f);
  // 18 floats make 72 bytes, so this chunk has the right size and its infinities get past the size
  // check. What counts is that the audio afterwards stays finite.
  std::vector<float> garbled(18, std::numeric_limits<float>::infinity());
  b.setChunk(garbled.data(), 72);
  EXPECT_TRUE(allFiniteAndNormal(run(b, noise(2048, 0.5f), 256)));
}
