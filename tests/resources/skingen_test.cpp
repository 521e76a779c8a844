// The skin generator: table reading, film strip sizes and frame order, key
// colours, and the source that embeds the pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SkinLayout.h"
#include "SkinPainter.h"
#include "SkinSource.h"
#include "SkinTable.h"

namespace {

// Parses a table holding just this one line and hands back its item. The checks are EXPECTs, so a
// bad line marks the test failed but still returns, and the default item keeps t.items[0] from
// being read on an empty vector.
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
  // The expected height is that of the whole strip, the frame height times the frame count: 67x67
  // with 65 frames gives 67 * 65 = 4355 rows. Lines without a frames option, such as the meter and
  // the track, must come out as one frame.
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
    // Frames are stacked downwards, so the strip is exactly one frame wide and only its height
    // grows with the count.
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
      // Frame f begins at row f * size, which holds only for square frames; the callers' 67x67
      // knob is one.
      const CPixel& p = s.at(x, frame * size + y);
      // The pointer is the only warm colour on a knob.
      if (p.r > 200 && p.g > 150 && p.b < 120) {
        // The half added moves from a pixel's corner to its centre. In a 67-pixel frame, column 33
        // gives 33 + 0.5 - 33.5 = 0, so the middle column pulls to neither side.
        sx += x + 0.5 - size / 2.0;
        sy += y + 0.5 - size / 2.0;
        ++n;
      }
    }
  // Without any pointer pixel both sums stay 0 and the angle below means nothing, so that frame is
  // reported here by number.
  EXPECT_GT(n, 0) << "frame " << frame;
  // Swapping the usual atan2 arguments puts zero at straight up and makes clockwise positive; sy
  // is negated because rows grow downwards. A sum of (1, -1), up and to the right, gives 45
  // degrees. The sums need no division by n, since only their ratio matters.
  return std::atan2(sx, -sy) * 180 / 3.14159265358979323846;
}

