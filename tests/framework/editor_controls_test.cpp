// The framework's own controls: the button menu, the static text, the about
// screen with its view, and the multi-state button.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CAboutScreen.h"
#include "CBitmap.h"
#include "CButtonMenu.h"
#include "CDrawContext.h"
#include "CFrame.h"
#include "CMultiButton.h"
#include "CStaticText.h"

namespace {

const CPixel kBlue{0, 0, 255, 255};
const CPixel kRed{255, 0, 0, 255};
const CPixel kWhite{255, 255, 255, 255};

// Alpha counts too, so a pixel of the right colour but another opacity is different.
bool same(const CPixel& a, const CPixel& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

class RecordingListener : public CControlListener {
 public:
  void valueChanged(CControl* control) override { values.push_back(control->getValue()); }
  // The answer is set by the test: non-zero claims the modifier click for the listener, and the
  // button then leaves its value alone.
  long controlModifierClicked(CControl* control, long button) override { return takesModifierClicks; }
  std::vector<float> values;
  long takesModifierClicks = 0;
};

// A film strip of frames images, each width x height, image i filled with shade(i).
CPixel shade(int i) { return CPixel{static_cast<uint8_t>(40 * i + 20), 100, 50, 255}; }
// The caller owns the returned bitmap and must forget it. Shades tell images apart by red alone:
// 20, 60, 100, 140. Image 5 has 220, and from image 6 on the value no longer fits in 8 bits.
CBitmap* filmStrip(int width, int height, int frames) {
  CSurface s(width, height * frames);
  for (int y = 0; y < height * frames; ++y)
    for (int x = 0; x < width; ++x) s.at(x, y) = shade(y / height);
  return new CBitmap(s);
}

// Right and bottom are exclusive, as in the controls' rectangles.
bool surfaceHas(const CSurface& s, const CPixel& p, const CRect& within) {
  for (int y = int(within.top); y < int(within.bottom); ++y)
    for (int x = int(within.left); x < int(within.right); ++x)
      if (same(s.at(x, y), p)) return true;
  return false;
}

}  // namespace

TEST(EditorControls, StaticTextKeepsAtMost255Characters) {
  CStaticText text(CRect(0, 0, 100, 20));
  EXPECT_STREQ(text.getText(), "");
  const std::string longText(300, 'k');
  // Cleared first, so that the flag read below can only come from setText.
  text.setDirty(false);
  text.setText(longText.c_str());
  // Of 300 characters the first 255 stay; the rest is dropped without an error.
  EXPECT_EQ(std::string(text.getText()), longText.substr(0, 255));
  EXPECT_TRUE(text.isDirty());
  text.setText(nullptr);
  EXPECT_STREQ(text.getText(), "");
}

TEST(EditorControls, StaticTextDrawsItsBoxAndText) {
  const CColor green = MakeCColor(0, 255, 0);
  const struct {
    const char* what;
    long style;
    bool transparent;
    const char* text;
    bool boxDrawn;
    // The box reaches one pixel beyond the control on each side: for (10, 10)-(110, 30) it covers
    // 9 to 110 across and 9 to 30 down, both ends included. With the no draw style this is simply
    // the untouched blue.
    CPixel box;  // the pixel just outside the control, inside the enlarged box
    bool textDrawn;
  } cases[] = {
      {"opaque with text", 0, false, "Vox 1", true, kRed, true},
      {"transparent shows white", 0, true, "Vox 1", true, kWhite, true},
      {"no text style", kNoTextStyle, false, "Vox 1", true, kRed, false},
      {"empty text", 0, false, "", true, kRed, false},
      {"no draw style", kNoDrawStyle, false, "Vox 1", false, kBlue, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CSurface target(120, 40, kBlue);
    CDrawContext context(nullptr, &target);
    CStaticText text(CRect(10, 10, 110, 30), nullptr, c.style);
    text.setBackColor(MakeCColor(255, 0, 0));
    text.setFontColor(green);
    text.setTransparency(c.transparent);
    text.setText(c.text);
    text.draw(&context);
    EXPECT_FALSE(text.isDirty());
    // Opposite corners of the box, followed by the pixels diagonally outside them.
    EXPECT_TRUE(same(target.at(9, 9), c.box));
    EXPECT_TRUE(same(target.at(110, 30), c.box));
    EXPECT_TRUE(same(target.at(8, 8), kBlue));
    EXPECT_TRUE(same(target.at(111, 31), kBlue));
    // Text shows as pixels of another colour than the box inside it.
    bool marked = false;
    // Looks for a difference from the box instead of for green, so blended edges of letters count
    // as text as well.
    for (int y = 9; y <= 30; ++y)
      for (int x = 9; x <= 110; ++x) marked = marked || !same(target.at(x, y), c.box);
    EXPECT_EQ(marked, c.textDrawn);
    // Nothing lands outside the box.
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 120; ++x) {
        if (x < 9 || x > 110 || y < 9 || y > 30) {
          // ASSERT ends the test at the first stray pixel, which keeps a wrong box from printing
          // thousands of failures.
          ASSERT_TRUE(same(target.at(x, y), kBlue)) << x << "," << y;
        }
      }
  }
}

TEST(EditorControls, ButtonMenuDrawsOnlyItsBitmapAndStillOpens) {
  RecordingListener listener;
  CFrame frame(CRect(0, 0, 60, 40), nullptr, nullptr);
  // Built without bitmaps, so the first draw has nothing to paint and the target must stay blue.
  CButtonMenu* menu = new CButtonMenu(CRect(10, 10, 50, 30), &listener, 7, nullptr, nullptr, 512);
  for (const char* entry : {"One", "-", "Two", "Three"}) menu->addEntry(entry);
  frame.addView(menu);

  CSurface target(60, 40, kBlue);
  CDrawContext context(nullptr, &target);
  menu->draw(&context);
  EXPECT_FALSE(surfaceHas(target, kWhite, CRect(0, 0, 60, 40)));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_TRUE(same(target.at(x, y), kBlue)) << x << "," << y;

  // Queued before the press, because the press itself opens the menu and no user is there to
  // choose. The reported value is the chosen index, 2, and is not scaled to the range 0 to 1.
  frame.queueMenuChoice({2});
  CPoint where(20, 20);
  EXPECT_NE(frame.onMouseDown(where, kLButton), kMouseEventNotHandled);
  EXPECT_EQ(listener.values, std::vector<float>{2.f});
  EXPECT_EQ(menu->getLastResult(), 2);

  // With a bitmap it draws that and nothing else.
  CBitmap* picture = filmStrip(40, 20, 1);
  menu->setBackground(picture);
  picture->forget();
  menu->draw(&context);
  // The target still holds the blue of the first draw. (10, 10) and (49, 29) are the picture's
  // first and last pixel, and (9, 9) lies just outside it.
  EXPECT_TRUE(same(target.at(10, 10), shade(0)));
  EXPECT_TRUE(same(target.at(49, 29), shade(0)));
  EXPECT_TRUE(same(target.at(9, 9), kBlue));
}

TEST(EditorControls, MultiButtonStepsThroughItsFramesAndWraps) {
  const struct {
    int frames;
    // Four images step by 1/3, so the clicks give 1/3, 2/3, 1, and then 4/3, which wraps to 0.
    std::vector<long> shown;  // after each click, from value 0
  } cases[] = {{4, {1, 2, 3, 0, 1}}, {3, {1, 2, 0}}, {2, {1, 0, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    RecordingListener listener;
    CBitmap* strip = filmStrip(10, 8, c.frames);
    CMultiButton button(CRect(0, 0, 10, 8), &listener, 3, c.frames, 8, strip);
    strip->forget();
    EXPECT_EQ(button.getValue(), 0.f);
    EXPECT_EQ(button.getEditor(), nullptr);
    float expected = 0.f;
    const float step = 1.f / float(c.frames - 1);
    for (size_t i = 0; i < c.shown.size(); ++i) {
      CPoint where(2, 2);
      EXPECT_NE(button.onMouseDown(where, kLButton), kMouseEventNotHandled);
      // Adds up as clicks do instead of multiplying, to follow the same float rounding. It matters
      // at the wrap: three times 0.33333334 rounds to exactly 1, which is not above 1, so the last
      // image is shown before the button returns to 0.
      expected += step;
      if (expected > 1.f) expected = 0.f;
      EXPECT_FLOAT_EQ(button.getValue(), expected);
      EXPECT_EQ(button.frameShown(), c.shown[i]);
      CSurface target(10, 8, kBlue);
      CDrawContext context(nullptr, &target);
      button.draw(&context);
      EXPECT_TRUE(same(target.at(5, 4), shade(int(c.shown[i]))));
    }
    // One report per click, the wrapping ones included.
    EXPECT_EQ(listener.values.size(), c.shown.size());
  }
}

TEST(EditorControls, MultiButtonValuesAndClicksItIgnores) {
  RecordingListener listener;
  CBitmap* strip = filmStrip(10, 8, 3);
  CMultiButton button(CRect(0, 0, 10, 8), &listener, 3, 3, 8, strip);
  strip->forget();
  // 0.49 of two steps is 0.98: image 1.
  const struct {
    float value;
    float stored;
    // The nearest image wins: 0.24 x 2 = 0.48 gives 0, 0.25 x 2 = 0.5 gives 1. A value above 1 is
    // not limited but returns to 0, so 1.5 is stored as 0. A negative value is stored as it is and
    // shows image 0.
    long shown;
  } values[] = {{0.49f, 0.49f, 1}, {0.24f, 0.24f, 0}, {0.25f, 0.25f, 1}, {1.5f, 0.f, 0}, {1.f, 1.f, 2}, {-0.5f, -0.5f, 0}};
  for (const auto& v : values) {
    button.setValue(v.value);
    EXPECT_FLOAT_EQ(button.getValue(), v.stored) << v.value;
    EXPECT_EQ(button.frameShown(), v.shown) << v.value;
  }
  // Not a number is drawn as the last image, and the value becomes 1.
  button.setValue(std::nanf(""));
  CSurface target(10, 8, kBlue);
  CDrawContext context(nullptr, &target);
  button.draw(&context);
  EXPECT_EQ(button.getValue(), 1.f);
  EXPECT_TRUE(same(target.at(5, 4), shade(2)));

  button.setValue(0.f);
  CPoint where(2, 2);
  EXPECT_EQ(button.onMouseDown(where, kRButton), kMouseEventNotHandled);
  listener.takesModifierClicks = 1;
  // Handled, but by the listener: the value is still 0 at the end and nothing was reported.
  EXPECT_NE(button.onMouseDown(where, kLButton | kShift), kMouseEventNotHandled);
  button.setMouseEnabled(false);
  EXPECT_EQ(button.onMouseDown(where, kLButton), kMouseEventNotHandled);
  EXPECT_EQ(button.getValue(), 0.f);
  // Covers the whole test so far, so it also shows that setValue alone does not report.
  EXPECT_TRUE(listener.values.empty());

  EXPECT_TRUE(button.isTypeOf("CAutoAnimation"));
  EXPECT_TRUE(button.isTypeOf("CControl"));
  EXPECT_TRUE(button.isTypeOf("CView"));
  EXPECT_FALSE(button.isTypeOf("CAboutScreen"));

  // A control without height holds no image and steps without dividing by it.
  CBitmap* tall = filmStrip(10, 8, 3);
  CMultiButton flat(CRect(0, 0, 10, 0), &listener, 4, 3, 0, tall);
  tall->forget();
  // The step depends on the number of images, not on the height: 1 / (3 - 1) = 0.5.
  flat.nextPixmap();
  EXPECT_FLOAT_EQ(flat.getValue(), 0.5f);
}

TEST(EditorControls, AboutScreenShowsItsPictureUntilTheNextClick) {
  RecordingListener listener;
  CFrame frame(CRect(0, 0, 100, 80), nullptr, nullptr);
  CBitmap* picture = filmStrip(100, 80, 1);
  // Two rectangles: the small one is where the control takes clicks, the large one is where the
  // picture appears.
  CAboutScreen* about = new CAboutScreen(CRect(10, 10, 30, 20), &listener, 9, picture, CRect(0, 0, 100, 80));
  picture->forget();
  frame.addView(about);
  EXPECT_EQ(about->getAlpha(), 255);
  EXPECT_EQ(about->getValue(), 0.f);

  // A right click does nothing and is not handled.
  CPoint where(15, 15);
  EXPECT_EQ(frame.onMouseDown(where, kRButton), kMouseEventNotHandled);
  EXPECT_EQ(about->getValue(), 0.f);
  EXPECT_EQ(frame.getModalView(), nullptr);
  // Hiding what is hidden tells nobody.
  about->hideAbout();
  EXPECT_TRUE(listener.values.empty());

  EXPECT_NE(frame.onMouseDown(where, kLButton), kMouseEventNotHandled);
  // The release that belongs to the opening click must leave the picture up.
  frame.onMouseUp(where, 0);
  EXPECT_EQ(about->getValue(), 1.f);
  CAboutScreenView* view = dynamic_cast<CAboutScreenView*>(frame.getModalView());
  // Fails both when there is no modal view and when it is of another type, since the cast gives
  // null in either case.
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getOwner(), about);
  EXPECT_EQ(view->getViewSize(), CRect(0, 0, 100, 80));
  EXPECT_EQ(listener.values, std::vector<float>{1.f});
  frame.redraw();
  // This point lies outside the control's own rectangle, so the colour can only come from the
  // modal view.
  EXPECT_TRUE(same(frame.getWindowSurface().at(70, 60), shade(0)));
  EXPECT_TRUE(about->isAboutShown());

  // A click anywhere on the picture hides it and removes the view.
  CPoint elsewhere(80, 70);
  // Also outside the control, so the click is taken by the modal view. The view pointer must not
  // be used after this.
  EXPECT_NE(frame.onMouseDown(elsewhere, kLButton), kMouseEventNotHandled);
  EXPECT_EQ(about->getValue(), 0.f);
  EXPECT_FALSE(about->isAboutShown());
  EXPECT_EQ(frame.getModalView(), nullptr);
  EXPECT_EQ(listener.values, (std::vector<float>{1.f, 0.f}));
  // Only the control itself is left in the frame.
  EXPECT_EQ(frame.getNbViews(), 1);
}

TEST(EditorControls, AboutScreenTypeAndCopy) {
  RecordingListener listener;
  CBitmap* picture = filmStrip(100, 80, 1);
  CAboutScreen about(CRect(1, 2, 3, 4), &listener, 12, picture, CRect(0, 0, 90, 70), CPoint(5, 6));
  picture->forget();
  // Differs from the initial 255, so a copy that fell back to the default would be noticed.
  about.setAlpha(128);
  for (const char* name : {"CAboutScreen", "CControl", "CView"}) EXPECT_TRUE(about.isTypeOf(name)) << name;
  EXPECT_FALSE(about.isTypeOf("CAutoAnimation"));
  EXPECT_EQ(about.getEditor(), nullptr);

  CAboutScreen* copy = dynamic_cast<CAboutScreen*>(about.newCopy());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getViewSize(), CRect(1, 2, 3, 4));
  EXPECT_EQ(copy->getTag(), 12);
  EXPECT_EQ(copy->getListener(), &listener);
  // The same bitmap object is shared, not duplicated.
  EXPECT_EQ(copy->getBackground(), about.getBackground());
  EXPECT_EQ(copy->getAboutRect(), CRect(0, 0, 90, 70));
  EXPECT_EQ(copy->getAboutOffset().x, 5);
  EXPECT_EQ(copy->getAboutOffset().y, 6);
  EXPECT_EQ(copy->getAlpha(), 128);
  // The copy was made on the heap and joined no frame, so the test releases it, while the original
  // goes with the scope.
  copy->forget();
}
