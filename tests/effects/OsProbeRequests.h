// What the OS probe test effect does for each vendorSpecific index.
#pragma once

enum OsProbeRequest {
  kProbeQuestion = 1,   // ptr: text; answers 1 for Yes
  kProbePresetName,     // ptr: buffer of value bytes; answers 1 for OK
  kProbeDocuments,      // ptr: buffer of value bytes; answers 1 when found
  kProbeInputState,     // answers the held bits
  kProbeOpen,           // ptr: address
  kProbeTicks,          // answers the tick count
  kProbeAutomate,       // value: parameter index, opt: value; with begin/end edit and a display update
  kProbeTime,           // ptr: VstTimeInfo to copy the host's time into; answers 1 when given
};
