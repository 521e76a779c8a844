// bench PLUGIN: the synthetic stereo signal through the effect at the given
// rate and settings, after a warm-up (--warmup, 5 s of audio); only the
// processing calls are timed. With --instances it also measures what one
// more instance costs: the time to create, open and resume it and the
// resident memory it adds.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

#include "ChannelBuffers.h"
#include "CommandSupport.h"
#include "CommandTable.h"
#include "SyntheticSignal.h"

namespace {

const char kUsage[] = "PLUGIN [--seconds S] [--warmup S] [--block B] [--rate R] [--param I=V]... [--instances N]";

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Resident memory of this process in bytes, or -1 when the system won't say.
long long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return -1;
  return resident * (long long)sysconf(_SC_PAGESIZE);
}

bool startWith(VstHost& host, const std::string& path, double rate, long block,
               const std::vector<ParameterSetting>& settings, std::string& error) {
  if (!host.load(path, error)) return false;
  if (!checkParameterIndexes(host, settings, error)) return false;
  host.open();
  host.setSampleRate(rate);
  host.setBlockSize((VstInt32)block);
  for (const ParameterSetting& s : settings) host.setParameter((VstInt32)s.index, (float)s.value);
  host.resume();
  return true;
}

// The library stays loaded by the first instance, so each further one costs
// only what the effect itself does when it is created, opened and resumed.
bool measureInstances(const std::string& path, double rate, long block, const std::vector<ParameterSetting>& settings,
                      long count, std::string& error) {
  std::vector<std::unique_ptr<VstHost>> hosts;
  const long long before = residentBytes();
  const Clock::time_point start = Clock::now();
  for (long i = 0; i < count; ++i) {
    hosts.push_back(std::make_unique<VstHost>());
    if (!startWith(*hosts.back(), path, rate, block, settings, error)) return false;
  }
  const double each = milliseconds(Clock::now() - start) / (double)count;
  const long long after = residentBytes();
  if (before < 0 || after < 0)
    std::printf("instances: %ld, %.3f ms each to create, open and resume\n", count, each);
  else
    std::printf("instances: %ld, %.3f ms each to create, open and resume, %.1f KiB resident each\n", count, each,
                (double)(after - before) / 1024.0 / (double)count);
  return true;
}

int runBench(const std::vector<std::string>& args) {
  CommandArguments arguments;
  std::string error;
  if (!arguments.parse(args, {"--seconds", "--warmup", "--block", "--rate", "--param", "--instances"}, error))
    return fail(error);
  if (arguments.positional().size() != 1) return usageError("bench", kUsage);
  double seconds = 10.0;
  if (arguments.has("--seconds") &&
      (!parseNumber(arguments.value("--seconds"), seconds) || seconds <= 0 || seconds > 3600))
    return fail("seconds must be a number above 0 and at most 3600");
  // Audio run before the timing starts, so a plug-in's first touches of its
  // lines (memory the system zeroes on first use) are not counted as its
  // steady cost.
  double warmup = 5.0;
  if (arguments.has("--warmup") &&
      (!parseNumber(arguments.value("--warmup"), warmup) || warmup < 0 || warmup > 3600))
    return fail("warm-up must be a number of seconds from 0 to 3600");
  long block = 512;
  if (arguments.has("--block") &&
      (!parseInteger(arguments.value("--block"), block) || block < 1 || block > kMaxBlockSize))
    return fail("block size must be a whole number from 1 to " + std::to_string(kMaxBlockSize));
  double rate = 44100.0;
  if (arguments.has("--rate") && (!parseNumber(arguments.value("--rate"), rate) || rate < 1000 || rate > 768000))
    return fail("rate must be a number of hertz from 1000 to 768000");
  long instances = 0;
  if (arguments.has("--instances") &&
      (!parseInteger(arguments.value("--instances"), instances) || instances < 1 || instances > 1000))
    return fail("instances must be a whole number from 1 to 1000");
  std::vector<ParameterSetting> settings;
  if (!parseParameterSettings(arguments, settings, error)) return fail(error);

  const std::string& path = arguments.positional()[0];
  VstHost host;
  const Clock::time_point created = Clock::now();
  if (!startWith(host, path, rate, block, settings, error)) return fail(error);
  const double firstMs = milliseconds(Clock::now() - created);
  AEffect* e = host.getEffect();
  ChannelBuffers in(e->numInputs, (int)block), out(e->numOutputs, (int)block);
  SyntheticSignal signal(rate);
  for (long long warm = 0, warmFrames = (long long)(warmup * rate); warm < warmFrames; warm += block) {
    const int frames = (int)(warmFrames - warm < block ? warmFrames - warm : block);
    signal.fill(in.data(), in.channels(), frames);
    host.process(in.data(), out.data(), frames);
  }
  const long long totalFrames = (long long)(seconds * rate);
  long long done = 0;
  Clock::duration spent{0};
  bool finite = true;
  while (done < totalFrames) {
    int frames = (int)(totalFrames - done < block ? totalFrames - done : block);
    signal.fill(in.data(), in.channels(), frames);
    auto start = Clock::now();
    host.process(in.data(), out.data(), frames);
    spent += Clock::now() - start;
    finite = finite && out.allFinite(frames);
    done += frames;
  }
  double ns = (double)std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count();
  double perSample = done ? ns / (double)done : 0.0;
  double realTime = ns > 0 ? ((double)done / rate) / (ns * 1e-9) : 0.0;
  std::printf("%s: %lld frames in blocks of %ld: %.2f ns per stereo sample, real-time factor %.1f%s\n",
              fileName(host.getPath()).c_str(), done, block, perSample, realTime,
              finite ? "" : " (output not finite)");
  if (instances > 0) {
    std::printf("first instance: %.3f ms to load, create, open and resume\n", firstMs);
    if (!measureInstances(path, rate, block, settings, instances, error)) return fail(error);
  }
  return finite ? 0 : 1;
}

}  // namespace

TARNWELL_HOST_COMMAND(bench, "bench", kUsage, runBench);
