/*
 * Drags, clicks and draws a slider with two ends, a lower and an upper value reached by tags 5 and
 * 6. Tests place values on the track with xOf, send mouse events through the frame, then read both
 * values back by tag. A listener report carries both values at once, and a drag opens and closes
 * an edit for both tags, because either end may move. Rows of a table share the fixture's listener
 * and editor, and a slider is removed before the next takes its place on the same track.
 */
#include <string>
#include <vector>

#include "CHorizontalRangeSlider.h"
#include "InputState.h"
#include "controls_test_support.h"

namespace {

using namespace controls_test;

// A 200-pixel track at (10, 20)-(210, 40): with one bar picture a value v
// sits at x = 10 + 200 v, so pointer positions below are exact values.
const CRect kTrack(10, 20, 210, 40);
const long kLowerTag = 5, kUpperTag = 6;
const CColor kBarColour = MakeCColor(240, 200, 0);
const CColor kGroove = MakeCColor(30, 30, 90);

// The inverse of what the slider does with a pointer: 0.25 gives x = 60 and 0.75 gives x = 160.
CCoord xOf(float v) { return kTrack.left + CCoord(200.f * v); }
const CCoord kY = 30;

class RangeSliderTest : public FrameFixture {
 protected:
  void TearDown() override {
    // The held keys are state shared beyond one test. Without this step a shift set by the wheel
    // test would still count as held in later ones.
    InputState::useHostState();
    FrameFixture::TearDown();
  }
  CHorizontalRangeSlider* makeSlider(long pushMode, float lower, float upper, long style = kLeft) {
    CBitmap* bar = solidBitmap(200, 20, kBarColour);
    CBitmap* groove = solidBitmap(200, 20, kGroove);
    auto* s = new CHorizontalRangeSlider(kTrack, &listener, kLowerTag, kUpperTag, kTrack.left, kTrack.right, bar,
                                         groove, CPoint(0, 0), style, pushMode);
    // The slider holds its own references to the pictures by now, so the ones from solidBitmap are
    // given up here.
    bar->forget();
    groove->forget();
    s->setValueOfTag(kLowerTag, lower);
    s->setValueOfTag(kUpperTag, upper);
    return add(s);
  }
  // The press is always a plain left click; the given buttons apply to the moves alone. A modifier
  // therefore takes effect from the first move on. With an empty path the release comes where the
  // press was.
  void drag(float from, const std::vector<float>& path, long buttons = kLButton) {
    down(xOf(from), kY);
    for (float v : path) move(xOf(v), kY, buttons);
    up(xOf(path.empty() ? from : path.back()), kY);
  }
};

TEST_F(RangeSliderTest, AClickGrabsTheNearerEnd) {
  struct {
    const char* name;
    float click;
    long minGap;
    long activeTag;
    bool bothMoving;
  } cases[] = {
      {"near the upper end, inside", 0.7f, 1, kUpperTag, true},
      {"near the lower end, inside", 0.3f, 1, kLowerTag, true},
      {"half way: the upper end", 0.5f, 1, kUpperTag, true},
      {"below the range", 0.1f, 1, kLowerTag, false},
      {"above the range", 0.9f, 1, kUpperTag, false},
      {"on the lower end", 0.25f, 1, kLowerTag, true},
      {"two pixels below, gap of one", 0.24f, 1, kLowerTag, false},
      {"two pixels below, gap of four", 0.24f, 4, kLowerTag, true},
      {"two pixels above, gap of four", 0.76f, 4, kUpperTag, true},
  };
  // The range is 0.25 to 0.75, x = 60 to 160. A click at 0.24 is x = 58, two pixels outside: with
  // a gap of one it grabs the lower end alone, with a gap of four it counts as inside and moves
  // both. At 0.5 the distances are equal and the upper end wins.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    editor.edits.clear();
    CHorizontalRangeSlider* s = makeSlider(0, 0.25f, 0.75f);
    s->setMinGap(c.minGap);
    // Before any click the lower end is the active one.
    EXPECT_EQ(s->getActiveTag(), kLowerTag);
    EXPECT_EQ(down(xOf(c.click), kY), kMouseEventHandled);
    EXPECT_EQ(s->getActiveTag(), c.activeTag);
    EXPECT_EQ(s->isBothMoving(), c.bothMoving);
    EXPECT_EQ(up(xOf(c.click), kY), kMouseEventNotImplemented);
    // Both edits are opened and closed, lower tag first, whichever end was grabbed.
    EXPECT_EQ(editor.edits, (std::vector<std::string>{"begin 5", "begin 6", "end 5", "end 6"}));
    frame->removeView(s);
  }
}

