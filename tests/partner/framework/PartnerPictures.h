// Pictures for a partner editor under test: each named PNG resource at its
// size, in one colour, installed in the resource table in place of what it
// held.
#pragma once

#include <cstdint>
#include <vector>

#include "CSurface.h"
#include "PngIO.h"
#include "ResourceTable.h"

namespace partnertest {

struct Picture {
  const char* name;
  int width, height;
};

// The table must outlive the tests that use it (a static array); the
// pictures are painted again when another table comes.
template <size_t Count>
void installPictures(const Picture (&pictures)[Count], CPixel colour = CPixel{70, 80, 90, 255}) {
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  static const Picture* painted = nullptr;
  if (painted != pictures) {
    painted = pictures;
    bytes.clear();
    entries.clear();
    for (const Picture& p : pictures) {
      bytes.emplace_back();
      PngIO::encode(CSurface(p.width, p.height, colour), bytes.back());
    }
    for (size_t i = 0; i < bytes.size(); ++i)
      entries.push_back(ResourceEntry{-1, pictures[i].name, bytes[i].data(), bytes[i].size()});
  }
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

}  // namespace partnertest
