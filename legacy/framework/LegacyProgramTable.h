// The M program records of a legacy effect, allocated together and
// zero-filled: a record nobody wrote has zero header words, an empty name
// and zero values.
#pragma once

#include <cstddef>
#include <memory>

#include "LegacyProgramRecord.h"

class LegacyProgramTable {
 public:
  LegacyProgramTable(VstInt32 numParams, VstInt32 numRecords);

  VstInt32 count() const { return numRecords; }
  VstInt32 numParams() const { return valueCount; }
  size_t recordSize() const { return LegacyProgramRecord::sizeFor(valueCount); }
  bool isValid(VstInt32 index) const { return index >= 0 && index < numRecords; }

  // Index must be valid.
  LegacyProgramRecord& record(VstInt32 index) {
    return *reinterpret_cast<LegacyProgramRecord*>(storage.get() + static_cast<size_t>(index) * recordSize());
  }
  const LegacyProgramRecord& record(VstInt32 index) const {
    return *reinterpret_cast<const LegacyProgramRecord*>(storage.get() + static_cast<size_t>(index) * recordSize());
  }

 private:
  VstInt32 valueCount;
  VstInt32 numRecords;
  std::unique_ptr<unsigned char[]> storage;
};
