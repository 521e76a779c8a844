/*
 * Presses, drags and draws a number box inside a test frame and compares the value, the listener's
 * reports, the editor's begin and end calls and the painted pixels with tables of cases. Mouse
 * events mostly go through the frame, which routes moves to the box once it has taken the press.
 * The listener and the editor live as long as the test, not the table row, so loops that count
 * their records clear them first. The boxes share one rectangle, so a loop removes its box before
 * adding the next.
 */
#include <cstring>
#include <string>
#include <vector>

#include "CNumberBox.h"
#include "ValueFormatters.h"
#include "controls_test_support.h"

namespace {

using namespace controls_test;

// The box sits at (100, 100)-(160, 120); drags start in its middle.
const CRect kBox(100, 100, 160, 120);
const CPoint kStart(130, 110);

// Offsets count from the press and not from the step before; a negative dy is upwards and raises
// the value.
struct Step {
  CCoord dx, dy;  // pointer position relative to the start point
  long buttons;
};

struct DragCase {
  const char* name;
  long dragDirection;
  long dragRange;
  float start;
  long downButtons;
  std::vector<Step> steps;
  float expected;  // from value = start + distance x range-of-values / pixels
};

// A change of the shift key starts a new stretch from the value reached so far. In "shift midway",
// 150 pixels of 600 take 0.2 to 0.45, the same spot with shift keeps 0.45, and 150 more pixels
// count against 6000, giving 0.475. If the pointer moves in the same event as the key changes,
// that movement still counts at the old step: 40 pixels of 200 take 0.2 to 0.4.
const DragCase kDragCases[] = {
    {"up half the range of 600", CNumberBox::kDragVertical, 600, 0.2f, kLButton, {{0, -300, kLButton}},
     0.2f + 300.f / 600.f},
    {"down counts negative", CNumberBox::kDragVertical, 200, 0.5f, kLButton, {{0, 50, kLButton}}, 0.5f - 50.f / 200.f},
    {"horizontal ignored by a vertical box", CNumberBox::kDragVertical, 200, 0.5f, kLButton, {{80, 0, kLButton}}, 0.5f},
    {"right counts for a horizontal box", CNumberBox::kDragHorizontal, 200, 0.25f, kLButton, {{40, 0, kLButton}},
     0.25f + 40.f / 200.f},
    {"both directions add", CNumberBox::kDragHorizontal | CNumberBox::kDragVertical, 300, 0.1f, kLButton,
     {{30, -30, kLButton}}, 0.1f + 60.f / 300.f},
    {"shift from the start is ten times finer", CNumberBox::kDragVertical, 200, 0.5f, kLButton | kShift,
     {{0, -100, kLButton | kShift}}, 0.5f + 100.f / 2000.f},
    {"kept within the maximum", CNumberBox::kDragVertical, 200, 0.9f, kLButton, {{0, -100, kLButton}}, 1.f},
    {"kept within the minimum", CNumberBox::kDragVertical, 200, 0.1f, kLButton, {{0, 100, kLButton}}, 0.f},
    {"shift midway: continuous, then finer", CNumberBox::kDragVertical, 600, 0.2f, kLButton,
     {{0, -150, kLButton}, {0, -150, kLButton | kShift}, {0, -300, kLButton | kShift}},
     0.2f + 150.f / 600.f + 150.f / 6000.f},
    {"a jump in the buttons mid-move keeps the coarse value there", CNumberBox::kDragVertical, 200, 0.2f, kLButton,
     {{0, -20, kLButton}, {0, -40, kLButton | kShift}}, 0.2f + 40.f / 200.f},
    {"shift released again: back to the coarse step", CNumberBox::kDragVertical, 200, 0.2f, kLButton | kShift,
     {{0, -20, kLButton | kShift}, {0, -20, kLButton}, {0, -40, kLButton}}, 0.2f + 20.f / 2000.f + 20.f / 200.f},
    {"a range of no pixels leaves the value", CNumberBox::kDragVertical, 0, 0.4f, kLButton, {{0, -100, kLButton}},
     0.4f},
};

class NumberBoxTest : public FrameFixture {
 protected:
  // Tag 7 is what the reports and edits are checked against. The drag range and fine factor stay
  // at the box's defaults unless a test sets them.
  CNumberBox* makeBox(long dragDirection, long style = 0) {
    return add(new CNumberBox(kBox, &listener, 7, nullptr, style, dragDirection));
  }
};

TEST_F(NumberBoxTest, DragsByTheRangeOfPixels) {
  for (const DragCase& c : kDragCases) {
    SCOPED_TRACE(c.name);
    listener.reports.clear();
    editor.edits.clear();
    CNumberBox* box = makeBox(c.dragDirection);
    box->setDragRange(c.dragRange);
    box->setValue(c.start);
    // The frame sends the moves that follow to the box because the press was handled.
    ASSERT_EQ(down(kStart.x, kStart.y, c.downButtons), kMouseEventHandled);
    float before = c.start;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      EXPECT_EQ(move(kStart.x + s.dx, kStart.y + s.dy, s.buttons), kMouseEventHandled);
      // A change of buttons without movement keeps the value where it was.
      if (i > 0 && s.dx == c.steps[i - 1].dx && s.dy == c.steps[i - 1].dy) {
        EXPECT_NEAR(box->getValue(), before, 1e-6f);
      }
      // Kept for the next step, which may change the buttons at the same position and must then
      // find this value again.
      before = box->getValue();
    }
    up(kStart.x, kStart.y);
    EXPECT_NEAR(box->getValue(), c.expected, 1e-5f);
    // What the listener heard last is what the box holds; nothing when it never moved.
    if (c.expected != c.start) {
      // The exact float comparison is enough, since the rows that stay put repeat the same literal
      // for start and expected.
      ASSERT_FALSE(listener.reports.empty());
      EXPECT_EQ(listener.reports.back().tag, 7);
      EXPECT_FLOAT_EQ(listener.reports.back().value, box->getValue());
    } else {
      EXPECT_TRUE(listener.reports.empty());
    }
    // One edit spans the whole drag, and it is opened and closed even when the value never moved.
    EXPECT_EQ(editor.edits, (std::vector<std::string>{"begin 7", "end 7"}));
    frame->removeView(box);
  }
}

