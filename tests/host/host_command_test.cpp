// tarnwell-host as a user runs it: each command's output and files, and every
// kind of bad input ending in one line and a non-zero exit, never a crash.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "TempFolder.h"

namespace {

// Both TARNWELL_HOST_PATH and TARNWELL_TEST_EFFECTS_DIR must be defined by the build, or the tests
// do not compile. The directory is used without a trailing slash, as testEffect adds one.
const std::string kHost = TARNWELL_HOST_PATH;
std::string testEffect(const char* name) { return std::string(TARNWELL_TEST_EFFECTS_DIR) + "/" + name; }

// The program path goes in front of the arguments. The list is taken by value, so the insert
// changes a copy and the case tables that call this in a loop keep their rows as written.
ProcessResult host(std::vector<std::string> args) {
  args.insert(args.begin(), kHost);
  return runProcess(args);
}

// Interleaved frames in and out of WAV files through libsndfile.
bool writeWav(const std::string& path, int channels, int rate, const std::vector<float>& samples) {
  SF_INFO info = {};
  info.samplerate = rate;
  info.channels = channels;
  // Samples are stored as 32-bit floats, so nothing is rounded on the way to disk. The exact
  // comparisons in the render test depend on this; a 16-bit format would break them.
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  // A frame is one sample for each channel, so 400 values written as four channels make 100
  // frames. The count must divide evenly, since the remainder is dropped.
  sf_count_t frames = (sf_count_t)samples.size() / channels;
  bool ok = sf_writef_float(f, samples.data(), frames) == frames;
  sf_close(f);
  return ok;
}

// Fills samples with interleaved frames, resized to frames times channels. If the file cannot be
// opened, info is left zeroed and samples keeps its old content, so callers must check the result
// first.
bool readWav(const std::string& path, SF_INFO& info, std::vector<float>& samples) {
  // libsndfile expects the format field to be zero when it opens an ordinary file for reading, and
  // the caller's struct may be uninitialised.
  info = {};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return false;
  samples.resize((size_t)(info.frames * info.channels));
  bool ok = sf_readf_float(f, samples.data(), info.frames) == info.frames;
  sf_close(f);
  return ok;
}

// The values follow a sine that starts at 0 and peaks at step. count is the number of values, not
// frames: read as stereo, neighbouring values fall on different channels, so frame 0 of ramp(n,
// 0.8f) is 0 on the left and about 0.04 on the right. That difference lets the render test notice
// swapped channels.
std::vector<float> ramp(int count, float step) {
  std::vector<float> v(count);
  for (int i = 0; i < count; ++i) v[i] = std::sin(0.05f * i) * step;
  return v;
}

// Stores the float's four bytes in the machine's own order. That is the whole state of
// TestGain.so, as the chunk test shows by reading a saved state straight back into a float.
void writeFloatChunk(const std::string& path, float value) {
  std::string bytes(sizeof value, '\0');
  std::memcpy(&bytes[0], &value, sizeof value);
  TempFolder::writeFile(path, bytes);
}

TEST(HostCommand, RunPrintsOneLineForTheBundleScript) {
  ProcessResult r = host({"run", testEffect("TestGain.so")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The whole output is compared, so an extra line or a changed word fails the test, unlike the
  // searches in the info test.
  EXPECT_EQ(r.out, "TestGain.so: \"Test Gain\" by Tarnwell, 1 params, 44100 frames OK\n");
}

TEST(HostCommand, InfoShowsWhatAHostReads) {
  ProcessResult r = host({"info", testEffect("TestGain.so")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Each entry is searched for on its own, so the order of entries is not checked, but an entry
  // with a line break inside also fixes which lines follow each other. The ID is the four
  // characters as bytes: T is 54, g is 67, a is 61 and n is 6e in hex. The flags 0x30 are the VST
  // bits 0x10 for replacing and 0x20 for chunks.
  const char* expected[] = {
      "effect name: Test Gain\n", "vendor: Tarnwell\n", "product: Test Gain\n", "vendor version: 5100\n",
      "unique ID: Tgan (0x5467616e)\n", "inputs: 2\noutputs: 2\n", "flags: 0x30 replacing chunks\n",
      "initial delay: 0\n", "programs: 1 (current 0)\n  program 0: Default\n",
      "parameters: 1\n  param 0: Gain = 0.500 x (0.500000)\n", " 2in2out=1 ", " bypass=-1", "chunk size: 4\n",
  };
  for (const char* line : expected) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

TEST(HostCommand, RenderAppliesParametersAndChunksToMonoAndStereoFiles) {
  TempFolder temp;
  // Blocks of 100 leave 37 frames over, and blocks of 7 leave a single one, so the two --block
  // cases below both end on a short block.
  const int frames = 1037;  // not a whole number of blocks
  std::vector<float> stereo = ramp(frames * 2, 0.8f), mono = ramp(frames, 0.5f);
  ASSERT_TRUE(writeWav(temp / "stereo.wav", 2, 48000, stereo));
  ASSERT_TRUE(writeWav(temp / "mono.wav", 1, 44100, mono));
  writeFloatChunk(temp / "quarter.chunk", 0.25f);

  struct Case {
    const char* what;
    std::string input;
    std::vector<std::string> options;
    float gain;
    int rate;
  };
  // gain and rate are what the output must show. With a chunk of 0.25 and --param 0=1 the result
  // is 1, so the parameter has to be applied after the chunk. The 96000 case reads a 44100 file
  // and still expects 1037 frames, so --rate changes the rate the samples are played at and does
  // not resample them.
  const Case cases[] = {
      {"default gain", "stereo.wav", {}, 0.5f, 48000},
      {"parameter", "stereo.wav", {"--param", "0=0.25", "--block", "100"}, 0.25f, 48000},
      {"chunk", "stereo.wav", {"--chunk", temp / "quarter.chunk", "--block", "7"}, 0.25f, 48000},
      {"parameter after chunk", "stereo.wav", {"--chunk", temp / "quarter.chunk", "--param", "0=1"}, 1.f, 48000},
      {"mono feeds both inputs", "mono.wav", {"--param", "0=0.75", "--tempo", "90"}, 0.75f, 44100},
      {"rate given", "mono.wav", {"--rate", "96000"}, 0.5f, 96000},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"render", testEffect("TestGain.so"), temp / c.input, temp / "out.wav"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ProcessResult r = host(args);
    // All cases write to the same out.wav. Stopping here on failure keeps the checks below from
    // reading the file left by the case before.
    ASSERT_EQ(r.exitCode, 0) << c.what << ": " << r.err;
    SF_INFO info;
    std::vector<float> out;
    ASSERT_TRUE(readWav(temp / "out.wav", info, out)) << c.what;
    // Two channels are expected for mono input as well, because the output follows the effect's
    // two outputs.
    EXPECT_EQ(info.channels, 2) << c.what;
    EXPECT_EQ(info.frames, frames) << c.what;
    EXPECT_EQ(info.samplerate, c.rate) << c.what;
    bool isMono = c.input == "mono.wav";
    for (int i = 0; i < frames; ++i) {
      for (int ch = 0; ch < 2; ++ch) {
        // For mono input both output channels are held against the same sample. For stereo, frame
        // 3 on the right is value 7 of the interleaved data.
        float in = isMono ? mono[i] : stereo[i * 2 + ch];
        // Equality can be exact because the expected value is the same single float
        // multiplication. The assertion stops at the first wrong sample instead of reporting
        // thousands.
        ASSERT_EQ(out[i * 2 + ch], in * c.gain) << c.what << " frame " << i << " channel " << ch;
      }
    }
  }
}

TEST(HostCommand, ChunkGetSetAndRoundTrip) {
  TempFolder temp;
  ProcessResult r = host({"chunk", testEffect("TestGain.so"), "get", temp / "state.bin"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(temp / "state.bin", std::ios::binary);
  float saved = 0;
  in.read((char*)&saved, sizeof saved);
  // The count is 4 only if a whole float could be read; a shorter file would leave the value below
  // meaningless.
  EXPECT_EQ(in.gcount(), (std::streamsize)sizeof saved);
  EXPECT_EQ(saved, 0.5f);

  // 0.875 differs from the default 0.5, so a set that had no effect would show. It is also exact
  // in binary and prints as 0.875000 without rounding.
  writeFloatChunk(temp / "loud.bin", 0.875f);
  r = host({"chunk", testEffect("TestGain.so"), "set", temp / "loud.bin"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("param 0: Gain = 0.875000"), std::string::npos) << r.out;

  r = host({"chunk", testEffect("TestGain.so"), "roundtrip"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "round trip OK: 4 bytes, 1 parameters\n");
}

TEST(HostCommand, BenchReportsSpeedOfTheProcessingCalls) {
  ProcessResult r = host({"bench", testEffect("TestGain.so"), "--seconds", "0.2", "--block", "256"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  double ns = -1, factor = -1;
  long long frames = 0;
  long block = 0;
  // sscanf returns how many values it converted, so 4 means the line matched up to the last
  // number. Text after that number is not checked.
  ASSERT_EQ(std::sscanf(r.out.c_str(),
                        "TestGain.so: %lld frames in blocks of %ld: %lf ns per stereo sample, real-time factor %lf",
                        &frames, &block, &ns, &factor),
            4)
      << r.out;
  // 0.2 seconds at 44100 Hz is 8820 frames. That is 34 blocks of 256 and 116 frames more, so the
  // reported count must not be rounded to whole blocks.
  EXPECT_EQ(frames, 8820);
  EXPECT_EQ(block, 256);
  EXPECT_GT(ns, 0);
  EXPECT_GT(factor, 0);
}

TEST(HostCommand, BenchTakesRateSettingsAndMeasuresInstances) {
  ProcessResult r = host({"bench", testEffect("TestGain.so"), "--seconds", "0.2", "--rate", "48000", "--param",
                          "0=0.25", "--instances", "3"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> lines = splitLines(r.out);
  ASSERT_EQ(lines.size(), 3u) << r.out;
  long long frames = 0;
  ASSERT_EQ(std::sscanf(lines[0].c_str(), "TestGain.so: %lld frames", &frames), 1) << r.out;
  // 0.2 seconds at 48000 Hz, which shows that --rate also sets the length of the run; at 44100 it
  // would be 8820.
  EXPECT_EQ(frames, 9600);
  double firstMs = -1, eachMs = -1, kib = -1;
  long count = 0;
  EXPECT_EQ(std::sscanf(lines[1].c_str(), "first instance: %lf ms", &firstMs), 1) << r.out;
  ASSERT_EQ(std::sscanf(lines[2].c_str(),
                        "instances: %ld, %lf ms each to create, open and resume, %lf KiB resident each", &count,
                        &eachMs, &kib),
            3)
      << r.out;
  EXPECT_EQ(count, 3);
  EXPECT_GT(firstMs, 0);
  EXPECT_GT(eachMs, 0);
  // Zero is accepted here, since a small instance can fit into memory that is already resident.
  EXPECT_GE(kib, 0);
}

TEST(HostCommand, BadInputGivesOneLineAndAFailingExit) {
  TempFolder temp;
  TempFolder::writeFile(temp / "text.so", "not a library");
  TempFolder::writeFile(temp / "garbage.wav", std::string(300, 'x'));
  ASSERT_TRUE(writeWav(temp / "ok.wav", 2, 44100, ramp(200, 0.1f)));
  // The file itself is valid, with 100 frames of four channels, so the refusal has to come from
  // the channel count and not from reading it.
  ASSERT_TRUE(writeWav(temp / "quad.wav", 4, 44100, ramp(400, 0.1f)));
  const std::string gain = testEffect("TestGain.so");
  const std::string out = temp / "out.wav";
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // message is a fragment that must occur in the first line of the error output. Where a row has
  // options, the other arguments are valid, so the failure can only come from the one thing the
  // row gets wrong.
  const Case cases[] = {
      {{"info", temp / "text.so"}, "cannot load"},
      {{"run", temp / "missing.so"}, "cannot load"},
      {{"info", testEffect("TestNoEntry.so")}, "has no VST 2.4 entry"},
      {{"run", testEffect("TestNullEntry.so")}, "the entry returned no effect"},
      {{"bench", testEffect("TestNullEntry.so")}, "the entry returned no effect"},
      {{"bench", gain, "--warmup", "-1"}, "warm-up must be"},
      {{"render", gain, temp / "garbage.wav", out}, "cannot read audio file"},
      {{"render", gain, temp / "missing.wav", out}, "cannot read audio file"},
      {{"render", gain, temp / "quad.wav", out}, "mono or stereo only"},
      {{"render", gain, temp / "ok.wav", out, "--param", "1=0.5"}, "parameter index 1 out of range"},
      {{"render", gain, temp / "ok.wav", out, "--param", "-1=0.5"}, "parameter index -1 out of range"},
      {{"render", gain, temp / "ok.wav", out, "--param", "0=loud"}, "INDEX=VALUE"},
      {{"render", gain, temp / "ok.wav", out, "--param", "0=1.5"}, "from 0 to 1"},
      {{"render", gain, temp / "ok.wav", out, "--block", "0"}, "block size"},
      {{"render", gain, temp / "ok.wav", out, "--tempo", "nan"}, "tempo"},
      {{"render", gain, temp / "ok.wav", out, "--chunk", temp / "none.bin"}, "cannot read chunk file"},
      {{"render", gain, temp / "ok.wav", temp / "no/such/dir/out.wav"}, "cannot write audio file"},
      {{"render", gain, temp / "ok.wav", out, "--loud"}, "unknown option --loud"},
      {{"render", gain, temp / "ok.wav", out, "--block"}, "needs a value"},
      {{"chunk", gain, "set", temp / "none.bin"}, "cannot read chunk file"},
      {{"chunk", gain, "set", temp / "text.so"}, "refused the chunk"},
      {{"chunk", testEffect("TestOsProbe.so"), "roundtrip"}, "gives no chunk"},
      {{"bench", gain, "--seconds", "-1"}, "seconds"},
      {{"bench", gain, "--param", "1=0.5"}, "out of range"},
      {{"bench", gain, "--param", "0=2"}, "from 0 to 1"},
      {{"bench", gain, "--rate", "10"}, "rate"},
      {{"bench", gain, "--instances", "0"}, "instances"},
      {{"dance", gain}, "unknown command dance"},
  };
  for (const Case& c : cases) {
    ProcessResult r = host(c.args);
    std::string what = c.args[0] + " " + c.args.back();
    EXPECT_TRUE(r.started) << what;
    // A crash is checked apart from the exit code, because a process killed by a signal could
    // otherwise pass as an ordinary failing exit.
    EXPECT_FALSE(r.signalled) << what << " crashed";
    EXPECT_NE(r.exitCode, 0) << what;
    std::vector<std::string> lines = splitLines(r.err);
    // This must stop the test, as the next check reads the first line.
    ASSERT_FALSE(lines.empty()) << what;
    EXPECT_NE(lines[0].find(c.message), std::string::npos) << what << ": " << r.err;
    // The unknown command may print more after its first line; the other rows must print exactly
    // one.
    if (c.args[0] != "dance") {
      EXPECT_EQ(lines.size(), 1u) << what << ": " << r.err;
    }
  }
}

TEST(HostCommand, MissingArgumentsShowTheCommandsUsage) {
  // The named files need not exist. Getting the usage text instead of a load error shows that the
  // arguments are counted before anything is opened.
  const std::vector<std::vector<std::string>> cases = {
      {"info"}, {"run"}, {"render", "a.so", "in.wav"}, {"chunk", "a.so", "get"}, {"bench"},
  };
  for (const auto& args : cases) {
    ProcessResult r = host(args);
    EXPECT_EQ(r.exitCode, 2) << args[0];
    // rfind with position 0 can match only at the very start, so the usage line must be the first
    // thing printed.
    EXPECT_EQ(r.err.rfind("usage: tarnwell-host " + args[0], 0), 0u) << r.err;
  }
  ProcessResult r = host({});
  EXPECT_EQ(r.exitCode, 2);
  // The spaces around the name tie the match to an indented entry in the command list, so a word
  // that merely contains "run" does not count.
  for (const char* name : {"bench", "chunk", "info", "render", "run"})
    EXPECT_NE(r.err.find(std::string("  ") + name + " "), std::string::npos) << name;
}

}  // namespace
