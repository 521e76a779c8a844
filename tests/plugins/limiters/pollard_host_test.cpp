// The three Pollard deliverables loaded from the bundle and driven only as a
// host drives them: answers, parameter tables, latency, oversize and garbled
// chunks, wild values, rates, silence and bypass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "Dialogs.h"
#include "SkarnRig.h"

using namespace skarn_test;

namespace {

// The row position is the host's parameter index, so a row moved or inserted here compares the
// wrong parameters.
struct ParameterRow {
  const char* name;
  const char* label;
  const char* display;  // at the default
};

const ParameterRow kLevelerTable[] = {
    {"Internal Use", "", "Off"},      {"Power", "", "Off"}, {"Input Thres", "dB", "0.00"},
    {"Out Ceiling", "dB", "0.00"},    {"Recovery", "", "1.00"},
};
const ParameterRow kWarmthTable[] = {
    {"Internal Use", "", "Off"},   {"Power", "", "Off"},         {"Input Thres", "dB", "0.00"},
    {"Out Ceiling", "dB", "0.00"}, {"Mode", "", "1.00"},          {"Recovery", "ms", "100.0"},
    {"Low Freq", "Hz", "220.0"},   {"High Freq", "Hz", "4400.0"}, {"Low Gain", "dB", "0.00"},
    {"High Gain", "dB", "0.00"},   {"Low HiQ", "", "Off"},        {"High HiQ", "", "Off"},
    {"Low EQ", "", "On"},          {"High EQ", "", "On"},
};
const ParameterRow kMultibandTable[] = {
    {"Internal Use", "", "Off"},     {"Power", "", "Off"},           {"Input Thres", "dB", "0.00"},
    {"Out Ceiling", "dB", "0.00"},   {"Recovery", "", "1.00"},       {"Mode", "", "1.00"},
    {"Low-X-Over", "Hz", "220.0"},   {"High-X-Over", "Hz", "4400.0"}, {"Low HiQ", "", "Off"},
    {"High HiQ", "", "Off"},         {"Low Gain", "dB", "0.00"},     {"Mid Gain", "dB", "0.00"},
    {"High Gain", "dB", "0.00"},     {"Solo Low", "", "Off"},        {"Solo Mid", "", "Off"},
    {"Solo High", "", "Off"},        {"Meter Mode", "", "On"},
};

// Ties a deliverable to its table and its meter range. The meters answer at raw indices past the
// parameters, with a gap between: Leveler has parameters 0 to 4 and meters 11 to 15. A table must
// hold product.numParams rows, because the tests index it that far without a bounds check.
struct Plugin {
  Product product;
  const ParameterRow* table;
  // Look-aheads in series. Each adds 5 ms to the latency, cut to whole frames.
  int lookAheads;
  VstInt32 firstMeter, lastMeter;
};

const Plugin kPlugins[] = {
    {{"PollardLeveler", "Pollard Leveler", "Plv4", 5, 0}, kLevelerTable, 1, 11, 15},
    {{"PollardWarmth", "Pollard Warmth", "Pwr4", 14, 0}, kWarmthTable, 1, 20, 24},
    {{"PollardMultiband", "Pollard Multiband", "Pmb4", 17, 0}, kMultibandTable, 2, 23, 30},
};

// Settings under which each one works hard: input driven up, a slow-ish
// release, and the equaliser or band gains away from flat.
void setActive(Rig& rig, const Plugin& p) {
  rig.vst().setParameter(2, 0.8f);  // +12 dB
  // Plain -2 dB on the -20 to 20 scale: 0.45 * 40 - 20.
  rig.vst().setParameter(3, 0.45f);
  // The parameter count stands in for the kind of plug-in: 14 is Warmth, 17 is Multiband and the
  // rest is Leveler. Indices above 3 mean something different in each, so a changed count would
  // send a plug-in into the wrong branch.
  if (p.product.numParams == 14) {
    rig.vst().setParameter(4, 0.5f);
    rig.vst().setParameter(8, 0.8f);
    rig.vst().setParameter(9, 0.3f);
  } else if (p.product.numParams == 17) {
    rig.vst().setParameter(5, 0.5f);
    rig.vst().setParameter(10, 0.7f);
    rig.vst().setParameter(12, 0.3f);
    // With Meter Mode off the band meters show levels, which rest at 0. With it on they rest near
    // 0.708 without any signal, and the later check that some meter rises above 0.01 would pass on
    // an idle plug-in.
    rig.vst().setParameter(16, 0.f);
  } else {
    rig.vst().setParameter(4, 0.5f);
  }
}

// Answers the message boxes the loaded deliverables show, and keeps them.
class BoxRecorder : public OsResponder {
 public:
  struct Box {
    std::string caption, text;
    MessageBoxIcon icon;
  };
  // Grows over the recorder's life, so a test that counts boxes has to clear it before each
  // plug-in.
  std::vector<Box> shown;

