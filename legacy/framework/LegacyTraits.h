// What a legacy plug-in tells the effect base about itself: its product,
// its two counts, its identifiers and its program and bank files. One
// constexpr row per plug-in, read side by side with the plug-in's table of
// constants.
#pragma once

#include "aeffect.h"

struct LegacyTraits {
  const char* productName;       // effect and product string, product folder, about menu
  VstInt32 numParams;            // P: parameters 0 and 1 are internal, P - 1 is "Programs"
  VstInt32 numPrograms;          // M: records in the program table
  VstInt32 uniqueId;             // the VST unique identifier
  VstInt32 programTag;           // the records' fxID
  bool offersChunk;              // hands the host its current record as the chunk
  const char* programExtension;  // program files, without the dot
  const char* bankExtension;     // bank files, without the dot
  const char* defaultBankName;   // what "Save Bank..." proposes
  bool nativeOrderFiles;         // file values in native order instead of big-endian
};
