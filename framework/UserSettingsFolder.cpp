#include "UserSettingsFolder.h"

#include "FileSystem.h"
#include "SystemFolders.h"
#include "TextBuffer.h"

const char kUserPresetsFolder[] = "00-User Presets";

namespace {

// Appends "/" + level to the path in buffer and makes sure the folder exists.
bool enterLevel(char* buffer, size_t size, const char* level) {
  if (!TextBuffer::appendWhole(buffer, size, "/") || !TextBuffer::appendWhole(buffer, size, level)) return false;
  return FileSystem::folderExists(buffer) || FileSystem::createFolder(buffer);
}

}  // namespace

bool getUserSettingsFolder(const char* product, char* path, size_t size) {
  if (!product || !*product || !path || size == 0) return false;
  // As long as the longest path a caller may ask for; the caller's size
  // decides below what fits.
  char documents[1024];
  if (!SystemFolders::getDocumentsFolder(documents, sizeof(documents))) return false;

  // Every level is built in a buffer of the caller's size, so a folder that
  // is created can also be named there.
  char level[1024];
  if (size > sizeof(level)) size = sizeof(level);
  if (!TextBuffer::copyWhole(level, size, documents)) return false;
  if (!enterLevel(level, size, "Tarnwell") || !enterLevel(level, size, "Plug-In Settings") ||
      !enterLevel(level, size, product))
    return false;
  char productFolder[1024];
  TextBuffer::copyWhole(productFolder, sizeof(productFolder), level);
  if (!TextBuffer::appendWhole(productFolder, size, "/")) return false;
  if (!enterLevel(level, size, kUserPresetsFolder)) return false;
  // The sub-folder needs room for its separator and a name when saving.
  if (!TextBuffer::appendWhole(level, size, "/")) return false;
  return TextBuffer::copyWhole(path, size, productFolder);
}