  // Registers a bare pointer that only the destructor clears. The recorder has to outlive the
  // plug-in calls whose boxes it answers, and a second one alive at the same time would displace
  // the first.
  BoxRecorder() { Dialogs::setResponder(this); }
  ~BoxRecorder() override { Dialogs::setResponder(nullptr); }
  DialogAnswer messageBox(const char* caption, const char* text, MessageBoxButtons, MessageBoxIcon icon) override {
    // Copies both strings, so the record does not depend on how long the caller keeps its buffers.
    shown.push_back({caption, text, icon});
    return kAnswerOk;
  }
  bool askText(const char*, const char*, char*, size_t) override { return false; }
};

Stereo loudSignal(size_t frames, double rate = 44100.0) {
  Stereo s = testSignal(frames, rate);
  for (size_t n = 0; n < frames; ++n) {
    s.left[n] *= 1.3f;
    s.right[n] *= 1.1f;
  }
  return s;
}

}  // namespace

TEST(PollardHost, AnswersAndParameterTables) {
  for (const Plugin& l : kPlugins) {
    const Product& p = l.product;
    SCOPED_TRACE(p.name);
    Rig rig(p.file);
    ASSERT_TRUE(rig.ok());
    EXPECT_EQ(rig.vst().getEffectName(), p.name);
    EXPECT_EQ(rig.vst().getProductString(), p.name);
    EXPECT_EQ(rig.vst().getVendorString(), "Tarnwell");
    EXPECT_EQ(rig.vst().getVendorVersion(), 5100);
    EXPECT_EQ(rig.vst().getUniqueIdText(), p.uniqueId);
    EXPECT_EQ(rig.vst().getNumParams(), p.numParams);
    EXPECT_EQ(rig.vst().getNumPrograms(), 1);
    EXPECT_EQ(rig.effect()->numInputs, 2);
    EXPECT_EQ(rig.effect()->numOutputs, 2);
    EXPECT_TRUE(rig.effect()->flags & effFlagsProgramChunks);
    EXPECT_EQ(rig.vst().getProgramName(), "Factory Setting");
    for (VstInt32 k = 0; k < p.numParams; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(rig.vst().getParameterName(k), l.table[k].name);
      EXPECT_EQ(rig.vst().getParameterLabel(k), l.table[k].label);
      EXPECT_EQ(rig.vst().getParameterDisplay(k), l.table[k].display);
    }
    const std::vector<uint8_t> chunk = rig.vst().getChunk();
    // A 36-byte head and four bytes for each parameter: 56 bytes for Leveler, 92 for Warmth, 104
    // for Multiband.
    ASSERT_EQ(chunk.size(), 36u + 4u * p.numParams);
    // The record's tag: the identifier's four bytes in native order.
    const std::string id = p.uniqueId;
    // On a little-endian machine "Plv4" is stored as "4vlP".
    const std::string tag = {id[3], id[2], id[1], id[0]};
    EXPECT_EQ(std::string(chunk.begin(), chunk.begin() + 4), tag);
    // Past the parameters and meters nothing is stored or answered.
    const std::vector<uint8_t> before = rig.vst().getChunk();
    // Uses the effect's own entry point with the first index past the parameters, 5 for Leveler.
    // An index check that is off by one would show up as a changed chunk.
    rig.effect()->setParameter(rig.effect(), p.numParams, 0.7f);
    EXPECT_EQ(rig.vst().getChunk(), before);
    EXPECT_EQ(rig.rawParameter(l.lastMeter + 1), 0.f);
    // Probes the gap just below the meters, which is 10, 19 and 22 for the three rows. The other
    // branch serves a row whose meters would follow the parameters directly and leave no gap.
    EXPECT_EQ(rig.rawParameter(l.firstMeter - 1 >= p.numParams ? l.firstMeter - 1 : l.lastMeter + 2), 0.f);
  }
}

