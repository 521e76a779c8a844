// K-Sepia and K-Tape Warmer loaded from the bundle as a host loads them:
// identifiers, programs, chunks, wild parameter values and block sizes
// through the host, and the editors rendered from the built skins.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "VstHost.h"
#include "k_sepia_test_support.h"

using namespace ksepia_test;

namespace {

// One row of expectations per plug-in. The tests compare these fields with what the loaded library
// reports, so a change to a plug-in's parameters, programs or skin width has to be matched here.
struct Product {
  const char* file;
  const char* name;
  const char* uniqueId;
  VstInt32 numParams, numPrograms;
  // Expected at program index 1, because index 0 is "Welcome..." in both plug-ins.
  const char* firstFactoryProgram;
  const char* category;
  int width;
};

const Product kProducts[] = {
    {"K-Sepia", "K-Sepia", "Ksp8", 19, 7, "Basic Vocal", "2", 628},
    {"K-TapeWarmer", "K-Tape Warmer", "Ktp8", 11, 10, "One Tube Warmer", "8192", 576},
};

std::string libraryPath(const char* file) { return std::string(TARNWELL_BUNDLE_DIR) + "/" + file + ".so"; }

struct Loaded {
  // EXPECT is used because ASSERT returns from the enclosing function, which a constructor does
  // not allow. A failed load therefore leaves ok false and the host unopened, and each test has to
  // check ok before using it. Rate and block size are set before resume.
  explicit Loaded(const char* file, double rate = 44100.0) {
    std::string error;
    ok = host.load(libraryPath(file), error);
    EXPECT_TRUE(ok) << error;
    if (!ok) return;
    host.open();
    host.setSampleRate(rate);
    // The largest block that run is given in these tests, so no process call exceeds the announced
    // size.
    host.setBlockSize(4096);
    host.resume();
  }
  // Feeds the input in pieces of block frames, with a shorter last piece when the length does not
  // divide: 192000 frames in blocks of 4096 end with one of 3584. A block of 0 would never advance
  // the loop.
  Stereo run(const Stereo& input, size_t block) {
    Stereo output(input.size());
    for (size_t start = 0; start < input.size(); start += block) {
      const VstInt32 frames = (VstInt32)std::min(block, input.size() - start);
      float* in[2] = {const_cast<float*>(&input.left[start]), const_cast<float*>(&input.right[start])};
      float* out[2] = {&output.left[start], &output.right[start]};
      host.process(in, out, frames);
    }
    return output;
  }
  VstHost host;
  bool ok = false;
};

}  // namespace

TEST(KSepiaHost, IdentifiersProgramsAndChunks) {
  for (const Product& p : kProducts) {
    SCOPED_TRACE(p.name);
    Loaded l(p.file);
    ASSERT_TRUE(l.ok);
    VstHost& h = l.host;
    EXPECT_EQ(h.getEffectName(), p.name);
    EXPECT_EQ(h.getProductString(), p.name);
    EXPECT_EQ(h.getVendorString(), "Tarnwell");
    EXPECT_EQ(h.getUniqueIdText(), p.uniqueId);
    EXPECT_EQ(h.getNumParams(), p.numParams);
    EXPECT_EQ(h.getNumPrograms(), p.numPrograms);
    EXPECT_EQ(h.getProgramNameIndexed(0), "Welcome...");
    EXPECT_EQ(h.getProgramNameIndexed(1), p.firstFactoryProgram);
    const std::vector<uint8_t> chunk = h.getChunk();
    // Four bytes per parameter plus 28: 104 bytes for 19 parameters, 72 for 11.
    EXPECT_EQ(chunk.size(), (size_t)(4 * p.numParams + 28));
    EXPECT_TRUE(h.setChunk(chunk));
    EXPECT_EQ(h.getChunk(), chunk);
    // An oversized chunk is refused and leaves the program as it was.
    std::vector<uint8_t> big(chunk);
    // The leading bytes stay the valid chunk just accepted, so the excess length is what sets this
    // one apart: 104 bytes grow to 312.
    big.resize(chunk.size() * 3, 0xFF);
    EXPECT_FALSE(h.setChunk(big));
    EXPECT_EQ(h.getChunk(), chunk);
    int status = 0;
    const std::string out =
        runCommand(std::string(TARNWELL_HOST_PATH) + " chunk '" + libraryPath(p.file) + "' roundtrip", status);
    EXPECT_EQ(status, 0) << out;
  }
}

TEST(KSepiaHost, WildValuesAndBlockSizesThroughTheHost) {
  for (const Product& p : kProducts) {
    for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
      SCOPED_TRACE(testing::Message() << p.name << " " << rate);
      Loaded l(p.file, rate);
      ASSERT_TRUE(l.ok);
      // Every factory program, every parameter pushed to extremes, NaN and
      // infinities included, then loud material and silence.
      const float wild[] = {std::numeric_limits<float>::quiet_NaN(), -5.f, 7.f,
                            std::numeric_limits<float>::infinity(), 1.f};
      // Each parameter is last set to 1, the final entry of wild, before the audio runs.
      for (VstInt32 i = 0; i < p.numParams; ++i)
        for (float v : wild) l.host.setParameter(i, v);
      for (VstInt32 i = 0; i < p.numParams; ++i) {
        // A stored NaN would fail this as well, since it compares false with everything.
        EXPECT_GE(l.host.getParameter(i), 0.f) << i;
        EXPECT_LE(l.host.getParameter(i), 1.f) << i;
      }
      // Half a second of noise up to 3 in magnitude, then zeros up to two seconds, so that
      // decaying tails have time to reach the subnormal values allFiniteAndNormal rejects.
      Stereo in = noise((size_t)rate / 2, 3.f);
      in.left.resize((size_t)rate * 2, 0.f);
      in.right.resize((size_t)rate * 2, 0.f);
      for (size_t block : {1, 64, 512, 4096}) {
        // The same instance runs each block size in turn, so its state carries over from the
        // previous pass.
        const Stereo out = l.run(in, block);
        EXPECT_TRUE(allFiniteAndNormal(out)) << block;
        if (rate == 44100.0) break;  // the single-sample split once per product
      }
    }
  }
}

TEST(KSepiaHost, EditorRendersFromTheBuiltSkin) {
  for (const Product& p : kProducts) {
    SCOPED_TRACE(p.name);
    const std::string png = testing::TempDir() + "/" + p.file + ".png";
    int status = 0;
    const std::string output = runCommand(
        std::string(TARNWELL_HOST_PATH) + " editor '" + libraryPath(p.file) + "' --png '" + png + "' --idle 100",
        status);
    EXPECT_EQ(status, 0) << output;
    // The opening parenthesis keeps a longer number from matching: "(628x324)" is not found in
    // "(1628x324)".
    EXPECT_NE(output.find("(" + std::to_string(p.width) + "x324)"), std::string::npos) << output;
  }
}
