#include "UserSettingsFolder.h"

#include "FolderLevels.h"
#include "SystemFolders.h"
#include "TextBuffer.h"

const char kUserPresetsFolder[] = "00-User Presets";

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
  if (!FolderLevels::enter(level, size, "Tarnwell") || !FolderLevels::enter(level, size, "Plug-In Settings") ||
      !FolderLevels::enter(level, size, product))
    return false;
  char productFolder[1024];
  TextBuffer::copyWhole(productFolder, sizeof(productFolder), level);
  if (!TextBuffer::appendWhole(productFolder, size, "/")) return false;
  if (!FolderLevels::enter(level, size, kUserPresetsFolder)) return false;
  // The sub-folder needs room for its separator and a name when saving.
  if (!TextBuffer::appendWhole(level, size, "/")) return false;
  return TextBuffer::copyWhole(path, size, productFolder);
}
