// The skin generator: table reading, film strip sizes and frame order, key
// colours, and the source that embeds the pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SkinPainter.h"
#include "SkinSource.h"
#include "SkinTable.h"

namespace {

SkinItem parseOne(const std::string& line) {
  SkinTable t;
  std::string error;
  EXPECT_TRUE(SkinTable::parse(line, t, error)) << error;
  EXPECT_EQ(t.items.size(), 1u);
  return t.items.empty() ? SkinItem() : t.items[0];
}

TEST(SkinGenerator, PicturesHaveTheTablesSizeAndFrames) {
  struct Case {
    const char* line;
    int width, height, frames;
  };
  const std::vector<Case> cases = {
      {"knob 10002 67x67 frames 65", 67, 4355, 65},
      {"knob knob1.png 80x80 frames 101 alpha", 80, 8080, 101},
      {"switch 10200 60x15 frames 2", 60, 30, 2},
      {"switch 20000 94x27 frames 3", 94, 81, 3},
      {"button 10300 19x18 frames 2", 19, 36, 2},
      {"meter 10500 7x201 off", 7, 201, 1},
      {"bar 30000 99x61 frames 100", 99, 6100, 100},
      {"needle 504 109x45 frames 131", 109, 5895, 131},
      {"lamp 30001 37x62 frames 11", 37, 682, 11},
      {"handle 400 13x12 key white", 13, 12, 1},
      {"track 10100 11x79", 11, 79, 1},
      {"picture 10021 89x115 frames 5", 89, 575, 5},
      {"about 10002 907x616", 907, 616, 1},
      {"background 10001 660x289", 660, 289, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const SkinItem item = parseOne(c.line);
    EXPECT_EQ(item.frames, c.frames);
    const CSurface s = SkinPainter::paint(item, "Some Product");
    EXPECT_EQ(s.getWidth(), c.width);
    EXPECT_EQ(s.getHeight(), c.height);
  }
}

// Angle, clockwise from straight up, of the pointer-coloured pixels'
// centroid around the frame's centre.
double pointerAngle(const CSurface& s, int frame, int size) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const CPixel& p = s.at(x, frame * size + y);
      // The pointer is the only warm colour on a knob.
      if (p.r > 200 && p.g > 150 && p.b < 120) {
        sx += x + 0.5 - size / 2.0;
        sy += y + 0.5 - size / 2.0;
        ++n;
      }
    }
  EXPECT_GT(n, 0) << "frame " << frame;
  return std::atan2(sx, -sy) * 180 / 3.14159265358979323846;
}

TEST(SkinGenerator, KnobPointerTurnsFromMinimumToMaximum) {
  for (int frames : {65, 101, 6, 2}) {
    SCOPED_TRACE(frames);
    const SkinItem item = parseOne("knob 10002 67x67 frames " + std::to_string(frames) + " key green");
    const CSurface s = SkinPainter::paint(item, "");
    for (int f = 0; f < frames; ++f) {
      const double expected = -135.0 + 270.0 * f / (frames - 1);
      EXPECT_NEAR(pointerAngle(s, f, 67), expected, 4.0) << "frame " << f;
      // The key colour surrounds the knob in every frame.
      for (int corner = 0; corner < 4; ++corner) {
        const CPixel& p = s.at(corner % 2 ? 66 : 0, f * 67 + (corner / 2 ? 66 : 0));
        EXPECT_EQ(p, (CPixel{0, 255, 0, 255}));
      }
    }
  }
}

TEST(SkinGenerator, KeyedPicturesHaveNoHalfKeyPixels) {
  // Each pixel is either the key or has nothing of it blended in: a drawn
  // pixel tinted green would show as a fringe around a transparent knob.
  const SkinItem item = parseOne("knob 10002 40x40 frames 3 key green");
  const CSurface s = SkinPainter::paint(item, "");
  int keyed = 0;
  for (int y = 0; y < s.getHeight(); ++y)
    for (int x = 0; x < s.getWidth(); ++x) {
      const CPixel& p = s.at(x, y);
      if (p == CPixel{0, 255, 0, 255}) {
        ++keyed;
        continue;
      }
      EXPECT_FALSE(p.g > p.r + 60 && p.g > p.b + 60) << "green-tinted pixel at " << x << "," << y;
    }
  EXPECT_GT(keyed, 0);
}

// Index of the brightest lamp along a frame's long side.
int litPosition(const CSurface& s, const SkinItem& item, int frame) {
  int best = -1, bestGreen = -1;
  for (int i = 0; i < item.frames; ++i) {
    const int x = int((i + 0.5) * item.frameWidth / item.frames);
    const CPixel& p = s.at(x, frame * item.frameHeight + item.frameHeight / 2);
    if (p.g > bestGreen) bestGreen = p.g, best = i;
  }
  return best;
}

TEST(SkinGenerator, FilmsRunFromMinimumToMaximum) {
  const SkinItem sw = parseOne("switch 20000 94x27 frames 3");
  const CSurface s = SkinPainter::paint(sw, "");
  for (int f = 0; f < 3; ++f) EXPECT_EQ(litPosition(s, sw, f), f);

  // A level film lights more of its length in every later frame.
  const SkinItem bar = parseOne("bar 30000 8x50 frames 6");
  const CSurface b = SkinPainter::paint(bar, "");
  int previous = -1;
  for (int f = 0; f < 6; ++f) {
    int lit = 0;
    for (int y = 0; y < 50; ++y) {
      const CPixel& p = b.at(4, f * 50 + y);
      lit += (p.r + p.g + p.b > 300) ? 1 : 0;
    }
    EXPECT_GT(lit, previous) << "frame " << f;
    previous = lit;
  }
  EXPECT_EQ(previous, 50 - 50 / 4);  // all but the gaps between segments

  // Needle angles span the scale symmetrically.
  EXPECT_DOUBLE_EQ(SkinPainter::needleAngle(0, 100), -SkinPainter::needleAngle(99, 100));
  EXPECT_DOUBLE_EQ(SkinPainter::knobAngle(0, 1), -135.0);
}

