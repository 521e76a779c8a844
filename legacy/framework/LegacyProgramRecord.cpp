/*
 * Sets a record's name through a temporary copy, so text may overlap name.
 */
#include "LegacyProgramRecord.h"

#include <cstring>

void LegacyProgramRecord::setName(const char* text) {
  char copy[kNameSize] = {0};
  if (text) {
    size_t n = 0;
    while (n < kNameSize - 1 && text[n]) ++n;
    std::memcpy(copy, text, n);
  }
  std::memcpy(name, copy, kNameSize);
}
