// The resources carried inside one deliverable: skin bitmaps by number (BMP)
// and by name (PNG) as embedded bytes. Each deliverable links its own copy of
// the kit, so the table is per deliverable; the generated skin source of a
// deliverable registers its entries at load time, and a deliverable without a
// skin has an empty table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct ResourceEntry {
  long id;             // resource number; -1 for a named resource
  const char* name;    // file name of a named resource; nullptr for a numbered one
  const uint8_t* bytes;
  size_t size;
};

class ResourceTable {
 public:
  static ResourceTable& instance();

  // Entries are kept by pointer: they must outlive the table (static data).
  void add(const ResourceEntry* entries, size_t count);
  // Null when absent. Names compare exactly, case included.
  const ResourceEntry* find(long id) const;
  const ResourceEntry* find(const char* name) const;
  size_t size() const { return entries.size(); }
  // Forgets every entry; for tests that install their own.
  void clear() { entries.clear(); }

  // A static instance of this in generated code fills the table at load time.
  struct Registration {
    Registration(const ResourceEntry* entries, size_t count) { instance().add(entries, count); }
  };

 private:
  std::vector<const ResourceEntry*> entries;
};
