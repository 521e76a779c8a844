// One program of the legacy framework: the header of the VST SDK's program
// record, a 28-byte name, and right behind this header the P normalised
// parameter values, 56 + 4P bytes in all. The same bytes are the host chunk
// and, with the values byte-swapped unless the plug-in keeps native order,
// a program file. Header words other than fxID and numParams are unused:
// zero in the records the effect makes, kept as read in the others.
#pragma once

#include <cstddef>

#include "aeffect.h"

struct LegacyProgramRecord {
  static constexpr int kNameSize = 28;
  static constexpr size_t kHeaderSize = 56;
  static constexpr size_t sizeFor(VstInt32 numParams) { return kHeaderSize + 4 * static_cast<size_t>(numParams); }

  VstInt32 chunkMagic;
  VstInt32 byteSize;
  VstInt32 fxMagic;
  VstInt32 version;
  VstInt32 fxID;       // the program tag, written each time the record is loaded
  VstInt32 fxVersion;
  VstInt32 numParams;  // P, written each time the record is loaded
  char name[kNameSize];

  float* values() { return reinterpret_cast<float*>(reinterpret_cast<unsigned char*>(this) + kHeaderSize); }
  const float* values() const {
    return reinterpret_cast<const float*>(reinterpret_cast<const unsigned char*>(this) + kHeaderSize);
  }

  // Copies at most kNameSize - 1 characters and zero-fills the rest; text
  // may be this record's own name.
  void setName(const char* text);
  // A terminator in the name's last byte, for names taken from outside.
  void terminateName() { name[kNameSize - 1] = 0; }
};

static_assert(sizeof(LegacyProgramRecord) == LegacyProgramRecord::kHeaderSize, "LegacyProgramRecord header layout");
static_assert(offsetof(LegacyProgramRecord, fxID) == 16 && offsetof(LegacyProgramRecord, numParams) == 24 &&
                  offsetof(LegacyProgramRecord, name) == 28,
              "LegacyProgramRecord header layout");