TEST(PollardHost, InitialDelayIsTheLatencyAtEachRate) {
  for (const Plugin& l : kPlugins) {
    for (double rate : {32000.0, 44100.0, 48000.0, 96000.0, 192000.0}) {
      SCOPED_TRACE(std::string(l.product.name) + " at " + std::to_string((int)rate));
      Rig rig(l.product.file, rate);
      ASSERT_TRUE(rig.ok());
      const int whole = rate < 44100.0 ? 44100 : (int)rate;
      // The cut to whole frames comes before the multiplication: at 44100 Hz one look-ahead is
      // 220.5, cut to 220, and Multiband reports 440, not 441. Rates below 44100 Hz count as
      // 44100, so 32000 Hz gives the same figures.
      EXPECT_EQ(rig.effect()->initialDelay, l.lookAheads * (VstInt32)(whole * 0.005));
    }
  }
}

// Restoring a program sets "Power" to the value it has: the levelers keep
// their state and look-ahead, so the output runs on as if nothing happened.
TEST(PollardHost, ProgramLoadLeavesTheLevelerAndLatencyUntouched) {
  // One signal cut in two, so the second half carries on from the first without a jump and any
  // difference comes from the chunk load alone.
  const Stereo input = loudSignal(12000);
  Stereo first(6000), second(6000);
  for (size_t n = 0; n < 6000; ++n) {
    first.left[n] = input.left[n];
    first.right[n] = input.right[n];
    second.left[n] = input.left[n + 6000];
    second.right[n] = input.right[n + 6000];
  }
  for (const Plugin& l : kPlugins) {
    for (float power : {0.f, 1.f}) {
      SCOPED_TRACE(std::string(l.product.name) + " power " + std::to_string(power));
      // Both rigs get the same settings and the same first half. Only one then reloads its own
      // chunk, so the other shows what an undisturbed run gives.
      Rig steady(l.product.file), loaded(l.product.file);
      ASSERT_TRUE(steady.ok() && loaded.ok());
      for (Rig* rig : {&steady, &loaded}) {
        setActive(*rig, l);
        rig->vst().setParameter(1, power);
        rig->run(first, 512);
      }
      const VstInt32 latency = loaded.effect()->initialDelay;
      ASSERT_TRUE(loaded.vst().setChunk(loaded.vst().getChunk()));
      EXPECT_EQ(loaded.effect()->initialDelay, latency);
      const Stereo expected = steady.run(second, 512), got = loaded.run(second, 512);
      // Two silent outputs would also compare equal, so the loaded rig must be audible within its
      // first 500 frames.
      EXPECT_GT(rms(got.left, 0, 500), 0.05);
      EXPECT_EQ(got.left, expected.left);
      EXPECT_EQ(got.right, expected.right);
    }
  }
}