TEST_F(NumberBoxTest, EditEndsOnAMoveWithoutTheButton) {
  CNumberBox* box = makeBox(CNumberBox::kDragVertical);
  box->setValue(0.5f);
  down(kStart.x, kStart.y);
  move(kStart.x, kStart.y - 20);
  // A move during a drag must give the editor at least one idle step, so that it keeps running
  // while the button is held.
  const int idleAfterFirstMove = editor.idleSteps;
  EXPECT_GE(idleAfterFirstMove, 1);
  // Zero buttons means the release was missed. The box ends the edit here and ignores the
  // movement, so the value stays at 0.6 from the move before.
  EXPECT_EQ(move(kStart.x, kStart.y - 40, 0), kMouseEventNotHandled);
  // The frame stops routing to the box, so the release that follows is not its.
  up(kStart.x, kStart.y - 40);
  EXPECT_EQ(editor.edits, (std::vector<std::string>{"begin 7", "end 7"}));
  EXPECT_NEAR(box->getValue(), 0.5f + 20.f / 200.f, 1e-6f);
}

struct ClickCase {
  const char* name;
  long buttons;
  bool mouseEnabled;
  CMouseEventResult result;
  bool resets;
  bool beginsEdit;
};

// Control resets only together with the left button and without shift; adding shift turns the
// press into an ordinary drag.
const ClickCase kClickCases[] = {
    {"left with control resets", kLButton | kControl, true, kMouseDownEventHandledButDontNeedMovedOrUpEvents, true,
     false},
    {"left with control and shift drags", kLButton | kControl | kShift, true, kMouseEventHandled, false, true},
    {"left with alt drags", kLButton | kAlt, true, kMouseEventHandled, false, true},
    {"plain left drags", kLButton, true, kMouseEventHandled, false, true},
    {"right alone is not taken", kRButton, true, kMouseEventNotHandled, false, false},
    {"control without the left button is not taken", kControl, true, kMouseEventNotHandled, false, false},
};

