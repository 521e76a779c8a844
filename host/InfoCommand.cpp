// info PLUGIN: everything a host reads from an effect.
#include <cstdio>

#include "CommandSupport.h"
#include "CommandTable.h"

namespace {

// The capabilities our effects answer, asked of every effect.
const char* const kEffectCapabilities[] = {
    "receiveVstTimeInfo", "plugAsChannelInsert", "plugAsSend", "1in1out", "1in2out", "2in2out",
    "sendVstEvents", "sendVstMidiEvent", "sendVstTimeInfo", "receiveVstEvents", "receiveVstMidiEvent",
    "offline", "mixDryWet", "noRealTime", "multipass", "metapass", "2in1out", "2in4out", "4in2out",
    "4in4out", "4in8out", "8in4out", "8in8out", "midiProgramNames", "conformsToWindowRules", "bypass",
};

const char kUsage[] = "PLUGIN";

struct FlagName {
  VstInt32 bit;
  const char* name;
};

// Bits with no entry here still show in the hex value printed before the names: flags of 0x31
// print as "flags: 0x31 editor replacing chunks".
const FlagName kFlags[] = {
    {effFlagsHasEditor, "editor"},          {effFlagsCanReplacing, "replacing"},
    {effFlagsProgramChunks, "chunks"},      {effFlagsIsSynth, "synth"},
    {effFlagsNoSoundInStop, "noSoundInStop"}, {effFlagsCanDoubleReplacing, "doubleReplacing"},
};

// No audio is processed here. The host is a local, so its destructor closes the effect and unloads
// the library on every return path.
int runInfo(const std::vector<std::string>& args) {
  CommandArguments arguments;
  std::string error;
  if (!arguments.parse(args, {}, error)) return fail(error);
  if (arguments.positional().size() != 1) return usageError("info", kUsage);
  VstHost host;
  if (!loadAndOpen(host, arguments.positional()[0])) return 1;
  // This is the effect's own record, not a copy, so it may be read only while the host stays
  // loaded.
  AEffect* e = host.getEffect();

  std::printf("file: %s\n", fileName(host.getPath()).c_str());
  std::printf("effect name: %s\n", host.getEffectName().c_str());
  std::printf("vendor: %s\n", host.getVendorString().c_str());
  std::printf("product: %s\n", host.getProductString().c_str());
  std::printf("vendor version: %d\n", host.getVendorVersion());
  std::printf("VST version: %d\n", (int)host.dispatch(effGetVstVersion));
  // The text form shows unprintable bytes as dots, so only the hex form is exact.
  std::printf("unique ID: %s (0x%08x)\n", host.getUniqueIdText().c_str(), (unsigned)e->uniqueID);
  std::printf("version: %d\n", e->version);
  std::printf("category: %d\n", (int)host.dispatch(effGetPlugCategory));
  std::printf("inputs: %d\noutputs: %d\n", e->numInputs, e->numOutputs);
  std::printf("flags: 0x%x", (unsigned)e->flags);
  for (const FlagName& f : kFlags)
    if (e->flags & f.bit) std::printf(" %s", f.name);
  std::printf("\ninitial delay: %d\n", e->initialDelay);
  std::printf("tail size: %d\n", (int)host.dispatch(effGetTailSize));

  std::printf("programs: %d (current %d)\n", e->numPrograms, host.getProgram());
  // Names are asked for by index so that the current program need not be switched. An effect that
  // does not answer the indexed query gets a name only on its current program's line.
  for (VstInt32 p = 0; p < e->numPrograms; ++p)
    std::printf("  program %d: %s\n", p, host.getProgramNameIndexed(p).c_str());

  std::printf("parameters: %d\n", e->numParams);
  for (VstInt32 i = 0; i < e->numParams; ++i) {
    std::printf("  param %d: %s = %s %s (%.6f)\n", i, host.getParameterName(i).c_str(),
                host.getParameterDisplay(i).c_str(), host.getParameterLabel(i).c_str(), host.getParameter(i));
  }

  std::printf("canDo:");
  // The raw answer is printed: by VST convention 1 means yes, -1 no and 0 don't know.
  for (const char* capability : kEffectCapabilities) std::printf(" %s=%d", capability, host.canDo(capability));
  std::printf("\n");

  // The chunk is requested only when the flag is set, as an effect without it need not implement
  // effGetChunk. A size of 0 means the effect handed over no data.
  if (e->flags & effFlagsProgramChunks)
    std::printf("chunk size: %zu\n", host.getChunk().size());
  else
    std::printf("chunk size: none (no chunks)\n");
  return 0;
}

}  // namespace

TARNWELL_HOST_COMMAND(info, "info", kUsage, runInfo);
