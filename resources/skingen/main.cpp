// Skin generator: paints every picture of a plug-in's skin table, writes each
// as a BMP (numbered resources) or PNG (named ones), and writes the source
// that embeds them in the deliverable.
//
//   tarnwell-skingen --table T --out-dir D --source S.cpp [--product NAME]
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "PngIO.h"
#include "SkinPainter.h"
#include "SkinSource.h"
#include "SkinTable.h"

namespace {

// Replaces an existing file. A failed open leaves the stream in its fail state, so it is reported
// here as well.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

// Lets the generated source go through the same binary writer as the pictures, so its line ends
// are written unchanged.
std::vector<uint8_t> toBytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

int usage() {
  std::fprintf(stderr, "usage: tarnwell-skingen --table FILE --out-dir DIR --source FILE.cpp [--product NAME]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string tablePath, outDir, sourcePath, product;
  for (int i = 1; i < argc; ++i) {
    // A flag that comes last has no value and ends in the usage message. A repeated flag takes its
    // last value.
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--table") && hasValue)
      tablePath = argv[++i];
    else if (!std::strcmp(argv[i], "--out-dir") && hasValue)
      outDir = argv[++i];
    else if (!std::strcmp(argv[i], "--source") && hasValue)
      sourcePath = argv[++i];
    else if (!std::strcmp(argv[i], "--product") && hasValue)
      product = argv[++i];
    else
      return usage();
  }
  if (tablePath.empty() || outDir.empty() || sourcePath.empty()) return usage();

  SkinTable table;
  std::string error;
  if (!SkinTable::load(tablePath, table, error)) {
    std::fprintf(stderr, "%s: %s\n", tablePath.c_str(), error.c_str());
    return 1;
  }
  // The table's own name wins over --product, which serves tables without a product line.
  if (!table.product.empty()) product = table.product;

  std::vector<SkinFile> files;
  // Points into table.items, so that vector must not change while the loop runs.
  const SkinItem* background = nullptr;
  for (const SkinItem& item : table.items) {
    const CSurface picture = SkinPainter::paint(item, product, background);
    // Set after painting, so a background is painted with the one before it, or null for the
    // first, and the items that follow get this one.
    if (item.kind == "background") background = &item;
    std::vector<uint8_t> bytes;
    std::string file;
    if (item.isNamed()) {
      file = outDir + "/" + item.name;
      if (!PngIO::encode(picture, bytes)) {
        std::fprintf(stderr, "%s:%d: cannot encode %s\n", tablePath.c_str(), item.line, item.name.c_str());
        return 1;
      }
    } else {
      file = outDir + "/bmp" + std::to_string(item.id) + ".bmp";
      bytes = BmpCodec::encode(picture, item.bits);
    }
    if (!writeFile(file, bytes)) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      return 1;
    }
    // The path keeps the form of --out-dir, so an absolute directory there gives the absolute path
    // SkinFile asks for.
    files.push_back(SkinFile{item.id, item.name, file, bytes.size()});
  }
  // Written last: a failure above returns first and leaves the source of an earlier run as it was.
  if (!writeFile(sourcePath, toBytes(SkinSource::write(files)))) {
    std::fprintf(stderr, "cannot write %s\n", sourcePath.c_str());
    return 1;
  }
  return 0;
}
