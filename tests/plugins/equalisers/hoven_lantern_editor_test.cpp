// The Hoven and Lantern editors opened in-process on a headless window: the
// layout, controls following the effect, meters following the effect's
// levels through their laws, the about overlay freezing them, and the
// Lantern status line following setParameter or the focused control.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CAboutScreen.h"
#include "CFrame.h"
#include "CHovenTubeEQsEditor.h"
#include "CHovenTubeEQsEffect.h"
#include "CLanternCinemaToneEffect.h"
#include "CLanternStudioToneEffect.h"
#include "CLanternToneEditor.h"
#include "CMovieBitmap.h"
#include "CParamDisplay.h"
#include "CStaticText.h"
#include "EditorWindow.h"
#include "InputState.h"
#include "PngIO.h"
#include "ResourceTable.h"

namespace {

// A null name makes installPictures encode the strip as a BMP found by its number; a name makes it
// a PNG, and the one named entry carries id -1.
struct Picture {
  long id;
  const char* name;
  int width, height;  // the whole strip
};

// Plain pictures of the sizes the editors expect, installed as resources.
void installPictures(const std::vector<Picture>& pictures) {
  // Static because each ResourceEntry holds a raw pointer into these buffers, and the editors read
  // the table after this function has returned. The next call replaces the contents, so only one
  // set of pictures is installed at a time.
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  bytes.clear();
  entries.clear();
  for (const Picture& p : pictures) {
    // One flat opaque grey is enough, since the tests check sizes, positions and values but no
    // pixels.
    const CSurface surface(p.width, p.height, CPixel{70, 70, 70, 255});
    std::vector<uint8_t> encoded;
    if (p.name)
      PngIO::encode(surface, encoded);
    else
      encoded = BmpCodec::encode(surface);
    bytes.push_back(encoded);
  }
  // Exactly one buffer was pushed per picture, so index i names the same picture in both vectors.
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{pictures[i].id, pictures[i].name, bytes[i].data(), bytes[i].size()});
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

std::vector<Picture> hovenPictures() {
  // A strip's height is a multiple of the height of the control that shows it. The control with
  // tag 8 is 115 high in the layout test, so the 89 by 575 strip gives 5 frames; the 104 by 272
  // strip gives the 136 high control with tag 14 two.
  std::vector<Picture> p = {{10001, nullptr, 907, 616}, {10002, nullptr, 907, 616}, {10021, nullptr, 89, 575},
                            {10023, nullptr, 100, 1265}, {10025, nullptr, 100, 575}, {10032, nullptr, 100, 460},
                            {10036, nullptr, 100, 805},  {10038, nullptr, 100, 345}, {10012, nullptr, 71, 260},
                            {10013, nullptr, 71, 302},   {10014, nullptr, 91, 114},  {10020, nullptr, 70, 230},
                            {10027, nullptr, 72, 302},   {10030, nullptr, 85, 224},  {-1, "bmp10039.png", 104, 272},
                            {30000, nullptr, 136, 12080}, {30001, nullptr, 137, 12080}, {10300, nullptr, 19, 36},
                            {10301, nullptr, 19, 36}};
  // These ten share one size: 17365 / 115 = 151 frames for a control 115 high.
  for (long id : {10010, 10011, 10022, 10024, 10026, 10031, 10033, 10034, 10035, 10037})
    p.push_back({id, nullptr, 100, 17365});
  return p;
}

std::vector<Picture> lanternPictures() {
  std::vector<Picture> p = {{10001, nullptr, 923, 214}, {10002, nullptr, 923, 214}, {10050, nullptr, 33, 100},
                            {10200, nullptr, 35, 152},  {10201, nullptr, 10, 20},   {30000, nullptr, 95, 3939},
                            {10300, nullptr, 19, 36},   {10301, nullptr, 19, 36}};
  for (long id = 10010; id <= 10017; ++id) p.push_back({id, nullptr, 93, 8383});
  return p;
}

// Ties the declaration of a headless window to a scope, so that it is retracted even when a failed
// ASSERT leaves the test early. The tests create it after the effect, hence it goes before the
// effect does.
struct Window {
  Window() {
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  ~Window() { retractEditorWindow(window); }
  EditorWindow window;
};

// Drives the meters with a constant level. Both channels read one buffer and write one other,
// because the output is thrown away and only the levels left in the effect matter.
void feed(CTarnwellVST& effect, float level, int frames) {
  std::vector<float> in(frames, level), out(frames);
  float* ins[2] = {in.data(), in.data()};
  float* outs[2] = {out.data(), out.data()};
  effect.processBlock(ins, outs, frames, 2, 2);
}

// A click on the about area; the picture counts as shown once drawn, which
// the editor's next idle does.
void showAbout(CVSTEditor* editor, CAboutScreen* about) {
  // Two pixels in from the corner, so that the click falls inside the area.
  CPoint where(about->getViewSize().left + 2, about->getViewSize().top + 2);
  about->onMouseDown(where, kLButton);
  editor->idle();
}

}  // namespace

TEST(HovenEditor, LayoutFollowsTheTable) {
  installPictures(hovenPictures());
  std::unique_ptr<CHovenTubeEQsEffect> effect(new CHovenTubeEQsEffect(nullptr));
  // Set before the editor exists, to show further down that opening picks up the current values
  // and not the defaults.
  effect->setParameter(9, 0.4f);
  auto* editor = static_cast<CHovenTubeEQsEditor*>(effect->getEditor());
  Window w;
  ASSERT_TRUE(editor->open(&w.window));
  struct Row {
    VstInt32 tag;
    // Tag, left, top, width and height; the size is that of one frame, not of the whole strip.
    int x, y, width, height;
  } rows[] = {{4, 62, 482, 71, 130},   {2, 138, 495, 100, 115}, {1, 766, 462, 71, 151},  {5, 408, 557, 91, 57},
              {8, 136, 61, 89, 115},   {10, 350, 61, 100, 115}, {18, 272, 329, 100, 115}, {21, 534, 329, 100, 115},
              {23, 716, 219, 100, 115}, {14, 700, 302, 104, 136}, {6, 765, 33, 72, 151}};
  for (const Row& r : rows) {
    CControl* c = editor->getParameterControl(r.tag);
    ASSERT_NE(c, nullptr) << r.tag;
    const CRect& size = c->getViewSize();
    EXPECT_EQ(size.left, r.x) << r.tag;
    EXPECT_EQ(size.top, r.y) << r.tag;
    EXPECT_EQ(size.getWidth(), r.width) << r.tag;
    EXPECT_EQ(size.getHeight(), r.height) << r.tag;
    EXPECT_EQ(c->getValue(), effect->getParameter(r.tag)) << r.tag;
  }
  EXPECT_STREQ(editor->getProgramNameText()->getText(), "Factory Setting");
  EXPECT_EQ(editor->getParameterControl(0), nullptr);
  EXPECT_FLOAT_EQ(editor->getParameterControl(9)->getValue(), 0.4f);
  EXPECT_EQ(editor->getMeter(0)->getViewSize().left, 285);
  EXPECT_EQ(editor->getMeter(1)->getViewSize().left, 484);
  EXPECT_EQ(editor->getMeter(0)->getValue(), 0.f);
  // The effect's changes reach the controls; index 0 and 24 change none.
  effect->setParameter(13, 0.7f);
  // No idle comes between the change and this check: setParameter itself must update the control.
  EXPECT_FLOAT_EQ(editor->getParameterControl(13)->getValue(), 0.7f);
  editor->setParameter(24, 0.3f);
  editor->setParameter(0, 0.3f);
  editor->close();
}

TEST(HovenEditor, MetersFollowTheLevelLawAndFreezeUnderTheAbout) {
  installPictures(hovenPictures());
  std::unique_ptr<CHovenTubeEQsEffect> effect(new CHovenTubeEQsEffect(nullptr));
  auto* editor = static_cast<CHovenTubeEQsEditor*>(effect->getEditor());
  Window w;
  ASSERT_TRUE(editor->open(&w.window));
  effect->setParameter(4, 0.f);  // clipper out
  effect->setParameter(6, 0.f);
  effect->setParameter(14, 0.f);
  // Long enough for the input low-pass to settle, so that the meter stands near the constant input
  // of 0.5.
  feed(*effect, 0.5f, 20000);
  editor->idle();
  const float level = effect->getMeterValue(30);
  EXPECT_NEAR(level, 0.5f, 1e-3);
  // The law is applied to the level the effect reports, so the tight tolerance tests the editor
  // alone. With 0.5 it gives 0.6533 * 0.5^1.55, about 0.223.
  EXPECT_NEAR(editor->getMeter(0)->getValue(), 0.6533 * std::pow(level, 1.55), 1e-6);
  EXPECT_NEAR(CHovenTubeEQsEditor::meterDisplay(1.f), 0.6533, 1e-6);

  showAbout(editor, editor->getAboutScreen());
  ASSERT_TRUE(editor->getAboutScreen()->isAboutShown());
  const float frozen = editor->getMeter(1)->getValue();
  effect->suspend();  // clears the levels; the meters stay under the overlay
  editor->idle();
  EXPECT_EQ(editor->getMeter(1)->getValue(), frozen);
  editor->getAboutScreen()->hideAbout();
  editor->idle();
  EXPECT_EQ(editor->getMeter(1)->getValue(), 0.f);
  editor->close();
}

TEST(LanternEditor, StatusLineFollowsChangesWhileHeldAndFocusOtherwise) {
  installPictures(lanternPictures());
  for (int product = 0; product < 2; ++product) {
    // The casts give both branches one type; the two products then run through the same checks.
    std::unique_ptr<CLanternToneEffect> effect(product == 0 ? (CLanternToneEffect*)new CLanternCinemaToneEffect(nullptr)
                                                            : (CLanternToneEffect*)new CLanternStudioToneEffect(nullptr));
    auto* editor = static_cast<CLanternToneEditor*>(effect->getEditor());
    Window w;
    ASSERT_TRUE(editor->open(&w.window));
    // Rebuilds the text from the display's value and the editor's status index, the two things
    // that decide it, so no drawn text has to be read.
    auto status = [&] {
      char text[CLanternToneEditor::kStatusTextSize] = {0};
      CLanternToneEditor::statusDisplayText(editor->getStatusDisplay()->getValue(), text, editor->getStatusIndex());
      return std::string(text);
    };
    EXPECT_EQ(editor->getStatusDisplay()->getViewSize().left, 622);
    EXPECT_EQ(editor->getMeter()->getViewSize().left, 765);
    EXPECT_EQ(editor->getPowerLamp()->getViewSize().left, 735);
    EXPECT_EQ(editor->getParameterControl(9)->getViewSize().left, 769);
    EXPECT_STREQ(editor->getProgramNameText()->getText(), "Factory Setting");

    // Simulates a held button, the state in which the line follows setParameter.
    InputState::set(kInputLeftButton);
    // Both gain texts in this test fit (n - 0.5) * 16 dB: 0.71875 gives +3.5 and 0.375 gives -2.0.
    effect->setParameter(4, 0.71875f);
    editor->idle();
    EXPECT_EQ(status(), "Gain : +3.5 dB");
    effect->setParameter(10, 1.f);
    editor->idle();
    EXPECT_EQ(status(), "Inverted");
    effect->setParameter(1, 1.f);
    EXPECT_EQ(editor->getPowerLamp()->getValue(), 1.f);
    // Checked without an idle, so the text must already have changed inside setParameter. The
    // lamp's value 1 goes with "Off".
    EXPECT_EQ(status(), "Off");

    // Nothing held: the focused control, or nothing.
    InputState::set(0);
    editor->getFrame()->setFocusView(editor->getParameterControl(7));
    effect->setParameter(7, 0.375f);
    editor->idle();
    EXPECT_EQ(editor->getStatusIndex(), 7);
    EXPECT_EQ(status(), "Gain : -2.0 dB");
    editor->getFrame()->setFocusView(nullptr);
    editor->idle();
    EXPECT_EQ(status(), "");
    // InputState is shared by all tests; a simulated state left in place would reach the next one.
    InputState::useHostState();
    editor->close();
  }
}

TEST(LanternEditor, MeterFollowsTheEffectAndFreezesUnderTheAbout) {
  installPictures(lanternPictures());
  std::unique_ptr<CLanternToneEffect> effect(new CLanternCinemaToneEffect(nullptr));
  auto* editor = static_cast<CLanternToneEditor*>(effect->getEditor());
  Window w;
  ASSERT_TRUE(editor->open(&w.window));
  // Nothing held, so that the machine's real mouse buttons cannot influence the idle calls.
  InputState::set(0);
  feed(*effect, 0.4f, 2000);
  editor->idle();
  // The expected value comes from the nominal 0.4, not from the level read back, which calls for a
  // wider tolerance than in the Hoven test: 0.66 * 0.4^1.3 is about 0.201.
  EXPECT_NEAR(editor->getMeter()->getValue(), 0.66 * std::pow(0.4, 1.3), 2e-3);
  showAbout(editor, editor->getAboutScreen());
  ASSERT_TRUE(editor->getAboutScreen()->isAboutShown());
  const float frozen = editor->getMeter()->getValue();
  effect->suspend();
  editor->idle();
  EXPECT_EQ(editor->getMeter()->getValue(), frozen);
  editor->getAboutScreen()->hideAbout();
  effect->suspend();  // the cleared level shows at the next idle
  editor->idle();
  // A bound instead of an exact zero, so a vanishingly small remainder is accepted.
  EXPECT_LT(editor->getMeter()->getValue(), 1e-30f);
  InputState::useHostState();
  editor->close();
}
