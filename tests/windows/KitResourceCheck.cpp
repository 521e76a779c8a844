// The kit's pictures from a Windows program's own resources (run under Wine
// by the cross build): every bmp<N>.bmp of the painted skin in the folder
// given must load as CBitmap(N), and every <name>.png as CBitmap("<name>.png"),
// with the very pixels of the file; what the program does not carry must not
// load. Prints "kit-resources: N passed, N failed".
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CBitmap.h"
#include "FileSystem.h"
#include "PngIO.h"

namespace {

int passed = 0;
int failed = 0;

void check(bool ok, const std::string& what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAIL %s\n", what.c_str());
  }
}

bool samePixels(const CSurface& a, const CSurface& b) {
  if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) return false;
  for (int y = 0; y < a.getHeight(); ++y)
    for (int x = 0; x < a.getWidth(); ++x)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SKIN-FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<DirectoryEntry> entries;
  check(FileSystem::listFolder(folder.c_str(), entries), "lists " + folder);
  int bitmaps = 0, pngs = 0;
  for (const DirectoryEntry& e : entries) {
    long id = 0;
    char tail = 0;
    const bool numbered = std::sscanf(e.name.c_str(), "bmp%ld.bm%c", &id, &tail) == 2 && tail == 'p';
    const bool named = e.name.size() > 4 && e.name.compare(e.name.size() - 4, 4, ".png") == 0;
    if (e.isDirectory || (!numbered && !named)) continue;
    std::ifstream in(folder + "/" + e.name, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CSurface expected;
    const bool decoded = numbered ? BmpCodec::decode(bytes.data(), bytes.size(), expected)
                                  : PngIO::decode(bytes.data(), bytes.size(), expected);
    check(decoded, "decodes the file " + e.name);
    if (numbered) {
      ++bitmaps;
      CBitmap bitmap(id);
      check(bitmap.isLoaded() && samePixels(*bitmap.getSurface(), expected),
            "resource " + std::to_string(id) + " holds the pixels of " + e.name);
    } else {
      ++pngs;
      CBitmap bitmap(e.name.c_str());
      check(bitmap.isLoaded() && samePixels(*bitmap.getSurface(), expected),
            "resource " + e.name + " holds the pixels of the file");
    }
  }
  check(bitmaps >= 3 && pngs >= 1, "the skin has numbered and named pictures");
  check(!CBitmap(long(9999)).isLoaded(), "a number without a resource loads nothing");
  check(!CBitmap("missing.png").isLoaded(), "a name without a resource loads nothing");
  std::printf("kit-resources: %d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
