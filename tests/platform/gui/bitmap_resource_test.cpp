// Bitmaps from the resource table: by number and by name, missing and broken
// resources, and the BMP and PNG decoders behind them.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CBitmap.h"
#include "PngIO.h"
#include "ResourceTable.h"

namespace {

// A picture whose every pixel differs from its neighbours.
CSurface pattern(int w, int h, bool withAlpha = false) {
  CSurface s(w, h);
  // Each channel wraps modulo 256 through the uint8_t casts, so red climbs by 37 per column and 11
  // per row. With alpha on, pixel (0, 0) is fully transparent yet has green 7, which lets a round
  // trip show whether colour under zero alpha is kept.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      s.at(x, y) = CPixel{uint8_t(x * 37 + y * 11), uint8_t(y * 53 + 7), uint8_t((x ^ y) * 29),
                          uint8_t(withAlpha ? (x * 60 + y * 17) & 255 : 255)};
  return s;
}

// The size checks come first because the loop reads b with a's coordinates. A failed ASSERT leaves
// this helper only; the calling test goes on.
void expectSame(const CSurface& a, const CSurface& b) {
  ASSERT_EQ(a.getWidth(), b.getWidth());
  ASSERT_EQ(a.getHeight(), b.getHeight());
  for (int y = 0; y < a.getHeight(); ++y)
    for (int x = 0; x < a.getWidth(); ++x) ASSERT_EQ(a.at(x, y), b.at(x, y)) << "at " << x << "," << y;
}

// Low byte first, whatever the byte order of the machine: 24 is written as 18 00 in hex.
void put16(std::vector<uint8_t>& v, unsigned x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
// Low byte first as well, so a palette entry 0x00RRGGBB lands in the file as blue, green, red,
// zero, which is the order a BMP palette uses.
void put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}

// A bitmap file written field by field, as other painting programs store
// them: header, optional palette or masks, padded rows.
struct BmpFile {
  // A negative height goes through uint32_t in bytes(): -2 is stored as 0xFFFFFFFE.
  int width, height;  // negative height: top row first
  int bits;
  // 0 for plain pixels, 3 for bit fields, in which case extra holds the three channel masks.
  uint32_t compression;
  std::vector<uint32_t> extra;  // palette entries (0x00RRGGBB) or bit masks
  // There must be as many rows as the absolute height, and none longer than the padded stride,
  // since bytes() derives the file size from the count and only ever adds padding.
  std::vector<std::vector<uint8_t>> rows;  // in file order, unpadded

  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> v;
    // The file header takes 14 bytes and the info header 40; palette or masks follow directly. Six
    // palette entries put the pixels at 54 + 24 = 78, three masks at 66.
    const uint32_t offset = 54 + 4 * uint32_t(extra.size());
    // Rows are rounded up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 words, so 12 bytes for 9 bytes of pixels.
    const uint32_t stride = (uint32_t(width) * bits + 31) / 32 * 4;
    v.push_back('B');
    v.push_back('M');
    put32(v, offset + stride * uint32_t(rows.size()));
    put32(v, 0);
    put32(v, offset);
    put32(v, 40);
    put32(v, uint32_t(width));
    put32(v, uint32_t(height));
    put16(v, 1);
    put16(v, unsigned(bits));
    put32(v, compression);
    // Image size and the two resolution fields; zero is allowed for the size of uncompressed
    // pixels.
    put32(v, 0);
    put32(v, 0);
    put32(v, 0);
    // The number of palette colours. Masks also live in extra but are not colours, so for other
    // depths the field stays 0.
    put32(v, bits == 8 ? uint32_t(extra.size()) : 0);
    put32(v, 0);
    for (uint32_t e : extra) put32(v, e);
    for (const auto& r : rows) {
      v.insert(v.end(), r.begin(), r.end());
      for (size_t i = r.size(); i < stride; ++i) v.push_back(0);
    }
    return v;
  }
};

