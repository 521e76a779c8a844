/*
 * Splits a parameter chunk into three parallel vectors of names, type codes and raw 64-bit values.
 * The take methods walk them with the cursor lastTaken, while entryValue reads any position
 * without moving it.
 */
#include "ChunkDataParser.h"

#include <cstring>

#include "AAX_CParameterChunk.h"

namespace {

int32_t typeCodeOf(char letter) {
  switch (letter) {
    case 'f': return ChunkDataParser::kFloat;
    case 'l': return ChunkDataParser::kInt32;
    case 'd': return ChunkDataParser::kDouble;
    case 's': return ChunkDataParser::kInt16;
    default: return ChunkDataParser::kUnknown;
  }
}

}  // namespace

void ChunkDataParser::clear() {
  names.clear();
  typeCodes.clear();
  values.clear();
  // The cursor names the last entry handed out, so -1 makes entry 0 the next one.
  lastTaken = -1;
}

void ChunkDataParser::readChunk(const AAX_ChunkRecord* chunk) {
  clear();
  // A missing chunk or a size out of range leaves the parser empty, not holding the previous
  // chunk.
  if (!chunk || chunk->fSize <= 0 || chunk->fSize > kAAX_MaxChunkSize) return;
  for (const AAX_ParameterChunkEntry& entry : AAX_CParameterChunk::Read(chunk->fData, chunk->fSize)) {
    // The first two characters of the name are dropped. A shorter name is stored as empty, not
    // skipped, so that the three vectors stay the same length.
    names.push_back(entry.name.size() >= 2 ? entry.name.substr(2) : std::string());
    typeCodes.push_back(typeCodeOf(entry.letter));
    values.push_back((int64_t)entry.bits);
  }
}

bool ChunkDataParser::takeNextInt32(const char*, int32_t* result) {
  const size_t next = (size_t)(lastTaken + 1);
  // A type mismatch leaves the cursor alone. If the next entry is a double, takeNextInt32 fails
  // and takeNextDouble can still take it.
  if (!result || next >= typeCodes.size() || typeCodes[next] != kInt32) return false;
  *result = (int32_t)values[next];
  ++lastTaken;
  return true;
}

bool ChunkDataParser::takeNextDouble(const char*, double* result) {
  const size_t next = (size_t)(lastTaken + 1);
  if (!result || next >= typeCodes.size() || typeCodes[next] != kDouble) return false;
  std::memcpy(result, &values[next], sizeof(double));
  ++lastTaken;
  return true;
}

bool ChunkDataParser::entryValue(size_t k, double* result) const {
  if (!result || k >= typeCodes.size()) return false;
  switch (typeCodes[k]) {
    case kFloat: {
      // The value holds the float's bit pattern, so it is copied, not converted: 1.0f is stored as
      // 0x3F800000, which a conversion would turn into 1065353216.
      const uint32_t bits = (uint32_t)values[k];
      float value;
      std::memcpy(&value, &bits, sizeof value);
      *result = value;
      return true;
    }
    case kDouble: std::memcpy(result, &values[k], sizeof(double)); return true;
    case kInt32:
    case kInt16: *result = (double)values[k]; return true;
    default: return false;
  }
}
