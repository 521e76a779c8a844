// Whole-file reads and writes of preset files. A write goes to a temporary
// file in the same folder that then replaces the target, so a failed or
// interrupted save never leaves a truncated or half-overwritten preset.
#pragma once

#include <cstddef>
#include <vector>

class PresetFile {
 public:
  // True only when every byte reached the disk under path.
  static bool writeReplacing(const char* path, const void* data, size_t size);

  // Reads the whole file when it holds at most maxSize bytes. The file's
  // length, or -1 when it is no regular file (never waiting on a FIFO or a
  // device) or cannot be opened or read, or -2 when it is longer.
  static long long read(const char* path, size_t maxSize, std::vector<unsigned char>& bytes);

  // Reverses the byte order of count 32-bit words in place.
  static void swapWords(void* words, size_t count);
};