// Every case is serialised by BmpFile, decoded and compared with the same top-down table, so a
// mistake in row order, channel order or padding shows up as a wrong pixel. Alpha must read as 255
// even where the fourth byte of a 32-bit pixel is 0.
TEST(BitmapDecoding, BmpDepthsAndRowOrders) {
  // Each file holds the same 3x2 picture: top row red, green, blue; bottom
  // row white, black, grey(128).
  const CPixel expected[2][3] = {{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}},
                                 {{255, 255, 255, 255}, {0, 0, 0, 255}, {128, 128, 128, 255}}};
  struct Case {
    const char* what;
    BmpFile file;
  };
  // Pixels are stored blue, green, red, so 0, 0, 255 is red.
  const std::vector<uint8_t> top24 = {0, 0, 255, 0, 255, 0, 255, 0, 0};
  const std::vector<uint8_t> bottom24 = {255, 255, 255, 0, 0, 0, 128, 128, 128};
  // 5-5-5 words; 128 is stored as 16 of 31, which reads back as 132.
  auto w555 = [](unsigned r, unsigned g, unsigned b) {
    unsigned v = (r << 10) | (g << 5) | b;
    return std::vector<uint8_t>{uint8_t(v), uint8_t(v >> 8)};
  };
  auto cat = [](std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  // With a positive height the first row listed is the bottom one; only the case with height -2
  // starts with the top row.
  const std::vector<Case> cases = {
      {"24-bit bottom-up", {3, 2, 24, 0, {}, {bottom24, top24}}},
      {"24-bit top-down", {3, -2, 24, 0, {}, {top24, bottom24}}},
      {"8-bit palette",
       {3, 2, 8, 0, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080}, {{3, 4, 5}, {0, 1, 2}}}},
      {"32-bit plain",
       {3, 2, 32, 0, {}, {{255, 255, 255, 0, 0, 0, 0, 0, 128, 128, 128, 0}, {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0}}}},
      {"32-bit bit fields",
       {3, 2, 32, 3, {0x000000FF, 0x0000FF00, 0x00FF0000},  // red in the lowest byte
        {{255, 255, 255, 0, 0, 0, 0, 0, 128, 128, 128, 0}, {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0}}}},
      {"16-bit 5-5-5",
       {3, 2, 16, 0, {}, {cat({w555(31, 31, 31), w555(0, 0, 0), w555(16, 16, 16)}),
                          cat({w555(31, 0, 0), w555(0, 31, 0), w555(0, 0, 31)})}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> bytes = c.file.bytes();
    CSurface s;
    ASSERT_TRUE(BmpCodec::decode(bytes.data(), bytes.size(), s));
    ASSERT_EQ(s.getWidth(), 3);
    ASSERT_EQ(s.getHeight(), 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        CPixel want = expected[y][x];
        // Only the grey needs this: 0 and 31 scale back to exactly 0 and 255.
        if (c.file.bits == 16 && want.r == 128) want = CPixel{132, 132, 132, 255};  // 16 * 255 / 31, rounded
        EXPECT_EQ(s.at(x, y), want) << "at " << x << "," << y;
      }
  }
}

// The width of 13 makes 24-bit rows of 39 bytes, which need one byte of padding. The same surface
// receives each result in turn, so every decode must replace the picture before it.
TEST(BitmapDecoding, RoundTripsThroughOurEncoders) {
  const CSurface opaque = pattern(13, 7);
  std::vector<uint8_t> bmp = BmpCodec::encode(opaque, 24);
  CSurface back;
  ASSERT_TRUE(BmpCodec::decode(bmp.data(), bmp.size(), back));
  expectSame(opaque, back);

  // 16-bit keeps the top five bits of each channel, scaled back to 0..255.
  bmp = BmpCodec::encode(opaque, 16);
  ASSERT_TRUE(BmpCodec::decode(bmp.data(), bmp.size(), back));
  for (int y = 0; y < opaque.getHeight(); ++y)
    for (int x = 0; x < opaque.getWidth(); ++x) {
      // Adding 15, half of 31, rounds to nearest: 200 >> 3 is 25, and (25 * 255 + 15) / 31 gives
      // 206.
      auto q = [](uint8_t c) { return uint8_t(((c >> 3) * 255 + 15) / 31); };
      const CPixel& p = opaque.at(x, y);
      EXPECT_EQ(back.at(x, y), (CPixel{q(p.r), q(p.g), q(p.b), 255}));
    }

  const CSurface translucent = pattern(9, 5, true);
  std::vector<uint8_t> png;
  ASSERT_TRUE(PngIO::encode(translucent, png));
  ASSERT_TRUE(PngIO::decode(png.data(), png.size(), back));
  expectSame(translucent, back);

  const std::string path = ::testing::TempDir() + "bitmap_round_trip.png";
  ASSERT_TRUE(PngIO::write(translucent, path.c_str()));
  ASSERT_TRUE(PngIO::read(path.c_str(), back));
  expectSame(translucent, back);
  std::remove(path.c_str());
  EXPECT_FALSE(PngIO::read((path + ".absent").c_str(), back));
  // The failed read must also empty the surface, which still held the 9x5 picture.
  EXPECT_EQ(back.getWidth(), 0);
}

TEST(BitmapDecoding, BrokenFilesDecodeToNothing) {
  const std::vector<uint8_t> bmp = BmpCodec::encode(pattern(6, 4), 24);
  std::vector<uint8_t> png;
  ASSERT_TRUE(PngIO::encode(pattern(6, 4, true), png));

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // The cuts fall at telling places. Thirty bytes stop just before the compression field. A
  // 6-pixel row has 18 bytes of pixels and 2 of padding, so dropping 5 bytes loses real pixels and
  // not just padding.
  std::vector<Case> cases = {
      {"empty", {}},
      {"bmp header only", std::vector<uint8_t>(bmp.begin(), bmp.begin() + 30)},
      {"bmp rows cut short", std::vector<uint8_t>(bmp.begin(), bmp.end() - 5)},
      {"png cut short", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
      {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
  };
  std::vector<uint8_t> hugeBmp = bmp;
  // The width is stored low byte first at offset 18. Multiplied by 24 bits it no longer fits in 32
  // bits.
  hugeBmp[18] = 0xFF, hugeBmp[19] = 0xFF, hugeBmp[20] = 0xFF, hugeBmp[21] = 0x7F;  // width 2^31 - 1
  cases.push_back({"bmp absurd width", hugeBmp});
  std::vector<uint8_t> rle = bmp;
  rle[30] = 1;  // run-length compression is not a skin format
  cases.push_back({"bmp compressed", rle});
  // A header claiming 20000 x 20000 pixels, with a valid checksum: refused
  // before anything that size is allocated.
  std::vector<uint8_t> hugePng = png;
  // Width and height stand at offsets 16 and 20, high byte first; 0x4E20 is 20000.
  for (int i : {16, 20}) hugePng[i] = 0, hugePng[i + 1] = 0, hugePng[i + 2] = 0x4E, hugePng[i + 3] = 0x20;
  // A PNG chunk checksum covers the 4 type bytes and the data, here 4 + 13 = 17 bytes from offset
  // 12.
  const uLong crc = crc32(0, hugePng.data() + 12, 17);
  // The checksum follows the 13 data bytes at offset 29, high byte first.
  for (int i = 0; i < 4; ++i) hugePng[29 + i] = uint8_t(crc >> (24 - 8 * i));
  cases.push_back({"png absurd size", hugePng});
  std::vector<uint8_t> badPng = png;
  badPng[badPng.size() / 2] ^= 0x55;  // breaks a chunk checksum
  cases.push_back({"png corrupted", badPng});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts with a size of its own, so the checks below prove that a failed decode clears it.
    CSurface s(2, 2);
    // Both decoders must refuse the bytes, whichever format they came from; the second runs only
    // if the first returned false.
    EXPECT_FALSE(BmpCodec::decode(c.bytes.data(), c.bytes.size(), s) || PngIO::decode(c.bytes.data(), c.bytes.size(), s));
    EXPECT_EQ(s.getWidth(), 0);
    EXPECT_EQ(s.getHeight(), 0);
  }
}

// Fills the shared resource table with one good bitmap, one named PNG, one cut-off bitmap and a
// PNG filed under a number.
class BitmapResources : public ::testing::Test {
 protected:
  // The encoded bytes must be complete before the entries are built, because the entries keep raw
  // pointers into those vectors.
  void SetUp() override {
    ResourceTable::instance().clear();
    bmpBytes = BmpCodec::encode(numbered, 24);
    ASSERT_TRUE(PngIO::encode(named, pngBytes));
    entries = {
        {128, nullptr, bmpBytes.data(), bmpBytes.size()},
        {-1, "knob1.png", pngBytes.data(), pngBytes.size()},
        {129, nullptr, bmpBytes.data(), 40},  // cut short
        {130, nullptr, pngBytes.data(), pngBytes.size()},  // a PNG stored under a number
    };
    ResourceTable::instance().add(entries.data(), entries.size());
  }
  // The table hands out the addresses of this fixture's entries, so it has to be emptied before
  // they are destroyed.
  void TearDown() override { ResourceTable::instance().clear(); }

  // The two pictures differ in size, so taking one for the other already fails on the width.
  CSurface numbered = pattern(12, 30);
  CSurface named = pattern(8, 16, true);
  std::vector<uint8_t> bmpBytes, pngBytes;
  std::vector<ResourceEntry> entries;
};

// Number -1 is the placeholder of the named entry and must not reach it. Entry 129 exists but
// holds only 40 bytes, less than the 54 of both headers, so it counts as not loaded, just like an
// unknown one.
TEST_F(BitmapResources, FoundByNumberAndByName) {
  struct Case {
    const char* what;
    CBitmap* bitmap;
    const CSurface* expected;  // null: missing
  };
  const std::vector<Case> cases = {
      {"number 128", new CBitmap(128L), &numbered},
      {"name knob1.png", new CBitmap("knob1.png"), &named},
      {"content decides the format", new CBitmap(130L), &named},
      {"unknown number", new CBitmap(131L), nullptr},
      {"unknown name", new CBitmap("knob2.png"), nullptr},
      {"names match case", new CBitmap("Knob1.png"), nullptr},
      {"null name", new CBitmap(static_cast<const char*>(nullptr)), nullptr},
      {"negative number", new CBitmap(-1L), nullptr},
      {"broken resource", new CBitmap(129L), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.expected) {
      EXPECT_TRUE(c.bitmap->isLoaded());
      EXPECT_EQ(c.bitmap->getWidth(), c.expected->getWidth());
      EXPECT_EQ(c.bitmap->getHeight(), c.expected->getHeight());
      expectSame(*c.bitmap->getSurface(), *c.expected);
    } else {
      EXPECT_FALSE(c.bitmap->isLoaded());
      EXPECT_EQ(c.bitmap->getWidth(), 0);
      EXPECT_EQ(c.bitmap->getHeight(), 0);
    }
    // Gives back the reference that came with new.
    c.bitmap->forget();
  }
}

// The comparisons are by address: a lookup returns the entry that was passed to add, not a copy.
// TearDown clears the table a second time, so clearing an empty one must work.
TEST_F(BitmapResources, TableLookups) {
  ResourceTable& table = ResourceTable::instance();
  EXPECT_EQ(table.size(), entries.size());
  EXPECT_EQ(table.find(128L), &entries[0]);
  EXPECT_EQ(table.find("knob1.png"), &entries[1]);
  // A named entry is not found by its placeholder number, nor a numbered one by a name.
  EXPECT_EQ(table.find(-1L), nullptr);
  EXPECT_EQ(table.find(""), nullptr);
  table.clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.find(128L), nullptr);
}

}  // namespace
