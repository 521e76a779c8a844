#include "FolderLevels.h"

#include <cstring>

#include "FileSystem.h"
#include "TextBuffer.h"

bool FolderLevels::enter(char* buffer, size_t size, const char* level) {
  if (!buffer || !level || !*level) return false;
  const size_t before = std::strlen(buffer);
  if (!TextBuffer::appendWhole(buffer, size, "/") || !TextBuffer::appendWhole(buffer, size, level)) {
    buffer[before] = 0;
    return false;
  }
  return FileSystem::folderExists(buffer) || FileSystem::createFolder(buffer);
}
