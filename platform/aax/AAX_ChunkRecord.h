// A saved chunk of plug-in state as host and plug-in pass it: a fixed header
// and then fSize bytes of data. Integers are in native byte order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "AAX.h"

struct AAX_ChunkRecord {
  int32_t fSize;  // bytes of data
  int32_t fVersion;
  int32_t fManufacturerID;
  int32_t fProductID;
  int32_t fPlugInID;
  int32_t fChunkID;
  char fName[32];
  unsigned char fData[8];  // really fSize bytes
};

const size_t kAAX_ChunkHeaderSize = offsetof(AAX_ChunkRecord, fData);
static_assert(kAAX_ChunkHeaderSize == 56, "chunk header layout");
// Chunks beyond this are not taken: no state of ours comes near it.
const int32_t kAAX_MaxChunkSize = 16 * 1024 * 1024;

// Bytes a host allocates for a chunk of the given data size.
inline size_t AAX_ChunkRecordBytes(uint32_t dataSize) {
  const size_t bytes = kAAX_ChunkHeaderSize + dataSize;
  return bytes < sizeof(AAX_ChunkRecord) ? sizeof(AAX_ChunkRecord) : bytes;
}
