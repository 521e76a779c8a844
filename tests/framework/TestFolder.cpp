/*
 * Gives a test a temporary documents folder of its own for as long as the object lives. The
 * constructor makes the folder and points SystemFolders at it, and the destructor undoes both. The
 * override is shared by the whole process, so two of these shouldn't live at once.
 */
#include "TestFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>

#include "SystemFolders.h"

TestFolder::TestFolder() {
  char pattern[] = "/tmp/tarnwell-fw-XXXXXX";
  // mkdtemp writes the final name into pattern, which is why that is a local array and not a
  // pointer to a literal.
  const char* made = mkdtemp(pattern);
  root = made ? made : "";
  SystemFolders::overrideDocumentsFolder(root.c_str());
}

TestFolder::~TestFolder() {
  SystemFolders::useSystemFolders();
  // Taking the error code keeps remove_all from throwing out of the destructor when a file can't
  // be removed.
  std::error_code ignored;
  if (!root.empty()) std::filesystem::remove_all(root, ignored);
}

void TestFolder::writeFile(const std::string& relative, const std::vector<unsigned char>& bytes) const {
  const std::filesystem::path file = std::filesystem::path(root) / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
}

void TestFolder::makeFolder(const std::string& relative) const {
  std::filesystem::create_directories(std::filesystem::path(root) / relative);
}

std::vector<std::string> TestFolder::allFiles() const {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), root).string());
  // The directory iterator promises no order, so the sort lets tests compare the list directly.
  std::sort(files.begin(), files.end());
  return files;
}
