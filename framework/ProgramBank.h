// Storage for an effect's program records, in one of the two binary layouts
// hosts and preset files hold byte for byte:
//   tagged:      int32 tag (little-endian), 32-byte name, N float32 values
//   first-style: N float32 values, 28-byte name
// Records are zero-filled when the bank is made, so a record nobody wrote
// has tag 0, an empty name and zero values.
#pragma once

#include <memory>

#include "aeffect.h"

class ProgramBank {
 public:
  enum class Layout { kTagged, kFirstStyle };
  static constexpr int kTaggedNameSize = 32;
  static constexpr int kFirstStyleNameSize = 28;
  static constexpr int kTaggedHeaderSize = 4 + kTaggedNameSize;

  ProgramBank(Layout layout, VstInt32 numValues, VstInt32 numRecords);

  Layout layout() const { return recordLayout; }
  VstInt32 count() const { return numRecords; }
  VstInt32 numValues() const { return valueCount; }
  VstInt32 recordSize() const { return recordFloats * 4; }
  int nameSize() const { return recordLayout == Layout::kTagged ? kTaggedNameSize : kFirstStyleNameSize; }
  bool isValid(VstInt32 index) const { return index >= 0 && index < numRecords; }

  // The record's bytes, recordSize() of them. Index must be valid.
  void* data(VstInt32 index) { return storage.get() + index * recordFloats; }
  float* values(VstInt32 index);
  char* name(VstInt32 index);
  VstInt32 tag(VstInt32 index) const;  // 0 in the first-style layout
  void setTag(VstInt32 index, VstInt32 tag);

  // Copies at most nameSize() - 1 characters and zero-fills the rest.
  void setName(VstInt32 index, const char* text);
  // Puts a terminator in the name's last byte, for names taken from outside.
  void terminateName(VstInt32 index) { name(index)[nameSize() - 1] = 0; }

 private:
  Layout recordLayout;
  VstInt32 valueCount;
  VstInt32 numRecords;
  VstInt32 recordFloats;
  std::unique_ptr<float[]> storage;
};
