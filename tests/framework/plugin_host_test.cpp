// The framework test effects loaded from their built libraries through the
// project's host, driven only as a host drives them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VstHost.h"

namespace {

// One row of expectations for a built library. The generation picks the answers that differ
// between effects; the other fields are compared as they stand.
struct Product {
  const char* file;
  const char* name;
  int generation;
  VstInt32 numParams;
  VstInt32 initialDelay;
  const char* firstLabel;
};

const Product kProducts[] = {
    {"FrameworkGen1", "Framework Gen1", 1, 4, 0, ""},
    {"FrameworkGen2", "Framework Gen2", 2, 5, 0, ""},
    {"FrameworkGen2Merrow", "Framework Gen2 Merrow", 2, 5, 0, ""},
    {"FrameworkGen3", "Framework Gen3", 3, 4, 0, ""},
    {"FrameworkGen4", "Framework Gen4", 4, 4, 220, ""},
    {"FrameworkGen5", "Framework Gen5", 5, 3, 0, "dB"},
};

std::string libraryPath(const char* file) { return std::string(TEST_EFFECTS_DIR) + "/" + file + ".so"; }

// Brings a host to the point where it can process: load, open, rate and block size, then resume.
// The ASSERT leaves only this helper, so the caller carries on after a failed load. Blocks sent
// later hold 3 or 16 frames, within the 64 announced here.
void start(VstHost& host, const char* file, double rate = 44100.0) {
  std::string error;
  ASSERT_TRUE(host.load(libraryPath(file), error)) << error;
  host.open();
  host.setSampleRate(rate);
  host.setBlockSize(64);
  host.resume();
}

TEST(PluginHost, EveryGenerationLoadsAndAnswers) {
  for (const Product& p : kProducts) {
    SCOPED_TRACE(p.name);
    VstHost host;
    start(host, p.file);
    const AEffect* e = host.getEffect();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->numInputs, 2);
    EXPECT_EQ(e->numOutputs, 2);
    EXPECT_EQ(e->numParams, p.numParams);
    EXPECT_EQ(e->initialDelay, p.initialDelay);
    EXPECT_TRUE(e->flags & effFlagsProgramChunks);
    EXPECT_EQ(host.getEffectName(), p.name);
    EXPECT_EQ(host.getProductString(), p.name);
    EXPECT_EQ(host.getVendorString(), "Tarnwell");
    EXPECT_EQ(host.getVendorVersion(), 5100);
    EXPECT_EQ(host.dispatch(effGetPlugCategory), 1);
    EXPECT_EQ(host.dispatch(effGetVstVersion), 2400);
    // By VST convention a tail size of 1 means no tail and 0 gives no information; for canDo, 1 is
    // yes, -1 is no and 0 is "don't know". The first generation answers 0 to all five questions.
    EXPECT_EQ(host.dispatch(effGetTailSize), p.generation == 1 ? 0 : 1);
    EXPECT_EQ(host.canDo("receiveVstTimeInfo"), p.generation == 1 ? 0 : 1);
    EXPECT_EQ(host.canDo("2in2out"), p.generation == 1 ? 0 : 1);
    EXPECT_EQ(host.canDo("bypass"), p.generation == 1 ? 0 : -1);
    EXPECT_EQ(host.canDo("receiveVstEvents"), p.generation == 1 ? 0 : -1);
    EXPECT_EQ(host.getParameterLabel(0), p.firstLabel);
  }
}

TEST(PluginHost, ChunksRoundTripByteForByte) {
  for (const Product& p : kProducts) {
    SCOPED_TRACE(p.name);
    VstHost source;
    start(source, p.file);
    // Values every test taper maps back exactly.
    for (VstInt32 i = 0; i < p.numParams; ++i) source.setParameter(i, i % 2 ? 1.f : 0.f);
    char name[] = "From The Host";
    source.dispatch(effSetProgramName, 0, 0, name);
    const std::vector<uint8_t> saved = source.getChunk();
    // The first generation has four bytes per value and a 28-byte name, 4 * 4 + 28 = 44. The
    // others put a 4-byte tag and a 32-byte name before the values, so five parameters take 36 +
    // 20 = 56.
    ASSERT_EQ(saved.size(), p.generation == 1 ? 4u * p.numParams + 28 : 36u + 4 * p.numParams);

    VstHost target;
    start(target, p.file);
    EXPECT_TRUE(target.setChunk(saved));
    EXPECT_EQ(target.getChunk(), saved);
    for (VstInt32 i = 0; i < p.numParams; ++i) EXPECT_EQ(target.getParameter(i), source.getParameter(i)) << i;
    // The host's name comes back only where the record carries the program's name. The remaining
    // effects saved their record's own "Untitled".
    const bool followsName = p.generation == 1 || p.generation >= 4 || std::string(p.file) == "FrameworkGen2Merrow";
    EXPECT_EQ(target.getProgramName(), followsName ? "From The Host" : "Untitled");

    std::vector<uint8_t> longer = saved;
    longer.push_back(0);
    EXPECT_EQ(target.setChunk(longer), p.generation == 5);
  }
}

