// Reads the entries of an 'elck' parameter chunk and hands them out in
// order, one at a time, to whoever asks for the type the next entry has.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AAX_ChunkRecord.h"

class ChunkDataParser {
 public:
  enum TypeCode : int32_t { kUnknown = 0, kFloat = 1, kInt32 = 2, kDouble = 3, kInt16 = 4 };

  ChunkDataParser() = default;
  virtual ~ChunkDataParser() = default;

  void clear();
  void readChunk(const AAX_ChunkRecord* chunk);
  // The name is not compared: entries are taken by position and type.
  bool takeNextInt32(const char* name, int32_t* result);
  bool takeNextDouble(const char* name, double* result);

  // Entry k's value as a double, whatever its type; false for an entry of
  // an unknown type or past the end.
  bool entryValue(size_t k, double* result) const;

  size_t size() const { return typeCodes.size(); }
  const std::vector<std::string>& entryNames() const { return names; }
  const std::vector<int32_t>& entryTypes() const { return typeCodes; }
  const std::vector<int64_t>& entryValues() const { return values; }

 private:
  std::vector<std::string> names;
  std::vector<int32_t> typeCodes;
  std::vector<int64_t> values;
  int32_t lastTaken = -1;
};
