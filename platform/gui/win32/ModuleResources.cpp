/*
 * Finds pictures in the resources of the module this code is linked into and wraps each as a
 * ResourceEntry. Both lookups follow one path: reject unusable keys, take the lock, consult the
 * cache, then search the module and cache the result, a miss included. Bitmaps are copied so that
 * a file header can be put in front, while PNG entries point straight into the module's mapped
 * data. Cached entries are not removed or changed once stored, so the pointers handed out still
 * hold after the lock is released.
 */
#include "ModuleResources.h"

#include <windows.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Owns what entry points at. The maps hold it by unique_ptr, so its address, and with it the
// entry's, stays fixed.
struct Stored {
  std::vector<uint8_t> bytes;
  std::string name;
  ResourceEntry entry;
};

std::mutex lock;
std::map<long, std::unique_ptr<Stored>> numbered;
std::map<std::string, std::unique_ptr<Stored>> named;

// The module this kit is linked into: the deliverable, not the host.
HMODULE thisModule() {
  HMODULE module = nullptr;
  // An address inside this module selects it; the reference count is left alone, so there is
  // nothing to free.
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&thisModule), &module);
  return module;
}

bool load(HMODULE module, HRSRC found, const uint8_t*& bytes, size_t& size) {
  HGLOBAL handle = found ? LoadResource(module, found) : nullptr;
  bytes = handle ? static_cast<const uint8_t*>(LockResource(handle)) : nullptr;
  size = found ? SizeofResource(module, found) : 0;
  return bytes && size > 0;
}

// The top byte is widened before its shift; as an int, a value of 128 or more would overflow.
uint32_t readLE32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

void writeLE32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// A BITMAP resource is the file without its 14-byte header; the pixels start
// after the info header, the colour masks and the palette.
bool withFileHeader(const uint8_t* dib, size_t size, std::vector<uint8_t>& file) {
  if (size < 16) return false;
  const uint32_t headerSize = readLE32(dib);
  if (headerSize < 12 || headerSize > size) return false;
  uint32_t bitCount, colours = 0, compression = 0;
  if (headerSize == 12) {  // the old core header
    bitCount = dib[10] | (dib[11] << 8);
  } else {
    if (size < 36) return false;
    bitCount = dib[14] | (dib[15] << 8);
    compression = readLE32(dib + 16);
    colours = readLE32(dib + 32);
  }
  const uint32_t entrySize = headerSize == 12 ? 3 : 4;
  // For a 40-byte header, 8 bits and a zero colour count, the pixels start at 14 + 40 + 256 * 4 =
  // 1078.
  uint64_t offset = 14 + uint64_t(headerSize);
  // Only the 40-byte header has its masks behind it; longer ones hold them inside.
  if (headerSize == 40 && (compression == 3 || compression == 6)) offset += compression == 3 ? 12 : 16;
  if (bitCount <= 8) offset += uint64_t(colours ? colours : (1u << bitCount)) * entrySize;
  else offset += uint64_t(colours) * entrySize;
  // The 64-bit sum keeps a huge colour count from wrapping past this check.
  if (offset > 14 + uint64_t(size)) return false;
  file.assign(14, 0);
  file[0] = 'B';
  file[1] = 'M';
  writeLE32(&file[2], uint32_t(14 + size));
  writeLE32(&file[10], uint32_t(offset));
  file.insert(file.end(), dib, dib + size);
  return true;
}

}  // namespace

const ResourceEntry* ModuleResources::find(long id) {
  if (id < 0 || id > 0xFFFF) return nullptr;
  std::lock_guard<std::mutex> guard(lock);
  auto known = numbered.find(id);
  if (known != numbered.end()) return known->second ? &known->second->entry : nullptr;
  HMODULE module = thisModule();
  const uint8_t* dib = nullptr;
  size_t size = 0;
  std::unique_ptr<Stored> stored;
  if (load(module, FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2) /* RT_BITMAP */), dib, size)) {
    stored.reset(new Stored);
    if (withFileHeader(dib, size, stored->bytes))
      stored->entry = ResourceEntry{id, nullptr, stored->bytes.data(), stored->bytes.size()};
    else
      stored.reset();
  }
  // Absent resources are remembered too: editors ask for the same numbers again.
  const ResourceEntry* entry = stored ? &stored->entry : nullptr;
  numbered[id] = std::move(stored);
  return entry;
}

const ResourceEntry* ModuleResources::find(const char* name) {
  if (!name || !*name) return nullptr;
  std::lock_guard<std::mutex> guard(lock);
  auto known = named.find(name);
  if (known != named.end()) return known->second ? &known->second->entry : nullptr;
  HMODULE module = thisModule();
  const uint8_t* bytes = nullptr;
  size_t size = 0;
  std::unique_ptr<Stored> stored;
  if (load(module, FindResourceA(module, name, "PNG"), bytes, size)) {
    stored.reset(new Stored);
    stored->name = name;
    stored->entry = ResourceEntry{-1, stored->name.c_str(), bytes, size};
  }
  const ResourceEntry* entry = stored ? &stored->entry : nullptr;
  named[name] = std::move(stored);
  return entry;
}
