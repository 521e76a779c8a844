// The Skarn dynamics editors opened in-process on a headless window: the
// status display's texts, controls following the host, the meters moving on
// idle, the two- or three-state meter-mode control.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CSkarnCompressorType1Effect.h"
#include "CSkarnCompressorType2Effect.h"
#include "CSkarnDeEsserEffect.h"
#include "CSkarnDynamicsEditor.h"
#include "CSkarnExpanderGateEffect.h"
#include "EditorWindow.h"
#include "ResourceTable.h"

namespace {

// Pairs a resource id with the pixel size of its bitmap; installPictures encodes one flat grey
// image for each row.
struct Picture {
  long id;
  int width, height;  // the whole strip
};

// Plain pictures of the sizes the editors expect, installed as resources.
void installPictures(bool wide) {
  // The resource entries hold raw pointers into these buffers, so both vectors are static and
  // outlive the call. A later call frees the old buffers, so an editor opened on one set must be
  // finished with before the next set is installed.
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  // Strip heights are written as frame height times frame count. Id 20000, for example, has 27
  // pixels per state: 54 high with two states, 81 with three.
  const std::vector<Picture> pictures = {
      {10001, wide ? 800 : 660, wide ? 262 : 289},
      {10002, 67, 67 * 65},
      {10003, 70, 70 * 6},
      {10200, 36, 72},
      {10201, 40, 48},
      {20000, 94, 27 * (wide ? 2 : 3)},
      {20001, 40, 48},
      {10300, 19, 36},
      {10301, 19, 36},
      {30000, 99, 61 * 100},
      {30001, wide ? 10 : 37, wide ? 33 * 6 : 62 * 11},
  };
  bytes.clear();
  entries.clear();
  for (const Picture& p : pictures) bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{pictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  // Emptying the table first keeps the previous case's entries, which reuse the same ids at other
  // sizes, from staying beside the new ones.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

struct Case {
  const char* name;
  bool wide;
  // A captureless lambda that returns a new effect at each call; Opened takes ownership of it.
  CSkarnDynamicsEffect* (*make)();
  VstInt32 knob;       // a knob's parameter
  float knobValue;
  const char* knobText;  // the status text for it
};

const Case kCases[] = {
    {"Type 1", false, [] { return (CSkarnDynamicsEffect*)new CSkarnCompressorType1Effect(nullptr); }, 3, 0.5f,
     "Threshold : -30.0 dB"},
    {"Type 2", false, [] { return (CSkarnDynamicsEffect*)new CSkarnCompressorType2Effect(nullptr); }, 3, 1.f,
     "Ratio : Inf."},
    {"De-Esser", false, [] { return (CSkarnDynamicsEffect*)new CSkarnDeEsserEffect(nullptr); }, 4, 0.f,
     "Frequency : 800.00 Hz"},
    {"Expander Gate", true, [] { return (CSkarnDynamicsEffect*)new CSkarnExpanderGateEffect(nullptr); }, 6, 0.5f,
     "Range : 50.0 %"},
};

// Holds one effect, its editor and the window it opens on. The pictures go in before the effect is
// made, and the editor stays closed until open(), so a test can set parameters first.
class Opened {
 public:
  explicit Opened(const Case& c) {
    installPictures(c.wide);
    effect.reset(c.make());
    editor = static_cast<CSkarnDynamicsEditor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  ~Opened() {
    // Runs before the members are destroyed, so the editor closes while its window is still
    // declared and its effect still exists.
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  // A failed ASSERT returns from this function only: the failure is recorded, but the calling test
  // carries on.
  void open() { ASSERT_TRUE(editor->open(&window)); }
  // Joins two pieces of state: the editor's last index picks the parameter, and the display's own
  // value is what gets formatted.
  std::string status() {
    char text[kSkarnStatusTextSize] = {0};
    editor->statusText(editor->getStatusDisplay()->getValue(), text);
    return text;
  }

  std::unique_ptr<CSkarnDynamicsEffect> effect;
  CSkarnDynamicsEditor* editor = nullptr;
  EditorWindow window;
};

}  // namespace

TEST(SkarnEditor, StatusDisplayShowsTheLastParameter) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    ASSERT_NE(o.editor, nullptr);
    o.open();
    EXPECT_EQ(o.editor->getFrame()->getWidth(), c.wide ? 800 : 660);
    EXPECT_EQ(o.status(), "Bypass : Off");  // the first opening
    // Set while the editor is open, so the change must reach the knob, the last index and the
    // status display without a call to idle().
    o.effect->setParameter(c.knob, c.knobValue);
    EXPECT_EQ(o.editor->getLastIndex(), c.knob);
    EXPECT_FLOAT_EQ(o.editor->getControlByTag(c.knob)->getValue(), o.effect->getParameter(c.knob));
    EXPECT_EQ(o.status(), c.knobText);
    // Closed, the last index survives; reopened, the display shows its
    // text for the value 0.
    o.editor->close();
    EXPECT_EQ(o.editor->getControlByTag(c.knob), nullptr);
    o.open();
    EXPECT_EQ(o.editor->getLastIndex(), c.knob);
    EXPECT_EQ(o.editor->getStatusDisplay()->getValue(), 0.f);
    // The expected text is built from 0, not from the stored setting: Type 1 still holds 0.5 for
    // its knob, yet the reopened display starts from 0.
    char expected[kSkarnStatusTextSize];
    o.effect->getStatusText(c.knob, 0.f, expected);
    EXPECT_EQ(o.status(), expected);
  }
}

TEST(SkarnEditor, ControlsOpenWithTheValuesSetWhileClosed) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    o.effect->setParameter(c.knob, c.knobValue);
    o.effect->setParameter(1, 1.f);
    o.open();
    // No controls existed when the values were set, so opening has to read them from the effect.
    EXPECT_FLOAT_EQ(o.editor->getControlByTag(c.knob)->getValue(), o.effect->getParameter(c.knob));
    EXPECT_EQ(o.editor->getControlByTag(1)->getValue(), 1.f);
    EXPECT_EQ(o.editor->getLastIndex(), 1);  // not touched while closed
  }
}

