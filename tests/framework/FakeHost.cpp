/*
 * Plays the host for effects under test, with its state in globals that a test sets or reads
 * directly. That state carries over from one test to the next until reset is called.
 */
#include "FakeHost.h"

#include <cstring>

namespace fakehost {

VstTimeInfo timeInfo;
bool givesTime = false;
VstIntPtr lastTimeFilter = 0;
std::vector<Automation> automations;
int displayUpdates = 0;

void reset() {
  std::memset(&timeInfo, 0, sizeof(timeInfo));
  givesTime = false;
  lastTimeFilter = 0;
  automations.clear();
  displayUpdates = 0;
}

VstIntPtr VSTCALLBACK callback(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void*, float opt) {
  switch (opcode) {
    case audioMasterVersion: return kVstVersion;
    case audioMasterAutomate: automations.push_back({index, opt}); return 0;
    case audioMasterUpdateDisplay: ++displayUpdates; return 0;
    case audioMasterGetTime:
      // The filter is recorded even when no time is given, so a test can check the request alone.
      lastTimeFilter = value;
      return givesTime ? (VstIntPtr)&timeInfo : 0;
    default: return 0;
  }
}

}  // namespace fakehost