// A drag along the path after a press at click, with the two values expected at the end. The mode
// says which end may push the other: none for 0, both for 1, the lower for 2, the upper for 3.
struct PushCase {
  const char* name;
  long pushMode;
  float click;
  std::vector<float> path;
  float lower, upper;
};

// Values 0.3 and 0.6 to begin with; each drag grabs one end from outside the range.
const PushCase kPushCases[] = {
    {"lower end follows", 0, 0.1f, {0.2f}, 0.2f, 0.6f},
    {"upper end follows", 0, 0.9f, {0.7f}, 0.3f, 0.7f},
    {"mode 0: lower stops at the upper end", 0, 0.1f, {0.5f, 0.8f}, 0.6f, 0.6f},
    {"mode 1: lower pushes the upper end", 1, 0.1f, {0.5f, 0.8f}, 0.8f, 0.8f},
    {"mode 2: lower pushes", 2, 0.1f, {0.8f}, 0.8f, 0.8f},
    {"mode 3: lower does not push", 3, 0.1f, {0.8f}, 0.6f, 0.6f},
    {"mode 0: upper stops at the lower end", 0, 0.9f, {0.1f}, 0.3f, 0.3f},
    {"mode 1: upper pushes the lower end", 1, 0.9f, {0.1f}, 0.1f, 0.1f},
    {"mode 2: upper does not push", 2, 0.9f, {0.1f}, 0.3f, 0.3f},
    {"mode 3: upper pushes", 3, 0.9f, {0.1f}, 0.1f, 0.1f},
    {"a pushed end stays when the pointer comes back", 1, 0.1f, {0.8f, 0.7f}, 0.7f, 0.8f},
    {"held within the range", 1, 0.1f, {-0.2f}, 0.f, 0.6f},
    {"from inside the whole range moves", 0, 0.4f, {0.5f}, 0.4f, 0.7f},
    {"the whole range is held within the ends", 0, 0.4f, {0.9f}, 0.8f, 1.f},
};

TEST_F(RangeSliderTest, DraggedEndsAndThePushModes) {
  for (const PushCase& c : kPushCases) {
    SCOPED_TRACE(c.name);
    listener.reports.clear();
    CHorizontalRangeSlider* s = makeSlider(c.pushMode, 0.3f, 0.6f);
    drag(c.click, c.path);
    EXPECT_NEAR(s->getValueOfTag(kLowerTag), c.lower, 1e-5f);
    EXPECT_NEAR(s->getValueOfTag(kUpperTag), c.upper, 1e-5f);
    ASSERT_FALSE(listener.reports.empty());
    // The report names the lower tag even when the upper end was dragged; the upper value travels
    // in second.
    EXPECT_EQ(listener.reports.back().tag, kLowerTag);
    EXPECT_NEAR(listener.reports.back().value, c.lower, 1e-5f);
    EXPECT_NEAR(listener.reports.back().second, c.upper, 1e-5f);
    frame->removeView(s);
  }
}

TEST_F(RangeSliderTest, ModifiersPickTheMode) {
  struct {
    const char* name;
    float click;
    std::vector<float> path;
    long buttons;
    float lower, upper;
  } cases[] = {
      {"shift: a tenth of the movement", 0.1f, {0.2f}, kLButton | kShift, 0.1f + 0.1f / 10, 0.6f},
      {"control collapses onto the pointer", 0.1f, {0.2f}, kLButton | kControl, 0.2f, 0.2f},
      {"alt moves the whole range", 0.1f, {0.2f}, kLButton | kAlt, 0.4f, 0.7f},
  };
  // The press is at 0.1, below the range. Shift counts from there, so the lower end lands at 0.11.
  // Alt applies the movement of 0.1 to the values before the press, 0.3 and 0.6.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CHorizontalRangeSlider* s = makeSlider(0, 0.3f, 0.6f);
    drag(c.click, c.path, c.buttons);
    EXPECT_NEAR(s->getValueOfTag(kLowerTag), c.lower, 1e-5f);
    EXPECT_NEAR(s->getValueOfTag(kUpperTag), c.upper, 1e-5f);
    frame->removeView(s);
  }
}

