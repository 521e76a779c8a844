// Folder listing, folder creation and file length, with '/' as separator.
#pragma once

#include <string>
#include <vector>

struct DirectoryEntry {
  std::string name;
  bool isDirectory = false;
};

class FileSystem {
 public:
  // The entries of folder sorted by name (byte order), so every machine lists
  // them alike. As a wildcard search would, the listing of an existing folder
  // holds "." and ".." (directories), so an empty folder is still found.
  // False, with entries emptied, when the folder cannot be listed.
  static bool listFolder(const char* folder, std::vector<DirectoryEntry>& entries);

  static bool folderExists(const char* path);

  // Creates one folder level; false when it cannot (parent missing, no
  // permission, or something else already has that name).
  static bool createFolder(const char* path);

  // Length in bytes, or -1 when path is no readable regular file.
  static long long fileLength(const char* path);

  // The whole content of a regular file of at most maxSize bytes. Never
  // blocks on what is not a regular file (a FIFO, a device): that is -1, as
  // is a file that cannot be opened or read; -2 for a longer file. The
  // file's length otherwise. bytes is emptied unless the file was read.
  static long long readRegularFile(const char* path, size_t maxSize, std::vector<unsigned char>& bytes);
};
