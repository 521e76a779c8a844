/*
 * Copies text into fixed-size buffers, either cut or whole, and measures first so that a refused
 * copy writes nothing.
 */
#include "TextBuffer.h"

#include <cstring>

size_t TextBuffer::copyCut(char* text, size_t size, const char* source) {
  if (!text || size == 0) return 0;
  size_t length = source ? std::strlen(source) : 0;
  // One byte stays free for the terminator: "Piano" into 4 bytes gives "Pia" and returns 3.
  if (length > size - 1) length = size - 1;
  if (length) std::memmove(text, source, length);
  text[length] = 0;
  return length;
}

bool TextBuffer::copyWhole(char* text, size_t size, const char* source) {
  if (!text || !source) return false;
  size_t length = std::strlen(source);
  if (length + 1 > size) return false;
  std::memmove(text, source, length + 1);
  return true;
}

bool TextBuffer::appendWhole(char* text, size_t size, const char* source) {
  if (!text || !source) return false;
  size_t used = strnlen(text, size);
  if (used == size) return false;  // no terminator: not a text we can extend
  size_t length = std::strlen(source);
  // With "ab" in a buffer of 6, "cde" just fits (2 + 3 + 1) and "cdef" is refused.
  if (used + length + 1 > size) return false;
  std::memcpy(text + used, source, length + 1);
  return true;
}
