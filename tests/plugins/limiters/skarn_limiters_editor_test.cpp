// The two Skarn limiter editors opened in-process on a headless window:
// every control where its layout puts it, the sliders, status texts,
// meters on idle, stepping on release; and through the host's editor
// command, clicks and drags reaching the host as automation.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CButtonMenu.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CKickButton.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CSkarnDynamicsEditor.h"
#include "CSkarnHardLimiterEffect.h"
#include "CSkarnLimiterEffect.h"
#include "CVerticalSlider.h"
#include "EditorWindow.h"
#include "HostCommands.h"
#include "KitConstants.h"
#include "ResourceTable.h"
#include "SystemFolders.h"
#include "TempFolder.h"
#include "UserSettingsFolder.h"

namespace {

// Id and size are all a fake picture needs, since its pixels are a flat grey. Sizes count because
// the controls are laid out from them.
struct Picture {
  long id;
  int width, height;  // the whole strip
};

// Frames are stacked vertically, so a height is the control's height times its frames: the knob
// strip 10002 is 4355 = 65 x 67, the switch 20000 is 81 = 3 x 27, the large meter 30000 is 6100 =
// 100 x 61 and the small meter 30001 is 682 = 11 x 62. 10100 and 10101 are a slider's groove and
// its 13-pixel handle.
const std::vector<Picture> kLimiterPictures = {
    {10001, 660, 289}, {10002, 67, 4355}, {10100, 11, 79}, {10101, 11, 13},  {10200, 61, 30},  {10201, 42, 26},
    {10300, 19, 36},   {10301, 19, 36},   {20000, 94, 81}, {30000, 99, 6100}, {30001, 37, 682},
};
// Shares most ids with the table above, but 10001, 10200 and 10201 differ in size; 10201 is 102 =
// 2 x 51 for the tall BrickWall button. There are no sliders, hence no 10100 or 10101.
const std::vector<Picture> kHardPictures = {
    {10001, 800, 262}, {10002, 67, 4355}, {10200, 60, 30},   {10201, 29, 102},
    {10300, 19, 36},   {10301, 19, 36},   {20000, 94, 81},   {30000, 99, 6100},
};

// Fills the resource table with encoded pictures. The vectors are static because each entry only
// points at its bytes, which must outlive this call. The next call frees them, so just one
// product's pictures can be in use at a time.
void installPictures(const std::vector<Picture>& pictures) {
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  bytes.clear();
  entries.clear();
  for (const Picture& p : pictures) bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{pictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  // Both products use ids such as 10001 for different sizes, so the old entries go before the new
  // ones come in.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// kMovie stands for the meters, which show a value but set no parameter; tests that write values
// skip them.
enum class Kind { kOnOff, kKnob, kSlider, kSwitch, kMovie };

// The tag doubles as the index passed to getParameter, for parameters and meters alike.
struct ControlRow {
  VstInt32 tag;
  Kind kind;
  CRect rect;
};

// Tags 1 to 12 are parameters and 19 to 21 meters. With 13 parameters the editor's own buttons and
// menus take 14 to 18, so the meters start right after them. Index 0 has no control.
const ControlRow kLimiterControls[] = {
    {1, Kind::kOnOff, CRect(554, 127, 615, 142)},   {6, Kind::kOnOff, CRect(563, 263, 605, 276)},
    {2, Kind::kKnob, CRect(59, 79, 126, 146)},      {3, Kind::kKnob, CRect(110, 185, 177, 252)},
    {4, Kind::kKnob, CRect(361, 185, 428, 252)},    {5, Kind::kKnob, CRect(412, 79, 479, 146)},
    {7, Kind::kSlider, CRect(534, 181, 545, 260)},  {8, Kind::kSlider, CRect(553, 181, 564, 260)},
    {9, Kind::kSlider, CRect(572, 181, 583, 260)},  {10, Kind::kSlider, CRect(591, 181, 602, 260)},
    {11, Kind::kSlider, CRect(610, 181, 621, 260)}, {12, Kind::kSwitch, CRect(221, 226, 315, 253)},
    {19, Kind::kMovie, CRect(219, 116, 318, 177)},  {20, Kind::kMovie, CRect(533, 54, 570, 116)},
    {21, Kind::kMovie, CRect(585, 54, 622, 116)},
};
// The same scheme with 6 parameters: controls 1 to 5, the editor's own items 7 to 11, meters 12
// and 13.
const ControlRow kHardControls[] = {
    {1, Kind::kOnOff, CRect(629, 54, 689, 69)},    {2, Kind::kKnob, CRect(115, 113, 182, 180)},
    {3, Kind::kKnob, CRect(619, 113, 686, 180)},   {4, Kind::kOnOff, CRect(386, 40, 415, 91)},
    {5, Kind::kSwitch, CRect(354, 198, 448, 225)}, {12, Kind::kMovie, CRect(252, 112, 351, 173)},
    {13, Kind::kMovie, CRect(451, 112, 550, 173)},
};

// Everything that differs between the two editors, so each test can loop over both. The name
// labels failures; the product selects the settings folder.
struct Case {
  const char* name;
  const char* product;
  const std::vector<Picture>* pictures;
  CSkarnDynamicsEffect* (*make)();
  const ControlRow* controls;
  size_t controlCount;
  int width, height;
  CRect status, previous, next, about, presets, save;
};

// The order matters: tests pick a product by position, 0 for the limiter and 1 for the hard
// limiter. Each lambda casts to the base pointer because it converts only to a function pointer
// with its own return type.
const Case kCases[] = {
    {"Skarn Limiter", "Skarn Limiter", &kLimiterPictures,
     [] { return (CSkarnDynamicsEffect*)new CSkarnLimiterEffect(nullptr); }, kLimiterControls,
     sizeof kLimiterControls / sizeof kLimiterControls[0], 660, 289, CRect(485, 5, 668, 26), CRect(224, 6, 243, 24),
     CRect(418, 6, 437, 24), CRect(438, 6, 477, 22), CRect(245, 7, 415, 21), CRect(183, 6, 222, 23)},
    {"Skarn Hard Limiter", "Skarn Hard Limiter", &kHardPictures,
     [] { return (CSkarnDynamicsEffect*)new CSkarnHardLimiterEffect(nullptr); }, kHardControls,
     sizeof kHardControls / sizeof kHardControls[0], 800, 262, CRect(555, 5, 738, 26), CRect(293, 6, 312, 24),
     CRect(487, 6, 506, 24), CRect(507, 6, 546, 22), CRect(314, 7, 484, 21), CRect(252, 6, 291, 23)},
};

bool sameRect(const CRect& a, const CRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Builds an effect, its editor and a headless window, but leaves the editor closed so that a test
// can change parameters before calling open.
class Opened {
 public:
  explicit Opened(const Case& c) {
    // Installed before the effect is made, so that lookups from construction onwards find the
    // right product's pictures.
    installPictures(*c.pictures);
    effect.reset(c.make());
    editor = static_cast<CSkarnDynamicsEditor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  // This body runs before the members are destroyed, so the editor closes while its effect and
  // window still exist. The check is needed because a test may leave the editor closed.
  ~Opened() {
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  // A failed assertion here returns from this helper only; the calling test carries on.
  void open() { ASSERT_TRUE(editor->open(&window)); }
  // Formats the display's current value through the editor, giving the text a user would read.
  std::string status() {
    char text[kSkarnStatusTextSize] = {0};
    editor->statusText(editor->getStatusDisplay()->getValue(), text);
    return text;
  }

  std::unique_ptr<CSkarnDynamicsEffect> effect;
  // Obtained from the effect and not deleted here; valid only while the effect lives.
  CSkarnDynamicsEditor* editor = nullptr;
  EditorWindow window;
};

// Uses dynamic_cast, so a class derived from the expected one passes too, and a null control gives
// false.
bool isKind(CControl* c, Kind kind) {
  switch (kind) {
    case Kind::kOnOff: return dynamic_cast<COnOffButton*>(c) != nullptr;
    case Kind::kKnob: return dynamic_cast<CAnimKnob*>(c) != nullptr;
    case Kind::kSlider: return dynamic_cast<CVerticalSlider*>(c) != nullptr;
    case Kind::kSwitch: return dynamic_cast<CHorizontalSwitch*>(c) != nullptr;
    case Kind::kMovie: return dynamic_cast<CMovieBitmap*>(c) != nullptr;
  }
  return false;
}

}  // namespace

TEST(SkarnLimitersEditor, EveryControlWhereTheLayoutPutsIt) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    // Changed while the editor is closed, so the knob can match only if opening reads the effect's
    // current values.
    o.effect->setParameter(2, 0.25f);
    o.open();
    EXPECT_EQ(o.editor->getFrame()->getWidth(), c.width);
    EXPECT_EQ(o.editor->getFrame()->getHeight(), c.height);
    for (size_t i = 0; i < c.controlCount; ++i) {
      const ControlRow& row = c.controls[i];
      SCOPED_TRACE(row.tag);
      CControl* control = o.editor->getControlByTag(row.tag);
      // Fatal, because the checks below dereference the control.
      ASSERT_NE(control, nullptr);
      EXPECT_TRUE(isKind(control, row.kind));
      EXPECT_TRUE(sameRect(control->getViewSize(), row.rect));
      // Meters are left out: they take their values on idle, which has its own test.
      if (row.kind != Kind::kMovie) {
        EXPECT_EQ(control->getValue(), o.effect->getParameter(row.tag));
      }
      // The default is the value held at opening, so knob 2 has 0.25 as its default here.
      if (row.kind == Kind::kKnob || row.kind == Kind::kSlider) {
        EXPECT_EQ(control->getDefaultValue(), o.effect->getParameter(row.tag));
      }
      if (row.kind == Kind::kSlider) {
        CVerticalSlider* slider = static_cast<CVerticalSlider*>(control);
        EXPECT_FALSE(slider->getDrawTransparentHandle());
        // A bit test, as the style may carry other flags. kBottom puts the minimum at the bottom
        // of the groove.
        EXPECT_NE(slider->getStyle() & kBottom, 0);
        ASSERT_NE(slider->getHandle(), nullptr);
        // The height of picture 10101, which shows that the handle did not get the 79-pixel groove
        // picture.
        EXPECT_EQ(slider->getHandle()->getHeight(), 13);
      }
    }
    const VstInt32 n = o.effect->getNumParams();
    EXPECT_TRUE(sameRect(o.editor->getStatusDisplay()->getViewSize(), c.status));
    EXPECT_TRUE(sameRect(o.editor->getPreviousButton()->getViewSize(), c.previous));
    EXPECT_TRUE(sameRect(o.editor->getNextButton()->getViewSize(), c.next));
    EXPECT_TRUE(sameRect(o.editor->getAboutMenu()->getViewSize(), c.about));
    EXPECT_TRUE(sameRect(o.editor->getPresetMenu()->getViewSize(), c.presets));
    EXPECT_TRUE(sameRect(o.editor->getManageMenu()->getViewSize(), c.save));
    // The editor's own tags follow the parameter count: with n = 13 they run from 14 to 18. Next
    // comes before previous.
    EXPECT_EQ(o.editor->getPresetMenu()->getTag(), n + 1);
    EXPECT_EQ(o.editor->getManageMenu()->getTag(), n + 2);
    EXPECT_EQ(o.editor->getNextButton()->getTag(), n + 3);
    EXPECT_EQ(o.editor->getPreviousButton()->getTag(), n + 4);
    EXPECT_EQ(o.editor->getAboutMenu()->getTag(), n + 5);
  }
}

// The display shows "Bypass : Off" on the first opening, then the text of
// the parameter that changed last; an automation of index 0 empties it.
TEST(SkarnLimitersEditor, StatusDisplayShowsTheLastParameter) {
  const struct {
    VstInt32 index;
    float value;
    // Picked by the case's position in kCases. One index can mean different parameters, as 3 is
    // the attack on one and the release on the other, and 0.5 on Threshold reads -30 dB on one but
    // -15 dB on the other.
    const char* text[2];  // limiter, hard limiter
  } kRows[] = {
      {2, 0.5f, {"Threshold : -30.0 dB", "Threshold : -15.0 dB"}},
      {3, 0.f, {"Attack Time : 1.0 ms", "Release Time : 1.0 ms"}},
      {4, 1.f, {"Release Time : 5000.0 ms", "BrickWall : On"}},
      {5, 0.f, {"Output Gain : -20.0 dB", "Meters : IN"}},
  };
  for (size_t k = 0; k < 2; ++k) {
    const Case& c = kCases[k];
    SCOPED_TRACE(c.name);
    Opened o(c);
    o.effect->setParameter(1, 1.f);  // while closed: not shown
    o.open();
    EXPECT_EQ(o.status(), "Bypass : Off");
    for (const auto& row : kRows) {
      o.effect->setParameter(row.index, row.value);
      EXPECT_EQ(o.editor->getLastIndex(), row.index);
      EXPECT_EQ(o.status(), row.text[k]);
      // The control must follow a change that did not come from the editor.
      EXPECT_EQ(o.editor->getControlByTag(row.index)->getValue(), o.effect->getParameter(row.index));
    }
    if (k == 0) {
      // Bands span 24 dB around the middle: (0.75 - 0.5) x 24 = 6 dB. The text says Equalizer
      // without naming the band.
      o.effect->setParameter(CSkarnLimiterEffect::kBand1k, 0.75f);
      EXPECT_EQ(o.status(), "Equalizer : 6.0 dB");
      EXPECT_EQ(o.editor->getControlByTag(CSkarnLimiterEffect::kBand1k)->getValue(), 0.75f);
    }
    o.effect->setParameter(0, 1.f);
    EXPECT_EQ(o.editor->getLastIndex(), 0);
    // Filled beforehand, so an untouched buffer cannot pass for an emptied one.
    char text[kSkarnStatusTextSize] = "junk";
    o.editor->statusText(0.3f, text);
    EXPECT_STREQ(text, "");
    // Closing keeps the last index.
    o.editor->close();
    // Made while closed, so reopening must still report index 0, not 2, and must not fall back to
    // the text of the first opening.
    o.effect->setParameter(2, 0.1f);
    o.open();
    EXPECT_EQ(o.editor->getLastIndex(), 0);
  }
}

// A control moved by the user sets its parameter.
TEST(SkarnLimitersEditor, ControlsSetTheirParameters) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    o.open();
    for (size_t i = 0; i < c.controlCount; ++i) {
      const ControlRow& row = c.controls[i];
      if (row.kind == Kind::kMovie) continue;
      SCOPED_TRACE(row.tag);
      CControl* control = o.editor->getControlByTag(row.tag);
      // Continuous controls get 0.25 and two-state or stepped ones their top value. BrickWall is
      // already at 1, so there the last index is what proves that the change arrived.
      const float value = row.kind == Kind::kKnob || row.kind == Kind::kSlider ? 0.25f : 1.f;
      control->setValue(value);
      // Called by hand, in place of the mouse handling that would report the new value.
      o.editor->valueChanged(control);
      EXPECT_FLOAT_EQ(o.effect->getParameter(row.tag), value);
      EXPECT_EQ(o.editor->getLastIndex(), row.tag);
    }
  }
}

TEST(SkarnLimitersEditor, MetersFollowTheEffectOnIdle) {
  {
    // Kept in its own block so that this editor is gone before the second case replaces the
    // pictures it uses.
    Opened o(kCases[0]);
    o.open();
    // Mode 0 meters the input, so the needles answer to the 0.7 signal rather than to gain
    // reduction.
    o.effect->setParameter(CSkarnLimiterEffect::kMetersMode, 0.f);
    std::vector<float> loud(2048, 0.7f), outL(2048), outR(2048);
    float* in[2] = {loud.data(), loud.data()};
    float* out[2] = {outL.data(), outR.data()};
    o.effect->processBlock(in, out, 2048, 2, 2);
    // Processing only updates the effect; idle carries the readings over to the controls.
    o.editor->idle();
    for (VstInt32 tag : {19, 20, 21}) {
      EXPECT_EQ(o.editor->getControlByTag(tag)->getValue(), o.effect->getParameter(tag)) << tag;
      // Rules out a match in which both sides are still zero.
      EXPECT_GT(o.editor->getControlByTag(tag)->getValue(), 0.5f) << tag;
    }
  }
  // One channel silent: only the other needle moves.
  Opened o(kCases[1]);
  o.open();
  o.effect->setParameter(CSkarnHardLimiterEffect::kMetersMode, 0.f);
  std::vector<float> silent(2048, 0.f), loud(2048, 0.7f), outL(2048), outR(2048);
  // Left is silent and right is loud, so swapped meters would fail: tag 12 follows left and tag 13
  // right.
  float* in[2] = {silent.data(), loud.data()};
  float* out[2] = {outL.data(), outR.data()};
  o.effect->processBlock(in, out, 2048, 2, 2);
  o.editor->idle();
  EXPECT_EQ(o.editor->getControlByTag(12)->getValue(), 0.f);
  EXPECT_GT(o.editor->getControlByTag(13)->getValue(), 0.5f);
  EXPECT_EQ(o.editor->getControlByTag(13)->getValue(), o.effect->getParameter(13));
  // Gain mode at rest: both at 0.75.
  o.effect->setParameter(CSkarnHardLimiterEffect::kMetersMode, 1.f);
  // The same buffers again: both channels rest at 0.75 although one is silent and the other loud,
  // since this mode shows gain change, not level.
  o.effect->processBlock(in, out, 2048, 2, 2);
  o.editor->idle();
  for (VstInt32 tag : {12, 13}) EXPECT_NEAR(o.editor->getControlByTag(tag)->getValue(), 0.75f, 3e-5) << tag;
}

// The step buttons step on release, not on press.
TEST(SkarnLimitersEditor, StepButtonsStepOnRelease) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    const TempFolder temp;
    ASSERT_FALSE(temp.path().empty());
    const std::string& folder = temp.path();
    // Must precede the folder lookup and the opening, so that presets are written to and read from
    // the temporary folder.
    SystemFolders::overrideDocumentsFolder(folder.c_str());
    char product[256];
    ASSERT_TRUE(getUserSettingsFolder(c.product, product, sizeof product));
    for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(o.effect->savePresetFile((std::string(product) + name).c_str()));
    o.open();  // reads the three into the bank
    // The three saved presets plus two entries the bank holds without them.
    ASSERT_EQ(o.effect->getBankCount(), 5);
    // Previous starts from wherever next left the program, so each button is measured against its
    // own starting index.
    for (CKickButton* button : {o.editor->getNextButton(), o.editor->getPreviousButton()}) {
      const VstInt32 before = o.effect->getCurrentProgramIndex();
      // A value of 1 is the press and must change nothing; the return to 0 is the release that
      // steps.
      button->setValue(1.f);
      o.editor->valueChanged(button);
      EXPECT_EQ(o.effect->getCurrentProgramIndex(), before);
      button->setValue(0.f);
      o.editor->valueChanged(button);
      EXPECT_NE(o.effect->getCurrentProgramIndex(), before);
    }
    // The override is shared by the whole process, so it is lifted before other tests look up
    // folders.
    SystemFolders::useSystemFolders();
  }
}

