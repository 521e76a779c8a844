/*
 * Finds the two folders through one shared lookup that tries an override, then another module's
 * hook, then the system call. The getters only pick which override, hook and call to use. The
 * overrides are shared state that lasts until useSystemFolders() resets both.
 */
#include "SystemFolders.h"

#include <string>

#include "OsHostHooks.h"
#include "SystemCalls.h"
#include "TextBuffer.h"

namespace {

// Inactive means the search goes on; active and missing means the answer is that there is no such
// folder.
struct FolderOverride {
  bool active = false;
  bool missing = false;
  std::string path;

  void set(const char* value) {
    active = true;
    missing = value == nullptr;
    path = value ? value : "";
  }
};

FolderOverride documentsOverride;
FolderOverride programFilesOverride;

typedef bool (*SystemLookup)(std::string&);
typedef int (*HookLookup)(char*, int);

bool lookUp(const FolderOverride& local, HookLookup hook, SystemLookup system, char* path, size_t size) {
  if (!path || size == 0) return false;
  // An active override ends the search even when it fails, so a null one or a path that does not
  // fit gives false. "/docs" needs a size of at least 6.
  if (local.active) return !local.missing && TextBuffer::copyWhole(path, size, local.path.c_str());
  if (hook) return hook(path, (int)size) != 0;
  // The system call fills a local string, so a failure here leaves path untouched.
  std::string found;
  return system(found) && TextBuffer::copyWhole(path, size, found.c_str());
}

}  // namespace

bool SystemFolders::getDocumentsFolder(char* path, size_t size) {
  const TarnwellOsHostHooks* host = foreignOsHostHooks();
  return lookUp(documentsOverride, host ? host->getDocumentsFolder : nullptr, systemcalls::documentsFolder, path,
                size);
}

bool SystemFolders::getProgramFilesFolder(char* path, size_t size) {
  const TarnwellOsHostHooks* host = foreignOsHostHooks();
  return lookUp(programFilesOverride, host ? host->getProgramFilesFolder : nullptr, systemcalls::programFilesFolder,
                path, size);
}

void SystemFolders::overrideDocumentsFolder(const char* path) { documentsOverride.set(path); }

void SystemFolders::overrideProgramFilesFolder(const char* path) { programFilesOverride.set(path); }

void SystemFolders::useSystemFolders() {
  documentsOverride = FolderOverride();
  programFilesOverride = FolderOverride();
}
