// The Skarn Phaser editor opened in-process on a headless window: every
// control with its kind and place, the status line's texts in both Rate
// forms, controls following the effect, control moves automating their
// parameters and the LFO indicator following the engine on idle.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CAnimKnob.h"
#include "CButtonMenu.h"
#include "CKickButton.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CMultiButton.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CSkarnPhaserEditor.h"
#include "CSkarnPhaserEffect.h"
#include "CVerticalSlider.h"
#include "EditorWindow.h"
#include "ResourceTable.h"

namespace {

using K = SkarnChannelControlKind;
using E = CSkarnPhaserEffect;

// Fills the global resource table with flat grey bitmaps, so the editor can open without the real
// artwork. Only the sizes matter to the tests.
void installPictures() {
  struct Picture {
    long id;
    int width, height;
  };
  // Several heights are whole multiples of a control's height: 4355 = 65 * 67 and 2210 = 65 * 34
  // for the knobs, 132 = 4 * 33 for the switch, 65 = 5 * 13 for the wave button and 30 = 2 * 15
  // for the on/off buttons. Change a picture and its control together.
  static const Picture kPictures[] = {{10001, 800, 262}, {10002, 67, 4355}, {10003, 34, 2210}, {10200, 60, 30},
                                      {10201, 61, 30},   {10202, 43, 26},   {20001, 27, 65},   {20000, 130, 132},
                                      {30000, 9, 53},    {30001, 9, 7},     {10300, 19, 36},   {10301, 19, 36}};
  // Both are static because the entries hold raw pointers into the encoded bytes, which must still
  // exist after this function returns.
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  bytes.clear();
  entries.clear();
  for (const Picture& p : kPictures) bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{kPictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  // The table is global and each test installs the pictures again, so old entries go first.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// Holds an effect with its editor open for the length of one test. The pictures must be in place
// and the window declared before open() runs; the result is kept in a flag because a constructor
// cannot use ASSERT_TRUE.
class Opened {
 public:
  Opened() {
    installPictures();
    effect.reset(new E(nullptr));
    editor = static_cast<CSkarnPhaserEditor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
    open = editor->open(&window);
  }
  // The body runs before the members are destroyed, so the editor closes while its effect and
  // window still exist. A test may have closed it already, hence the check.
  ~Opened() {
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  // Reads what the display on screen would show, whereas statusFor() asks the editor to format a
  // text directly, without changing a parameter.
  std::string status() {
    char text[CSkarnChannelEditor::kStatusTextSize] = {0};
    editor->getStatusDisplay()->getDisplayString(text);
    return text;
  }
  std::string statusFor(VstInt32 index, float v) {
    // The buffer starts with junk so that an expected empty text passes only if statusText()
    // really writes one.
    char text[CSkarnChannelEditor::kStatusTextSize] = "junk";
    editor->statusText(index, v, text);
    return text;
  }

  std::unique_ptr<E> effect;
  CSkarnPhaserEditor* editor = nullptr;
  EditorWindow window;
  bool open = false;
};

// The tag doubles as the parameter index, which lets the tests compare a control with
// getParameter(tag).
struct Control {
  VstInt32 tag;
  K kind;
  int left, top, width, height;
};
const Control kControls[] = {
    {1, K::kOnOffButton, 634, 216, 60, 15},    {11, K::kOnOffButton, 505, 216, 61, 15},
    {12, K::kOnOffButton, 128, 218, 43, 13},   {5, K::kHorizontalSwitch, 144, 47, 130, 33},
    {2, K::kKnob, 110, 119, 67, 67},           {3, K::kKnob, 240, 119, 67, 67},
    {9, K::kKnob, 494, 119, 67, 67},           {10, K::kKnob, 624, 119, 67, 67},
    {6, K::kKnob, 367, 57, 67, 67},            {7, K::kKnob, 367, 170, 67, 67},
    {8, K::kKnob, 577, 53, 34, 34},
};

// Anything that is neither a button nor a knob is tested as a horizontal switch, which is enough
// for the three kinds in kControls. A new kind needs its own line here.
bool isKind(CControl* c, K k) {
  if (k == K::kOnOffButton) return dynamic_cast<COnOffButton*>(c) != nullptr;
  if (k == K::kKnob) return dynamic_cast<CAnimKnob*>(c) != nullptr;
  return dynamic_cast<CHorizontalSwitch*>(c) != nullptr;
}

}  // namespace

TEST(SkarnPhaserEditor, EveryControlInItsPlace) {
  Opened o;
  ASSERT_TRUE(o.open);
  EXPECT_EQ(o.editor->getFrame()->getWidth(), 800);
  EXPECT_EQ(o.editor->getFrame()->getHeight(), 262);
  for (const Control& want : kControls) {
    SCOPED_TRACE(want.tag);
    CControl* got = o.editor->getControlByTag(want.tag, want.kind);
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(isKind(got, want.kind));
    // CRect takes edges, not sizes: control 1 at 634, 216 with size 60 x 15 ends at 694, 231.
    EXPECT_EQ(got->getViewSize(), CRect(want.left, want.top, want.left + want.width, want.top + want.height));
    EXPECT_FLOAT_EQ(got->getValue(), o.effect->getParameter(want.tag));
    // The effect is still untouched here, so its current values are also the defaults a knob
    // should return to.
    if (want.kind == K::kKnob) {
      EXPECT_FLOAT_EQ(got->getDefaultValue(), o.effect->getParameter(want.tag));
    }
  }
  ASSERT_NE(o.editor->getWaveButton(), nullptr);
  EXPECT_EQ(o.editor->getWaveButton()->getViewSize(), CRect(196, 218, 223, 231));
  EXPECT_FLOAT_EQ(o.editor->getWaveButton()->getValue(), o.effect->getParameter(E::kWave));
  ASSERT_NE(o.editor->getLfoIndicator(), nullptr);
  EXPECT_EQ(o.editor->getLfoIndicator()->getViewSize(), CRect(205, 121, 214, 174));
  EXPECT_EQ(o.editor->getLfoIndicator()->getTag(), 19);
  EXPECT_EQ(o.editor->getPresetMenu()->getTag(), 14);
  EXPECT_EQ(o.editor->getManageMenu()->getTag(), 15);
  EXPECT_EQ(o.editor->getNextButton()->getTag(), 16);
  EXPECT_EQ(o.editor->getPreviousButton()->getTag(), 17);
  EXPECT_EQ(o.editor->getAboutMenu()->getTag(), 18);
  EXPECT_EQ(o.editor->getStatusDisplay()->getViewSize(), CRect(555, 5, 738, 26));
  EXPECT_EQ(o.status(), "Bypass : Off");
}

TEST(SkarnPhaserEditor, StatusTexts) {
  Opened o;
  ASSERT_TRUE(o.open);
  // Includes both ends of the stepped parameters, a bipolar one (Resonance at 0.75 reads 50.0) and
  // indices that have no text.
  struct { VstInt32 index; float v; const char* text; } rows[] = {
      {1, 0.5f, "Bypass : On"},        {1, 0.f, "Bypass : Off"},     {2, 0.5f, "Rate : 5.0"},
      {3, 0.25f, "Depth : 25.0 %"},    {4, 0.f, "Wave : Sine"},      {4, 0.5001f, "Wave : Square"},
      {4, 1.f, "Wave : Saw Up"},       {5, 0.f, "Stage : 4"},        {5, 1.f, "Stage : 12"},
      {6, 0.75f, "Resonance : 50.0"},  {7, 1.f, "Width : 100.0 %"},  {8, 0.5f, "Color : 5.0"},
      {9, 0.25f, "Mix : 25.0 %"},      {10, 0.3f, "Output : 3.0"},   {11, 1.f, "Limiter : On"},
      {12, 1.f, ""},                   {0, 1.f, ""},                 {19, 0.5f, ""}};
  for (auto& row : rows) EXPECT_EQ(o.statusFor(row.index, row.v), row.text) << row.index << " " << row.v;
  // With Sync on, the same Rate value reads as a note length, from 8 bars at 0 down to 1/32 at 1.
  o.effect->setParameter(E::kSync, 1.f);
  EXPECT_EQ(o.statusFor(2, 0.5f), "Rate : 1/2 Bar Dotted");
  EXPECT_EQ(o.statusFor(2, 0.f), "Rate : 8 bars");
  EXPECT_EQ(o.statusFor(2, 1.f), "Rate : 1/32 Bar");
  // A second effect with Sync off keeps its own form.
  std::unique_ptr<E> other(new E(nullptr));
  // This editor is never opened: statusText() has to work without a window, and Sync on the first
  // effect must not leak into it.
  CSkarnPhaserEditor* second = static_cast<CSkarnPhaserEditor*>(other->getEditor());
  char text[CSkarnChannelEditor::kStatusTextSize] = {0};
  second->statusText(2, 0.5f, text);
  EXPECT_STREQ(text, "Rate : 5.0");
}

TEST(SkarnPhaserEditor, ControlsFollowAndAutomate) {
  Opened o;
  ASSERT_TRUE(o.open);
  // Host changes move the control and the status line.
  o.effect->setParameter(E::kColor, 0.5f);
  EXPECT_EQ(o.status(), "Color : 5.0");
  o.effect->setParameter(E::kMix, 0.25f);
  EXPECT_EQ(o.status(), "Mix : 25.0 %");
  EXPECT_FLOAT_EQ(o.editor->getControlByTag(E::kMix, K::kKnob)->getValue(), 0.25f);
  o.effect->setParameter(E::kWave, 1.f);
  EXPECT_FLOAT_EQ(o.editor->getWaveButton()->getValue(), 1.f);
  EXPECT_EQ(o.status(), "Wave : Saw Up");
  // The editor's own Sync setting changes the Rate form.
  o.editor->setParameter(E::kSync, 1.f);
  // The Sync change goes through the editor here, and the flag on the effect has to follow it both
  // ways.
  EXPECT_TRUE(o.effect->syncStatusFlag);
  EXPECT_EQ(o.statusFor(E::kRate, 0.5f), "Rate : 1/2 Bar Dotted");
  o.editor->setParameter(E::kSync, 0.f);
  EXPECT_FALSE(o.effect->syncStatusFlag);
  o.effect->setParameter(E::kSync, 1.f);
  o.effect->setParameter(E::kRate, 0.5f);
  EXPECT_EQ(o.status(), "Rate : 1/2 Bar Dotted");
  // Index 0 has no text, so the previous message must be cleared, not left standing.
  o.effect->setParameter(0, 1.f);
  EXPECT_EQ(o.status(), "");

  // Control moves reach the effect.
  for (const Control& ctl : kControls) {
    CControl* control = o.editor->getControlByTag(ctl.tag, ctl.kind);
    // The switch has four positions, at thirds of its range. 1/3 + 0.0001 lands just above the
    // second one, which stands for 6 stages, so rounding cannot drop it to the first.
    const float target = ctl.kind == K::kHorizontalSwitch ? 1.f / 3 + 1e-4f : 0.f;
    control->setValue(target);
    // setValue() is followed by an explicit valueChanged(), the listener call that carries the
    // move to the effect.
    o.editor->valueChanged(control);
    if (ctl.kind == K::kHorizontalSwitch)
      EXPECT_EQ(o.effect->getEngine().stageCount(), 6);
    else
      EXPECT_NEAR(o.effect->getParameter(ctl.tag), target, 1e-6) << ctl.tag;
  }
  CMultiButton* wave = o.editor->getWaveButton();
  wave->setValue(0.5f);
  o.editor->valueChanged(wave);
  // The definition holds the step, not the normalised value: with five waves, 0.5 * 4 = 2.
  EXPECT_EQ(o.effect->getDefinition(E::kWave)->value, 2.f);
}

TEST(SkarnPhaserEditor, LfoIndicatorFollowsTheEngineOnIdle) {
  Opened o;
  ASSERT_TRUE(o.open);
  o.effect->setParameter(E::kDepth, 1.f);
  o.effect->setParameter(E::kRate, 1.f);
  std::vector<float> l(3000, 0.1f), r(3000, 0.1f), ol(3000), orr(3000);
  float* in[2] = {l.data(), r.data()};
  float* out[2] = {ol.data(), orr.data()};
  o.effect->processBlock(in, out, 3000, 2, 2);
  const float v = o.effect->getEngine().lastLfoValue();
  // Guards the checks below: an indicator stuck at zero could otherwise match an LFO that had not
  // moved.
  ASSERT_GT(v, 0.01f);
  // No timer runs in the test, so idle() is called by hand to bring the engine's last value to the
  // indicator and to parameter 19.
  o.editor->idle();
  EXPECT_FLOAT_EQ(o.editor->getLfoIndicator()->getValue(), v);
  EXPECT_FLOAT_EQ(o.effect->getParameter(19), v);
  o.editor->close();
  o.effect->setParameter(E::kMix, 0.75f);  // nothing reaches a closed editor
  // The control getters return null once the editor is closed, so pointers fetched earlier must
  // not be used after close().
  EXPECT_EQ(o.editor->getWaveButton(), nullptr);
}
