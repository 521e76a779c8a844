// chunk PLUGIN get FILE | set FILE | roundtrip: the effect's state as the
// host saves and restores it.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "CommandSupport.h"
#include "CommandTable.h"

namespace {

const char kUsage[] = "PLUGIN get FILE | PLUGIN set FILE | PLUGIN roundtrip";

std::vector<float> parameterValues(VstHost& host) {
  std::vector<float> values;
  for (VstInt32 i = 0; i < host.getNumParams(); ++i) values.push_back(host.getParameter(i));
  return values;
}

int chunkGet(VstHost& host, const std::string& path) {
  std::vector<uint8_t> chunk = host.getChunk();
  // Checked before the file is opened, so an effect without a chunk does not truncate an existing
  // file.
  if (chunk.empty()) return fail(fileName(host.getPath()) + " gives no chunk");
  std::ofstream out(path, std::ios::binary);
  if (out) out.write((const char*)chunk.data(), (std::streamsize)chunk.size());
  if (!out) return fail("cannot write chunk file " + path);
  std::printf("%s: %zu bytes\n", fileName(path).c_str(), chunk.size());
  return 0;
}

int chunkSet(VstHost& host, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot read chunk file " + path);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration. An empty file yields an empty chunk, which is still handed to the effect.
  std::vector<uint8_t> chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return fail("cannot read chunk file " + path);
  if (!host.setChunk(chunk)) return fail("the effect refused the chunk from " + path);
  std::printf("set %zu bytes\n", chunk.size());
  // Read back from the effect after the restore, so the listing shows what it made of the chunk.
  std::vector<float> values = parameterValues(host);
  for (size_t i = 0; i < values.size(); ++i)
    std::printf("  param %zu: %s = %.6f\n", i, host.getParameterName((VstInt32)i).c_str(), values[i]);
  return 0;
}

// Takes the chunk, disturbs every parameter, restores the chunk and expects
// the same chunk and the same values back.
int chunkRoundTrip(VstHost& host) {
  std::vector<uint8_t> before = host.getChunk();
  if (before.empty()) return fail(fileName(host.getPath()) + " gives no chunk");
  std::vector<float> valuesBefore = parameterValues(host);
  // Sends each parameter to the end farther from its value: 0.3 becomes 1, while 0.5 and 0.8
  // become 0. Without this step an effect whose setChunk did nothing would still pass.
  for (VstInt32 i = 0; i < host.getNumParams(); ++i)
    host.setParameter(i, valuesBefore[i] < 0.5f ? 1.f : 0.f);
  if (!host.setChunk(before)) return fail("the effect refused its own chunk");
  std::vector<uint8_t> after = host.getChunk();
  // Compares byte for byte, so an effect that writes anything varying into its chunk fails here
  // even when its parameters come back intact.
  if (after != before)
    return fail("chunk differs after the round trip (" + std::to_string(before.size()) + " bytes before, " +
                std::to_string(after.size()) + " after)");
  std::vector<float> valuesAfter = parameterValues(host);
  for (size_t i = 0; i < valuesBefore.size(); ++i) {
    // Exact comparison with no tolerance: both readings come from the same effect, and a restored
    // state is expected to give identical floats.
    if (valuesAfter[i] != valuesBefore[i])
      return fail("parameter " + std::to_string(i) + " differs after the round trip");
  }
  std::printf("round trip OK: %zu bytes, %zu parameters\n", before.size(), valuesBefore.size());
  return 0;
}

int runChunk(const std::vector<std::string>& args) {
  CommandArguments arguments;
  std::string error;
  // With no options listed, any argument starting with "--" is refused, even where a file name is
  // expected.
  if (!arguments.parse(args, {}, error)) return fail(error);
  const std::vector<std::string>& p = arguments.positional();
  bool roundTrip = p.size() == 2 && p[1] == "roundtrip";
  bool getOrSet = p.size() == 3 && (p[1] == "get" || p[1] == "set");
  if (!roundTrip && !getOrSet) return usageError("chunk", kUsage);
  VstHost host;
  // loadAndOpen has already printed the reason, so only the exit status is left to return. The
  // effect is not resumed, as no audio is processed.
  if (!loadAndOpen(host, p[0])) return 1;
  if (roundTrip) return chunkRoundTrip(host);
  return p[1] == "get" ? chunkGet(host, p[2]) : chunkSet(host, p[2]);
}

}  // namespace

TARNWELL_HOST_COMMAND(chunk, "chunk", kUsage, runChunk);
