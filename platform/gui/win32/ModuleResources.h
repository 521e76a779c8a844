// Windows: the pictures a deliverable carries as resources of its own DLL,
// compiled in by windres: BITMAP resources by number, resources of type PNG
// by name. The kit's resource table falls back to these.
#pragma once

#include "ResourceTable.h"

class ModuleResources {
 public:
  // Null when the module holds no such resource. A BITMAP resource is handed
  // out with its file header restored, as a .bmp file has it; entries stay
  // valid while the module is loaded.
  static const ResourceEntry* find(long id);
  static const ResourceEntry* find(const char* name);
};