TEST_F(RangeSliderTest, WithoutFreeClickTheClickMustLandFromTheFirstHandleOn) {
  CHorizontalRangeSlider* s = makeSlider(0, 0.3f, 0.6f);
  s->setFreeClick(false);
  // The first handle starts at 10 + int(200 x 0.3) = 70.
  EXPECT_EQ(down(50, kY), kMouseEventNotHandled);
  EXPECT_EQ(down(70 + 200 + 1, kY), kMouseEventNotHandled);
  // A refused click must not open an edit, since no release would come to close it.
  EXPECT_TRUE(editor.edits.empty());
  // A click 30 pixels on reads as the first end's own value, and drags the
  // whole range from there.
  ASSERT_EQ(down(100, kY), kMouseEventHandled);
  EXPECT_EQ(s->getActiveTag(), kLowerTag);
  EXPECT_TRUE(s->isBothMoving());
  move(120, kY);
  up(120, kY);
  EXPECT_NEAR(s->getValueOfTag(kLowerTag), 0.3f + 20.f / 200.f, 1e-5f);
  EXPECT_NEAR(s->getValueOfTag(kUpperTag), 0.6f + 20.f / 200.f, 1e-5f);
}

TEST_F(RangeSliderTest, RightStyleRunsFromTheRight) {
  CHorizontalRangeSlider* s = makeSlider(0, 0.3f, 0.6f, kRight);
  // A value v sits at x = 10 + 200 (1 - v).
  auto x = [](float v) { return kTrack.left + CCoord(200.f * (1.f - v)); };
  // Mirrored, 0.1 lies at x = 190, to the right of both ends (0.3 at 150, 0.6 at 90), yet it is
  // still below the range and grabs the lower end.
  down(x(0.1f), kY);
  EXPECT_EQ(s->getActiveTag(), kLowerTag);
  move(x(0.2f), kY);
  up(x(0.2f), kY);
  EXPECT_NEAR(s->getValueOfTag(kLowerTag), 0.2f, 1e-5f);
  EXPECT_NEAR(s->getValueOfTag(kUpperTag), 0.6f, 1e-5f);
}

TEST_F(RangeSliderTest, ControlAltSpreadsWithTheHeight) {
  CHorizontalRangeSlider* s = makeSlider(0, 0.4f, 0.6f);
  const long spread = kLButton | kControl | kAlt;
  down(xOf(0.5f), 30);
  // The spread follows the heights of the two events before: the first
  // moves know only the press.
  move(xOf(0.5f), 30, spread);
  move(xOf(0.5f), 20, spread);
  EXPECT_NEAR(s->getValueOfTag(kLowerTag), 0.4f, 1e-6f);
  move(xOf(0.5f), 20, spread);  // 10 pixels up over a 200-pixel span
  EXPECT_NEAR(s->getValueOfTag(kLowerTag), 0.4f - 0.05f, 1e-6f);
  EXPECT_NEAR(s->getValueOfTag(kUpperTag), 0.6f + 0.05f, 1e-6f);
  // This move changes nothing yet; the next one sees the 40 pixels. They would turn 0.35 and 0.65
  // into 0.55 and 0.45, which have crossed.
  move(xOf(0.5f), 60, spread);
  move(xOf(0.5f), 60, spread);  // 40 down: past each other, so both meet in the middle
  EXPECT_NEAR(s->getValueOfTag(kLowerTag), 0.5f, 1e-6f);
  EXPECT_NEAR(s->getValueOfTag(kUpperTag), 0.5f, 1e-6f);
  up(xOf(0.5f), 60);
}

