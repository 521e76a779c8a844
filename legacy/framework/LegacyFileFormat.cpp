/*
 * Turns program records into file bytes and back, and takes a program name from a path. The values
 * lie directly behind the struct, so a record passed in needs sizeFor(numParams) bytes of memory:
 * 96 for 10 parameters.
 */
#include "LegacyFileFormat.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "PresetFile.h"

void LegacyFileFormat::toFile(const LegacyProgramRecord& record, VstInt32 numParams, bool nativeOrder,
                              unsigned char* out) {
  const size_t size = LegacyProgramRecord::sizeFor(numParams);
  std::memcpy(out, &record, size);
  if (!nativeOrder) PresetFile::swapWords(out + LegacyProgramRecord::kHeaderSize, static_cast<size_t>(numParams));
}

void LegacyFileFormat::takeRecord(const unsigned char* bytes, size_t size, VstInt32 numParams, bool swapValues,
                                  LegacyProgramRecord& record) {
  const size_t recordSize = LegacyProgramRecord::sizeFor(numParams);
  if (!bytes || size == 0) return;
  if (size > recordSize) size = recordSize;
  // Starts as a copy of the old record, so short input keeps the old tail, and record changes only
  // after the values are checked.
  std::vector<unsigned char> merged(recordSize);
  std::memcpy(merged.data(), &record, recordSize);
  std::memcpy(merged.data(), bytes, size);
  // After short input some values are still the record's own, already in memory order; swapping
  // would spoil them.
  if (swapValues && size == recordSize)
    PresetFile::swapWords(merged.data() + LegacyProgramRecord::kHeaderSize, static_cast<size_t>(numParams));

  const float* before = record.values();
  for (VstInt32 i = 0; i < numParams; ++i) {
    float value;
    std::memcpy(&value, merged.data() + LegacyProgramRecord::kHeaderSize + 4 * static_cast<size_t>(i), 4);
    // Tested first, because a NaN fails both range comparisons and would pass through.
    if (std::isnan(value))
      value = before[i];
    else if (value < 0.f)
      value = 0.f;
    else if (value > 1.f)
      value = 1.f;
    std::memcpy(merged.data() + LegacyProgramRecord::kHeaderSize + 4 * static_cast<size_t>(i), &value, 4);
  }
  std::memcpy(&record, merged.data(), recordSize);
  record.terminateName();
}

void LegacyFileFormat::nameFromPath(const char* path, char* name) {
  std::memset(name, 0, LegacyProgramRecord::kNameSize);
  if (!path) return;
  const char* start = path;
  for (const char* c = path; *c; ++c)
    if (*c == '\\' || *c == '/') start = c + 1;
  // "C:/a/Lead.v2.fxp" gives "Lead"; the zero fill above supplies the terminator.
  size_t n = 0;
  while (n < LegacyProgramRecord::kNameSize - 1 && start[n] && start[n] != '.') ++n;
  std::memcpy(name, start, n);
}
