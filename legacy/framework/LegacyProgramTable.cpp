#include "LegacyProgramTable.h"

#include <new>

// Records are handed to hosts as they lie in memory.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "legacy program records are little-endian");

LegacyProgramTable::LegacyProgramTable(VstInt32 numParams, VstInt32 count)
    : valueCount(numParams < 0 ? 0 : numParams),
      numRecords(count < 0 ? 0 : count),
      storage(new unsigned char[recordSize() * static_cast<size_t>(numRecords)]) {
  // The header and each value become objects of their own types, zeroed.
  for (VstInt32 i = 0; i < numRecords; ++i) {
    unsigned char* at = storage.get() + static_cast<size_t>(i) * recordSize();
    new (at) LegacyProgramRecord();
    for (VstInt32 k = 0; k < valueCount; ++k) new (at + LegacyProgramRecord::kHeaderSize + 4 * k) float(0.f);
  }
}
