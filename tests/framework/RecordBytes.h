// Program records written out byte by byte, independently of the bank, to
// compare chunks and files against.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace recordbytes {

inline void putLittle32(std::vector<uint8_t>& out, uint32_t v) {
  for (int b = 0; b < 4; ++b) out.push_back((uint8_t)(v >> (8 * b)));
}

inline void putBig32(std::vector<uint8_t>& out, uint32_t v) {
  for (int b = 3; b >= 0; --b) out.push_back((uint8_t)(v >> (8 * b)));
}

inline uint32_t floatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}

inline void putName(std::vector<uint8_t>& out, const std::string& name, size_t size) {
  for (size_t i = 0; i < size; ++i) out.push_back(i < name.size() ? (uint8_t)name[i] : 0);
}

// Tag (little-endian), 32-byte name, values in the given byte order.
inline std::vector<uint8_t> tagged(uint32_t tag, const std::string& name, const std::vector<float>& values,
                                   bool bigEndianValues = false) {
  std::vector<uint8_t> out;
  putLittle32(out, tag);
  putName(out, name, 32);
  for (float v : values) bigEndianValues ? putBig32(out, floatBits(v)) : putLittle32(out, floatBits(v));
  return out;
}

// Values (little-endian), then the 28-byte name.
inline std::vector<uint8_t> firstStyle(const std::vector<float>& values, const std::string& name) {
  std::vector<uint8_t> out;
  for (float v : values) putLittle32(out, floatBits(v));
  putName(out, name, 28);
  return out;
}

inline std::vector<uint8_t> bytesOf(const void* data, size_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(p, p + size);
}

}  // namespace recordbytes
