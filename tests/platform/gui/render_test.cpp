// One rendering of the kit's test editor, read through its headless window:
// chosen pixels checked against the skin's geometry, and the whole picture
// against a stored fixture. The built-in font is used here so the fixture
// does not depend on the installed font files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "EditorWindow.h"
#include "KitTestEditor.h"
#include "KitTestEffect.h"
#include "PngIO.h"

namespace {

const bool kBuiltInFont = setenv("TARNWELL_GUI_NO_FONT_FILES", "1", 1) == 0;

VstIntPtr VSTCALLBACK host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kBuiltInFont);
    effect = new KitTestEffect(host);
    fx = effect->getAeffect();
    window = EditorWindow{};
    declareEditorWindow(window);
    fx->setParameter(fx, KitTestEffect::kKnob, 0.3f);
    fx->setParameter(fx, KitTestEffect::kSwitch, 1.f);
    fx->setParameter(fx, KitTestEffect::kSelector, 0.5f);
    fx->setParameter(fx, KitTestEffect::kSlider, 0.25f);
    ASSERT_EQ(fx->dispatcher(fx, effEditOpen, 0, 0, &window, 0.f), 1);
    window.advanceTime(window.frame, 150);  // two timer ticks: idle feeds the meter
    pixels.resize(static_cast<size_t>(window.width * window.height));
    ASSERT_EQ(window.readPixels(window.frame, reinterpret_cast<uint8_t*>(pixels.data()), window.width,
                                window.height),
              1);
  }
  void TearDown() override { fx->dispatcher(fx, effClose, 0, 0, nullptr, 0.f); }
  CColor at(int x, int y) const { return CColor::fromPixel(pixels[static_cast<size_t>(y * window.width + x)]); }

  KitTestEffect* effect = nullptr;
  AEffect* fx = nullptr;
  EditorWindow window;
  std::vector<CPixel> pixels;
};

TEST_F(RenderTest, ControlsShowTheirValuesAtTheirPlaces) {
  // Knob at (10, 10), 11 frames: 0.3 shows frame 3, whose pointer (2 px
  // wide) ends 12 px from the centre at 225 - 270 x 0.3 degrees.
  const float pi = 3.14159265f;
  auto pointerEnd = [&](int frame, CCoord& x, CCoord& y) {
    const float a = 1.25f * pi - 1.5f * pi * static_cast<float>(frame) / 10.f;
    x = 10 + 16 + static_cast<CCoord>(std::lround(std::cos(a) * 12.f));
    y = 10 + 16 - static_cast<CCoord>(std::lround(std::sin(a) * 12.f));
  };
  CCoord x, y;
  pointerEnd(3, x, y);
  EXPECT_EQ(at(static_cast<int>(x), static_cast<int>(y)), KitTestEditor::kKnobPointer);
  pointerEnd(8, x, y);
  EXPECT_EQ(at(static_cast<int>(x), static_cast<int>(y)), KitTestEditor::kKnobFace);
  EXPECT_EQ(at(13, 13), KitTestEditor::kKnobFace);

  struct Probe {
    int x, y;
    CColor expected;
    const char* what;
  } probes[] = {
      {60, 15, KitTestEditor::kSwitchOn, "on/off button on"},
      {86 + 30, 18, KitTestEditor::kSelectorLit, "selector middle part lit"},
      {86 + 10, 18, KitTestEditor::kSelectorDim, "selector first part dim"},
      {86 + 50, 18, KitTestEditor::kSelectorDim, "selector last part dim"},
      // Slider 0.25 from the bottom over 70 px of travel: handle top at 10 + 53.
      {163, 63, KitTestEditor::kHandle, "slider handle top"},
      {163, 72, KitTestEditor::kHandle, "slider handle bottom"},
      {163, 62, KitTestEditor::kGroove, "groove above the handle"},
      {163, 73, KitTestEditor::kGroove, "groove below the handle"},
      // Meter follows the knob: 0.3 of 20 LEDs = 6 lit, 24 of 80 px from the bottom.
      {182, 66, KitTestEditor::kLedOn, "lowest lit row"},
      {182, 89, KitTestEditor::kLedOn, "meter bottom"},
      {182, 65, KitTestEditor::kLedOff, "first unlit row"},
      {20, 58, KitTestEditor::kKickUp, "kick button up"},
      {195, 125, KitTestEditor::kBackground, "background"},
  };
  for (const Probe& p : probes) EXPECT_EQ(at(p.x, p.y), p.expected) << p.what;
}

TEST_F(RenderTest, StatusTextIsDrawnLeftAlignedInsideItsBox) {
  // Ink: pixels of the status colour's hue, inside (10, 100)-(150, 118) only.
  int ink = 0, leftmost = 1000, rightmost = -1;
  for (int y = 96; y < 124; ++y)
    for (int x = 0; x < window.width; ++x) {
      CColor c = at(x, y);
      const bool isInk = c.red > 150 && c.green > 80 && c.blue < 40;
      if (!isInk) continue;
      EXPECT_TRUE(x >= 10 && x < 150 && y >= 100 && y < 118) << x << "," << y;
      ++ink;
      leftmost = std::min(leftmost, x);
      rightmost = std::max(rightmost, x);
    }
  EXPECT_GT(ink, 60);  // "Knob : 0.30" in an 11 px font
  EXPECT_LT(leftmost, 14);
  EXPECT_GT(rightmost, 50);
}

TEST_F(RenderTest, PictureMatchesTheStoredFixture) {
  CSurface shot(window.width, window.height);
  std::copy(pixels.begin(), pixels.end(), shot.data());
  const std::string path = std::string(TARNWELL_GUI_FIXTURES) + "/kit_test_editor.png";
  if (std::getenv("TARNWELL_UPDATE_FIXTURES")) {
    ASSERT_TRUE(PngIO::write(shot, path.c_str()));
  }
  CSurface fixture;
  ASSERT_TRUE(PngIO::read(path.c_str(), fixture)) << "missing fixture " << path;
  ASSERT_EQ(fixture.getWidth(), shot.getWidth());
  ASSERT_EQ(fixture.getHeight(), shot.getHeight());
  int differing = 0;
  for (int y = 0; y < shot.getHeight(); ++y)
    for (int x = 0; x < shot.getWidth(); ++x)
      if (fixture.at(x, y) != shot.at(x, y)) ++differing;
  EXPECT_EQ(differing, 0);
}

TEST_F(RenderTest, MovingAControlRedrawsOnlyWhatChanged) {
  // After a click on the on/off button it shows off; the knob's pixels stay as they were.
  window.mouseDown(window.frame, 60, 15, kLButton);
  std::vector<CPixel> after(pixels.size());
  ASSERT_EQ(window.readPixels(window.frame, reinterpret_cast<uint8_t*>(after.data()), window.width, window.height), 1);
  EXPECT_EQ(CColor::fromPixel(after[static_cast<size_t>(15 * window.width + 60)]), KitTestEditor::kSwitchOff);
  for (int y = 10; y < 42; ++y)
    for (int x = 10; x < 42; ++x)
      EXPECT_EQ(after[static_cast<size_t>(y * window.width + x)], pixels[static_cast<size_t>(y * window.width + x)]);
}

}  // namespace