TEST_F(RangeSliderTest, BothButtonsResetToTheDefaults) {
  CHorizontalRangeSlider* s = makeSlider(0, 0.1f, 0.9f);
  s->setDefaultValueOfTag(kLowerTag, 0.25f);
  s->setDefaultValueOfTag(kUpperTag, 0.75f);
  EXPECT_NE(down(xOf(0.95f), kY, kLButton | kRButton), kMouseEventNotHandled);
  EXPECT_FLOAT_EQ(s->getValueOfTag(kLowerTag), 0.25f);
  EXPECT_FLOAT_EQ(s->getValueOfTag(kUpperTag), 0.75f);
  EXPECT_TRUE(s->isBothMoving());
  // One report covers both values, and no edit is opened, because a reset does not start a drag.
  EXPECT_EQ(listener.reports.size(), 1u);
  EXPECT_TRUE(editor.edits.empty());
  // Again at the defaults: nothing to tell.
  down(xOf(0.95f), kY, kLButton | kRButton);
  EXPECT_EQ(listener.reports.size(), 1u);
  // The right button alone is no reset and is left to others.
  EXPECT_EQ(down(xOf(0.5f), kY, kRButton), kMouseEventNotHandled);
}

TEST_F(RangeSliderTest, EditsEndWhenTheButtonGoes) {
  CHorizontalRangeSlider* s = makeSlider(0, 0.3f, 0.6f);
  down(xOf(0.1f), kY);
  move(xOf(0.15f), kY);
  // The move without a button closes both edits and is not applied, so 0.15 stays. The release
  // after it must not add a second pair of ends.
  EXPECT_EQ(move(xOf(0.2f), kY, 0), kMouseEventNotHandled);
  up(xOf(0.2f), kY);
  EXPECT_EQ(editor.edits, (std::vector<std::string>{"begin 5", "begin 6", "end 5", "end 6"}));
  EXPECT_NEAR(s->getValueOfTag(kLowerTag), 0.15f, 1e-6f);
}

TEST_F(RangeSliderTest, WheelStepMovesBothEnds) {
  CHorizontalRangeSlider* s = makeSlider(0, 0.3f, 0.6f);
  // The slider takes no wheel events from the frame; a caller has to use wheelStep itself.
  EXPECT_FALSE(frame->onWheel(CPoint(xOf(0.5f), kY), kMouseWheelAxisY, 1.f, 0));
  EXPECT_FLOAT_EQ(s->getValueOfTag(kLowerTag), 0.3f);
  struct {
    unsigned held;
    float distance;
    float lower, upper;
  } cases[] = {
      {0, 1.f, 0.3f + 0.1f, 0.6f + 0.1f},
      {kInputShift, 0.1f, 0.3f + 0.1f, 0.6f + 0.1f},  // the zoom factor times as far
      {0, 5.f, 0.3f + 0.5f, 1.f},
      {0, -5.f, 0.f, 0.6f - 0.5f},
  };
  for (const auto& c : cases) {
    // Steps add to the present values, so each row starts again from 0.3 and 0.6. A distance of 1
    // is worth 0.1, and 5 would take the upper end to 1.1, which is held at 1.
    s->setValueOfTag(kLowerTag, 0.3f);
    s->setValueOfTag(kUpperTag, 0.6f);
    // Set even when no key is held, so the real keyboard has no say in the result.
    InputState::set(c.held);
    EXPECT_TRUE(s->wheelStep(CPoint(xOf(0.5f), kY), kMouseWheelAxisY, c.distance));
    EXPECT_NEAR(s->getValueOfTag(kLowerTag), c.lower, 1e-5f);
    EXPECT_NEAR(s->getValueOfTag(kUpperTag), c.upper, 1e-5f);
  }
}

// Columns of the control that show the bar colour.
std::vector<CCoord> barColumns(const CFrame& f) {
  // Columns count from the track's left edge, and a single row is sampled, which is enough for
  // pictures of one solid colour.
  std::vector<CCoord> columns;
  for (CCoord x = 0; x < kTrack.width(); ++x)
    if (sameColour(colourAt(f, int(kTrack.left + x), int(kY)), kBarColour)) columns.push_back(x);
  return columns;
}

