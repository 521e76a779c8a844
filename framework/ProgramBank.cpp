/*
 * Lays out the records as one block of floats and finds each field by its offset from the record's
 * start. Accessors don't check the index, so callers test isValid() first.
 */
#include "ProgramBank.h"

#include <cstring>

// Records are stored and handed to hosts as they lie in memory.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "program records are little-endian");

// Ten values take 10 + 36 / 4 = 19 floats (76 bytes) tagged and 10 + 28 / 4 = 17 first-style. The
// members are initialised in declaration order, which recordFloats and storage rely on.
ProgramBank::ProgramBank(Layout layout, VstInt32 numValues, VstInt32 count)
    : recordLayout(layout),
      valueCount(numValues < 0 ? 0 : numValues),
      numRecords(count < 0 ? 0 : count),
      recordFloats(valueCount + (layout == Layout::kTagged ? kTaggedHeaderSize : kFirstStyleNameSize) / 4),
      storage(new float[static_cast<size_t>(recordFloats) * numRecords]()) {}

float* ProgramBank::values(VstInt32 index) {
  float* record = storage.get() + index * recordFloats;
  return recordLayout == Layout::kTagged ? record + kTaggedHeaderSize / 4 : record;
}

char* ProgramBank::name(VstInt32 index) {
  float* record = storage.get() + index * recordFloats;
  return reinterpret_cast<char*>(recordLayout == Layout::kTagged ? record + 1 : record + valueCount);
}

VstInt32 ProgramBank::tag(VstInt32 index) const {
  if (recordLayout != Layout::kTagged) return 0;
  VstInt32 tag;
  // memcpy reads the integer out of float storage without breaking the aliasing rules.
  std::memcpy(&tag, storage.get() + index * recordFloats, sizeof(tag));
  return tag;
}

void ProgramBank::setTag(VstInt32 index, VstInt32 tag) {
  if (recordLayout == Layout::kTagged) std::memcpy(storage.get() + index * recordFloats, &tag, sizeof(tag));
}

void ProgramBank::setName(VstInt32 index, const char* text) {
  char* field = name(index);
  const int size = nameSize();
  int n = 0;
  if (text)
    while (n < size - 1 && text[n]) ++n;
  if (n) std::memcpy(field, text, n);
  // Zeroing the rest removes a longer old name from the bytes that get saved.
  std::memset(field + n, 0, size - n);
}