// A chunk longer than the record is refused with the error box and changes
// neither the values nor the program name.
TEST(PollardHost, OversizeChunkIsRefusedWithTheErrorBox) {
  BoxRecorder boxes;
  for (const Plugin& l : kPlugins) {
    const Product& p = l.product;
    SCOPED_TRACE(p.name);
    Rig source(p.file), target(p.file);
    ASSERT_TRUE(source.ok() && target.ok());
    // Even indices get 0.2 and odd ones 0.7, starting after Internal Use and Power. Input Thres is
    // then 0.2 here against 0.8 in the target, so a load that went through in part would be seen.
    for (VstInt32 k = 2; k < p.numParams; ++k) source.vst().setParameter(k, k % 2 ? 0.7f : 0.2f);
    std::vector<uint8_t> longer = source.vst().getChunk();
    longer.push_back(0);
    setActive(target, l);
    std::vector<float> before;
    for (VstInt32 k = 0; k < p.numParams; ++k) before.push_back(target.vst().getParameter(k));
    boxes.shown.clear();
    EXPECT_FALSE(target.vst().setChunk(longer));
    // Has to stop the test on failure, since the next lines read the first entry.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Error -4588");
    EXPECT_EQ(boxes.shown[0].text,
              "Cannot load  the file: The selected file does not match the plug-in parameters. No change occurred.");
    EXPECT_EQ(boxes.shown[0].icon, kIconError);
    for (VstInt32 k = 0; k < p.numParams; ++k) EXPECT_EQ(target.vst().getParameter(k), before[k]) << k;
    EXPECT_EQ(target.vst().getProgramName(), "Factory Setting");
    // A record's worth is taken, and shows no box.
    longer.pop_back();
    EXPECT_TRUE(target.vst().setChunk(longer));
    EXPECT_EQ(boxes.shown.size(), 1u);
    // The same bytes less the extra one now take effect: 0.2 replaces the 0.8 from setActive. This
    // shows that the length alone caused the refusal.
    EXPECT_EQ(target.vst().getParameter(2), source.vst().getParameter(2));
  }
}

TEST(PollardHost, GarbledChunksAndWildParametersLeaveOutputFinite) {
  // The fixed seed gives the same byte sequence on each run, so a failure can be repeated.
  std::mt19937 random(5);
  const Stereo input = loudSignal(20000);
  const float wild[] = {std::numeric_limits<float>::quiet_NaN(), -5.f, 7.f, std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), 1e30f};
  for (const Plugin& l : kPlugins) {
    const Product& p = l.product;
    SCOPED_TRACE(p.name);
    const size_t record = 36u + 4u * p.numParams;
    std::vector<std::vector<uint8_t>> chunks;
    // The exact record size, one byte short, 40 bytes over, a fragment of 5 bytes and an empty
    // chunk.
    for (size_t size : {record, record - 1, record + 40, (size_t)5, (size_t)0}) {
      std::vector<uint8_t> bytes(size);
      for (uint8_t& b : bytes) b = (uint8_t)random();
      chunks.push_back(bytes);
    }
    chunks.push_back(std::vector<uint8_t>(record, 0xFF));  // every value a NaN
    for (const std::vector<uint8_t>& chunk : chunks) {
      Rig rig(p.file);
      ASSERT_TRUE(rig.ok());
      // The result is ignored, because some of these sizes may be refused. What counts is that the
      // values stay in range and the output finite, whether the chunk was taken or not.
      rig.vst().setChunk(chunk);
      for (VstInt32 k = 0; k < p.numParams; ++k) {
        const float v = rig.vst().getParameter(k);
        // A NaN fails both comparisons, so this range check catches it too.
        EXPECT_TRUE(v >= 0.f && v <= 1.f) << k << " " << v;
      }
      EXPECT_TRUE(allFiniteAndNormal(rig.run(input, 512)));
    }
    for (float v : wild) {
      Rig rig(p.file);
      ASSERT_TRUE(rig.ok());
      // Power is left out: switched on, it would pass the delayed input through, and the wild
      // values would not be tried on the levelers.
      for (VstInt32 k = 0; k < p.numParams; ++k)
        if (k != 1) rig.vst().setParameter(k, v);
      const Stereo out = rig.run(input, 512);
      EXPECT_TRUE(allFiniteAndNormal(out)) << v;
      // Runs from 0 to the last meter and so covers the parameters, the unused indices between and
      // the meters.
      for (VstInt32 k = 0; k <= l.lastMeter; ++k) EXPECT_TRUE(std::isfinite(rig.rawParameter(k))) << k;
    }
  }
}

