// run PLUGIN: load, open, resume, one second of the synthetic signal in
// blocks of 512 at 44.1 kHz, check the output is finite, close. One line.
#include <cstdio>

#include "ChannelBuffers.h"
#include "CommandSupport.h"
#include "CommandTable.h"
#include "SyntheticSignal.h"

namespace {

const char kUsage[] = "PLUGIN";
const double kRate = 44100.0;
const int kBlock = 512;
// 44100 frames do not divide by 512: 86 full blocks cover 44032, and a last block of 68 covers the
// rest, so the effect also meets a short block.
const int kFrames = 44100;

int runRun(const std::vector<std::string>& args) {
  CommandArguments arguments;
  std::string error;
  if (!arguments.parse(args, {}, error)) return fail(error);
  if (arguments.positional().size() != 1) return usageError("run", kUsage);
  const std::string& path = arguments.positional()[0];
  VstHost host;
  if (!loadAndStart(host, path, kRate, kBlock)) return 1;
  AEffect* e = host.getEffect();
  // Everything the final line needs is copied now, since the effect's record is gone after
  // unload().
  std::string name = displayName(host);
  std::string vendor = host.getVendorString();
  VstInt32 params = e->numParams;

  ChannelBuffers in(e->numInputs, kBlock), out(e->numOutputs, kBlock);
  SyntheticSignal signal(kRate);
  int done = 0;
  while (done < kFrames) {
    int frames = kFrames - done < kBlock ? kFrames - done : kBlock;
    signal.fill(in.data(), in.channels(), frames);
    out.clear();
    host.process(in.data(), out.data(), frames);
    // Only the frames of this block are checked. The message gives the count finished before it,
    // so a failure in the first block reads "after 0 frames".
    if (!out.allFinite(frames))
      return fail(fileName(path) + ": output not finite after " + std::to_string(done) + " frames");
    done += frames;
  }
  // Unloading by hand before printing, not leaving it to the destructor, means the OK line appears
  // only once closing has also returned.
  host.unload();
  std::printf("%s: \"%s\" by %s, %d params, %d frames OK\n", fileName(path).c_str(), name.c_str(),
              vendor.empty() ? "unknown vendor" : vendor.c_str(), params, done);
  return 0;
}

}  // namespace

TARNWELL_HOST_COMMAND(run, "run", kUsage, runRun);
