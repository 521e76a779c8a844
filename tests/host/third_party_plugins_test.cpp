// tarnwell-host speaks VST 2.4 as other makers' plug-ins expect it: Debian's
// packaged Linux VST 2.4 plug-ins load, show their parameters and process audio.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "TempFolder.h"

namespace {

const std::string kHost = TARNWELL_HOST_PATH;

struct ThirdPartyPlugin {
  const char* path;
  const char* package;
};

const ThirdPartyPlugin kPlugins[] = {
    {"/usr/lib/vst/ZaMaximX2-vst.so", "zam-plugins"},
    {"/usr/lib/vst/ZamEQ2-vst.so", "zam-plugins"},
    {"/usr/lib/lxvst/DragonflyRoomReverb-vst.so", "dragonfly-reverb-vst"},
    {"/usr/lib/vst/lsp-plugins/compressor-stereo.so", "lsp-plugins-vst"},
};

// The sanitizer build's host carries LeakSanitizer, which would also judge
// other makers' code at exit; their leaks are not ours to fix.
const std::vector<EnvChange> kEnvironment = {{"ASAN_OPTIONS", "detect_leaks=0"}};

// Keeps the table's order and leaves out files that this process cannot read. The result is empty
// on a machine with none of the packages, and the test then skips instead of failing.
std::vector<ThirdPartyPlugin> installed() {
  std::vector<ThirdPartyPlugin> found;
  for (const ThirdPartyPlugin& p : kPlugins)
    if (access(p.path, R_OK) == 0) found.push_back(p);
  return found;
}

// Left is a 440 Hz sine and right a 660 Hz one, both peaking at 0.5, so each channel carries sound
// and has headroom.
bool writeTone(const std::string& path, int frames) {
  SF_INFO info = {};
  info.samplerate = 44100;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  std::vector<float> samples(frames * 2);
  for (int i = 0; i < frames; ++i) {
    samples[2 * i] = 0.5f * (float)std::sin(2 * M_PI * 440.0 * i / 44100.0);
    samples[2 * i + 1] = 0.5f * (float)std::sin(2 * M_PI * 660.0 * i / 44100.0);
  }
  bool ok = sf_writef_float(f, samples.data(), frames) == frames;
  sf_close(f);
  return ok;
}

TEST(ThirdPartyPlugins, LoadShowParametersAndRenderFiniteSound) {
  std::vector<ThirdPartyPlugin> plugins = installed();
  if (plugins.size() < 2)
    GTEST_SKIP() << "fewer than two of the packaged VST 2.4 plug-ins are installed (zam-plugins, "
                    "dragonfly-reverb-vst, lsp-plugins-vst)";
  TempFolder temp;
  // Half a second at 44100 Hz. In blocks of 256 this makes 86 full blocks and a last one of 34
  // frames.
  const int frames = 22050;
  ASSERT_TRUE(writeTone(temp / "tone.wav", frames));
  for (const ThirdPartyPlugin& p : plugins) {
    ProcessResult info = runProcess({kHost, "info", p.path}, kEnvironment);
    ASSERT_EQ(info.exitCode, 0) << p.path << ": " << info.err;
    // sscanf leaves params alone on lines that do not match, so it stays -1 and fails the check
    // below if the count is never printed.
    int params = -1;
    int listed = 0;
    for (const std::string& line : splitLines(info.out)) {
      std::sscanf(line.c_str(), "parameters: %d", &params);
      // The leading spaces and the space after "param" keep the "parameters:" line itself from
      // being counted.
      if (line.rfind("  param ", 0) == 0) ++listed;
    }
    EXPECT_GT(params, 0) << p.path;
    EXPECT_EQ(listed, params) << p.path;

    ProcessResult render =
        runProcess({kHost, "render", p.path, temp / "tone.wav", temp / "out.wav", "--block", "256"}, kEnvironment);
    // out.wav is shared by all the plug-ins, so a failed render must stop here before an earlier
    // plug-in's file is read as its result.
    ASSERT_EQ(render.exitCode, 0) << p.path << ": " << render.err;
    SF_INFO outInfo = {};
    SNDFILE* f = sf_open((temp / "out.wav").c_str(), SFM_READ, &outInfo);
    ASSERT_NE(f, nullptr) << p.path;
    std::vector<float> out((size_t)(outInfo.frames * outInfo.channels));
    sf_readf_float(f, out.data(), outInfo.frames);
    sf_close(f);
    EXPECT_EQ(outInfo.frames, frames) << p.path;
    // Squares are summed over both channels for a root mean square. The input tone has about
    // 0.354, and anything up to 0.0001 counts as silence. An output without samples gives 0 / 0,
    // which is not a number and fails that check too.
    double energy = 0;
    bool finite = true;
    for (float s : out) {
      finite = finite && std::isfinite(s);
      energy += (double)s * s;
    }
    EXPECT_TRUE(finite) << p.path;
    EXPECT_GT(std::sqrt(energy / out.size()), 1e-4) << p.path << " rendered silence";
  }
}

}  // namespace