TEST(SkinGenerator, KnobPointerTurnsFromMinimumToMaximum) {
  // The smallest count is 2, which keeps the divisor frames - 1 below from being zero and leaves
  // just the two end positions.
  for (int frames : {65, 101, 6, 2}) {
    SCOPED_TRACE(frames);
    const SkinItem item = parseOne("knob 10002 67x67 frames " + std::to_string(frames) + " key green");
    const CSurface s = SkinPainter::paint(item, "");
    for (int f = 0; f < frames; ++f) {
      // The pointer sweeps 270 degrees in equal steps with both ends included. With 65 frames,
      // frame 0 is at -135, frame 32 at 0 and frame 64 at +135; with 6 frames each step is 54
      // degrees.
      const double expected = -135.0 + 270.0 * f / (frames - 1);
      // The tolerance absorbs the rounding of a centroid taken from whole pixels. Expected angles
      // stay within 135 degrees of straight up, far from the jump between -180 and 180, so a plain
      // difference is enough.
      EXPECT_NEAR(pointerAngle(s, f, 67), expected, 4.0) << "frame " << f;
      // The key colour surrounds the knob in every frame.
      for (int corner = 0; corner < 4; ++corner) {
        // The bits of corner choose the side: the low one the column, the high one the row. Corner
        // 3 of frame 1 is pixel (66, 67 + 66), that is (66, 133).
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
      // An exact match is the key itself and is counted; anything else, however close to it, has
      // to pass the tint check below.
      if (p == CPixel{0, 255, 0, 255}) {
        ++keyed;
        continue;
      }
      // Green must lead both red and blue by more than 60 to count as a tint, so greys and the
      // yellow pointer pass.
      EXPECT_FALSE(p.g > p.r + 60 && p.g > p.b + 60) << "green-tinted pixel at " << x << "," << y;
    }
  // Guards the loop above: a picture painted without any key colour would satisfy the tint check
  // while showing nothing about the key.
  EXPECT_GT(keyed, 0);
}

// Index of the brightest lamp along a frame's long side.
int litPosition(const CSurface& s, const SkinItem& item, int frame) {
  // Starting below any channel value lets the first position always win, so the result is a valid
  // index whenever the item has a frame. On equal greens the earlier position is kept.
  int best = -1, bestGreen = -1;
  for (int i = 0; i < item.frames; ++i) {
    // Samples the middle of each of item.frames equal parts, as a switch has one lamp position per
    // frame. A 94-pixel frame with 3 positions is read at columns 15, 47 and 78.
    const int x = int((i + 0.5) * item.frameWidth / item.frames);
    const CPixel& p = s.at(x, frame * item.frameHeight + item.frameHeight / 2);
    if (p.g > bestGreen) bestGreen = p.g, best = i;
  }
  return best;
}

TEST(SkinGenerator, FilmsRunFromMinimumToMaximum) {
  const SkinItem sw = parseOne("switch 20000 94x27 frames 3");
  const CSurface s = SkinPainter::paint(sw, "");
  // Frame f must light position f, which fixes both the order of the frames and the direction
  // along the switch.
  for (int f = 0; f < 3; ++f) EXPECT_EQ(litPosition(s, sw, f), f);

  // A level film lights more of its length in every later frame.
  const SkinItem bar = parseOne("bar 30000 8x50 frames 6");
  const CSurface b = SkinPainter::paint(bar, "");
  // Starting at -1 allows the first frame to have no lit row at all while still requiring every
  // later one to have strictly more.
  int previous = -1;
  for (int f = 0; f < 6; ++f) {
    int lit = 0;
    for (int y = 0; y < 50; ++y) {
      // Column 4 runs down the middle of the 8-pixel bar, so the count is of lit rows and the
      // highest possible is 50.
      const CPixel& p = b.at(4, f * 50 + y);
      lit += (p.r + p.g + p.b > 300) ? 1 : 0;
    }
    EXPECT_GT(lit, previous) << "frame " << f;
    previous = lit;
  }
  // After the loop previous holds the last frame's count. Integer division makes 50 / 4 = 12 gap
  // rows, so 38 rows must be lit at the maximum.
  EXPECT_EQ(previous, 50 - 50 / 4);  // all but the gaps between segments

  // Needle angles span the scale symmetrically.
  EXPECT_DOUBLE_EQ(SkinPainter::needleAngle(0, 100), -SkinPainter::needleAngle(99, 100));
  // A single frame is the case where dividing by frames - 1 would be a division by zero; it has to
  // show the minimum position.
  EXPECT_DOUBLE_EQ(SkinPainter::knobAngle(0, 1), -135.0);
}

TEST(SkinGenerator, AlphaSurroundingsAreClear) {
  const SkinItem item = parseOne("picture bmp10039.png 104x136 frames 2 alpha");
  // A resource given as a file name instead of a number is a named one; alpha is accepted only for
  // these.
  EXPECT_TRUE(item.isNamed());
  const CSurface s = SkinPainter::paint(item, "");
  // A picture covers its box; a shaped handle leaves the clear border.
  EXPECT_EQ(s.at(0, 0).a, 255);
  // The handle is 11x13, so (5, 6) below is its exact middle and must be opaque, while the corner
  // lies outside its rounded shape.
  const CSurface h = SkinPainter::paint(parseOne("handle h.png 11x13 alpha"), "");
  EXPECT_EQ(h.at(0, 0).a, 0);
  EXPECT_EQ(h.at(5, 6).a, 255);
}

TEST(SkinGenerator, MalformedTablesAreRejectedWithTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Several of these texts hold valid lines before the bad one, so the reported number has to be
  // that of the offending line and not always 1. The messages may be just the beginning of the
  // full error.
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
      {"control 1 2 3 4 \"A\"", "line 1: control without a background"},
      {"background 1 10x10\ncontrol 1 2 3 \"A\"", "line 2: control takes x, y, width, height and a caption"},
      {"background 1 10x10\ncontrol 1 2 3 4 \"A\" aside", "line 2: a caption goes above"},
      {"background 1 10x10\nscale knob \"a\" \"b\" \"c\"", "line 2: scale without a control"},
      {"background 1 10x10\ncontrol 1 2 3 4 A\nscale knob \"a\" \"b\"", "line 3: a scale takes its minimum"},
      {"background 1 10x10\ncontrol 1 2 3 4 A\nscale knob steps \"a\"", "line 3: a stepped scale takes a text"},
      {"background 1 10x10\ncontrol 1 2 3 4 A\nscale dial \"a\" \"b\" \"c\"", "line 3: a scale is knob"},
      {"background 1 10x10\ncontrol 1 2 3 4 A\nscale slider marks \"a\"", "line 3: a scale of marks takes no texts"},
      {"background 1 10x10\ncontrol 1 2 3 4 A\nscale states \"a\" \"b\"\nscale states \"a\" \"b\"",
       "line 4: a control has one scale"},
      {"plot 0 flat", "line 1: plot without a curve"},
      {"curve 1 10x10 frames 2\nplot 2 flat", "line 2: plot takes a frame"},
      {"curve 1 10x10 frames 2\nplot 0 bandpass 100", "line 2: unknown section"},
      {"curve 1 10x10 frames 2\nplot 0 lowshelf 100", "line 2: a section takes its frequency"},
      {"knob 1 10x10 art 2 2 9 9", "line 1: art outside the frame"},
      {"switch 1 10x10 frames 2 waves sine", "line 1: unknown option"},
      {"knob 1 10x10 on 0 0", "line 1: on without a background"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SkinTable t;
    std::string error;
    EXPECT_FALSE(SkinTable::parse(c.text, t, error));
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix: the line number has to come first, and further words after the message are
    // allowed.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }

  SkinTable t;
  std::string error;
  // One accepted table covers the syntax the rejected ones leave out: whole-line and trailing
  // comments, an empty line, captions with and without quotes, and several options on one item.
  ASSERT_TRUE(SkinTable::parse("# comment\nproduct \"Two Words\"\n\nbackground 128 100x50  # trailing\n"
                               "label 3 4 \"Gain dB\"\nlabel 5 6 Mix\nknob 129 10x10 frames 3 key 0A0B0C bits 16\n",
                               t, error))
      << error;
  EXPECT_EQ(t.product, "Two Words");
  // Only the background and the knob become items. The product line sets a field of the table, and
  // the labels are attached to the background before them.
  ASSERT_EQ(t.items.size(), 2u);
  ASSERT_EQ(t.items[0].labels.size(), 2u);
  EXPECT_EQ(t.items[0].labels[0].text, "Gain dB");
  EXPECT_EQ(t.items[0].labels[1].x, 5);
  EXPECT_EQ(t.items[1].bits, 16);
  EXPECT_TRUE(t.items[1].hasKey);
  // The key's six hex digits are read in pairs, red first: 0A0B0C gives 10, 11 and 12.
  EXPECT_EQ(t.items[1].key[0], 0x0A);
  EXPECT_EQ(t.items[1].key[2], 0x0C);
}

// White title pixels in rows [top, bottom) of a background.
int titlePixels(const CSurface& s, int top, int bottom) {
  int count = 0;
  // The second condition lets a caller name rows beyond the picture's end without reading outside
  // it.
  for (int y = top; y < bottom && y < s.getHeight(); ++y)
    for (int x = 0; x < s.getWidth(); ++x) {
      const CPixel p = s.at(x, y);
      if (p.r > 240 && p.g > 240 && p.b > 240) ++count;
    }
  return count;
}

TEST(SkinGenerator, TitleGoesWhereTheTableSays) {
  // The three cases are no title line, a title at a given place and a title switched off. The
  // product name passed to the painter is the same for all, so only the table can make the
  // difference.
  const char* tables[] = {"background 1 300x120", "background 1 300x120\ntitle 20 70",
                          "background 1 300x120\ntitle none"};
  CSurface painted[3];
  for (int i = 0; i < 3; ++i) {
    SkinTable t;
    std::string error;
    ASSERT_TRUE(SkinTable::parse(tables[i], t, error)) << error;
    painted[i] = SkinPainter::paint(t.items[0], "Title Here");
  }
  // With no title line the text belongs in the top 30 rows. Checking an empty band as well as a
  // filled one catches a title that is drawn in both places.
  EXPECT_GT(titlePixels(painted[0], 0, 30), 0);
  EXPECT_EQ(titlePixels(painted[0], 60, 100), 0);
  EXPECT_EQ(titlePixels(painted[1], 0, 30), 0);
  EXPECT_GT(titlePixels(painted[1], 70, 100), 0);
  // Rows 0 to 120 are the full height, so with "none" no part of the title may appear anywhere.
  EXPECT_EQ(titlePixels(painted[2], 0, 120), 0);
}

SkinTable parseTable(const std::string& text) {
  SkinTable t;
  std::string error;
  EXPECT_TRUE(SkinTable::parse(text, t, error)) << error;
  return t;
}

// Shared edges count as inside, so a box is inside itself.
bool inside(const SkinBox& inner, const SkinBox& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.bottom() <= outer.bottom();
}

TEST(SkinGenerator, CaptionsAndScalesStayOffTheirControls) {
  // Every way of placing a caption and a scale around a control: the words
  // and marks lie outside its rectangle (on its face only when asked), and
  // the caption clears the scale on its side.
  const char* const kLines[] = {
      "control 100 100 40 40 \"Gain\" below\nscale knob \"-10\" \"0\" \"+10\"",
      "control 100 100 40 40 \"Gain\" above\nscale knob below \"-10\" \"0\" \"+10\"",
      "control 100 100 40 40 \"Gain\" left\nscale knob above \"-10\" \"0\" \"+10\"",
      "control 100 100 40 40 \"Mode\" right\nscale knob steps \"A\" \"B\" \"C\" \"D\" \"E\"",
      "control 100 100 40 40 \"Freq\" above\nscale knob steps row below \"200\" \"300\" \"500\" \"700\" \"1k\" \"2k\"",
      "control 100 60 8 160 \"Level\" above\nscale slider travel 210 70 \"-24\" \"0\" \"+24\"",
      "control 100 60 8 160 \"Level\" below\nscale slider above \"-24\" \"0\" \"+24\"",
      "control 60 100 160 8 \"Pan\" left\nscale slider above \"L\" \"C\" \"R\"",
      "control 60 100 100 20 \"Note\" above\nscale positions staggered \"1/1\" \"1/2\" \"1/4\" \"1/8\"",
      "control 100 60 20 90 \"HPF\" left\nscale positions right \"80\" \"60\" \"40\"",
      "control 100 100 40 20 \"Phase\" above\nscale states \"IN\" \"OUT\"",
      "control 100 100 40 20 \"Mode\" left\nscale states below \"RMS\" \"PEAK\"",
  };
  for (const char* lines : kLines) {
    SCOPED_TRACE(lines);
    const SkinTable t = parseTable(std::string("background 1 400x300\n") + lines);
    const SkinControl& c = t.items[0].controls[0];
    const SkinBox rect{c.x, c.y, c.w, c.h};
    const SkinLayout layout = SkinLayout::of(t.items[0], "");
    // One text for the caption and one for each scale text: the three-text knob gives 4. The
    // product name passed above is empty, so no title adds to the count, and a text dropped for
    // lack of room would show here.
    ASSERT_EQ(layout.texts.size(), c.scale.texts.size() + 1);
    for (size_t i = 0; i < layout.texts.size(); ++i) {
      EXPECT_FALSE(layout.texts[i].box.overlaps(rect)) << layout.texts[i].text;
      // Starting at i + 1 compares each pair once and never a box with itself, which would always
      // overlap.
      for (size_t j = i + 1; j < layout.texts.size(); ++j)
        EXPECT_FALSE(layout.texts[i].box.overlaps(layout.texts[j].box))
            << layout.texts[i].text << " / " << layout.texts[j].text;
    }
    for (const SkinTick& k : layout.ticks) EXPECT_FALSE(k.box.overlaps(rect));
  }

  // On its face, and at its foot: inside the rectangle.
  const SkinTable face =
      parseTable("background 1 400x300\ncontrol 10 10 60 30 \"Save\" inside\ncontrol 10 50 60 30 \"Peak\" base");
  const SkinLayout faceLayout = SkinLayout::of(face.items[0], "");
  ASSERT_EQ(faceLayout.texts.size(), 2u);
  EXPECT_TRUE(inside(faceLayout.texts[0].box, SkinBox{10, 10, 60, 30}));
  EXPECT_TRUE(inside(faceLayout.texts[1].box, SkinBox{10, 50, 60, 30}));
  // The control ends at 50 + 30 = 80, so a caption at its foot stops one row short of the edge.
  EXPECT_EQ(faceLayout.texts[1].box.bottom(), 79);
}

TEST(SkinGenerator, SliderScalesMarkTheTravel) {
  // The travel gives the rows of the minimum and the maximum in that order, 210 and 70. They lie
  // inside the control's own span of 60 to 220, so marks placed by the control's edges would fail
  // here.
  const SkinTable t = parseTable(
      "background 1 400x300\ncontrol 100 60 8 160 \"Level\" above\nscale slider travel 210 70 \"-24\" \"0\" \"+24\"\n"
      "control 140 60 8 160 -\nscale slider marks travel 210 70");
  const SkinLayout layout = SkinLayout::of(t.items[0], "");
  // Tenths on both sliders, the texts only on the first: the minimum at the
  // bottom of the travel, the maximum at its top.
  ASSERT_EQ(layout.ticks.size(), 22u);
  // The first slider's eleven ticks come first, from minimum to maximum, 14 rows apart: tick 0 at
  // 210, tick 5 at 140, tick 10 at 70.
  EXPECT_DOUBLE_EQ(layout.ticks[0].y0, 210);
  EXPECT_DOUBLE_EQ(layout.ticks[10].y0, 70);
  EXPECT_TRUE(layout.ticks[0].major && layout.ticks[5].major && !layout.ticks[1].major);
  // These pointers refer into layout.texts, so the layout must outlive them and stay unchanged.
  // Filtering by role leaves out the caption.
  std::vector<const SkinText*> scale;
  for (const SkinText& text : layout.texts)
    if (text.role == SkinText::Role::Scale) scale.push_back(&text);
  ASSERT_EQ(scale.size(), 3u);
  EXPECT_EQ(scale[0]->text, "-24");
  // A text is centred on its mark, so the middle of its box is compared with the mark's row; the 1
  // allows for rounding to whole pixels.
  EXPECT_NEAR(scale[0]->box.y + scale[0]->box.h / 2.0, 210, 1);
  EXPECT_NEAR(scale[2]->box.y + scale[2]->box.h / 2.0, 70, 1);
  EXPECT_LT(scale[0]->box.right(), 100);
}

// Pixels of a frame that are not the surroundings colour.
int drawnPixels(const CSurface& s, int frame, int frameHeight, const CPixel& surroundings) {
  int n = 0;
  for (int y = 0; y < frameHeight; ++y)
    for (int x = 0; x < s.getWidth(); ++x) n += s.at(x, frame * frameHeight + y) == surroundings ? 0 : 1;
  return n;
}

TEST(SkinGenerator, DisplaysShowWhatTheirFramesStandFor) {
  // Curves: a high shelf lifts the right end of the plot, a high-pass drops
  // the left end; the plot's yellow trace is looked for near each end.
  const SkinTable t = parseTable(
      "curve 400 120x60 frames 3\nplot 0 flat\nplot 1 highshelf 5000 6\nplot 2 highpass 200");
  const CSurface curve = SkinPainter::paint(t.items[0], "");
  // Finds the topmost yellow pixel in one column of a frame, or -1 when there is none. Rows count
  // downwards, so a smaller result means a higher curve.
  auto traceRow = [&](int frame, int x) {
    for (int y = 0; y < 60; ++y) {
      const CPixel& p = curve.at(x, frame * 60 + y);
      if (p.r > 200 && p.g > 150 && p.b < 120) return y;
    }
    return -1;
  };
  const int flatRight = traceRow(0, 110), flatLeft = traceRow(0, 8);
  ASSERT_GE(flatRight, 0);
  // The flat frame is the reference: the shelf must raise the right end by more than 10 rows, the
  // high-pass must lower the left end by as much, and the shelf must leave the left end exactly
  // where it was.
  EXPECT_LT(traceRow(1, 110), flatRight - 10);
  EXPECT_GT(traceRow(2, 8), flatLeft + 10);
  EXPECT_EQ(traceRow(1, 8), flatLeft);

  // The stereo field opens frame by frame.
  const SkinItem field = parseOne("field 10100 200x87 frames 5");
  const CSurface f = SkinPainter::paint(field, "");
  int previous = -1;
  for (int frame = 0; frame < 5; ++frame) {
    // Counts pixels of exactly the wedge's fill colour, so blended edge pixels are left out; the
    // total has to grow with every frame.
    int wedge = 0;
    for (int y = 0; y < 87; ++y)
      for (int x = 0; x < 200; ++x) wedge += f.at(x, frame * 87 + y) == (CPixel{90, 150, 110, 255}) ? 1 : 0;
    EXPECT_GT(wedge, previous) << frame;
    previous = wedge;
  }

  // The reels turn: no two frames alike; a knob drawn in part of its frame
  // leaves the rest to the key colour.
  const CSurface reels = SkinPainter::paint(parseOne("reels 501 103x49 frames 6"), "");
  for (int a = 0; a < 6; ++a)
    for (int b = a + 1; b < 6; ++b) {
      // One differing pixel is enough, and both loops stop as soon as it is found.
      bool differ = false;
      for (int y = 0; y < 49 && !differ; ++y)
        for (int x = 0; x < 103 && !differ; ++x) differ = !(reels.at(x, a * 49 + y) == reels.at(x, b * 49 + y));
      EXPECT_TRUE(differ) << a << " " << b;
    }
  const CPixel green{0, 255, 0, 255};
  const CSurface partKnob = SkinPainter::paint(parseOne("knob 1 100x115 frames 3 key green art 0 0 100 80"), "");
  // The art covers rows 0 to 79 of each 115-row frame, so the rest must be pure key colour. Adding
  // 115 looks at frame 1: y = 80 is row 195 of the strip.
  for (int y = 80; y < 115; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(partKnob.at(x, 115 + y), green) << x << "," << y;
  // Makes sure the knob itself was painted, since a frame filled with nothing but the key would
  // pass the loop above.
  EXPECT_GT(drawnPixels(partKnob, 1, 115, green), 1000);
}

TEST(SkinGenerator, PicturesOnThePanelTakeTheBackgroundAroundThem) {
  // A switch painted "on" a place of the background carries the caption
  // written there where its art leaves room.
  const SkinTable t = parseTable(
      "background 1 200x100\ncontrol 20 20 60 30 \"Peak\" base small\nswitch 2 60x30 frames 2 art 0 0 60 16 on 20 20");
  const CSurface back = SkinPainter::paint(t.items[0], "");
  // The third argument is the background item, which the painter needs to fill the parts of the
  // switch its art does not cover.
  const CSurface sw = SkinPainter::paint(t.items[1], "", &t.items[0]);
  // The art takes rows 0 to 15, leaving 16 to 29 to the panel. Since the switch stands at (20,
  // 20), its pixel (0, 16) must equal the panel's (20, 36), and this must hold in both frames.
  for (int f = 0; f < 2; ++f)
    for (int y = 16; y < 30; ++y)
      for (int x = 0; x < 60; ++x) ASSERT_EQ(sw.at(x, f * 30 + y), back.at(20 + x, 20 + y)) << x << "," << y;
  // The caption is there: light pixels among the panel's.
  int light = 0;
  // Rows 36 to 49 and columns 20 to 79 are the same area just compared, so the match above is
  // known to include the caption and not only bare panel.
  for (int y = 36; y < 50; ++y)
    for (int x = 20; x < 80; ++x) light += back.at(x, y).r > 120 ? 1 : 0;
  EXPECT_GT(light, 10);
}

TEST(SkinGenerator, SourceListsEveryPicture) {
  // A numbered picture has an empty name, and a named one has -1 for its number. The second path
  // contains a space to show that paths are quoted.
  const std::vector<SkinFile> files = {{128, "", "/tmp/skin/bmp128.bmp", 1234},
                                       {-1, "knob1.png", "/tmp/skin dir/knob1.png", 99}};
  const std::string src = SkinSource::write(files);
  // The directive sits inside a string literal of the generated source, so its quotes are escaped
  // there and the text searched for includes the backslashes.
  EXPECT_NE(src.find(".incbin \\\"/tmp/skin/bmp128.bmp\\\""), std::string::npos);
  EXPECT_NE(src.find(".incbin \\\"/tmp/skin dir/knob1.png\\\""), std::string::npos);
  // The symbol's suffix is the picture's place in the list, not its resource number, and the last
  // value is the file's size. An empty name is written as nullptr.
  EXPECT_NE(src.find("{128, nullptr, tarnwell_skin_0, 1234}"), std::string::npos);
  EXPECT_NE(src.find("{-1, \"knob1.png\", tarnwell_skin_1, 99}"), std::string::npos);
  EXPECT_NE(src.find("ResourceTable::Registration"), std::string::npos);
  // A skin without pictures registers nothing, so the table stays empty.
  EXPECT_EQ(SkinSource::write({}).find("Registration"), std::string::npos);
}

}  // namespace
