/*
 * Makes the framework's folders one level at a time, each FolderLevels::enter working on the path
 * the one before it left.
 */
#include "LegacyFolders.h"

#include "FolderLevels.h"
#include "SystemFolders.h"
#include "TextBuffer.h"

const char* const LegacyFolders::kMakerFolder = "Tarnwell";

bool LegacyFolders::ensureMakerFolder() {
  char folder[1024];
  if (!SystemFolders::getDocumentsFolder(folder, sizeof folder)) return true;
  return FolderLevels::enter(folder, sizeof folder, kMakerFolder);
}

bool LegacyFolders::ensureProductFolder(const char* productName, char* path, size_t size) {
  if (!productName || !*productName || !path || size == 0) return false;
  char folder[1024];
  if (!SystemFolders::getProgramFilesFolder(folder, sizeof folder)) return true;
  // The maker folder has to come before the product folder inside it. The first failure ends the
  // chain and path is not written.
  if (!FolderLevels::enter(folder, sizeof folder, kMakerFolder) ||
      !FolderLevels::enter(folder, sizeof folder, productName) || !TextBuffer::appendWhole(folder, sizeof folder, "/"))
    return false;
  return TextBuffer::copyWhole(path, size, folder);
}
