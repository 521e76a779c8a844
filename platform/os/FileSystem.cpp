/*
 * Guards the file system calls: null and empty paths are turned away before the system is asked,
 * and output vectors are emptied on failure.
 */
#include "FileSystem.h"

#include <algorithm>

#include "SystemCalls.h"

bool FileSystem::listFolder(const char* folder, std::vector<DirectoryEntry>& entries) {
  entries.clear();
  if (!folder || !*folder) return false;
  if (!systemcalls::listFolder(folder, entries)) {
    entries.clear();
    return false;
  }
  // Sorted by name, so callers do not depend on the order in which the system lists a folder.
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  return true;
}

bool FileSystem::folderExists(const char* path) { return path && *path && systemcalls::isFolder(path); }

bool FileSystem::createFolder(const char* path) { return path && *path && systemcalls::createFolder(path); }

// A missing path gives -1, which cannot be mistaken for an empty file's 0.
long long FileSystem::fileLength(const char* path) {
  if (!path || !*path) return -1;
  return systemcalls::fileLength(path);
}

long long FileSystem::readRegularFile(const char* path, size_t maxSize, std::vector<unsigned char>& bytes) {
  bytes.clear();
  if (!path || !*path) return -1;
  const long long length = systemcalls::readRegularFile(path, maxSize, bytes);
  // A read that fails partway may have left bytes behind; a negative result comes with none.
  if (length < 0) bytes.clear();
  return length;
}