// Clicks and drags on the headless editor reach the host as automation: the
// handle of a slider travels the groove, top for +12 dB.
TEST(SkarnLimitersEditor, ControlsReachTheHost) {
  // Clicks are window coordinates. The 13-pixel handle travels 79 - 13 = 66 pixels, and its centre
  // sits about 6 pixels below its top: y 187 in a groove starting at 181 is the top, and y 253, 66
  // lower, is the bottom. The other two clicks land inside on/off buttons.
  const struct {
    const char* file;
    const char* events;
    VstInt32 index;
    const char* line;
  } kRows[] = {
      {"SkarnLimiter", "--click 539,187", 7, "parameter 7 100 Hz: 0.500000 -> 1.000000 (12.00 dB)"},
      {"SkarnLimiter", "--click 615,253", 11, "parameter 11 10 Khz: 0.500000 -> 0.000000 (-12.00 dB)"},
      {"SkarnLimiter", "--click 580,269", 6, "parameter 6 EQ Pre CP: 0.000000 -> 1.000000 (On)"},
      {"SkarnHardLimiter", "--click 400,65", 4, "parameter 4 BrickWall: 1.000000 -> 0.000000 (Off)"},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(std::string(row.file) + " " + row.events);
    const TempFolder temp;
    ASSERT_FALSE(temp.path().empty());
    const std::string& folder = temp.path();
    int status = 0;
    // Each row gets a fresh folder and its own run, so no state carries over and every change
    // starts from the default value.
    const std::string output = runBundleEditor(row.file, folder, std::string(row.events) + " --idle 100", status);
    EXPECT_EQ(status, 0) << output;
    // Comparing the whole line checks the name, the old and new values and the displayed text
    // together.
    EXPECT_EQ(parameterLine(output, row.index), row.line) << output;
  }
}
