// Copies into the fixed-size text buffers the framework and its callers keep.
// A name is cut to fit; a path is all or nothing, since a cut path would name
// another folder.
#pragma once

#include <cstddef>

class TextBuffer {
 public:
  // Copies source into text (size bytes, terminator included), cut to fit.
  // Returns the number of characters kept.
  static size_t copyCut(char* text, size_t size, const char* source);

  // Copies source whole into text, or leaves text untouched and returns false
  // when it does not fit.
  static bool copyWhole(char* text, size_t size, const char* source);

  // Appends source whole to the text already in the buffer, or leaves it
  // untouched and returns false when the result would not fit.
  static bool appendWhole(char* text, size_t size, const char* source);
};
