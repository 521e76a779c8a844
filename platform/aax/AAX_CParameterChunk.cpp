/*
 * Turns a manager's parameters into the bytes of the parameter chunk and parses such bytes back
 * into entries. Write and Read depend on the same name limit, padding, value widths and byte
 * order, so a change on one side needs its match on the other. Read yields names and raw bits
 * only; applying them to parameters is left to its caller.
 */
#include "AAX_CParameterChunk.h"

#include <cstring>

#include "AAX_CParameterManager.h"

namespace {

const unsigned char kMarker[4] = {1, 1, 1, 1};
const size_t kMaxNameLength = 255;

void putBigEndian(std::vector<unsigned char>& out, uint64_t bits, int bytes) {
  // The most significant byte goes first: 1.0f has the bits 0x3F800000 and is written as 3F 80 00
  // 00 on any machine.
  for (int i = bytes - 1; i >= 0; --i) out.push_back((unsigned char)(bits >> (8 * i)));
}

uint64_t getBigEndian(const unsigned char* in, int bytes) {
  uint64_t bits = 0;
  for (int i = 0; i < bytes; ++i) bits = (bits << 8) | in[i];
  return bits;
}

}  // namespace

int AAX_CParameterChunk::ValueBytes(char letter) { return letter == 'd' ? 8 : 4; }

std::vector<unsigned char> AAX_CParameterChunk::Write(const AAX_CParameterManager& parameters) {
  std::vector<unsigned char> out(kMarker, kMarker + 4);
  for (int32_t i = 0; i < parameters.NumParameters(); ++i) {
    const AAX_IParameter* parameter = parameters.GetParameter(i);
    const char letter = static_cast<char>(parameter->ChunkValueType());
    std::string name = std::string(1, letter) + "_" + parameter->Identifier();
    // Read stops looking for the zero at this same length, so a name cut to 255 characters still
    // has its zero where Read skips one byte.
    if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
    out.insert(out.end(), name.begin(), name.end());
    // For f_gain starting at offset 4, the name brings the size to 10, the zero to 11, padding to
    // 12 and the float to 16, so the next entry starts aligned.
    out.push_back(0);
    while (out.size() % 4) out.push_back(0);
    uint64_t bits = 0;
    switch (letter) {
      case 'f': {
        float value = 0;
        parameter->GetValueAsFloat(&value);
        uint32_t raw;
        // Going through a 32-bit integer puts the float's bits in the low half of bits whatever
        // the machine's byte order.
        std::memcpy(&raw, &value, 4);
        bits = raw;
        break;
      }
      case 'd': {
        double value = 0;
        parameter->GetValueAsDouble(&value);
        std::memcpy(&bits, &value, 8);
        break;
      }
      default: {
        int32_t value = 0;
        bool flag = false;
        if (parameter->GetValueAsBool(&flag)) value = flag ? 1 : 0;
        else parameter->GetValueAsInt32(&value);
        bits = (uint32_t)value;
        break;
      }
    }
    putBigEndian(out, bits, ValueBytes(letter));
  }
  return out;
}

std::vector<AAX_ParameterChunkEntry> AAX_CParameterChunk::Read(const unsigned char* data, int32_t size) {
  std::vector<AAX_ParameterChunkEntry> entries;
  if (!data || size <= 4 || std::memcmp(data, kMarker, 4) != 0) return entries;
  const size_t n = (size_t)size;
  size_t offset = 4;
  while (offset < n) {
    size_t length = 0;
    while (length < kMaxNameLength && offset + length < n && data[offset + length] != 0) ++length;
    AAX_ParameterChunkEntry entry;
    entry.name.assign(reinterpret_cast<const char*>(data + offset), length);
    entry.letter = length > 0 ? entry.name[0] : 0;
    size_t valueAt = offset + length + 1;  // past the zero byte
    valueAt = (valueAt + 3) & ~size_t(3);
    const int bytes = ValueBytes(entry.letter);
    // The first test protects the unsigned subtraction: a name without a zero puts valueAt past n,
    // and n - valueAt would wrap to a huge number. Entries already read are kept.
    if (valueAt > n || n - valueAt < (size_t)bytes) break;
    if (entry.letter == 's')
      entry.bits = (uint64_t)(int64_t)(int16_t)getBigEndian(data + valueAt, 2);
    else if (entry.letter == 'l')
      entry.bits = (uint64_t)(int64_t)(int32_t)getBigEndian(data + valueAt, 4);
    else
      entry.bits = getBigEndian(data + valueAt, bytes);
    entries.push_back(std::move(entry));
    offset = valueAt + (size_t)bytes;
  }
  return entries;
}
