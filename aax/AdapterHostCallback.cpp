/*
 * Answers the effect's requests to its host in two stages. The first switch handles what needs no
 * plug-in instance and so also works with a null effect; the second acts on the VOV2UVO_Parameters
 * object stored in the effect's user field. Opcodes that neither stage knows get 0.
 */
#include "AdapterHostCallback.h"

#include <cstring>

#include "VOV2UVO_GUI.h"
#include "VOV2UVO_Parameters.h"

namespace {

const VstIntPtr kHostVersion = 2048;

const char* const kHostCapabilities[] = {
    "sendVstEvents",   "sendVstMidiEvent", "sendVstTimeInfo",        "receiveVstEvents",
    "receiveVstMidiEvent", "acceptIOChanges", "reportConnectionChanges",
};

// The comparison is exact and case-sensitive; a null or unknown name counts as unsupported.
bool hostCanDo(const char* capability) {
  if (!capability) return false;
  for (const char* known : kHostCapabilities)
    if (std::strcmp(capability, known) == 0) return true;
  return false;
}

}  // namespace

VstIntPtr VSTCALLBACK adapterHostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                          void* ptr, float opt) {
  switch (opcode) {
    case audioMasterVersion: return kHostVersion;
    case audioMasterWantMidi: return 0;
    case audioMasterGetCurrentProcessLevel: return 0;
    case audioMasterGetVendorString:
      if (ptr) std::strcpy(static_cast<char*>(ptr), "VOV2UVO");
      return 0;
    case audioMasterCanDo: return hostCanDo(static_cast<const char*>(ptr)) ? 1 : 0;
    case audioMasterUpdateDisplay: return 0;
    default: break;
  }

  // The temporary effect of the description has no instance behind it.
  VOV2UVO_Parameters* instance = effect ? static_cast<VOV2UVO_Parameters*>(effect->user) : nullptr;
  if (!instance) return 0;

  switch (opcode) {
    case audioMasterAutomate:
    case audioMasterBeginEdit:
    case audioMasterEndEdit: instance->forwardEditRequest(opcode, index, opt); return 0;
    // The effect gets the address of the instance's own record, not a copy. The processing code
    // refills that record before each block, so the effect reads the times of the current block.
    case audioMasterGetTime: return reinterpret_cast<VstIntPtr>(&instance->timeInfo);
    case audioMasterIOChanged: instance->reportLatency(); return 0;
    case audioMasterSizeWindow:
      // The pointer is set only while a view is initialized, so a size request without one is
      // ignored.
      if (instance->gui) instance->gui->resizeView();
      return 0;
    default: return 0;
  }
}
