// The parameter chunk 'elck': a marker and then one entry per parameter,
// each a zero-ended name whose first letter gives the value's type, padding
// to a multiple of 4 from the start of the data, and a big-endian value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AAX.h"

class AAX_CParameterManager;

const AAX_CTypeID kAAX_ParameterChunkID = AAX_FOURCC('e', 'l', 'c', 'k');

struct AAX_ParameterChunkEntry {
  std::string name;    // as stored, letter and separator included
  char letter = 0;     // first character of the name
  uint64_t bits = 0;   // the value's raw bits, widened
};

class AAX_CParameterChunk {
 public:
  // The data part for the manager's parameters, in index order.
  static std::vector<unsigned char> Write(const AAX_CParameterManager& parameters);
  // Entries of a data part; a wrong marker or 4 bytes or fewer give none.
  // Reading stops before an entry whose value would pass the end.
  static std::vector<AAX_ParameterChunkEntry> Read(const unsigned char* data, int32_t size);
  // Bytes of value that follow an entry of this letter.
  static int ValueBytes(char letter);
};
