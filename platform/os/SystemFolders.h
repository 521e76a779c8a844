// The user's documents folder (what the framework's preset folders live in)
// and the program-files folder the legacy framework puts its folders in.
// Paths use '/' and carry no trailing '/'.
#pragma once

#include <cstddef>

class SystemFolders {
 public:
  // Writes the folder into path (size bytes, terminator included). Returns
  // false and leaves path untouched when the system names none or when it
  // does not fit: a cut path would be another folder. The system's documents
  // folder is created when missing (on Linux, where a new account may lack
  // it); one that cannot be created counts as none.
  static bool getDocumentsFolder(char* path, size_t size);
  static bool getProgramFilesFolder(char* path, size_t size);

  // For tests and hosts: a fixed folder, or null for "the system names none";
  // useSystemFolders() returns both to the system's answer.
  static void overrideDocumentsFolder(const char* path);
  static void overrideProgramFilesFolder(const char* path);
  static void useSystemFolders();
};
