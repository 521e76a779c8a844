/*
 * Builds vertical and horizontal sliders in a headless frame, feeds them mouse, key and wheel
 * input, and checks the value, the listener's reports, the editor's begin and end records and the
 * drawn pixels. Input mostly goes through the frame, so hit testing and focus take part; the wheel
 * step is called on the slider itself. The fixture's listener and editor collect records for a
 * whole test, so the table loops that count them clear them for each case. A looped case takes its
 * slider out of the frame at the end, because the next one is built in the same place. Keys held
 * through InputState are shared state that the teardown puts back.
 */
#include <string>
#include <vector>

#include "CTarnwellHorizontalSlider.h"
#include "CTarnwellVerticalSlider.h"
#include "InputState.h"
#include "controls_test_support.h"

namespace {

using namespace controls_test;

// A vertical slider at (50, 50)-(70, 150) with a 20x10 handle travelling
// 90 pixels, and a horizontal one at (50, 200)-(250, 220) with a 10x20
// handle travelling 190 pixels.
const CRect kVerticalRect(50, 50, 70, 150);
const CRect kHorizontalRect(50, 200, 250, 220);
const CColor kHandleColour = MakeCColor(250, 10, 10);
const CColor kTrackColour = MakeCColor(10, 10, 250);

// The factories return sliders that the frame already owns, so a test must not release them. The
// pointer is good until removeView or the teardown.
class SliderTest : public FrameFixture {
 protected:
  // The held keys live outside the fixture, so without the reset a set made in one test would
  // carry over into the next.
  void TearDown() override {
    InputState::useHostState();
    FrameFixture::TearDown();
  }
  // The travel is passed in frame coordinates: 50 to 140, which is the track's 100 pixels less the
  // 10 of the handle. The style names only the end that is the minimum; the slider adds the
  // direction bit itself.
  CTarnwellSlider* makeVertical(long style, long tag = 3) {
    CBitmap* handle = solidBitmap(20, 10, kHandleColour);
    CBitmap* track = solidBitmap(20, 100, kTrackColour);
    auto* s = new CTarnwellVerticalSlider(kVerticalRect, &listener, tag, kVerticalRect.top, kVerticalRect.top + 90,
                                          handle, track, CPoint(0, 0), style);
    // Drops the creating reference. The slider still draws with both bitmaps afterwards, so it
    // must hold references of its own by now, and forgetting before the constructor ran would
    // destroy them too early.
    handle->forget();
    track->forget();
    return add(s);
  }
  CTarnwellSlider* makeHorizontal(long style, long tag = 4) {
    CBitmap* handle = solidBitmap(10, 20, kHandleColour);
    CBitmap* track = solidBitmap(200, 20, kTrackColour);
    auto* s = new CTarnwellHorizontalSlider(kHorizontalRect, &listener, tag, kHorizontalRect.left,
                                            kHorizontalRect.left + 190, handle, track, CPoint(0, 0), style);
    handle->forget();
    track->forget();
    return add(s);
  }
};

// One drag: the slider's form and starting value, the pointer's way and the value it should end
// on.
struct DragCase {
  const char* name;
  bool vertical;
  long style;
  float start;
  // Offsets count from the press, not from the point before: {-1, -2, -3, -4, -5} is 5 pixels in
  // total, and {20, 5} ends 5 pixels from the press.
  std::vector<CCoord> path;  // pointer positions along the slider, relative to the press
  long buttons;
  float expected;  // start + (pixels towards the maximum) x step, snapped
};

const DragCase kDragCases[] = {
    {"bottom style: up raises", true, kBottom, 0.5f, {-10}, kLButton, 0.5f + 10 * 0.01f},
    {"top style: up lowers", true, kTop, 0.5f, {-10}, kLButton, 0.5f - 10 * 0.01f},
    {"left style: right raises", false, kLeft, 0.5f, {10}, kLButton, 0.5f + 10 * 0.01f},
    {"right style: right lowers", false, kRight, 0.5f, {10}, kLButton, 0.5f - 10 * 0.01f},
    {"one pixel at a time adds up", true, kBottom, 0.2f, {-1, -2, -3, -4, -5}, kLButton, 0.2f + 5 * 0.01f},
    {"back and forth cancels", false, kLeft, 0.4f, {20, 5}, kLButton, 0.4f + 5 * 0.01f},
    {"control: a thousandth per pixel", true, kBottom, 0.5f, {-10}, kLButton | kControl, 0.5f + 10 * 0.001f},
    {"shift does not slow it", true, kBottom, 0.5f, {-10}, kLButton | kShift, 0.5f + 10 * 0.01f},
    {"0.012 down a pixel snaps to 0", true, kBottom, 0.012f, {1}, kLButton, 0.f},
    {"0.02 down a pixel stays at 0.01", true, kBottom, 0.02f, {1}, kLButton, 0.02f - 0.01f},
    {"past the top holds at 1", true, kBottom, 0.95f, {-20}, kLButton, 1.f},
    {"far below the bottom is 0", false, kLeft, 0.3f, {-100}, kLButton, 0.f},
};

TEST_F(SliderTest, DragsByAFixedStepPerPixel) {
  for (const DragCase& c : kDragCases) {
    SCOPED_TRACE(c.name);
    listener.reports.clear();
    editor.edits.clear();
    CTarnwellSlider* s = c.vertical ? makeVertical(c.style) : makeHorizontal(c.style);
    s->setValue(c.start);
    const CRect& r = c.vertical ? kVerticalRect : kHorizontalRect;
    // This point need not lie on the handle: at 0.5 the vertical handle covers pixels 45 to 54,
    // and the press is at 5. The value does not jump to the pointer; only the distance moved since
    // the press counts.
    const CPoint press(r.left + 5, r.top + 5);
    ASSERT_EQ(down(press.x, press.y), kMouseEventHandled);
    for (CCoord p : c.path) {
      if (c.vertical)
        EXPECT_EQ(move(press.x, press.y + p, c.buttons), kMouseEventHandled);
      else
        EXPECT_EQ(move(press.x + p, press.y, c.buttons), kMouseEventHandled);
    }
    // The release is at the press point, not at the path's last point, so the check below also
    // shows that a release does not move the value.
    up(press.x, press.y);
    EXPECT_NEAR(s->getValue(), c.expected, 1e-6f);
    // Stops here when nothing was reported, since back() on an empty vector is undefined.
    ASSERT_FALSE(listener.reports.empty());
    EXPECT_EQ(listener.reports.back().tag, s->getTag());
    EXPECT_FLOAT_EQ(listener.reports.back().value, s->getValue());
    const std::string tag = std::to_string(s->getTag());
    // A drag is one edit however many moves it has: five single-pixel moves still give one begin
    // and one end.
    EXPECT_EQ(editor.edits, (std::vector<std::string>{"begin " + tag, "end " + tag}));
    frame->removeView(s);
  }
}

TEST_F(SliderTest, ResetsOnlyOnAnAltClick) {
  struct {
    const char* name;
    long buttons;
    bool resets;
    // Whether the press opens an edit, seen as one begin record while the button is still down.
    bool startsDrag;
  } cases[] = {
      {"left with alt", kLButton | kAlt, true, false},
      {"left with alt and shift", kLButton | kAlt | kShift, false, true},
      {"left with control", kLButton | kControl, false, true},
      {"alt without the left button", kAlt, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    listener.reports.clear();
    editor.edits.clear();
    CTarnwellSlider* s = makeVertical(kBottom);
    s->setDefaultValue(0.8f);
    // Setting the value from code sends no report, so the counts below belong to the click alone.
    s->setValue(0.3f);
    down(kVerticalRect.left + 5, kVerticalRect.top + 5, c.buttons);
    EXPECT_FLOAT_EQ(s->getValue(), c.resets ? 0.8f : 0.3f);
    EXPECT_EQ(listener.reports.size(), c.resets ? 1u : 0u);
    // Counted before the release, which would add the end record. A reset reports its new value
    // but opens no edit.
    EXPECT_EQ(editor.edits.size(), c.startsDrag ? 1u : 0u);
    up(kVerticalRect.left + 5, kVerticalRect.top + 5);
    frame->removeView(s);
  }
}

TEST_F(SliderTest, EditEndsOnAMoveWithoutTheButton) {
  CTarnwellSlider* s = makeHorizontal(kLeft);
  s->setValue(0.5f);
  down(100, 210);
  move(110, 210);
  // This move has no button down, so it closes the edit and its 10 further pixels are ignored: the
  // value stays at 0.5 + 10 x 0.01 = 0.6. The release after it must not add a second end.
  EXPECT_EQ(move(120, 210, 0), kMouseEventNotHandled);
  up(120, 210);
  EXPECT_EQ(editor.edits, (std::vector<std::string>{"begin 4", "end 4"}));
  EXPECT_NEAR(s->getValue(), 0.6f, 1e-6f);
  // Nothing here calls idle directly, so the steps counted come from the mouse handling itself.
  EXPECT_GE(editor.idleSteps, 1);
}

TEST_F(SliderTest, ArrowKeysStepByTheWheelIncrement) {
  struct {
    const char* name;
    unsigned char virt;
    unsigned char modifier;
    float start;
    // What the frame returns for the key: 1 when the slider took it, -1 when it did not.
    long handled;
    float expected;
  } cases[] = {
      {"up", VKEY_UP, 0, 0.5f, 1, 0.5f + 0.1f},
      {"right", VKEY_RIGHT, 0, 0.5f, 1, 0.5f + 0.1f},
      {"down", VKEY_DOWN, 0, 0.5f, 1, 0.5f - 0.1f},
      {"left", VKEY_LEFT, 0, 0.5f, 1, 0.5f - 0.1f},
      {"shift up: a tenth", VKEY_UP, MODIFIER_SHIFT, 0.5f, 1, 0.5f + 0.01f},
      {"up at the top holds", VKEY_UP, 0, 0.95f, 1, 1.f},
      {"down at the bottom holds", VKEY_DOWN, 0, 0.05f, 1, 0.f},
      {"other keys are not taken", VKEY_HOME, 0, 0.5f, -1, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    listener.reports.clear();
    CTarnwellSlider* s = makeVertical(kBottom);
    s->setValue(c.start);
    // Keys go to the frame, which needs a focus view to pass them on to.
    frame->setFocusView(s);
    EXPECT_EQ(key(c.virt, c.modifier), c.handled);
    EXPECT_NEAR(s->getValue(), c.expected, 1e-6f);
    // The exact float comparison is sound because the row that expects no change repeats the same
    // literal, 0.5.
    EXPECT_EQ(listener.reports.size(), c.expected != c.start ? 1u : 0u);
    frame->removeView(s);
  }
}

TEST_F(SliderTest, WheelStepButNotTheKitWheel) {
  CTarnwellSlider* s = makeVertical(kBottom);
  s->setValue(0.5f);
  // The frame's wheel event does not reach the step.
  EXPECT_FALSE(frame->onWheel(CPoint(55, 60), kMouseWheelAxisY, 1.f, 0));
  EXPECT_FLOAT_EQ(s->getValue(), 0.5f);
  EXPECT_TRUE(listener.reports.empty());

  struct {
    unsigned held;
    float distance;
    float expected;
  } cases[] = {
      {0, 2.f, 0.5f + 2 * 0.1f},
      {kInputControl, 1.f, 0.5f + 0.1f * 0.1f},
      {kInputShift, -1.f, 0.5f - 0.1f},
      {0, 10.f, 1.f},
  };
  for (const auto& c : cases) {
    s->setValue(0.5f);
    // wheelStep has no parameter for modifiers, so the keys are set as shared state. Control cuts
    // the step to a tenth, 0.5 + 0.01 = 0.51; shift leaves it whole, 0.5 - 0.1 = 0.4. Ten steps
    // would reach 1.5 and are held at 1.
    InputState::set(c.held);
    EXPECT_TRUE(s->wheelStep(CPoint(55, 60), kMouseWheelAxisY, c.distance));
    EXPECT_NEAR(s->getValue(), c.expected, 1e-6f);
  }
  s->setMouseEnabled(false);
  s->setValue(0.5f);
  EXPECT_FALSE(s->wheelStep(CPoint(55, 60), kMouseWheelAxisY, 1.f));
  EXPECT_FLOAT_EQ(s->getValue(), 0.5f);
}

TEST_F(SliderTest, OffscreenLivesWhileAttached) {
  CBitmap* handle = solidBitmap(20, 10, kHandleColour);
  auto* s = new CTarnwellVerticalSlider(kVerticalRect, &listener, 1, 50, 140, handle, nullptr);
  handle->forget();
  EXPECT_FALSE(s->hasOffscreen());
  frame->addView(s);
  EXPECT_TRUE(s->hasOffscreen());
  // Passing false keeps the slider's reference, so it can still be asked about its offscreen; the
  // forget below releases it.
  frame->removeView(s, false);
  EXPECT_FALSE(s->hasOffscreen());
  s->forget();
}

TEST_F(SliderTest, FormsAddTheirDirectionBit) {
  EXPECT_EQ(makeVertical(kBottom)->getStyle(), kBottom | kVertical);
  EXPECT_EQ(makeHorizontal(kRight)->getStyle(), kRight | kHorizontal);
}

struct HandleCase {
  const char* name;
  bool vertical;
  long style;
  float value;
  CPoint handleOffset;
  // Follows the formula below: the bottom style at 0.25 gives int(90 x 0.75) = int(67.5) = 67, so
  // the handle covers pixels 67 to 76.
  CCoord expectedStart;  // handle's first pixel along the slider, in control coordinates
};

// start = max(minimum, int(travel x f) + offset), f = value for left/top, else 1 - value.
const HandleCase kHandleCases[] = {
    {"bottom style at 0.25", true, kBottom, 0.25f, CPoint(0, 0), CCoord(90 * 0.75f)},
    {"bottom style at 1", true, kBottom, 1.f, CPoint(0, 0), 0},
    {"top style at 0.25", true, kTop, 0.25f, CPoint(0, 0), CCoord(90 * 0.25f)},
    {"left style at 0.5 with a handle offset", false, kLeft, 0.5f, CPoint(3, 0), 95 + 3},
    {"right style at 0", false, kRight, 0.f, CPoint(0, 0), 190},
};

TEST_F(SliderTest, DrawsTheHandleWhereTheValuePutsIt) {
  for (const HandleCase& c : kHandleCases) {
    SCOPED_TRACE(c.name);
    CTarnwellSlider* s = c.vertical ? makeVertical(c.style) : makeHorizontal(c.style);
    s->setOffsetHandle(c.handleOffset);
    s->setValue(c.value);
    frame->redraw();
    const CRect& r = c.vertical ? kVerticalRect : kHorizontalRect;
    const CRect h = s->handleRect();
    EXPECT_EQ(c.vertical ? h.top : h.left, c.expectedStart);
    const CCoord length = 10;  // both handles are 10 pixels along their slider
    // First and last pixel of the handle, and the track just before and after it.
    auto at = [&](CCoord along) {
      // handleRect counts from the control's corner but pixels are read from the frame, so the
      // control's origin is added here.
      return c.vertical ? pixel(int(r.left + 5), int(r.top + along)) : pixel(int(r.left + along), int(r.top + 5));
    };
    EXPECT_TRUE(sameColour(at(c.expectedStart), kHandleColour));
    EXPECT_TRUE(sameColour(at(c.expectedStart + length - 1), kHandleColour));
    // A handle at 0 has no track pixel before it, and one at 190 in the 200 pixel slider has none
    // after it.
    if (c.expectedStart > 0) {
      EXPECT_TRUE(sameColour(at(c.expectedStart - 1), kTrackColour));
    }
    const CCoord controlLength = c.vertical ? r.height() : r.width();
    if (c.expectedStart + length < controlLength) {
      EXPECT_TRUE(sameColour(at(c.expectedStart + length), kTrackColour));
    }
    EXPECT_FALSE(s->isDirty());
    frame->removeView(s);
  }
}

TEST_F(SliderTest, HandleStopsAtTheTravelsStart) {
  // A travel that starts 10 pixels into the control: the handle never goes
  // above that, however small the value.
  CBitmap* handle = solidBitmap(20, 10, kHandleColour);
  // In control coordinates the travel runs from 10 to 80, so it is 70 pixels long. The start is a
  // lower limit and is not added: 0.5 gives 35, not 45.
  auto* s = add(new CTarnwellVerticalSlider(kVerticalRect, &listener, 1, kVerticalRect.top + 10, kVerticalRect.top + 80,
                                            handle, nullptr, CPoint(0, 0), kTop));
  handle->forget();
  s->setValue(0.f);
  EXPECT_EQ(s->handleRect().top, 10);
  s->setValue(0.5f);
  EXPECT_EQ(s->handleRect().top, 35);  // int(70 x 0.5), already past the start
  s->setValue(1.f);
  EXPECT_EQ(s->handleRect().top, 70);
  EXPECT_EQ(s->handleRect().bottom, 80);  // cut at the end of the travel plus a handle
}

TEST_F(SliderTest, RedrawLeavesNoEarlierHandleBehind) {
  CBitmap* handle = solidBitmap(20, 10, kHandleColour);
  auto* s = add(new CTarnwellVerticalSlider(kVerticalRect, &listener, 1, kVerticalRect.top, kVerticalRect.top + 90,
                                            handle, nullptr, CPoint(0, 0), kTop));
  handle->forget();
  s->setValue(0.f);
  // The fixture's redraw is the frame's idle, so this covers the update that follows a changed
  // value, not a forced full redraw.
  redraw();
  EXPECT_TRUE(sameColour(pixel(55, int(kVerticalRect.top + 5)), kHandleColour));
  s->setValue(1.f);
  redraw();
  // Without a track bitmap the frame's black must come back where the handle was. At 1 the handle
  // covers pixels 90 to 99, hence the look at 95.
  EXPECT_TRUE(sameColour(pixel(55, int(kVerticalRect.top + 5)), kBlackCColor));
  EXPECT_TRUE(sameColour(pixel(55, int(kVerticalRect.top + 95)), kHandleColour));
}

}  // namespace