TEST(PluginHost, PlainValueModeThroughVendorSpecific) {
  VstHost host;
  start(host, "FrameworkGen2");
  EXPECT_EQ(host.dispatch(effVendorSpecific, CCONST('T', 'w', 'P', 'V')), 1);
  host.setParameter(2, 3.f);  // the step parameter, in plain steps 1..3
  EXPECT_EQ(host.getParameterDisplay(2), "3.00");
  EXPECT_EQ(host.dispatch(effVendorSpecific, CCONST('v', '2', 'a', '0')), 0);
  host.setParameter(2, 0.f);
  EXPECT_EQ(host.getParameterDisplay(2), "1.00");
}

TEST(PluginHost, AudioGoesThroughTheBlock) {
  VstHost host;
  start(host, "FrameworkGen2");
  // The gain is linear from -24 to 24 dB, so 0.25 gives -24 + 0.25 * 48 = -12.
  host.setParameter(1, 0.25f);  // -12 dB
  std::vector<float> left = {1.f, -0.5f, 0.25f}, right = {0.f, 0.5f, -1.f}, outL(3), outR(3);
  float* inputs[2] = {left.data(), right.data()};
  float* outputs[2] = {outL.data(), outR.data()};
  host.process(inputs, outputs, 3);
  const float factor = std::pow(10.f, -12.f / 20.f);
  for (size_t i = 0; i < left.size(); ++i) {
    EXPECT_FLOAT_EQ(outL[i], left[i] * factor);
    EXPECT_FLOAT_EQ(outR[i], right[i] * factor);
  }
}

TEST(PluginHost, HostTimeFollowsTheHostsTempoAndSignature) {
  struct Case {
    double rate, tempo;
    VstInt32 numerator;
    double quarters;  // the host's position
    float samplesPerBeat, samplesToNextBar;
  };
  // Second row: a beat is 60 / 120 * 44100 = 22050 samples, and from quarter 9.5 the next 4/4 bar
  // starts at 12, 2.5 beats or 55125 samples on. A position exactly on a bar line gives 0, not a
  // whole bar. A tempo of 0 counts as 120.
  const Case cases[] = {
      {48000, 90, 4, 0, 32000, 0},         {44100, 120, 4, 9.5, 22050, 55125}, {44100, 60, 3, 4.5, 44100, 66150},
      {44100, 0, 4, 0, 22050, 0},          {96000, 120, 4, 1, 48000, 144000},
  };
  for (const Case& c : cases) {
    VstHost host;
    start(host, "FrameworkGen3", c.rate);
    host.setTempo(c.tempo);
    host.setTimeSignature(c.numerator, 4);
    const double beatsPerSecond = (c.tempo > 0 ? c.tempo : 120) / 60.0;
    // Converts quarters to samples, for example 9.5 / 2 * 44100 = 209475.
    host.setSamplePosition(c.quarters / beatsPerSecond * c.rate);
    std::vector<float> left(16, 0.f), right(16, 0.f), outL(16), outR(16);
    float* inputs[2] = {left.data(), right.data()};
    float* outputs[2] = {outL.data(), outR.data()};
    host.process(inputs, outputs, 16);
    // The effect publishes its host-time results above its parameters, as meters.
    AEffect* e = host.getEffect();
    // Indexes n and n + 1 lie past the declared parameters, so they are read straight through the
    // AEffect, after the block has run.
    const VstInt32 n = e->numParams;
    EXPECT_EQ(e->getParameter(e, n), c.samplesPerBeat) << c.tempo;
    EXPECT_EQ(e->getParameter(e, n + 1), c.samplesToNextBar) << c.tempo;
  }
}

}  // namespace
