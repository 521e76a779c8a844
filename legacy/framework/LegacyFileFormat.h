// Program records on their way out of and into the legacy effect: the
// bytes a program or bank file holds, and taking bytes from a file or a
// host chunk over a record without trusting them.
#pragma once

#include <cstddef>

#include "LegacyProgramRecord.h"

class LegacyFileFormat {
 public:
  // The record as a file holds it: header and name as in memory, each of
  // the numParams values byte-swapped (big-endian) unless nativeOrder.
  // Writes LegacyProgramRecord::sizeFor(numParams) bytes to out.
  static void toFile(const LegacyProgramRecord& record, VstInt32 numParams, bool nativeOrder, unsigned char* out);

  // Takes size bytes (at most one record's worth; the rest of the record
  // keeps what it held) over record. Header words and name are taken as
  // they come, the name then terminated inside its field; the values are
  // byte-swapped first when swapValues (only whole records are swapped),
  // then held to 0..1, a NaN keeping the value the record had.
  static void takeRecord(const unsigned char* bytes, size_t size, VstInt32 numParams, bool swapValues,
                         LegacyProgramRecord& record);

  // The program name a file's path gives: the characters after the last
  // '\' or '/' up to the first '.', or to the end, cut to the name field.
  // name holds LegacyProgramRecord::kNameSize bytes.
  static void nameFromPath(const char* path, char* name);
};
