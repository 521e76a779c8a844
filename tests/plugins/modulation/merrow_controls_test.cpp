// The Merrow line's controls: the LFO display's bar and the coloured bar
// slider, drawn and driven in a frame.
#include <cmath>
#include <vector>

#include "CLFOMeter.h"
#include "CVerticalMerrowSlider.h"
#include "InputState.h"
#include "controls_test_support.h"

namespace {

using namespace controls_test;

const CColor kLit = MakeCColor(0, 230, 0);
const CColor kUnlit = MakeCColor(40, 40, 40);

class LFOMeterTest : public FrameFixture {
 protected:
  CLFOMeter* makeMeter(const CRect& r, long steps, long style, bool withOn = true) {
    CBitmap* on = withOn ? solidBitmap(int(r.width()), int(r.height()), kLit) : nullptr;
    CBitmap* off = solidBitmap(int(r.width()), int(r.height()), kUnlit);
    auto* m = add(new CLFOMeter(r, on, off, steps, style));
    if (on) on->forget();
    off->forget();
    return m;
  }
  // Lit pixels along the meter: counted up from the bottom (vertical) or
  // right from the left (horizontal).
  CCoord litLength(const CRect& r, bool horizontal) const {
    CCoord n = 0;
    const CCoord length = horizontal ? r.width() : r.height();
    for (CCoord i = 0; i < length; ++i) {
      const CColor c = horizontal ? pixel(int(r.left + i), int(r.top + 1)) : pixel(int(r.left + 1), int(r.top + i));
      if (sameColour(c, kLit)) ++n;
    }
    return n;
  }
};

// Pixels of a length for a level, in whole steps, rounding half up.
CCoord inSteps(float level, long steps, CCoord length) {
  const float whole = std::floor(float(steps) * level + 0.5f);
  return CCoord(whole / float(steps) * float(length));
}

// Lit pixels for a shown level: a horizontal meter steps the lit part, a
// vertical one the unlit part above it.
CCoord expectedLit(float level, long steps, CCoord length, bool horizontal) {
  return horizontal ? inSteps(level, steps, length) : length - inSteps(1.f - level, steps, length);
}

TEST_F(LFOMeterTest, FallsByTheDecayPerRedraw) {
  struct {
    const char* name;
    CRect rect;
    long style;
  } forms[] = {
      {"vertical", CRect(20, 20, 30, 120), kVertical},
      {"horizontal", CRect(50, 200, 250, 210), kHorizontal},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    const bool horizontal = form.style == kHorizontal;
    const CCoord length = horizontal ? form.rect.width() : form.rect.height();
    CLFOMeter* m = makeMeter(form.rect, 10, form.style);
    m->setDecay(0.1f);
    m->setValue(1.f);
    redraw();
    EXPECT_EQ(litLength(form.rect, horizontal), length);
    m->setValue(0.f);
    // 0.9, 0.8, ... 0.1, then nothing.
    for (int k = 1; k <= 10; ++k) {
      SCOPED_TRACE(k);
      ASSERT_TRUE(m->isDirty());
      redraw();
      const float level = 1.f - 0.1f * float(k);
      EXPECT_NEAR(m->getOldValue(), level, 1e-5f);
      EXPECT_EQ(litLength(form.rect, horizontal), expectedLit(level, 10, length, horizontal));
    }
    // Down to the value: no further redraw is due.
    redraw();
    EXPECT_FALSE(m->isDirty());
    EXPECT_EQ(litLength(form.rect, horizontal), 0);
    // A rise is shown at once.
    m->setValue(0.46f);
    redraw();
    EXPECT_EQ(litLength(form.rect, horizontal), expectedLit(0.46f, 10, length, horizontal));
    frame->removeView(m);
  }
}

TEST_F(LFOMeterTest, LevelsAreRoundedToWholeSteps) {
  const CRect r(20, 20, 30, 120);
  struct {
    long steps;
    float value;
  } cases[] = {{10, 0.44f}, {10, 0.45f}, {10, 0.56f}, {4, 0.3f}, {100, 0.333f}, {3, 1.f}, {10, 1.7f}, {10, -0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    SCOPED_TRACE(c.value);
    CLFOMeter* m = makeMeter(r, c.steps, kVertical);
    m->setValue(c.value);
    redraw();
    // The value is held within the range before it is shown.
    const float held = std::fmin(std::fmax(c.value, 0.f), 1.f);
    EXPECT_EQ(litLength(r, false), expectedLit(held, c.steps, r.height(), false));
    frame->removeView(m);
  }
}

TEST_F(LFOMeterTest, NoStepsShowsTheLevelAsItIs) {
  const CRect r(20, 20, 30, 120);
  CLFOMeter* m = makeMeter(r, 0, kVertical);
  m->setValue(0.37f);
  redraw();
  EXPECT_EQ(litLength(r, false), r.height() - CCoord((1.f - 0.37f) * float(r.height())));
}

TEST_F(LFOMeterTest, WithoutAnOnPictureNothingIsDrawn) {
  const CRect r(20, 20, 30, 120);
  makeMeter(r, 10, kVertical, false)->setValue(0.5f);
  redraw();
  for (CCoord y = r.top; y < r.bottom; y += 7) EXPECT_TRUE(sameColour(pixel(25, int(y)), kBlackCColor));
}

TEST_F(LFOMeterTest, TakesNoMouse) {
  const CRect r(20, 20, 30, 120);
  CLFOMeter* m = makeMeter(r, 10, kVertical);
  EXPECT_EQ(m->getTag(), 0);
  EXPECT_EQ(down(25, 50), kMouseEventNotHandled);
}

// --- the coloured bar slider -------------------------------------------------

const CRect kBar(300, 50, 320, 150);  // 100 pixels high
const CColor kLightGrey = MakeCColor(220, 220, 220);

class BarSliderTest : public FrameFixture {
 protected:
  void TearDown() override {
    InputState::useHostState();
    FrameFixture::TearDown();
  }
};

struct BarCase {
  const char* name;
  float origin, value;
  long colourType;
  CColor colour;
  CCoord top, bottom;  // bar rows in the control: height x (1 - max) to height x (1 - min)
};

const BarCase kBarCases[] = {
    {"origin 0.5, value 0.25: middle down to a quarter", 0.5f, 0.25f, 0, MakeCColor(0, 138, 255), 50, 75},
    {"origin 0.5, value 0.8: middle up", 0.5f, 0.8f, 1, MakeCColor(0, 192, 255), CCoord(100 * (1.f - 0.8f)), 50},
    {"origin 0, full value", 0.f, 1.f, 2, MakeCColor(0, 153, 80), 0, 100},
    {"colour type 4 is red", 0.f, 0.5f, 4, MakeCColor(255, 0, 0), 50, 100},
    {"colour type 8", 0.f, 0.33f, 8, MakeCColor(151, 196, 227), CCoord(100 * (1.f - 0.33f)), 100},
    {"an unknown type takes the first colour", 0.f, 0.5f, 12, MakeCColor(0, 138, 255), 50, 100},
};

TEST_F(BarSliderTest, MerrowBarRunsFromOriginToValue) {
  for (const BarCase& c : kBarCases) {
    SCOPED_TRACE(c.name);
    auto* s = add(new CVerticalMerrowSlider(kBar, &listener, 9, c.origin, CPoint(0, 0), c.colourType, 0, 0));
    s->setValue(c.value);
    frame->redraw();
    EXPECT_TRUE(sameColour(s->getBarColour(), c.colour));
    for (CCoord y = 0; y < 100; ++y) {
      const bool inBar = y >= c.top && y < c.bottom;
      for (CCoord x : {CCoord(0), CCoord(10), CCoord(19)}) {
        ASSERT_TRUE(sameColour(pixel(int(kBar.left + x), int(kBar.top + y)), inBar ? c.colour : kLightGrey))
            << "at row " << y << " column " << x;
      }
    }
    frame->removeView(s);
  }
}

TEST_F(BarSliderTest, MerrowBarWorksLikeTheKitSlider) {
  auto* s = add(new CVerticalMerrowSlider(kBar, &listener, 9, 0.f, CPoint(0, 0), 3, 0, 0));
  s->setValue(0.2f);
  // Keys as on the kit slider: a wheel increment per press.
  frame->setFocusView(s);
  EXPECT_EQ(key(VKEY_UP), 1);
  EXPECT_NEAR(s->getValue(), 0.3f, 1e-6f);
  // A press puts the value under the pointer: 25 pixels down a 100-pixel bottom-up travel.
  down(kBar.left + 5, kBar.top + 25);
  up(kBar.left + 5, kBar.top + 25);
  EXPECT_NEAR(s->getValue(), 0.75f, 0.02f);
  ASSERT_FALSE(listener.reports.empty());
  EXPECT_EQ(listener.reports.back().tag, 9);
  s->setSpareValue(0.4f);
  EXPECT_FLOAT_EQ(s->getSpareValue(), 0.4f);
}

}  // namespace
