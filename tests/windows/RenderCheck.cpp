// Renders the host's synthetic test signal through one plug-in library, on
// Linux or (under Wine) on Windows, so the two builds' outputs can be set
// side by side:
//   tarnwell-render-check render PLUGIN OUT.raw   interleaved stereo float32
//   tarnwell-render-check compare A.raw B.raw TOLERANCE
// After the render, render goes on with the same instance through the
// library's own entry: a chunk round trip (the chunk taken, every parameter
// moved, the chunk restored: the same chunk and values must come back), then
// a few settings of all parameters, each heard for some blocks, whose output
// must stay finite. It prints what it did and fails when any of it does.
// compare prints how close the two renders come and fails when any sample
// differs by more than TOLERANCE or the lengths differ.
#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "SyntheticSignal.h"
#include "aeffect.h"

namespace {

const int kBlock = 512;
const int kBlocks = 64;
const double kRate = 44100.0;
const int kBlocksPerSetting = 16;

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

VstIntPtr dispatch(AEffect* effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr) {
  return effect->dispatcher(effect, opcode, index, value, ptr, 0.f);
}

std::vector<uint8_t> bankChunk(AEffect* effect) {
  void* data = nullptr;
  const VstIntPtr size = dispatch(effect, effGetChunk, 0, 0, &data);
  if (size <= 0 || !data) return {};
  return std::vector<uint8_t>(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

std::vector<float> parameterValues(AEffect* effect) {
  std::vector<float> values;
  for (VstInt32 i = 0; i < effect->numParams; ++i) values.push_back(effect->getParameter(effect, i));
  return values;
}

// The chunk goes back from a copy of the host's own, as a host restores a
// saved song; it must outlive the call.
bool chunkRoundTrip(AEffect* effect, std::vector<uint8_t>& restored) {
  if (!(effect->flags & effFlagsProgramChunks)) {
    std::printf("no chunks; ");
    return true;
  }
  const std::vector<uint8_t> before = bankChunk(effect);
  const std::vector<float> valuesBefore = parameterValues(effect);
  if (before.empty()) {
    std::printf("FAIL no chunk\n");
    return false;
  }
  for (VstInt32 i = 0; i < effect->numParams; ++i)
    effect->setParameter(effect, i, valuesBefore[size_t(i)] < 0.5f ? 1.f : 0.f);
  restored = before;
  if (!dispatch(effect, effSetChunk, 0, VstIntPtr(restored.size()), restored.data())) {
    std::printf("FAIL its own chunk is refused\n");
    return false;
  }
  if (bankChunk(effect) != before || parameterValues(effect) != valuesBefore) {
    std::printf("FAIL the chunk round trip changes the chunk or the parameters\n");
    return false;
  }
  std::printf("chunk round trip %zu bytes; ", before.size());
  return true;
}

// Every parameter at its lowest, at its highest and spread over the range,
// then back to the values it had.
bool parameterChanges(AEffect* effect, SyntheticSignal& signal, float** in, float** out) {
  const std::vector<float> original = parameterValues(effect);
  const int kSettings = 4;
  bool finite = true;
  for (int setting = 0; setting < kSettings && finite; ++setting) {
    for (VstInt32 i = 0; i < effect->numParams; ++i) {
      float value = original[size_t(i)];
      if (setting == 0) value = 0.f;
      if (setting == 1) value = 1.f;
      if (setting == 2) value = float((i * 7 + 3) % 10) / 9.f;
      effect->setParameter(effect, i, value);
    }
    for (int b = 0; b < kBlocksPerSetting && finite; ++b) {
      signal.fill(in, 2, kBlock);
      effect->processReplacing(effect, in, out, kBlock);
      for (int i = 0; i < kBlock; ++i) finite = finite && std::isfinite(out[0][i]) && std::isfinite(out[1][i]);
    }
    if (!finite) std::printf("FAIL output not finite at parameter setting %d\n", setting + 1);
  }
  if (finite) std::printf("%d parameter settings of %d parameters, output finite\n", kSettings, effect->numParams);
  return finite;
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
  dispatch(effect, effOpen);
  effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, float(kRate));
  dispatch(effect, effSetBlockSize, 0, kBlock);
  dispatch(effect, effMainsChanged, 0, 1);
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
  written = std::fclose(file) == 0 && written;
  if (!written) std::fprintf(stderr, "cannot write %s\n", outPath);
  std::vector<uint8_t> restored;
  const bool ok = written && chunkRoundTrip(effect, restored) && parameterChanges(effect, signal, in, out);
  dispatch(effect, effMainsChanged, 0, 0);
  dispatch(effect, effClose);
  return ok ? 0 : 1;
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