// At every rate the loud signal stays under the output ceiling, the meters
// move, and the silence after it is clean.
TEST(PollardHost, RunsAtEveryRateAndSilenceAfterLoudStaysClean) {
  for (const Plugin& l : kPlugins) {
    for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
      SCOPED_TRACE(std::string(l.product.name) + " at " + std::to_string((int)rate));
      Rig rig(l.product.file, rate);
      ASSERT_TRUE(rig.ok());
      setActive(rig, l);
      // Has to follow setActive, which leaves this at 0.45.
      rig.vst().setParameter(3, 0.5f);  // 0 dB: the clip holds every sample within 1
      const Stereo loud = rig.run(loudSignal((size_t)rate, rate), 512);
      EXPECT_TRUE(allFiniteAndNormal(loud));
      EXPECT_GT(rms(loud.left, 0, loud.size()), 0.05);
      for (size_t n = 0; n < loud.size(); ++n) {
        // Equality is allowed, since clipped peaks can land on the ceiling exactly.
        ASSERT_LE(std::fabs(loud.left[n]), 1.f) << n;
        ASSERT_LE(std::fabs(loud.right[n]), 1.f) << n;
      }
      bool moved = false;
      // One meter above 0.01 is enough, as not all of them need to respond to this signal.
      for (VstInt32 k = l.firstMeter; k <= l.lastMeter; ++k) moved = moved || rig.rawParameter(k) > 0.01f;
      EXPECT_TRUE(moved);
      const Stereo quiet = rig.run(Stereo((size_t)(2 * rate)), 512);
      EXPECT_TRUE(allFiniteAndNormal(quiet));
      EXPECT_LT(std::fabs(quiet.left.back()), 1e-15f);
      for (VstInt32 k = l.firstMeter; k <= l.lastMeter; ++k) {
        const float m = rig.rawParameter(k);
        // Two seconds of silence need not bring a slow meter down to 0, so a small normal value
        // passes, but a denormal does not.
        EXPECT_TRUE(std::isfinite(m) && (m == 0.f || std::fpclassify(m) == FP_NORMAL)) << k;
      }
    }
  }
}

TEST(PollardHost, PowerOnPassesTheInputDelayedByTheLatency) {
  const Stereo input = loudSignal(9000);
  for (const Plugin& l : kPlugins) {
    SCOPED_TRACE(l.product.name);
    Rig rig(l.product.file);
    ASSERT_TRUE(rig.ok());
    setActive(rig, l);
    rig.run(input, 512);
    // The switch comes after a loud run, with the delays full. The zeros expected below for the
    // first frames mean that turning Power on has to drop that content, unlike a program load that
    // sets Power to the value it already has.
    rig.vst().setParameter(1, 1.f);
    EXPECT_EQ(rig.vst().getParameterDisplay(1), "On");
    const Stereo out = rig.run(input, 256);
    const size_t delay = (size_t)rig.effect()->initialDelay;
    // Multiband splits and re-adds the bands even when bypassed, which costs some rounding. The
    // single delay of the others differs from the input by its tiny guard value at most.
    const float tolerance = l.lookAheads == 2 ? 2e-6f : 1e-29f;
    for (size_t n = 0; n < out.size(); ++n) {
      // The settings from setActive are still in force, so this also shows that input gain,
      // equaliser and band gains have no effect while Power is on.
      ASSERT_NEAR(out.left[n], n >= delay ? input.left[n - delay] : 0.f, tolerance) << n;
      ASSERT_NEAR(out.right[n], n >= delay ? input.right[n - delay] : 0.f, tolerance) << n;
    }
  }
}
