// Skarn Console Strip editor: every control of the layout, the status line
// texts, controls following and setting parameters, meters on idle.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CAnimKnob.h"
#include "CButtonMenu.h"
#include "CFrame.h"
#include "CKickButton.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CSkarnConsoleStripEditor.h"
#include "CSkarnConsoleStripEffect.h"
#include "CVerticalSwitch.h"
#include "EditorWindow.h"
#include "ResourceTable.h"

namespace {

using K = SkarnChannelControlKind;
using E = CSkarnConsoleStripEffect;

// Expected place and kind of one control. The tag is also the parameter index in the effect, which
// is how the tests move between the two.
struct Control {
  VstInt32 tag;
  K kind;
  int left, top, width, height;
};

// Nineteen single entries and seven columns of three knobs give the 40 controls counted below.
std::vector<Control> controls() {
  std::vector<Control> c = {
      {1, K::kOnOffButton, 604, 169, 60, 15},   {7, K::kOnOffButton, 604, 146, 60, 15},
      {6, K::kOnOffButton, 163, 163, 33, 13},   {21, K::kOnOffButton, 377, 207, 30, 25},
      {22, K::kOnOffButton, 266, 293, 20, 25},  {11, K::kOnOffButton, 50, 293, 20, 25},
      {15, K::kOnOffButton, 158, 293, 20, 25},  {35, K::kOnOffButton, 589, 207, 20, 25},
      {4, K::kVerticalSwitch, 80, 68, 33, 98},  {5, K::kVerticalSwitch, 687, 68, 33, 98},
      {2, K::kKnob, 140, 57, 67, 67},           {3, K::kKnob, 594, 57, 67, 67},
      {19, K::kKnob, 375, 262, 34, 34},         {20, K::kKnob, 375, 330, 34, 34},
      {36, K::kOnOffButton, 382, 164, 36, 17},  {43, K::kMovie, 256, 74, 99, 61},
      {44, K::kMovie, 445, 74, 99, 61},         {45, K::kMovie, 163, 231, 10, 33},
      {46, K::kMovie, 271, 231, 10, 33}};
  // Each column is its left edge followed by the tags from top to bottom.
  const int columns[7][4] = {{87, 8, 9, 10},    {195, 12, 13, 14}, {303, 16, 17, 18}, {461, 23, 24, 25},
                             {541, 26, 27, 28}, {621, 29, 30, 31}, {701, 32, 33, 34}};
  // Rows are 63 pixels apart, at 231, 294 and 357. Tag 24, for example, is the middle knob of the
  // column at 461.
  for (const auto& col : columns)
    for (int row = 0; row < 3; ++row) c.push_back({col[1 + row], K::kKnob, col[0], 231 + 63 * row, 34, 34});
  return c;
}

// Registers plain grey bitmaps under the ids listed here. The strips are whole multiples of a
// control's height: 4355 is 65 * 67 for the large knobs and 6100 is 100 * 61 for the large movies.
void installPictures() {
  const struct {
    long id;
    int width, height;
  } pictures[] = {{10001, 800, 422}, {10002, 67, 4355}, {10003, 34, 2210}, {10101, 33, 588}, {10102, 33, 588},
                  {10200, 60, 30},   {10201, 60, 30},   {10202, 20, 50},   {10203, 30, 50},  {10204, 33, 26},
                  {10205, 36, 34},   {10300, 19, 36},   {10301, 19, 36},   {30000, 99, 6100}, {30001, 10, 198},
                  {30002, 10, 198}};
  // Static because the entries hold raw pointers into these buffers, which have to outlive the
  // call.
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  bytes.clear();
  entries.clear();
  for (const auto& p : pictures) bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  // Runs only after bytes is complete, so the addresses taken here stay valid.
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{pictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// A null control yields false, since dynamic_cast of a null pointer gives null.
bool isKind(CControl* c, K k) {
  switch (k) {
    case K::kOnOffButton: return dynamic_cast<COnOffButton*>(c) != nullptr;
    case K::kKnob: return dynamic_cast<CAnimKnob*>(c) != nullptr;
    case K::kVerticalSwitch: return dynamic_cast<CVerticalSwitch*>(c) != nullptr;
    case K::kMovie: return dynamic_cast<CMovieBitmap*>(c) != nullptr;
    default: return false;
  }
}

// Opens the editor in a declared window for the length of one test. Pictures are registered before
// the effect is created, and the window is zeroed and declared before its address goes to open.
class Opened {
 public:
  Opened() {
    installPictures();
    effect.reset(new E(nullptr));
    editor = static_cast<CSkarnChannelEditor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
    // Not an ASSERT, because the fatal macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(editor->open(&window));
  }
  ~Opened() {
    // A test may have closed the editor itself. Closing has to come before the window is
    // retracted, and the effect that supplied the editor is destroyed only after this body.
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  std::string status() {
    char text[CSkarnChannelEditor::kStatusTextSize] = {0};
    editor->getStatusDisplay()->getDisplayString(text);
    return text;
  }

  std::unique_ptr<E> effect;
  CSkarnChannelEditor* editor = nullptr;
  EditorWindow window;
};

}  // namespace

TEST(SkarnConsoleEditor, EveryControlOfTheLayout) {
  Opened o;
  EXPECT_EQ(o.editor->getFrame()->getWidth(), 800);
  EXPECT_EQ(o.editor->getFrame()->getHeight(), 422);
  const std::vector<Control> all = controls();
  EXPECT_EQ(all.size(), 40u);
  for (const Control& want : all) {
    SCOPED_TRACE(want.tag);
    CControl* got = o.editor->getControlByTag(want.tag, want.kind);
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(isKind(got, want.kind));
    EXPECT_EQ(got->getViewSize(), CRect(want.left, want.top, want.left + want.width, want.top + want.height));
    // Movies are left out here; their values are compared after an idle call in the meter test.
    if (want.kind != K::kMovie) {
      EXPECT_FLOAT_EQ(got->getValue(), o.effect->getParameter(want.tag));
    }
    // The effect is new, so its current parameters are still the defaults a control should return
    // to.
    if (want.kind == K::kKnob || want.kind == K::kVerticalSwitch) {
      EXPECT_FLOAT_EQ(got->getDefaultValue(), o.effect->getParameter(want.tag));
    }
  }
  EXPECT_EQ(o.editor->getPresetMenu()->getTag(), 38);
  EXPECT_EQ(o.editor->getManageMenu()->getTag(), 39);
  EXPECT_EQ(o.editor->getNextButton()->getTag(), 40);
  EXPECT_EQ(o.editor->getPreviousButton()->getTag(), 41);
  EXPECT_EQ(o.editor->getAboutMenu()->getTag(), 42);
  EXPECT_EQ(o.status(), "Bypass : Off");
}

TEST(SkarnConsoleEditor, StatusLineTexts) {
  // Index, normalised value and expected line. Gate Threshold at 0.25, for instance, is -60 + 0.25
  // * 60 = -45 dB. The last three indexes have no status text.
  const struct {
    VstInt32 index;
    float x;
    const char* text;
  } cases[] = {{1, 0.5f, "Bypass : On"},
               {2, 0.f, "Input Level : -15.0 dB"},
               {4, 0.2f, "HPF : 60 Hz"},
               {4, 1.f, "HPF : oo"},
               {5, 0.f, "LPF : 18 KHz"},
               {6, 0.f, "Phase : IN"},
               {7, 1.f, "Limit : In"},
               {8, 0.34f, "Tube Amount : 34.0 %"},
               {10, 0.5f, "Tube Triode : 1.50"},
               {11, 1.f, "Tube 12AX7 : In"},
               {12, 0.25f, "Gate Threshold : -45.0 dB"},
               {13, 0.f, "Gate Attack : 0.2 ms"},
               {15, 0.f, "Gate : Off"},
               {17, 1.f, "Comp Attack : 400.0 ms"},
               {19, 0.f, "Comp Ratio : 1.0:1"},
               {21, 0.5f, "Comp : Post EQ"},
               {22, 0.f, "Comp : Off"},
               {26, 0.5f, "EQ Band 2 Q : 0.80"},
               {27, 1.f, "EQ Band 2 Freq : 2.50 KHz"},
               {33, 0.f, "EQ Band 4 Freq : 1.50 KHz"},
               {24, 0.f, "EQ Band 1 Freq : 40.00 Hz"},
               {34, 1.f, "EQ Band 4 Gain : 15.0 dB"},
               {35, 1.f, "Equalizer : In"},
               {36, 0.f, "Meter Mode : Left"},
               {0, 1.f, ""},
               {37, 1.f, ""},
               {43, 1.f, ""}};
  Opened o;
  for (const auto& c : cases) {
    // Starts with junk so that an expected empty line proves the call cleared the buffer rather
    // than left it alone.
    char text[CSkarnChannelEditor::kStatusTextSize] = "junk";
    o.editor->statusText(c.index, c.x, text);
    EXPECT_STREQ(text, c.text) << c.index << " " << c.x;
  }
}

TEST(SkarnConsoleEditor, ControlsFollowAndSetParameters) {
  Opened o;
  for (const Control& ctl : controls()) {
    if (ctl.kind == K::kMovie) continue;
    SCOPED_TRACE(ctl.tag);
    CControl* control = o.editor->getControlByTag(ctl.tag, ctl.kind);
    // First direction: a change in the effect must reach the control and the status line. Going to
    // 1 also makes the lower target below a real change.
    o.effect->setParameter(ctl.tag, 1.f);
    EXPECT_EQ(o.editor->getStatusIndex(), ctl.tag);
    EXPECT_FLOAT_EQ(control->getValue(), 1.f);
    char expected[CSkarnChannelEditor::kStatusTextSize] = {0};
    o.editor->statusText(ctl.tag, 1.f, expected);
    EXPECT_EQ(o.status(), expected);
    // The switches have six steps, so 0.4 is step 0.4 * 5 = 2, counted from 0.
    const float target = ctl.kind == K::kVerticalSwitch ? 0.4f : 0.f;
    control->setValue(target);
    // Second direction: setValue is followed by an explicit valueChanged, the call that hands the
    // control's value to the effect.
    o.editor->valueChanged(control);
    EXPECT_NEAR(o.effect->getParameter(ctl.tag), target, 1e-3);
    if (ctl.kind == K::kVerticalSwitch) {
      EXPECT_EQ(o.effect->getDefinition(ctl.tag)->value, 2.f);  // the third step
      EXPECT_EQ(o.status(), ctl.tag == 4 ? "HPF : 40 Hz" : "LPF : 14 KHz");
    }
  }
  // Parameter 0 still becomes the status index, but its line is blank, so the text of the last
  // control must not linger.
  o.effect->setParameter(0, 1.f);
  EXPECT_EQ(o.editor->getStatusIndex(), 0);
  EXPECT_EQ(o.status(), "");
}

TEST(SkarnConsoleEditor, MetersFollowTheEffectOnIdle) {
  Opened o;
  o.effect->setSampleRate(44100);
  // The gate and compressor are switched in, and the compressor threshold goes to the end of its
  // range, so that a steady 0.7 gives their meters something to show.
  for (VstInt32 k : {E::kGateInsert, E::kCompInsert}) o.effect->setParameter(k, 1.f);
  o.effect->setParameter(E::kCompThreshold, 1.f);
  std::vector<float> loud(4096, 0.7f), outL(4096), outR(4096);
  float* in[2] = {loud.data(), loud.data()};
  float* out[2] = {outL.data(), outR.data()};
  o.effect->processBlock(in, out, 4096, 2, 2);
  // The movies are read only after this call, which brings the effect's meter values to the
  // controls.
  o.editor->idle();
  for (VstInt32 tag : {43, 44, 45, 46}) {
    const float value = o.effect->getParameter(tag);
    // Without this lower bound, meters stuck at zero on both sides would pass the equality check.
    EXPECT_GT(value, 0.1f) << tag;
    EXPECT_EQ(o.editor->getControlByTag(tag, K::kMovie)->getValue(), value) << tag;
  }
}