TEST_F(RangeSliderTest, OneBarPictureCoversTheRange) {
  struct {
    const char* name;
    long style;
    float lower, upper;
    CCoord first, last;  // bar columns: int(200 p0) to int(200 p1) - 1
  } cases[] = {
      {"left style", kLeft, 0.25f, 0.5f, 50, 99},
      {"equal values: one pixel", kLeft, 0.5f, 0.5f, 99, 99},
      {"both at 0: the first pixel", kLeft, 0.f, 0.f, 0, 0},
      {"right style mirrors", kRight, 0.25f, 0.5f, 100, 149},
      {"right style, equal values", kRight, 0.5f, 0.5f, 99, 99},
  };
  // For 0.25 to 0.5 the bar covers columns 50 to 99. Equal values would give an empty stretch, so
  // one pixel is kept: 99 for 0.5, and column 0 when there is nothing to the left. The right style
  // turns 0.25 to 0.5 into 0.5 to 0.75, columns 100 to 149.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CHorizontalRangeSlider* s = makeSlider(0, c.lower, c.upper, c.style);
    frame->redraw();
    const std::vector<CCoord> columns = barColumns(*frame);
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.front(), c.first);
    EXPECT_EQ(columns.back(), c.last);
    // As many columns as the span from first to last means that the bar has no holes.
    EXPECT_EQ(CCoord(columns.size()), c.last - c.first + 1);
    // The column beside the bar must show the groove. A bar that starts at column 0 has no left
    // neighbour, so the one after it is checked.
    EXPECT_TRUE(sameColour(pixel(int(kTrack.left + (c.first > 0 ? c.first - 1 : c.last + 1)), int(kY)), kGroove));
    frame->removeView(s);
  }
}

TEST_F(RangeSliderTest, TwoHandlesNarrowTheTrack) {
  const CColor first = MakeCColor(200, 0, 0), second = MakeCColor(0, 200, 0);
  CBitmap* h1 = solidBitmap(10, 20, first);
  CBitmap* h2 = solidBitmap(10, 20, second);
  auto* s = add(new CHorizontalRangeSlider(kTrack, &listener, kLowerTag, kUpperTag, kTrack.left, kTrack.right, h1,
                                           nullptr, CPoint(0, 0), kLeft, 0, h2));
  h1->forget();
  h2->forget();
  // The track between the handles is 180 pixels: the first handle starts at
  // int(180 v0), the second after it at 10 + int(180 v1).
  s->setValueOfTag(kLowerTag, 0.f);
  s->setValueOfTag(kUpperTag, 0.5f);
  frame->redraw();
  EXPECT_TRUE(sameColour(pixel(int(kTrack.left), kY), first));
  EXPECT_TRUE(sameColour(pixel(int(kTrack.left + 9), kY), first));
  EXPECT_TRUE(sameColour(pixel(int(kTrack.left + 10 + 90), kY), second));
  EXPECT_TRUE(sameColour(pixel(int(kTrack.left + 10 + 99), kY), second));
  // There is no background picture here, so the frame's black shows next to the handle.
  EXPECT_TRUE(sameColour(pixel(int(kTrack.left + 10 + 100), kY), kBlackCColor));
  // A click on the upper handle, 4 pixels into it, drags it from there.
  const CCoord onHandle = kTrack.left + 10 + 90 + 4;
  down(onHandle, kY);
  EXPECT_EQ(s->getActiveTag(), kUpperTag);
  // The grip 4 pixels into the handle is kept: moving by 18 of the 180 pixels adds 0.1, and the
  // handle does not jump to the pointer.
  move(onHandle + 18, kY);
  up(onHandle + 18, kY);
  EXPECT_NEAR(s->getValueOfTag(kUpperTag), 0.5f + 18.f / 180.f, 1e-5f);
  EXPECT_FLOAT_EQ(s->getValueOfTag(kLowerTag), 0.f);
}

TEST_F(RangeSliderTest, ATrackWithoutLengthTakesNoClick) {
  CBitmap* bar = solidBitmap(200, 20, kBarColour);
  // Both ends of the track are at 50, so a pointer position cannot be turned into a value. The
  // press has to be refused before an edit begins, and the values stay at 0.
  auto* s = add(new CHorizontalRangeSlider(kTrack, &listener, kLowerTag, kUpperTag, 50, 50, bar, nullptr));
  bar->forget();
  EXPECT_EQ(down(60, kY), kMouseEventNotHandled);
  EXPECT_EQ(move(80, kY), kMouseEventNotHandled);
  EXPECT_TRUE(editor.edits.empty());
  EXPECT_FLOAT_EQ(s->getValueOfTag(kLowerTag), 0.f);
}

}  // namespace
