// The VESSARY editor in-process on a headless window: CDecibelMeter's
// scale, the VU law, the controls where the layout puts them, the value
// texts (filled at once, left alone while closed), the meters fed on idle,
// and the preset row.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CBitmap.h"
#include "CBrelk_Vessary_Editor.h"
#include "CBrelk_Vessary_Effect.h"
#include "CButtonMenu.h"
#include "CDecibelMeter.h"
#include "CFrame.h"
#include "CMovieBitmap.h"
#include "CStaticText.h"
#include "Dialogs.h"
#include "EditorWindow.h"
#include "FakeHost.h"
#include "PngIO.h"
#include "ResourceTable.h"
#include "SystemFolders.h"
#include "TestFolder.h"

namespace {

using Effect = CBrelk_Vessary_Effect;
using Editor = CBrelk_Vessary_Editor;

void installSkin() {
  struct Picture {
    const char* name;
    int width, height;
  };
  // The tall pictures are films, one frame below the other. small_knob.png is 68 * 151 high for a
  // control of 68 by 68, so it holds 151 frames, and vumeter.png holds 100 frames of 120 by 56. A
  // size changed here must still divide into the control's rectangle.
  static const Picture kPictures[] = {
      {"bmp10000.png", 660, 480},     {"small_knob.png", 68, 68 * 151}, {"big_knob.png", 76, 76 * 151},
      {"power_switch.png", 50, 48},   {"clipper_switch.png", 60, 44},   {"reset.png", 40, 36},
      {"vumeter.png", 120, 56 * 100}, {"meter_on.png", 14, 176},        {"meter_off.png", 14, 176},
      {"gr_meter_off.png", 14, 176},  {"preset_left.png", 9, 36},       {"preset_right.png", 9, 36},
      {"slider_back.png", 24, 150},   {"slider_cap.png", 24, 14},       {"overload_meter.png", 14, 70},
  };
  // The entries are built from pointers into these buffers. Both are static, so the pointers stay
  // valid for every later fixture that registers them again.
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  if (entries.empty()) {
    for (const Picture& p : kPictures) {
      bytes.emplace_back();
      PngIO::encode(CSurface(p.width, p.height, CPixel{60, 70, 80, 255}), bytes.back());
    }
    for (size_t i = 0; i < bytes.size(); ++i)
      entries.push_back(ResourceEntry{-1, kPictures[i].name, bytes[i].data(), bytes[i].size()});
  }
  // Cleared first, so a second fixture replaces the entries instead of adding duplicates.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// One effect with its editor, a headless window and a Documents folder of its own. The editor
// starts closed, and a test calls open() when it needs the controls.
struct Fixture {
  Fixture() {
    fakehost::reset();
    installSkin();
    documents = folder.path() + "/Documents";
    std::filesystem::create_directories(documents);
    // Redirected before the effect exists, so presets are looked up and saved under this fixture's
    // folder from the start.
    SystemFolders::overrideDocumentsFolder(documents.c_str());
    effect.reset(new Effect(fakehost::callback));
    editor = static_cast<Editor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  // The editor closes while its effect and window still exist, then the effect goes, and the
  // window is retracted last. The editor is never deleted here, as the fixture holds it only as a
  // bare pointer.
  ~Fixture() {
    if (editor && editor->isOpen()) editor->close();
    effect.reset();
    retractEditorWindow(window);
  }
  void open() { ASSERT_TRUE(editor->open(&window)); }
  // Gives "(none)" for a parameter without a value label, which keeps that case apart from a label
  // with empty text.
  std::string text(VstInt32 index) const {
    CStaticText* t = editor->getValueLabel(index);
    return t ? t->getText() : "(none)";
  }
  // Feeds a constant level, with the right channel the negative of the left, so both sides have
  // the same peak magnitude.
  void process(float level, VstInt32 frames = 512) {
    std::vector<float> l(frames, level), r(frames, -level), ol(frames), orr(frames);
    float* in[2] = {l.data(), r.data()};
    float* out[2] = {ol.data(), orr.data()};
    effect->processReplacing(in, out, frames);
  }
  // Declared first and so destroyed last, after the effect that may use the folder.
  TestFolder folder;
  std::string documents;
  std::unique_ptr<Effect> effect;
  Editor* editor = nullptr;
  EditorWindow window;
};

// Types a preset name into the "Save Preset As" dialog.
class NamingUser : public OsResponder {
 public:
  // Keeps the pointer, not a copy, so the name must outlive this object; the test passes a
  // literal. The object must also be alive whenever a dialog may open, since its destructor
  // unregisters it.
  explicit NamingUser(const char* name) : name(name) { Dialogs::setResponder(this); }
  ~NamingUser() override { Dialogs::setResponder(nullptr); }
  DialogAnswer messageBox(const char*, const char*, MessageBoxButtons, MessageBoxIcon) override { return kAnswerOk; }
  bool askText(const char*, const char*, char* text, size_t size) override {
    std::snprintf(text, size, "%s", name);
    return true;
  }

 private:
  const char* name;
};

// A missing view gives an empty rectangle, so a comparison fails with a message instead of
// crashing on null.
CRect rectOf(CView* v) { return v ? v->getViewSize() : CRect(0, 0, 0, 0); }

}  // namespace

TEST(VessaryEditor, DecibelMeterScale) {
  // The scale runs from -38 dB at 0 to 0 dB at 1. An amplitude of 0.5 is -6.02 dB and shows (38 -
  // 6.02) / 38 = 0.842, while 4 is held at 1 and 0.001 (-60 dB) at 0.
  CDecibelMeter level(CRect(0, 0, 14, 176), nullptr, nullptr, 44, 0.f, -38.f, false);
  // The inverted scale falls as the amplitude grows: 10 is 20 dB and shows 1 - 20 / 36 = 0.444.
  // Amplitudes up to 1 stay at 1, and 1000 (60 dB) is held at 0.
  CDecibelMeter reduction(CRect(0, 0, 14, 176), nullptr, nullptr, 44, 36.f, 0.f, true);
  struct Case {
    CDecibelMeter* meter;
    float amplitude, shown;
  };
  const Case cases[] = {
      {&level, 0.f, 0.f},
      {&level, -0.5f, 0.f},
      {&level, 1.f, 1.f},
      {&level, 4.f, 1.f},
      {&level, 0.5f, float((38 - 20 * std::log10(2.0)) / 38)},
      {&level, 0.001f, 0.f},
      {&level, std::nanf(""), 0.f},
      {&reduction, 1.f, 1.f},
      {&reduction, 0.5f, 1.f},
      {&reduction, 10.f, float(1 - 20.0 / 36)},
      {&reduction, 1000.f, 0.f},
  };
  for (const Case& c : cases) {
    // The cases share their meters and go down as well as up, so a lower amplitude has to show at
    // once: 0.5 follows 4 and must read 0.842, not a value still falling from 1.
    c.meter->setValue(c.amplitude);
    EXPECT_NEAR(c.meter->getValue(), c.shown, 1e-5) << c.amplitude;
  }
  for (const char* name : {"CDecibelMeter", "CVuMeter", "CControl", "CView"}) EXPECT_TRUE(level.isTypeOf(name)) << name;
  EXPECT_FALSE(level.isTypeOf("CMovieBitmap"));
}

TEST(VessaryEditor, VuLaw) {
  // Subtracting 1 and dividing by 7 maps 8^0 to 0 and 8^1 to 1. Here 8^(38/43) is about 6.28,
  // which puts amplitude 1 at about 0.754.
  EXPECT_NEAR(Editor::vuValue(1.f), (std::pow(8.0, 38.0 / 43) - 1) / 7, 1e-6);
  EXPECT_NEAR(Editor::vuValue(1.f), 0.75, 0.01);
  EXPECT_EQ(Editor::vuValue(0.f), 0.f);
  EXPECT_EQ(Editor::vuValue(0.001f), 0.f);  // -62 dB
  EXPECT_NEAR(Editor::vuValue(10.f), 1.f, 1e-6);
  EXPECT_EQ(Editor::vuValue(std::nanf("")), 0.f);
}

TEST(VessaryEditor, ControlsWhereTheLayoutPutsThem) {
  Fixture f;
  f.open();
  struct Case {
    VstInt32 index;
    CRect rect;
  };
  // Left, top, right, bottom. The Power switch is 50 by 24, half the height of its 48-pixel
  // picture, which leaves two frames for its states.
  const Case cases[] = {
      {Effect::kInput, CRect(47, 167, 71, 317)},           {Effect::kOutput, CRect(592, 167, 616, 317)},
      {Effect::kPower, CRect(560, 59, 610, 83)},           {Effect::kLimiter, CRect(326, 150, 386, 172)},
      {Effect::kSubBassTuning, CRect(207, 241, 275, 309)}, {Effect::kLimiterGain, CRect(322, 251, 390, 319)},
      {Effect::kStereoImaging, CRect(437, 241, 505, 309)}, {Effect::kSubBassDrive, CRect(203, 374, 279, 450)},
      {Effect::kBottomDrive, CRect(317, 374, 393, 450)},   {Effect::kExciterDrive, CRect(433, 374, 509, 450)},
  };
  for (const Case& c : cases) {
    CControl* control = f.editor->getParameterControl(c.index);
    ASSERT_NE(control, nullptr) << c.index;
    EXPECT_TRUE(rectOf(control) == c.rect) << c.index;
    EXPECT_EQ(control->getTag(), c.index);
    // An exact comparison: after opening, a control must hold the effect's current value, not a
    // default of its own.
    EXPECT_EQ(control->getValue(), f.effect->getParameter(c.index)) << c.index;
  }
  EXPECT_TRUE(rectOf(f.editor->getValueLabel(Effect::kSubBassTuning)) == CRect(217, 220, 265, 232));
  EXPECT_TRUE(rectOf(f.editor->getValueLabel(Effect::kExciterDrive)) == CRect(448, 353, 496, 365));
  EXPECT_TRUE(rectOf(f.editor->getGainReductionMeter()) == CRect(530, 212, 544, 388));
  EXPECT_TRUE(rectOf(f.editor->getOverLamp(3)) == CRect(577, 204, 591, 211));
  EXPECT_TRUE(rectOf(f.editor->getVuMeter(1)) == CRect(420, 90, 540, 146));
  EXPECT_TRUE(rectOf(f.editor->getSaveMenu()) == CRect(168, 10, 237, 29));
  EXPECT_TRUE(rectOf(f.editor->getPresetMenu()) == CRect(249, 10, 439, 28));
  EXPECT_EQ(f.editor->getSaveMenu()->getTag(), 24);
  EXPECT_EQ(f.editor->getPresetMenu()->getTag(), 25);
  EXPECT_STREQ(f.editor->getVersionText()->getText(), "Version 5.1r3 (08/2015) AAX");
  EXPECT_STREQ(f.editor->getPresetNameText()->getText(), "Factory Setting");
  EXPECT_EQ(f.editor->getLevelMeter(0)->getNbLed(), 44);
  EXPECT_FLOAT_EQ(f.editor->getLevelMeter(0)->getDecreaseStepValue(), 0.08f);
  EXPECT_EQ(f.editor->getLevelMeter(2)->getMinimumDb(), -38.f);
  EXPECT_TRUE(f.editor->getGainReductionMeter()->isInverted());
}

TEST(VessaryEditor, ValueTextsFollowTheParametersWhileOpen) {
  Fixture f;
  f.open();
  EXPECT_EQ(f.text(Effect::kSubBassTuning), "50.0 Hz ");
  // 100 % is the lowest imaging setting, parameter value 0, where the channels stay apart; value 1
  // is 200 %.
  EXPECT_EQ(f.text(Effect::kStereoImaging), "100 % ");
  EXPECT_EQ(f.text(Effect::kSubBassDrive), "0.00 ");
  EXPECT_EQ(f.text(Effect::kInput), "(none)");
  f.effect->setParameter(Effect::kSubBassDrive, 0.5f);
  // The label is read only after idle, so the test does not depend on setParameter writing the
  // text itself.
  f.editor->idle();
  EXPECT_EQ(f.text(Effect::kSubBassDrive), "50.0 ");
  f.editor->close();
  // Closed: nothing to fill; opened again the texts show the values.
  f.effect->setParameter(Effect::kSubBassTuning, 1.f);
  f.editor->idle();
  f.open();
  // The tuning follows 32 * 8^value Hz, so value 1 gives 256 Hz.
  EXPECT_EQ(f.text(Effect::kSubBassTuning), "256 Hz ");
  EXPECT_EQ(f.editor->getParameterControl(Effect::kSubBassTuning)->getValue(), 1.f);
}

// Moving a knob automates its parameter.
TEST(VessaryEditor, ControlMovesAutomate) {
  Fixture f;
  f.open();
  CControl* knob = f.editor->getParameterControl(Effect::kExciterDrive);
  knob->setValue(0.6f);
  // The test plays the mouse's part: it sets the control's value, then reports the change to the
  // editor by hand.
  f.editor->valueChanged(knob);
  // Must stop the test when nothing was recorded, because back() on an empty vector is undefined.
  ASSERT_FALSE(fakehost::automations.empty());
  EXPECT_EQ(fakehost::automations.back().index, Effect::kExciterDrive);
  EXPECT_FLOAT_EQ(f.effect->getParameter(Effect::kExciterDrive), 0.6f);
}

// Idle feeds the meters: the level meters in dB, the over lamps, the
// gain-reduction meter upside down and the VU films from the output peaks.
TEST(VessaryEditor, IdleFeedsTheMeters) {
  Fixture f;
  f.open();
  f.editor->idle();
  EXPECT_EQ(f.editor->getLevelMeter(0)->getValue(), 0.f);
  EXPECT_EQ(f.editor->getOverLamp(0)->getValue(), 0.f);
  // 36 * 0.75 - 18 = 9 dB is a gain of 2.818, which lifts the 0.5 input to 1.409, just above the
  // 1.4 limits below.
  f.effect->setParameter(Effect::kInput, 0.75f);  // +9 dB
  f.process(0.5f);
  f.editor->idle();
  const float inputPeak = f.effect->getExtraMeterValue(12);
  EXPECT_GT(inputPeak, 1.4f);
  EXPECT_EQ(f.editor->getLevelMeter(0)->getValue(), 1.f);  // above 0 dB
  const float outputPeak = f.effect->getExtraMeterValue(14);
  // The same -38 to 0 dB scale worked out from the effect's own peak. No block runs after idle, so
  // that peak is still the one the meter was fed.
  EXPECT_NEAR(f.editor->getLevelMeter(2)->getValue(), std::max(0.0, (38 + 20 * std::log10(double(outputPeak))) / 38),
              1e-5);
  EXPECT_EQ(f.editor->getOverLamp(1)->getValue(), f.effect->getExtraMeterValue(Effect::kInputOverRight));
  EXPECT_GT(f.editor->getOverLamp(1)->getValue(), 1.4f);  // above full scale: lit
  EXPECT_NEAR(f.editor->getVuMeter(0)->getValue(), Editor::vuValue(f.effect->getMeterValue(14)), 1e-6);
  EXPECT_GT(f.editor->getVuMeter(0)->getValue(), 0.f);
  const float reduction = f.effect->getExtraMeterValue(Effect::kGainReduction);
  // A reduction of 2 is 6.02 dB and shows 1 - 6.02 / 36 = 0.833; at 1 or below nothing is reduced
  // and the meter stands at 1.
  EXPECT_NEAR(f.editor->getGainReductionMeter()->getValue(),
              reduction > 1.f ? 1.f - 20 * std::log10(reduction) / 36 : 1.f, 1e-5);
}

TEST(VessaryEditor, PresetSavedThroughTheMenuAppearsInItsGroup) {
  Fixture f;
  NamingUser user("Bright");
  f.open();
  f.effect->setParameter(Effect::kExciterDrive, 0.8f);
  ASSERT_TRUE(f.editor->getFrame()->chooseMenuEntry(Editor::kSaveMenuTag, 0));  // "Save New Preset As..."
  const std::string file = f.documents + "/Tarnwell/Plug-In Settings/VESSARY/00-User Presets/Bright.brelkprg";
  // Checked first because file_size throws when the file does not exist.
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::file_size(file), 76u);
  EXPECT_STREQ(f.editor->getPresetNameText()->getText(), "Bright");
  // The preset menu: "Factory Setting", a separator, then the group.
  char entry[256];
  // The separator is not counted, so the group is entry 1.
  ASSERT_EQ(f.editor->getPresetMenu()->getNbEntries(), 2);
  f.editor->getPresetMenu()->getEntry(1, entry);
  EXPECT_STREQ(entry, "00-User Presets");
  CButtonMenu* group = f.editor->getPresetSubMenu(0);
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->getNbEntries(), 1);
  group->getEntry(0, entry);
  EXPECT_STREQ(entry, "Bright");
  // Both the value and the name are moved away from the preset, so the checks after loading cannot
  // pass on leftovers from saving.
  f.effect->setParameter(Effect::kExciterDrive, 0.1f);
  f.effect->setProgramName("Other");
  ASSERT_TRUE(f.editor->getFrame()->chooseMenuEntry(CTemplateEditor::kSubMenuFirstTag, 0));
  EXPECT_FLOAT_EQ(f.effect->getParameter(Effect::kExciterDrive), 0.8f);
  EXPECT_STREQ(f.editor->getPresetNameText()->getText(), "Bright");
}