TEST_F(NumberBoxTest, ClicksAndTheControlReset) {
  for (const ClickCase& c : kClickCases) {
    SCOPED_TRACE(c.name);
    listener.reports.clear();
    editor.edits.clear();
    CNumberBox* box = makeBox(CNumberBox::kDragVertical);
    box->setDefaultValue(0.75f);
    box->setValue(0.1f);
    CPoint p(kStart);
    // Called on the box directly, so the result compared is the box's own answer and not the
    // frame's.
    EXPECT_EQ(box->onMouseDown(p, c.buttons), c.result);
    EXPECT_FLOAT_EQ(box->getValue(), c.resets ? 0.75f : 0.1f);
    EXPECT_EQ(listener.reports.size(), c.resets ? 1u : 0u);
    // No release follows, so a press that starts a drag leaves exactly one record, its begin. A
    // reset opens no edit.
    EXPECT_EQ(editor.edits.size(), c.beginsEdit ? 1u : 0u);
    frame->removeView(box);
  }
}

TEST_F(NumberBoxTest, AResetToTheSameValueTellsNobody) {
  CNumberBox* box = makeBox(CNumberBox::kDragVertical);
  // Default and value are equal, so the reset changes nothing and the listener must stay silent.
  box->setDefaultValue(0.5f);
  box->setValue(0.5f);
  down(kStart.x, kStart.y, kLButton | kControl);
  EXPECT_TRUE(listener.reports.empty());
  box->setMouseEnabled(false);
  CPoint p(kStart);
  EXPECT_EQ(box->onMouseDown(p, kLButton), kMouseEventNotHandled);
}

// Converter that takes a prefix through the data pointer, which must be a terminated string. It
// may write up to 256 bytes, terminator included, so the buffer passed in needs that room.
void withData(float value, char* text, void* data) {
  std::snprintf(text, 256, "%s %.2f", static_cast<const char*>(data), value);
}

TEST_F(NumberBoxTest, TextComesFromTheConverters) {
  CNumberBox* box = makeBox(CNumberBox::kDragVertical);
  char text[CNumberBox::kTextSize];
  // Without a converter the text has two decimals. The -0.5 row also shows that setValue does not
  // hold a value within the limits, while a drag does.
  struct {
    float value;
    const char* plain;
  } cases[] = {{0.25f, "0.25"}, {0.f, "0.00"}, {1.f, "1.00"}, {-0.5f, "-0.50"}};
  for (const auto& c : cases) {
    box->setValue(c.value);
    box->getDisplayString(text);
    EXPECT_STREQ(text, c.plain);
  }
  box->setValue(0.f);
  box->setStringConvert(formatDecibels36);
  box->getDisplayString(text);
  char expected[kFormattedTextSize];
  // The expected text comes from the formatter itself, so a change in its wording does not break
  // this test.
  formatDecibels36(0.f, expected);
  EXPECT_STREQ(text, expected);
  // An array that is not const, because the data parameter is a plain void pointer.
  static char tagText[] = "gain";
  box->setStringConvert(withData, tagText);
  box->getDisplayString(text);
  EXPECT_STREQ(text, "gain 0.00");
}

TEST_F(NumberBoxTest, SettersMarkForRedrawOnlyOnChange) {
  CNumberBox* box = makeBox(CNumberBox::kDragVertical);
  // Drawing clears the dirty flag. It has to happen before each setter under test, or the mark
  // left by an earlier one would hide a setter that marks nothing.
  redraw();
  ASSERT_FALSE(box->isDirty());
  // These four calls pass what a new box already has, so they must not cause a redraw.
  box->setFontColor(kWhiteCColor);
  box->setStyle(0);
  box->setDragRange(CNumberBox::kDefaultDragRange);
  box->setFineFactor(CNumberBox::kDefaultFineFactor);
  EXPECT_FALSE(box->isDirty());
  box->setFontColor(kRedCColor);
  EXPECT_TRUE(box->isDirty());
  redraw();
  box->setHoriAlign(kRightText);
  EXPECT_TRUE(box->isDirty());
  redraw();
  box->setBackOffset(CPoint(3, 4));
  EXPECT_TRUE(box->isDirty());
  EXPECT_EQ(box->getDragDirection(), CNumberBox::kDragVertical);
  EXPECT_EQ(box->getFineFactor(), 10);
}

