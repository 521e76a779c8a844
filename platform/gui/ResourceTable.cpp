/*
 * Serves resource lookups from the registered entries in registration order, so the first of two
 * duplicates wins; on Windows a miss goes on to the module's own resources.
 */
#include "ResourceTable.h"

#include <cstring>

#if defined(_WIN32)
// Windows deliverables carry their pictures as resources of the DLL.
#include "win32/ModuleResources.h"
#endif

ResourceTable& ResourceTable::instance() {
  // Built on first call, so registrations running during static initialisation of other sources
  // find it ready.
  static ResourceTable table;
  return table;
}

void ResourceTable::add(const ResourceEntry* list, size_t count) {
  for (size_t i = 0; i < count; ++i) entries.push_back(&list[i]);
}

const ResourceEntry* ResourceTable::find(long id) const {
  if (id < 0) return nullptr;
  for (const ResourceEntry* e : entries)
    if (!e->name && e->id == id) return e;
#if defined(_WIN32)
  return ModuleResources::find(id);
#else
  return nullptr;
#endif
}

const ResourceEntry* ResourceTable::find(const char* name) const {
  if (!name) return nullptr;
  for (const ResourceEntry* e : entries)
    if (e->name && std::strcmp(e->name, name) == 0) return e;
#if defined(_WIN32)
  return ModuleResources::find(name);
#else
  return nullptr;
#endif
}