TEST(SkinGenerator, AlphaSurroundingsAreClear) {
  const SkinItem item = parseOne("picture bmp10039.png 104x136 frames 2 alpha");
  EXPECT_TRUE(item.isNamed());
  const CSurface s = SkinPainter::paint(item, "");
  // A picture covers its box; a shaped handle leaves the clear border.
  EXPECT_EQ(s.at(0, 0).a, 255);
  const CSurface h = SkinPainter::paint(parseOne("handle h.png 11x13 alpha"), "");
  EXPECT_EQ(h.at(0, 0).a, 0);
  EXPECT_EQ(h.at(5, 6).a, 255);
}

TEST(SkinGenerator, MalformedTablesAreRejectedWithTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"knob 1 67x67 frames 65\nknob 1 67x67", "line 2: resource 1 given twice"},
      {"knob 1 67y67", "line 1: bad size"},
      {"knob 1 0x67", "line 1: bad size"},
      {"dial 1 10x10", "line 1: unknown kind"},
      {"label 1 2 \"x\"", "line 1: label without a background"},
      {"title 1 2", "line 1: title without a background"},
      {"background 1 10x10\ntitle 1", "line 2: title takes x and y, or none"},
      {"knob 1 10x10 alpha", "line 1: alpha needs a PNG resource"},
      {"knob knob.bmp 10x10", "line 1: a named resource must be a .png file"},
      {"knob 1 10x10 frames 0", "line 1: unknown option"},
      {"knob 1 10x10 key purple", "line 1: unknown option"},
      {"product \"Open", "line 1: unterminated quote"},
      {"knob 1 10x10000 frames 100", "line 1: film strip too tall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SkinTable t;
    std::string error;
    EXPECT_FALSE(SkinTable::parse(c.text, t, error));
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }

  SkinTable t;
  std::string error;
  ASSERT_TRUE(SkinTable::parse("# comment\nproduct \"Two Words\"\n\nbackground 128 100x50  # trailing\n"
                               "label 3 4 \"Gain dB\"\nlabel 5 6 Mix\nknob 129 10x10 frames 3 key 0A0B0C bits 16\n",
                               t, error))
      << error;
  EXPECT_EQ(t.product, "Two Words");
  ASSERT_EQ(t.items.size(), 2u);
  ASSERT_EQ(t.items[0].labels.size(), 2u);
  EXPECT_EQ(t.items[0].labels[0].text, "Gain dB");
  EXPECT_EQ(t.items[0].labels[1].x, 5);
  EXPECT_EQ(t.items[1].bits, 16);
  EXPECT_TRUE(t.items[1].hasKey);
  EXPECT_EQ(t.items[1].key[0], 0x0A);
  EXPECT_EQ(t.items[1].key[2], 0x0C);
}

// White title pixels in rows [top, bottom) of a background.
int titlePixels(const CSurface& s, int top, int bottom) {
  int count = 0;
  for (int y = top; y < bottom && y < s.getHeight(); ++y)
    for (int x = 0; x < s.getWidth(); ++x) {
      const CPixel p = s.at(x, y);
      if (p.r > 240 && p.g > 240 && p.b > 240) ++count;
    }
  return count;
}

TEST(SkinGenerator, TitleGoesWhereTheTableSays) {
  const char* tables[] = {"background 1 300x120", "background 1 300x120\ntitle 20 70",
                          "background 1 300x120\ntitle none"};
  CSurface painted[3];
  for (int i = 0; i < 3; ++i) {
    SkinTable t;
    std::string error;
    ASSERT_TRUE(SkinTable::parse(tables[i], t, error)) << error;
    painted[i] = SkinPainter::paint(t.items[0], "Title Here");
  }
  EXPECT_GT(titlePixels(painted[0], 0, 30), 0);
  EXPECT_EQ(titlePixels(painted[0], 60, 100), 0);
  EXPECT_EQ(titlePixels(painted[1], 0, 30), 0);
  EXPECT_GT(titlePixels(painted[1], 70, 100), 0);
  EXPECT_EQ(titlePixels(painted[2], 0, 120), 0);
}

TEST(SkinGenerator, SourceListsEveryPicture) {
  const std::vector<SkinFile> files = {{128, "", "/tmp/skin/bmp128.bmp", 1234},
                                       {-1, "knob1.png", "/tmp/skin dir/knob1.png", 99}};
  const std::string src = SkinSource::write(files);
  EXPECT_NE(src.find(".incbin \\\"/tmp/skin/bmp128.bmp\\\""), std::string::npos);
  EXPECT_NE(src.find(".incbin \\\"/tmp/skin dir/knob1.png\\\""), std::string::npos);
  EXPECT_NE(src.find("{128, nullptr, tarnwell_skin_0, 1234}"), std::string::npos);
  EXPECT_NE(src.find("{-1, \"knob1.png\", tarnwell_skin_1, 99}"), std::string::npos);
  EXPECT_NE(src.find("ResourceTable::Registration"), std::string::npos);
  // A skin without pictures registers nothing, so the table stays empty.
  EXPECT_EQ(SkinSource::write({}).find("Registration"), std::string::npos);
}

}  // namespace
