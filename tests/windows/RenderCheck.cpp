// Renders the host's synthetic test signal through one plug-in library, on
// Linux or (under Wine) on Windows, so the two builds' outputs can be set
// side by side:
//   tarnwell-render-check render PLUGIN OUT.raw   interleaved stereo float32
//   tarnwell-render-check compare A.raw B.raw TOLERANCE
// compare prints how close the two renders come and fails when any sample
// differs by more than TOLERANCE or the lengths differ.
#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "SyntheticSignal.h"
#include "aeffect.h"

namespace {

const int kBlock = 512;
const int kBlocks = 64;
const double kRate = 44100.0;

VstIntPtr VSTCALLBACK hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

typedef AEffect* (*EntryProc)(audioMasterCallback);

EntryProc findEntry(const char* path) {
#if defined(_WIN32)
  HMODULE library = LoadLibraryA(path);
  return library ? reinterpret_cast<EntryProc>(reinterpret_cast<void*>(GetProcAddress(library, "main"))) : nullptr;
#else
  void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  return library ? reinterpret_cast<EntryProc>(dlsym(library, "main")) : nullptr;
#endif
}

int render(const char* pluginPath, const char* outPath) {
  EntryProc entry = findEntry(pluginPath);
  if (!entry) {
    std::fprintf(stderr, "%s: no library with an entry main\n", pluginPath);
    return 1;
  }
  AEffect* effect = entry(hostCallback);
  if (!effect || effect->magic != kEffectMagic || effect->numInputs != 2 || effect->numOutputs != 2) {
    std::fprintf(stderr, "%s: no stereo effect\n", pluginPath);
    return 1;
  }
  effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.f);
  effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, float(kRate));
  effect->dispatcher(effect, effSetBlockSize, 0, kBlock, nullptr, 0.f);
  effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.f);
  SyntheticSignal signal(kRate);
  std::vector<float> inputs(2 * kBlock), outputs(2 * kBlock), frames(2 * kBlock);
  float* in[2] = {inputs.data(), inputs.data() + kBlock};
  float* out[2] = {outputs.data(), outputs.data() + kBlock};
  std::FILE* file = std::fopen(outPath, "wb");
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", outPath);
    return 1;
  }
  bool written = true;
  for (int b = 0; b < kBlocks && written; ++b) {
    signal.fill(in, 2, kBlock);
    effect->processReplacing(effect, in, out, kBlock);
    for (int i = 0; i < kBlock; ++i) {
      frames[2 * i] = out[0][i];
      frames[2 * i + 1] = out[1][i];
    }
    written = std::fwrite(frames.data(), sizeof(float), frames.size(), file) == frames.size();
  }
  effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.f);
  effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.f);
  return std::fclose(file) == 0 && written ? 0 : 1;
}

bool readAll(const char* path, std::vector<float>& samples) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  float buffer[1024];
  size_t got;
  while ((got = std::fread(buffer, sizeof(float), 1024, file)) > 0) samples.insert(samples.end(), buffer, buffer + got);
  std::fclose(file);
  return true;
}

int compare(const char* a, const char* b, double tolerance) {
  std::vector<float> first, second;
  if (!readAll(a, first) || !readAll(b, second)) {
    std::fprintf(stderr, "cannot read %s or %s\n", a, b);
    return 1;
  }
  if (first.size() != second.size() || first.empty()) {
    std::printf("lengths differ: %zu and %zu samples\n", first.size(), second.size());
    return 1;
  }
  double largest = 0.0, peak = 0.0;
  size_t equal = 0;
  bool finite = true;
  for (size_t i = 0; i < first.size(); ++i) {
    finite = finite && std::isfinite(first[i]) && std::isfinite(second[i]);
    const double difference = std::fabs(double(first[i]) - double(second[i]));
    if (difference > largest) largest = difference;
    if (first[i] == second[i]) ++equal;
    if (std::fabs(first[i]) > peak) peak = std::fabs(first[i]);
  }
  std::printf("%zu samples, %zu identical, largest difference %.3g (peak level %.3g)\n", first.size(), equal,
              largest, peak);
  // A silent render would match anything silent: the effect must pass signal.
  return finite && peak > 0.0 && largest <= tolerance ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "render") return render(argv[2], argv[3]);
  if (argc == 5 && std::string_view(argv[1]) == "compare") return compare(argv[2], argv[3], std::atof(argv[4]));
  std::fprintf(stderr, "usage: %s render PLUGIN OUT.raw | compare A.raw B.raw TOLERANCE\n", argv[0]);
  return 2;
}
