// Turns the name a user typed (or a program name from a host) into a name
// that stays a single file inside the preset folder.
#pragma once

#include <cstddef>

class PresetName {
 public:
  // Writes the cleaned name into clean (size bytes): path separators, drive
  // and stream colons, wildcard and quoting characters and control
  // characters become '_', and so do leading dots (a hidden file is never
  // listed); trailing dots and spaces go. False, with clean emptied, when
  // nothing usable is left: an empty or blank name, "." or "..", or a name
  // the system reserves for a device. Inner dots stay.
  static bool clean(const char* typed, char* clean, size_t size);
};
