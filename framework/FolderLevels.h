// Walking down a folder path one level at a time, making each level that
// is missing: what the preset folders of every framework line are built on.
#pragma once

#include <cstddef>

class FolderLevels {
 public:
  // Appends "/" and level to the path in buffer (size bytes) and makes sure
  // that folder exists, creating it when it is missing. False when the path
  // would not fit whole (buffer left as it was) or the folder cannot be made.
  static bool enter(char* buffer, size_t size, const char* level);
};
