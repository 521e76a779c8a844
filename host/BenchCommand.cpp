// bench PLUGIN: the synthetic stereo signal at 44.1 kHz through the effect;
// only the processing calls are timed.
#include <chrono>
#include <cstdio>

#include "ChannelBuffers.h"
#include "CommandSupport.h"
#include "CommandTable.h"
#include "SyntheticSignal.h"

namespace {

const char kUsage[] = "PLUGIN [--seconds S] [--block B]";
const double kRate = 44100.0;

int runBench(const std::vector<std::string>& args) {
  CommandArguments arguments;
  std::string error;
  if (!arguments.parse(args, {"--seconds", "--block"}, error)) return fail(error);
  if (arguments.positional().size() != 1) return usageError("bench", kUsage);
  double seconds = 10.0;
  if (arguments.has("--seconds") &&
      (!parseNumber(arguments.value("--seconds"), seconds) || seconds <= 0 || seconds > 3600))
    return fail("seconds must be a number above 0 and at most 3600");
  long block = 512;
  if (arguments.has("--block") &&
      (!parseInteger(arguments.value("--block"), block) || block < 1 || block > kMaxBlockSize))
    return fail("block size must be a whole number from 1 to " + std::to_string(kMaxBlockSize));

  VstHost host;
  if (!loadAndStart(host, arguments.positional()[0], kRate, block)) return 1;
  AEffect* e = host.getEffect();
  ChannelBuffers in(e->numInputs, (int)block), out(e->numOutputs, (int)block);
  SyntheticSignal signal(kRate);
  const long long totalFrames = (long long)(seconds * kRate);
  long long done = 0;
  std::chrono::steady_clock::duration spent{0};
  bool finite = true;
  while (done < totalFrames) {
    int frames = (int)(totalFrames - done < block ? totalFrames - done : block);
    signal.fill(in.data(), in.channels(), frames);
    auto start = std::chrono::steady_clock::now();
    host.process(in.data(), out.data(), frames);
    spent += std::chrono::steady_clock::now() - start;
    finite = finite && out.allFinite(frames);
    done += frames;
  }
  double ns = (double)std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count();
  double perSample = done ? ns / (double)done : 0.0;
  double realTime = ns > 0 ? ((double)done / kRate) / (ns * 1e-9) : 0.0;
  std::printf("%s: %lld frames in blocks of %ld: %.2f ns per stereo sample, real-time factor %.1f%s\n",
              fileName(host.getPath()).c_str(), done, block, perSample, realTime,
              finite ? "" : " (output not finite)");
  return finite ? 0 : 1;
}

}  // namespace

TARNWELL_HOST_COMMAND(bench, "bench", kUsage, runBench);