TEST(SkarnEditor, MetersFollowTheEffectOnIdle) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    o.open();
    const VstInt32 n = o.effect->getNumParams();
    const bool gate = c.wide;
    // Meter tags lie above the parameters: with 11 parameters the gate has 17 and 18, while Type
    // 1, with 8, has 14, 15 and 16.
    std::vector<VstInt32> meters = {n + 6, n + 7};
    if (!gate) meters.push_back(n + 8);
    for (VstInt32 tag : meters) ASSERT_NE(o.editor->getControlByTag(tag), nullptr) << tag;
    o.effect->setParameter(n - 1, 0.f);  // needle shows the input
    std::vector<float> loud(2048, 0.7f), outL(2048), outR(2048);
    float* in[2] = {loud.data(), loud.data()};
    float* out[2] = {outL.data(), outR.data()};
    o.effect->processBlock(in, out, 2048, 2, 2);
    // The block updates the meters inside the effect; idle() then carries them to the controls, so
    // it has to come after processBlock.
    o.editor->idle();
    for (VstInt32 tag : meters) EXPECT_EQ(o.editor->getControlByTag(tag)->getValue(), o.effect->getParameter(tag)) << tag;
    // For the 0.7 input the needle works out at about 0.62, so the bound shows that it really
    // moved.
    EXPECT_GT(o.editor->getControlByTag(n + 6)->getValue(), 0.5f);  // 0.75 * 0.7^0.54
  }
}

TEST(SkarnEditor, MeterModeControlHasTwoOrThreeStates) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    o.open();
    CControl* mode = o.editor->getControlByTag(o.effect->getNumParams() - 1);
    ASSERT_NE(mode, nullptr);
    if (c.wide) {
      EXPECT_NE(dynamic_cast<COnOffButton*>(mode), nullptr);
    } else {
      CHorizontalSwitch* positions = dynamic_cast<CHorizontalSwitch*>(mode);
      ASSERT_NE(positions, nullptr);
      // The view is one state of the strip, not the whole picture: 81 pixels of height over three
      // states gives 27.
      EXPECT_EQ(positions->getViewSize().getWidth(), 94);
      EXPECT_EQ(positions->getViewSize().getHeight(), 27);
    }
  }
}

namespace {

// The report line of parameter index, or empty.
}  // namespace
