// A host callback for tests: answers the version request, records
// automation, and hands out a time-information record the test fills.
#pragma once

#include <vector>

#include "aeffect.h"

namespace fakehost {

struct Automation {
  VstInt32 index;
  float value;
};

// Resets everything below to a host that gives no time information.
void reset();
VstIntPtr VSTCALLBACK callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                               float opt);

extern VstTimeInfo timeInfo;
extern bool givesTime;            // false: audioMasterGetTime answers null
extern VstIntPtr lastTimeFilter;  // the filter of the last audioMasterGetTime
extern std::vector<Automation> automations;
extern int displayUpdates;  // audioMasterUpdateDisplay calls

}  // namespace fakehost
