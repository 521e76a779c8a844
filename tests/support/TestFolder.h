// A temporary folder for one test, standing in as the user's documents
// folder while it lives; removed with everything in it afterwards.
#pragma once

#include <string>
#include <vector>

#include "TempFolder.h"

class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::string& path() const { return folder.path(); }
  // Writes bytes into a file below the folder, making its parents.
  void writeFile(const std::string& relative, const std::vector<unsigned char>& bytes) const;
  void makeFolder(const std::string& relative) const;
  // Every regular file below the folder, relative to it, sorted.
  std::vector<std::string> allFiles() const;

 private:
  TempFolder folder;
};
