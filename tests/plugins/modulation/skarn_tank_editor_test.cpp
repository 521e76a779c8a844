// The Skarn Tank Delay editor opened in-process on a headless window: every
// control in its place, the status texts, controls following the effect,
// control moves automating their parameters and the meter on idle.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CButtonMenu.h"
#include "CKickButton.h"
#include "CFrame.h"
#include "CParamDisplay.h"
#include "CSkarnTankDelayEditor.h"
#include "CSkarnTankDelayEffect.h"
#include "EditorWindow.h"
#include "ResourceTable.h"

namespace {

using K = SkarnChannelControlKind;
using E = CSkarnTankDelayEffect;

// The entries point into the encoded bytes, so both vectors are static and outlive the call. The
// table is emptied before it is refilled, so opening a second editor does not pile up duplicates.
// Plain grey is enough because the tests look at sizes and values, not pixels.
void installPictures() {
  struct Picture {
    long id;
    int width, height;
  };
  static const Picture kPictures[] = {{10001, 760, 240}, {10002, 67, 4355}, {10003, 34, 2210}, {10200, 60, 30},
                                      {10201, 120, 66},  {10202, 132, 88},  {10300, 19, 36},   {10301, 19, 36},
                                      {10302, 171, 16},  {30000, 100, 1200}};
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  bytes.clear();
  entries.clear();
  for (const Picture& p : kPictures) bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{kPictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// Pictures go in before the effect is built, and the window is zeroed and declared before the
// editor opens on it. The result of opening is stored for the tests to assert, since a constructor
// cannot use ASSERT macros.
class Opened {
 public:
  Opened() {
    installPictures();
    effect.reset(new E(nullptr));
    editor = static_cast<CSkarnTankDelayEditor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
    open = editor->open(&window);
  }
  // The editor closes while its window is still declared. The effect, a member, is destroyed after
  // this body, so the raw editor pointer obtained from it is still good here.
  ~Opened() {
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  std::string status() {
    char text[CSkarnChannelEditor::kStatusTextSize] = {0};
    editor->getStatusDisplay()->getDisplayString(text);
    return text;
  }
  std::string statusFor(VstInt32 index, float v) {
    // The filler shows that an index without a text really writes an empty string and does not
    // just leave the buffer as it was.
    char text[CSkarnChannelEditor::kStatusTextSize] = "junk";
    editor->statusText(index, v, text);
    return text;
  }

  std::unique_ptr<E> effect;
  CSkarnTankDelayEditor* editor = nullptr;
  EditorWindow window;
  bool open = false;
};

// The tag serves both as the control's identity in the frame and as the parameter index of the
// effect.
struct Control {
  VstInt32 tag;
  K kind;
  int left, top, width, height;
};

const Control kControls[] = {
    {1, K::kOnOffButton, 630, 80, 60, 15},       {2, K::kHorizontalSwitch, 98, 37, 120, 22},
    {3, K::kKnob, 113, 135, 67, 67},             {4, K::kKnob, 231, 155, 67, 67},
    {5, K::kKnob, 247, 60, 34, 34},              {6, K::kKnob, 502, 155, 67, 67},
    {7, K::kHorizontalSwitch, 334, 38, 132, 22}, {8, K::kKnob, 518, 60, 34, 34},
    {9, K::kKnob, 621, 135, 67, 67},             {16, K::kMovie, 350, 124, 100, 12},
};

}  // namespace

TEST(SkarnTankEditor, EveryControlInItsPlace) {
  Opened o;
  ASSERT_TRUE(o.open);
  EXPECT_EQ(o.editor->getFrame()->getWidth(), 760);
  EXPECT_EQ(o.editor->getFrame()->getHeight(), 240);
  for (const Control& want : kControls) {
    SCOPED_TRACE(want.tag);
    // The lookup needs tag and kind to agree, so a control of the wrong kind shows up as null.
    CControl* got = o.editor->getControlByTag(want.tag, want.kind);
    ASSERT_NE(got, nullptr);
    // CRect takes edges, not sizes: the knob with tag 3 spans 113 to 180 across and 135 to 202
    // down.
    EXPECT_EQ(got->getViewSize(), CRect(want.left, want.top, want.left + want.width, want.top + want.height));
    EXPECT_FLOAT_EQ(got->getValue(), o.effect->getParameter(want.tag));
    if (want.kind == K::kKnob) {
      // The effect is fresh, so its current value is also the default a knob should return to.
      EXPECT_FLOAT_EQ(got->getDefaultValue(), o.effect->getParameter(want.tag));
    }
  }
  EXPECT_EQ(o.editor->getPresetMenu()->getTag(), 11);
  EXPECT_EQ(o.editor->getManageMenu()->getTag(), 12);
  EXPECT_EQ(o.editor->getNextButton()->getTag(), 13);
  EXPECT_EQ(o.editor->getPreviousButton()->getTag(), 14);
  EXPECT_EQ(o.editor->getAboutMenu()->getTag(), 15);
  EXPECT_EQ(o.editor->getStatusDisplay()->getViewSize(), CRect(555, 5, 738, 26));
  EXPECT_EQ(o.status(), "Bypass : Off");
}

TEST(SkarnTankEditor, StatusTexts) {
  Opened o;
  // 0.49 and 0.5 straddle the switching point of Bypass. Both level rows fit 40v - 20 dB: 0.25
  // gives -10 and 1 gives 20. The Color values lie just above the thirds. The last three indices
  // have no text.
  struct {
    VstInt32 index;
    float v;
    const char* text;
  } rows[] = {{1, 0.49f, "Bypass : Off"},        {1, 0.5f, "Bypass : On"},          {2, 0.f, "Mode : Slap"},
              {2, 0.5f, "Mode : DLY"},           {2, 1.f, "Mode : Echo"},           {3, 0.25f, "Input Level : -10.0 dB"},
              {4, 0.33f, "Echo-Delay : 3.3"},    {5, 1.f, "Sustain : 10.0"},        {6, 0.2f, "Flutter : 2.0"},
              {7, 0.f, "Color : 1964"},          {7, 0.34f, "Color : 1977"},        {7, 0.67f, "Color : 1989"},
              {7, 1.f, "Color : 1995"},          {8, 0.5f, "Mix : 5.0"},            {9, 1.f, "Output Level : 20.0 dB"},
              {0, 1.f, ""},                      {10, 0.5f, ""},                    {16, 0.5f, ""}};
  for (auto& row : rows) EXPECT_EQ(o.statusFor(row.index, row.v), row.text) << row.index << " " << row.v;
}

TEST(SkarnTankEditor, ControlsFollowAndAutomate) {
  Opened o;
  ASSERT_TRUE(o.open);
  // The change is made on the effect, and the status must follow without a call to idle.
  o.effect->setParameter(E::kMix, 0.5f);
  EXPECT_EQ(o.status(), "Mix : 5.0");
  o.effect->setParameter(E::kEchoDelay, 0.25f);
  EXPECT_EQ(o.status(), "Echo-Delay : 2.5");
  EXPECT_FLOAT_EQ(o.editor->getControlByTag(E::kEchoDelay, K::kKnob)->getValue(), 0.25f);
  // The Color switch at its last position shows the editor's own text.
  CControl* colour = o.editor->getControlByTag(E::kColor, K::kHorizontalSwitch);
  colour->setValue(1.f);
  // Setting a control's value does not pass it on by itself; this call plays the part of a user's
  // move and carries it to the effect.
  o.editor->valueChanged(colour);
  EXPECT_EQ(o.status(), "Color : 1995");
  // The switch text and the engine value are separate scales: the last position reads 1995 but
  // reaches the engine as 0.5.
  EXPECT_NEAR(o.effect->getEngine().getColour(), 0.5f, 1e-6f);
  for (const Control& ctl : kControls) {
    // The movie is the meter, which displays a value and is not moved by the user.
    if (ctl.kind == K::kMovie) continue;
    CControl* control = o.editor->getControlByTag(ctl.tag, ctl.kind);
    control->setValue(1.f);
    o.editor->valueChanged(control);
    EXPECT_NEAR(o.effect->getParameter(ctl.tag), 1.f, 1e-6) << ctl.tag;
  }
  EXPECT_NEAR(o.effect->getEngine().getSpeed(), 1.f, 1e-6f);
  // The top of the output range is 20 dB, and 10^(20/20) is a gain of 10.
  EXPECT_NEAR(o.effect->getEngine().getOutputGain(), 10.f, 1e-4f);
}

TEST(SkarnTankEditor, MeterFollowsTheOutputOnIdle) {
  Opened o;
  ASSERT_TRUE(o.open);
  CControl* meter = o.editor->getControlByTag(E::kOutputMeter, K::kMovie);
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->getValue(), 0.f);
  o.effect->setParameter(E::kMix, 0.f);
  std::vector<float> l(64, 0.5f), r(64, 0.5f), ol(64), orr(64);
  float* in[2] = {l.data(), r.data()};
  float* out[2] = {ol.data(), orr.data()};
  o.effect->processBlock(in, out, 64, 2, 2);
  // The control takes the new level on idle, not while audio is processed, so reading it before
  // this call would prove nothing.
  o.editor->idle();
  EXPECT_GT(meter->getValue(), 0.3f);
  EXPECT_FLOAT_EQ(meter->getValue(), o.effect->getParameter(E::kOutputMeter));
}