struct BoxLook {
  const char* name;
  long style;
  bool transparent;
  CColor topLeftEdge, bottomRightEdge, inside;
};

// The styles leave the text out, so no glyph can cover a sampled pixel. Where the box paints
// nothing, the frame's black background must show.
TEST_F(NumberBoxTest, DrawsBackgroundFrameAndBevel) {
  const CColor back = MakeCColor(10, 20, 30), frameColour = MakeCColor(200, 100, 50);
  const CColor black = kBlackCColor;  // the frame's own background
  const BoxLook looks[] = {
      {"filled and outlined", kNoTextStyle, false, frameColour, frameColour, back},
      {"3D in: light top-left, frame bottom-right", kNoTextStyle | k3DIn, false, back, frameColour, back},
      {"3D out: the colours swapped", kNoTextStyle | k3DOut, false, frameColour, back, back},
      {"transparent: nothing behind the text", kNoTextStyle, true, black, black, black},
      {"no drawing at all", kNoDrawStyle, false, black, black, black},
  };
  for (const BoxLook& look : looks) {
    SCOPED_TRACE(look.name);
    CNumberBox* box = makeBox(CNumberBox::kDragVertical, look.style);
    box->setTransparency(look.transparent);
    box->setBackColor(back);
    box->setFrameColor(frameColour);
    frame->redraw();
    EXPECT_TRUE(sameColour(pixel(kBox.left, kBox.top + 5), look.topLeftEdge));
    // Samples lie five pixels along each edge, away from the corners where two edge colours may
    // meet. Right and bottom are exclusive, hence the -1 for the last column and row.
    EXPECT_TRUE(sameColour(pixel(kBox.left + 5, kBox.top), look.topLeftEdge));
    EXPECT_TRUE(sameColour(pixel(kBox.right - 1, kBox.top + 5), look.bottomRightEdge));
    EXPECT_TRUE(sameColour(pixel(kBox.left + 5, kBox.bottom - 1), look.bottomRightEdge));
    EXPECT_TRUE(sameColour(pixel(kBox.left + 3, kBox.top + 3), look.inside));
    EXPECT_FALSE(box->isDirty());
    frame->removeView(box);
  }
}

// Pixels of the box in exactly this colour.
int countColour(const CFrame& f, const CRect& r, const CColor& c) {
  // The right and bottom edges are exclusive: the 60 x 20 box gives 1200 pixels to compare.
  int n = 0;
  for (CCoord y = r.top; y < r.bottom; ++y)
    for (CCoord x = r.left; x < r.right; ++x) n += sameColour(colourAt(f, int(x), int(y)), c) ? 1 : 0;
  return n;
}

TEST_F(NumberBoxTest, TextInFontAndShadowColours) {
  const CColor font = MakeCColor(255, 255, 0), shadow = MakeCColor(0, 255, 255);
  struct {
    const char* name;
    long style;
    bool fontShown, shadowShown;
  } cases[] = {
      {"plain text", 0, true, false},
      {"shadowed text", kShadowText, true, true},
      {"no text", kNoTextStyle, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CNumberBox* box = makeBox(CNumberBox::kDragVertical, c.style);
    box->setTransparency(false);
    box->setTextTransparency(false);
    box->setFontColor(font);
    box->setShadowColor(shadow);
    box->setValue(0.5f);
    frame->redraw();
    // One pixel in the exact colour is enough, so the test does not depend on the shape or size of
    // the glyphs.
    EXPECT_EQ(countColour(*frame, kBox, font) > 0, c.fontShown);
    EXPECT_EQ(countColour(*frame, kBox, shadow) > 0, c.shadowShown);
    frame->removeView(box);
  }
}

}  // namespace
