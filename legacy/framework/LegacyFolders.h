// The folders the legacy framework makes: the maker folder in the user's
// documents (tried when an effect is created) and the maker and product
// folders in the program-files folder (made by every effect's constructor).
// Paths use '/'.
#pragma once

#include <cstddef>

class LegacyFolders {
 public:
  static const char* const kMakerFolder;  // "Tarnwell"

  // Makes sure "<documents>/Tarnwell" exists. True when it does afterwards
  // or when the system names no documents folder (nothing to make).
  static bool ensureMakerFolder();

  // Makes sure "<program files>/Tarnwell/<productName>" exists and writes
  // it, with a closing '/', into path (size bytes). True without touching
  // path when the system names no program-files folder; false when a level
  // cannot be made or the path would not fit whole.
  static bool ensureProductFolder(const char* productName, char* path, size_t size);
};
