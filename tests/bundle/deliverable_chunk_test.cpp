// Every deliverable's chunk: a record of the table's size that a fresh
// instance takes back byte for byte, with every parameter as it was and the
// same sound, in process and through the host's chunk command; a
// deliverable with no chunk of its own says so in its flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Deliverables.h"
#include "ProcessRunner.h"
#include "VstHost.h"

using deliverables::Row;

namespace {

class Loaded {
 public:
  explicit Loaded(const Row& r) {
    std::string error;
    ok = host.load(deliverables::libraryPath(r), error);
    EXPECT_TRUE(ok) << error;
    if (!ok) return;
    host.open();
    host.setSampleRate(44100.0);
    host.setBlockSize(512);
    host.resume();
  }
  // Left and right of a stereo run in blocks of 512, one after the other.
  std::vector<float> run(const std::vector<float>& input) {
    const size_t frames = input.size() / 2;
    std::vector<float> out(input.size());
    for (size_t at = 0; at < frames; at += 512) {
      const VstInt32 n = (VstInt32)std::min<size_t>(512, frames - at);
      float* in[2] = {const_cast<float*>(&input[at]), const_cast<float*>(&input[frames + at])};
      float* o[2] = {&out[at], &out[frames + at]};
      host.process(in, o, n);
    }
    return out;
  }
  VstHost host;
  bool ok = false;
};

// Two tones, left then right.
std::vector<float> tones(size_t frames) {
  std::vector<float> s(2 * frames);
  for (size_t n = 0; n < frames; ++n) {
    s[n] = (float)(0.6 * std::sin(2 * M_PI * 330 * n / 44100.0));
    s[frames + n] = (float)(0.4 * std::sin(2 * M_PI * 2700 * n / 44100.0));
  }
  return s;
}

class ChunkRoundTrip : public ::testing::TestWithParam<Row> {};

TEST_P(ChunkRoundTrip, AFreshInstanceTakesItBackByteForByte) {
  const Row& r = GetParam();
  Loaded source(r);
  ASSERT_TRUE(source.ok);
  const bool chunks = (source.host.getEffect()->flags & effFlagsProgramChunks) != 0;
  ASSERT_EQ(chunks, r.recordSize != 0);
  if (!chunks) return;
  // Every parameter moved from its default by less than would flip a
  // two-state switch (so a bypass stays off and the sound compared below is
  // processed), then the settings that engage every stage.
  const VstInt32 n = source.host.getNumParams();
  for (VstInt32 k = 0; k < n; ++k) {
    const float v = source.host.getParameter(k);
    source.host.setParameter(k, v <= 0.5f ? v + 0.3f : v - 0.3f);
  }
  for (const auto& [index, value] : deliverables::engagedSettings(r)) source.host.setParameter(index, value);
  const std::vector<uint8_t> saved = source.host.getChunk();
  ASSERT_EQ(saved.size(), r.recordSize);

  Loaded target(r);
  ASSERT_TRUE(target.ok);
  ASSERT_TRUE(target.host.setChunk(saved));
  EXPECT_EQ(target.host.getChunk(), saved);
  for (VstInt32 k = 0; k < n; ++k) {
    EXPECT_EQ(target.host.getParameter(k), source.host.getParameter(k)) << k;
    EXPECT_EQ(target.host.getParameterDisplay(k), source.host.getParameterDisplay(k)) << k;
  }
  // The restored settings sound the same.
  const std::vector<float> input = tones(8192);
  EXPECT_EQ(target.run(input), source.run(input));
}

TEST_P(ChunkRoundTrip, ThroughTheHostCommand) {
  const Row& r = GetParam();
  const ProcessResult info = runProcess({TARNWELL_HOST_PATH, "info", deliverables::libraryPath(r)});
  ASSERT_EQ(info.exitCode, 0) << info.out << info.err;
  EXPECT_NE(info.out.find(std::string("unique ID: ") + r.uniqueId), std::string::npos) << info.out;
  const std::string size = r.recordSize ? std::to_string(r.recordSize) : std::string("none (no chunks)");
  EXPECT_NE(info.out.find("chunk size: " + size + "\n"), std::string::npos) << info.out;
  if (!r.recordSize) return;
  const size_t count = info.out.find("parameters: ");
  ASSERT_NE(count, std::string::npos) << info.out;
  const std::string parameters = info.out.substr(count + 12, info.out.find('\n', count) - count - 12);
  const ProcessResult trip = runProcess({TARNWELL_HOST_PATH, "chunk", deliverables::libraryPath(r), "roundtrip"});
  EXPECT_EQ(trip.exitCode, 0) << trip.out << trip.err;
  const std::string line = "round trip OK: " + std::to_string(r.recordSize) + " bytes, " + parameters + " parameters";
  EXPECT_NE(trip.out.find(line), std::string::npos) << line << "\n" << trip.out;
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ChunkRoundTrip, ::testing::ValuesIn(deliverables::rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return deliverables::testName(info.param); });

}  // namespace
