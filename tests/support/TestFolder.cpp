/*
 * Redirects the documents folder of SystemFolders to a temporary folder for as long as the object
 * lives, and writes and lists files there by relative path.
 */
#include "TestFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "SystemFolders.h"

TestFolder::TestFolder() { SystemFolders::overrideDocumentsFolder(path().c_str()); }

// This body runs before the folder member is destroyed, so the redirection ends while the folder
// still exists.
TestFolder::~TestFolder() { SystemFolders::useSystemFolders(); }

void TestFolder::writeFile(const std::string& relative, const std::vector<unsigned char>& bytes) const {
  const std::filesystem::path file = std::filesystem::path(path()) / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
}

void TestFolder::makeFolder(const std::string& relative) const {
  std::filesystem::create_directories(std::filesystem::path(path()) / relative);
}

std::vector<std::string> TestFolder::allFiles() const {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path()))
    if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), path()).string());
  // Directory iteration has no specified order; sorting lets tests compare whole lists.
  std::sort(files.begin(), files.end());
  return files;
}
