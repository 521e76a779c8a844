// Caddow Amplifier's editor on a headless window: every control where its
// row puts it, the value displays, Link mirroring, the step buttons, the
// meters and lamps at idle, the control under the mouse, the about box and
// the program and bank files through the scripted file dialog.
#include "AmplifierTestSupport.h"
#include "CAnimKnob.h"
#include "CButtonMenu.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CKickButton.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CParamDisplay.h"
#include "CVerticalSlider.h"
#include "EditorWindow.h"
#include "KitConstants.h"
#include "LegacyTestSupport.h"

using namespace amptest;
using legacytest::Folders;
using legacytest::ScriptedUser;

namespace {

using Editor = CCaddowAmplifierEditor;
// The values are passed to chooseMenuEntry as entry numbers of the file menu, so their order has
// to follow the order of the menu.
enum FileEntry { kInit = 0, kSaveProgram, kSaveBank, kLoadProgram, kLoadBank };
// The kind of control expected in a row, told apart by class in isKind. kFilm covers the meters,
// the glows and the lamps alike, since each is a film strip showing one frame.
enum Kind { kMenu, kList, kKick, kKnob, kSwitch, kModes, kSlider, kDisplay, kFilm };

// Makes the effect and declares a window, but leaves the editor closed, so each test calls open()
// itself and can also look at the editor before that.
class AmplifierEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // makeEffect resets the fake host and registers the skin's pictures before it constructs the
    // effect, so the pictures are there when the editor opens.
    effect = makeEffect();
    editor = static_cast<Editor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  void TearDown() override {
    // The editor is closed while both the window and the effect still exist; the members are
    // destroyed after TearDown has run.
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  // Opens the editor through the dispatcher with the window as its pointer argument, the way a
  // host does.
  void open() { ASSERT_EQ(effect->dispatcher(effEditOpen, 0, 0, &window, 0.f), 1); }
  CFrame* frame() const { return editor->getFrame(); }
  // A control's move as the kit reports it.
  void move(VstInt32 tag, float value) {
    // The control takes the value first and is then handed to valueChanged, so the editor finds
    // the new value on it. A tag without a control fails here before the pointer is used.
    CControl* control = editor->getParameterControl(tag);
    ASSERT_NE(control, nullptr) << tag;
    control->setValue(value);
    editor->valueChanged(control);
  }
  // The parameter indices in the order the fake host recorded them. The order matters to the Link
  // test, which expects the moved control first and its mirror second.
  std::vector<VstInt32> automated() const {
    std::vector<VstInt32> out;
    for (const fakehost::Automation& a : fakehost::automations) out.push_back(a.index);
    return out;
  }

  Folders folders;
  std::unique_ptr<Fx> effect;
  // Points at the effect's editor and owns nothing.
  Editor* editor = nullptr;
  EditorWindow window;
};

// One expected view. Its place in the list is its index in the frame, so a view added to the
// editor needs a row at the same position here.
struct ViewRow {
  Kind kind;
  long tag;
  CRect rect;
  long bitmap;  // -1: the editor's background (value displays), 0: none
};

// The views in the order open creates them, each with its rectangle as the
// layout table gives it.
std::vector<ViewRow> expectedViews() {
  // Tags of the two channels differ by 8, but channel B lies 220 to 222 pixels lower, depending on
  // the row: mode switches at 193 and 413, upper knobs at 90 and 311, sliders at 71 and 293. The
  // rectangles are therefore written out. Tags 2, 10 and 18 occur twice, once as a switch and once
  // as its lamp.
  return {
      {kMenu, 21, CRect(253, 13, 291, 27), 0},       {kList, 19, CRect(314, 12, 484, 26), 302},
      {kKick, 23, CRect(294, 13, 312, 27), 300},     {kKick, 22, CRect(488, 13, 506, 27), 301},
      {kMenu, 24, CRect(507, 13, 545, 27), 0},       {kKnob, 3, CRect(267, 90, 333, 156), 129},
      {kKnob, 11, CRect(267, 311, 333, 377), 129},   {kKnob, 4, CRect(391, 90, 457, 156), 129},
      {kKnob, 12, CRect(391, 311, 457, 377), 129},   {kKnob, 5, CRect(507, 90, 588, 171), 130},
      {kKnob, 13, CRect(507, 311, 588, 392), 130},   {kKnob, 6, CRect(407, 196, 441, 229), 131},
      {kKnob, 14, CRect(407, 417, 441, 450), 131},   {kKnob, 7, CRect(530, 196, 564, 229), 131},
      {kKnob, 15, CRect(530, 417, 564, 450), 131},   {kSwitch, 10, CRect(677, 204, 710, 248), 132},
      {kSwitch, 18, CRect(677, 425, 710, 469), 132}, {kModes, 9, CRect(115, 193, 214, 205), 200},
      {kModes, 17, CRect(115, 413, 214, 425), 200},  {kSlider, 8, CRect(681, 71, 699, 183), 150},
      {kSlider, 16, CRect(681, 293, 699, 405), 150}, {kSwitch, 2, CRect(311, 186, 344, 230), 132},
      {kDisplay, -1, CRect(278, 50, 322, 61), -1},   {kDisplay, -1, CRect(278, 271, 322, 282), -1},
      {kDisplay, -1, CRect(402, 50, 446, 61), -1},   {kDisplay, -1, CRect(402, 271, 446, 282), -1},
      {kDisplay, -1, CRect(526, 50, 570, 61), -1},   {kDisplay, -1, CRect(526, 271, 570, 282), -1},
      {kDisplay, -1, CRect(466, 198, 510, 209), -1}, {kDisplay, -1, CRect(466, 419, 510, 430), -1},
      {kDisplay, -1, CRect(466, 216, 510, 227), -1}, {kDisplay, -1, CRect(466, 437, 510, 448), -1},
      {kDisplay, -1, CRect(629, 50, 673, 61), -1},   {kDisplay, -1, CRect(629, 271, 673, 282), -1},
      {kFilm, 25, CRect(127, 96, 203, 146), 202},    {kFilm, 26, CRect(127, 316, 203, 366), 202},
      {kFilm, 10, CRect(635, 208, 666, 239), 133},   {kFilm, 18, CRect(635, 429, 666, 460), 133},
      {kFilm, 27, CRect(630, 79, 670, 176), 201},    {kFilm, 28, CRect(630, 300, 670, 397), 201},
      {kFilm, 2, CRect(269, 189, 300, 220), 133},
  };
}

// A null view gives false for every kind, since a dynamic_cast of null is null; a caller that
// asserts the result may then use the view.
bool isKind(CView* view, Kind kind) {
  switch (kind) {
    case kMenu: return dynamic_cast<CButtonMenu*>(view) != nullptr;
    // The second cast keeps a button menu from passing as the program list.
    case kList: return dynamic_cast<COptionMenu*>(view) && !dynamic_cast<CButtonMenu*>(view);
    case kKick: return dynamic_cast<CKickButton*>(view) != nullptr;
    case kKnob: return dynamic_cast<CAnimKnob*>(view) != nullptr;
    case kSwitch: return dynamic_cast<COnOffButton*>(view) != nullptr;
    case kModes: return dynamic_cast<CHorizontalSwitch*>(view) != nullptr;
    case kSlider: return dynamic_cast<CVerticalSlider*>(view) != nullptr;
    // The second cast keeps menus from passing as value displays.
    case kDisplay: return dynamic_cast<CParamDisplay*>(view) && !dynamic_cast<COptionMenu*>(view);
    case kFilm: return dynamic_cast<CMovieBitmap*>(view) != nullptr;
  }
  return false;
}

}  // namespace

TEST_F(AmplifierEditorTest, OpenPutsEveryControlWhereItsRowSays) {
  open();
  EXPECT_EQ(frame()->getWidth(), 800);
  EXPECT_EQ(frame()->getHeight(), 494);
  EXPECT_EQ(AEffGUIEditor::getKnobMode(), kLinearMode);
  const std::vector<ViewRow> rows = expectedViews();
  // Asserted before the loop, so that each row has a view to look up.
  ASSERT_EQ(frame()->getNbViews(), static_cast<long>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "view " << i << " tag " << rows[i].tag);
    CView* view = frame()->getView(static_cast<long>(i));
    ASSERT_TRUE(isKind(view, rows[i].kind));
    EXPECT_EQ(view->getViewSize(), rows[i].rect);
    if (CControl* control = dynamic_cast<CControl*>(view)) {
      // The value displays carry -1 in the table, which means their tag is not compared.
      if (rows[i].tag >= 0) {
        EXPECT_EQ(control->getTag(), rows[i].tag);
      }
      // From 2 up the tag is also the index given to getParameter. That includes the films with
      // tags 25 to 28, which lie beyond the 20 values kept in a record.
      if (rows[i].tag >= 2 && rows[i].tag <= 28) {
        EXPECT_EQ(control->getValue(), effect->getParameter(rows[i].tag));
      }
    }
    if (rows[i].bitmap > 0) {
      ASSERT_NE(view->getBackground(), nullptr);
      EXPECT_EQ(view->getBackground()->getResourceID(), rows[i].bitmap);
    } else if (rows[i].bitmap < 0) {
      // A value display uses the editor's whole background as its own, shifted by its position, so
      // it shows the part it covers: the display at (278, 50) has the offset (278, 50).
      EXPECT_EQ(view->getBackground(), editor->getBackgroundBitmap());
      EXPECT_EQ(view->getBackOffset(), CPoint(rows[i].rect.left, rows[i].rect.top));
    }
  }
  // Knob strips, their transparency and default values.
  struct KnobCase {
    VstInt32 tag;
    long frames;
    CCoord height;
    bool transparent;
  };
  // The frame count is the strip's height divided by the height of one frame: 6666 / 66 = 101 for
  // picture 129, 1053 / 81 = 13 for 130 and 1815 / 33 = 55 for 131.
  for (const KnobCase& k : {KnobCase{3, 101, 66, true}, KnobCase{12, 101, 66, true}, KnobCase{5, 13, 81, false},
                            KnobCase{14, 55, 33, true}, KnobCase{7, 55, 33, true}}) {
    CAnimKnob* knob = dynamic_cast<CAnimKnob*>(editor->getParameterControl(k.tag));
    ASSERT_NE(knob, nullptr) << k.tag;
    EXPECT_EQ(knob->getNbSubPixmaps(), k.frames) << k.tag;
    EXPECT_EQ(knob->getHeightOfOneImage(), k.height) << k.tag;
    EXPECT_EQ(knob->getTransparency(), k.transparent) << k.tag;
    // This compares with the current parameter, which works because nothing has been moved since
    // the editor was opened.
    EXPECT_EQ(knob->getDefaultValue(), effect->getParameter(k.tag)) << k.tag;
  }
  for (int c = 0; c < 2; ++c) {
    // Tags 8 and 16, the tube drives of the two channels.
    CVerticalSlider* slider = dynamic_cast<CVerticalSlider*>(editor->getParameterControl(8 + 8 * c));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getHandle()->getResourceID(), 151);
    EXPECT_FALSE(slider->getFreeClick());
    EXPECT_TRUE(slider->getStyle() & kBottom);
    EXPECT_EQ(slider->getOffsetHandle(), CPoint(0, 0));
    EXPECT_TRUE(editor->getTubeGlow(c)->getTransparency());
    // Again strip height over view height: 970 / 97 = 10 frames for the glow, 6500 / 50 = 130 for
    // the meter and 62 / 31 = 2 for the lamp.
    EXPECT_EQ(editor->getTubeGlow(c)->getNbSubPixmaps(), 10);
    EXPECT_EQ(editor->getVuMeter(c)->getNbSubPixmaps(), 130);
    EXPECT_EQ(editor->getPowerLamp(c)->getNbSubPixmaps(), 2);
  }
  EXPECT_TRUE(editor->getNextButton()->getTransparency());
  EXPECT_TRUE(editor->getPreviousButton()->getTransparency());
  // The program list: the 22 names, the current one checked, bold white text.
  COptionMenu* list = editor->getProgramMenu();
  // Asserted because entry 21, the last of the 22, is read next.
  ASSERT_EQ(list->getNbEntries(), M);
  char text[256];
  list->getEntry(21, text);
  EXPECT_STREQ(text, "Vocal Warmer");
  EXPECT_TRUE(list->isCheckEntry(0));
  EXPECT_EQ(list->getTxtFace(), kBoldFace);
  EXPECT_EQ(list->getFontColor(), kWhiteCColor);
  EXPECT_EQ(list->getHoriAlign(), kCenterText);
  EXPECT_TRUE(editor->isLinked());
}

// The value displays: the host's texts, except DC Adjust and Tube-Drive,
// which show their value x 100; they follow the parameters.
TEST_F(AmplifierEditorTest, ValueDisplaysShowTheirTexts) {
  open();
  // Each case reads the text before and after one change; atDefault holds only while the parameter
  // is untouched, so an index may appear once.
  struct Case {
    VstInt32 index;
    const char* atDefault;
    float value;
    const char* text;
  };
  // The level law gives 1 x 144 - 120 = 24 dB at full setting. A GR Adjust of 0 shows "oo" in
  // place of a number, and 0.437 x 100 gives 43.7 for Tube-Drive.
  const Case cases[] = {{Fx::kInputLevelA, "0.0 dB", 1.f, "24.0 dB"}, {Fx::kThresholdB, "-30.15", 1.f, "-70.00"},
                        {Fx::kAttackReleaseA, "20 - 300", 1.f, "300 - 1s"}, {Fx::kDCAdjustB, "50.0", 1.f, "100.0"},
                        {Fx::kGRAdjustA, "5.9 dB", 0.f, "oo"},          {Fx::kTubeDriveB, "0.0", 0.437f, "43.7"}};
  for (const Case& c : cases) {
    CParamDisplay* display = editor->getValueDisplay(c.index);
    ASSERT_NE(display, nullptr) << c.index;
    EXPECT_EQ(display->getFont(), kNormalFontSmaller);
    EXPECT_EQ(display->getFontColor(), kWhiteCColor);
    EXPECT_EQ(display->getHoriAlign(), kCenterText);
    char text[256];
    display->getDisplayString(text);
    EXPECT_STREQ(text, c.atDefault) << c.index;
    // The change is made on the effect and not on the control, so the checks below show that a
    // parameter set from outside reaches both the display and the control.
    effect->setParameter(c.index, c.value);
    display->getDisplayString(text);
    EXPECT_STREQ(text, c.text) << c.index;
    EXPECT_EQ(editor->getParameterControl(c.index)->getValue(), c.value);
  }
  // Meter Mode has a switch but no value display, and the lookup answers null for it.
  EXPECT_EQ(editor->getValueDisplay(Fx::kMeterModeA), nullptr);
}

// With Link on a channel's move sets the other channel too (both
// automated); Meter Mode never, host automation never, Link off never.
TEST_F(AmplifierEditorTest, LinkMirrorsChannelMoves) {
  open();
  struct Case {
    float link;
    VstInt32 tag;
    std::vector<VstInt32> automated;
  };
  // The mirror of a tag is 8 above it for channel A and 8 below it for channel B: moving 4 gives 4
  // then 12, moving 11 gives 11 then 3.
  const Case cases[] = {
      {1.f, Fx::kThresholdA, {4, 12}},     {1.f, Fx::kInputLevelB, {11, 3}}, {1.f, Fx::kAttackReleaseA, {5, 13}},
      {1.f, Fx::kDCAdjustB, {14, 6}},      {1.f, Fx::kGRAdjustA, {7, 15}},   {1.f, Fx::kTubeDriveB, {16, 8}},
      {1.f, Fx::kPowerA, {10, 18}},        {1.f, Fx::kMeterModeA, {9}},      {1.f, Fx::kMeterModeB, {17}},
      {0.f, Fx::kThresholdA, {4}},         {0.f, Fx::kThresholdB, {12}},     {0.f, Fx::kPowerB, {18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "link " << c.link << " tag " << c.tag);
    // Both channels start each case at 0.25, a value no move uses, so a parameter that was
    // mirrored can be told from one left alone.
    for (VstInt32 i = Fx::kChannelA; i < Fx::kPrograms; ++i) effect->setParameter(i, 0.25f);
    effect->setParameter(Fx::kLink, c.link);
    // Cleared after the preparation, so that what is recorded comes from the move alone.
    fakehost::automations.clear();
    // The mode switch has three positions, its picture being 36 high and its view 12. 0.5 is the
    // middle one, while 0.7 would fall between two.
    const float value = c.tag == Fx::kMeterModeA || c.tag == Fx::kMeterModeB ? 0.5f : 0.7f;
    move(c.tag, value);
    EXPECT_EQ(automated(), c.automated);
    for (VstInt32 i : c.automated) {
      EXPECT_EQ(effect->getParameter(i), value) << i;
      EXPECT_EQ(editor->getParameterControl(i)->getValue(), value) << i;
    }
    const VstInt32 other = c.tag >= Fx::kChannelB ? c.tag - 8 : c.tag + 8;
    // One automated index means no mirroring, so the other channel must still hold the 0.25 it was
    // given.
    if (c.automated.size() == 1) {
      EXPECT_EQ(effect->getParameter(other), 0.25f);
    }
  }
  // Switching Link on copies nothing; host automation is never mirrored.
  for (VstInt32 i = Fx::kChannelA; i < Fx::kPrograms; ++i) effect->setParameter(i, 0.25f);
  effect->setParameter(Fx::kLink, 0.f);
  // With Link off this makes the channels differ, 0.2 against 0.25; a copy made on switching Link
  // on would show in Threshold B.
  move(Fx::kThresholdA, 0.2f);
  fakehost::automations.clear();
  move(Fx::kLink, 1.f);
  EXPECT_EQ(automated(), std::vector<VstInt32>{2});
  EXPECT_TRUE(editor->isLinked());
  EXPECT_EQ(effect->getParameter(Fx::kThresholdB), 0.25f);
  // Link is on by now, but setParameter is the host's way in and does not pass through
  // valueChanged, so B keeps its 0.25.
  effect->setParameter(Fx::kThresholdA, 0.9f);
  EXPECT_EQ(effect->getParameter(Fx::kThresholdB), 0.25f);
  // A click on Power A's switch, through the frame, turns both off.
  effect->setParameter(Fx::kPowerA, 1.f);
  // The click below depends on Link still being on from the move above: one switch is pressed and
  // both parameters go from 1 to 0.
  effect->setParameter(Fx::kPowerB, 1.f);
  const CRect power = editor->getParameterControl(Fx::kPowerA)->getViewSize();
  CPoint where(power.left + 5, power.top + 5);
  frame()->onMouseDown(where, kLButton);
  frame()->onMouseUp(where, 0);
  EXPECT_EQ(effect->getParameter(Fx::kPowerA), 0.f);
  EXPECT_EQ(effect->getParameter(Fx::kPowerB), 0.f);
  // The lamps follow at the next idle.
  editor->idle();
  EXPECT_EQ(editor->getPowerLamp(0)->getValue(), 0.f);
  EXPECT_EQ(editor->getPowerLamp(1)->getValue(), 0.f);
}

// The tube-drive sliders: the handle travels 87 pixels, from 158 (A) and
// 380 (B) at 0 up to 71 and 293 at 1, and is taken only where it is.
TEST_F(AmplifierEditorTest, TubeDriveSlidersTravelWhereTheirRowsSay) {
  open();
  for (int c = 0; c < 2; ++c) {
    const VstInt32 tag = Fx::channelParameter(c, Fx::kTubeDrive);
    effect->setParameter(tag, 0.f);
    // With Link off, dragging one channel's slider leaves the other channel alone.
    effect->setParameter(Fx::kLink, 0.f);
    // The handle's top at value 0. The slider's view is 112 high and the handle 25, which leaves
    // 87 of travel: 71 + 87 = 158 and 293 + 87 = 380.
    const CCoord handleTop = c == 0 ? 158 : 380;
    CPoint off(690, handleTop - 20);  // above the handle: no free click
    frame()->onMouseDown(off, kLButton);
    frame()->onMouseUp(off, 0);
    EXPECT_EQ(effect->getParameter(tag), 0.f) << c;
    // 12 pixels down is the middle of the 25-pixel handle, so the press takes hold of it.
    CPoint on(690, handleTop + 12);
    frame()->onMouseDown(on, kLButton);
    // 29 pixels up is a third of the travel. The tolerance of 0.015 is a little more than one
    // pixel, which is 1 / 87 or about 0.0115.
    CPoint to(690, handleTop + 12 - 29);
    frame()->onMouseMoved(to, kLButton);
    frame()->onMouseUp(to, 0);
    EXPECT_NEAR(effect->getParameter(tag), 29.0 / 87.0, 0.015) << c;
  }
}

TEST_F(AmplifierEditorTest, StepButtonsActOnRelease) {
  open();
  struct Case {
    VstInt32 from;
    bool next;
    VstInt32 to;
  };
  // The first two cases wrap around the ends of the 22 programs, 21 to 0 and 0 to 21; the others
  // are plain steps from the middle.
  for (const Case& c : {Case{21, true, 0}, Case{0, false, 21}, Case{12, true, 13}, Case{14, false, 13}}) {
    SCOPED_TRACE(testing::Message() << c.from << (c.next ? " next" : " previous"));
    effect->loadProgram(c.from);
    const CRect r = (c.next ? editor->getNextButton() : editor->getPreviousButton())->getViewSize();
    CPoint where(r.left + 3, r.top + 3);
    frame()->onMouseDown(where, kLButton);
    // The press alone must leave the program as it was; the step comes with the release.
    EXPECT_EQ(effect->getCurrentProgramIndex(), c.from);
    frame()->onMouseUp(where, 0);
    EXPECT_EQ(effect->getCurrentProgramIndex(), c.to);
    // The list's check mark has to move along with the program.
    EXPECT_TRUE(editor->getProgramMenu()->isCheckEntry(c.to));
  }
}

// Idle shows the meters, the power lamps, the glows and the Link lamp.
TEST_F(AmplifierEditorTest, IdleShowsMetersAndLamps) {
  open();
  effect->setParameter(Fx::kTubeDriveA, 0.5f);
  // Only B's mode is changed, so that the two meters show different things in the same run.
  effect->setParameter(Fx::kMeterModeB, 0.f);
  // 8192 samples are most of one swell of 9000. At the end the left tone is at about 0.23 of its
  // level and the right at about 0.77, so there is signal on both sides when the meters are read.
  run(*effect, music(8192, 1.f));
  // The meters, glows and lamps are compared after this call because idle is what brings the
  // effect's readings to the views.
  editor->idle();
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(editor->getVuMeter(c)->getValue(), effect->getParameter(Fx::kMeterA + c)) << c;
    EXPECT_EQ(editor->getTubeGlow(c)->getValue(), effect->getParameter(Fx::kGlowA + c)) << c;
    EXPECT_EQ(editor->getPowerLamp(c)->getValue(), 1.f) << c;
  }
  EXPECT_LT(editor->getVuMeter(0)->getValue(), 0.75f);  // GR mode, reducing
  EXPECT_GT(editor->getVuMeter(1)->getValue(), 0.1f);   // In mode, rising with the level
  EXPECT_GT(editor->getTubeGlow(0)->getValue(), 0.1f);
  // Tube-Drive B was left at its default of 0, so its tube stays dark although signal runs
  // through.
  EXPECT_EQ(editor->getTubeGlow(1)->getValue(), 0.f);
  effect->setParameter(Fx::kLink, 0.f);
  editor->idle();
  EXPECT_EQ(editor->getLinkLamp()->getValue(), 0.f);
  EXPECT_FALSE(editor->isLinked());
}

TEST_F(AmplifierEditorTest, ControlUnderTheMouse) {
  // Asked before open() on purpose: with the editor closed there is no control to report.
  EXPECT_EQ(editor->controlUnderMouse(), Editor::kNoControlUnderMouse);
  open();
  // Moves the mouse, with no button held, to a point 4 pixels inside the rectangle and asks the
  // editor what lies there.
  auto under = [&](const CRect& r) {
    CPoint where(r.left + 4, r.top + 4);
    frame()->onMouseMoved(where, 0);
    return editor->controlUnderMouse();
  };
  // Tags 3 to 18 are the eight parameters of each channel, and each must be reported by its own
  // tag.
  for (VstInt32 tag = 3; tag <= 18; ++tag)
    EXPECT_EQ(under(editor->getParameterControl(tag)->getViewSize()), tag) << tag;
  // Link and the meters are views in the frame too, yet they count as no control here; the last
  // rectangle is bare background, left of every view.
  EXPECT_EQ(under(editor->getParameterControl(Fx::kLink)->getViewSize()), Editor::kNoControlUnderMouse);
  EXPECT_EQ(under(editor->getVuMeter(0)->getViewSize()), Editor::kNoControlUnderMouse);
  EXPECT_EQ(under(CRect(20, 300, 30, 310)), Editor::kNoControlUnderMouse);
}

TEST_F(AmplifierEditorTest, AboutBox) {
  open();
  // Constructing the user installs it as the one who answers dialogs, so it must exist before the
  // menu entry is chosen.
  ScriptedUser user;
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->aboutMenuTag(), 0));
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].title, "");
  EXPECT_EQ(user.boxes[0].icon, kIconInformation);
  const std::string head = "About Caddow Amplifier\n\nVersion 5.1r3 (08/2015)\n\n";
  EXPECT_EQ(user.boxes[0].text.substr(0, head.size()), head);
  // More text must follow the heading; what it says is left open.
  EXPECT_GT(user.boxes[0].text.size(), head.size());
}

// Program and bank files through the file dialog: ".rxp" and ".rxb", the
// host's program name and "RX-418 Bank 1" proposed, 136-byte records with
// big-endian values, and files of the wrong size or with wild values.
TEST_F(AmplifierEditorTest, ProgramAndBankFilesThroughTheDialog) {
  open();
  ScriptedUser user;
  effect->loadProgram(9);
  effect->setProgramName(const_cast<char*>("Named by host"));

  // Answers are queued before the menu entry is chosen and each dialog takes one from the front.
  // With an empty queue the dialog would count as cancelled.
  user.chooses(folders.file("Kit.rxp"));
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kSaveProgram));
  ASSERT_EQ(user.fileDialogs.size(), 1u);
  EXPECT_TRUE(user.fileDialogs[0].save);
  EXPECT_EQ(user.fileDialogs[0].filterName, "Save Program");
  EXPECT_EQ(user.fileDialogs[0].extension, "rxp");
  EXPECT_EQ(user.fileDialogs[0].initialPath, "Named by host");
  std::vector<unsigned char> bytes = legacytest::readFile(folders.file("Kit.rxp"));
  ASSERT_EQ(bytes.size(), kRecordSize);
  // The tag is 'Cam6' stored little-endian, so its letters read backwards in the file. It follows
  // four zero words, hence offset 16.
  EXPECT_EQ(std::string(bytes.begin() + 16, bytes.begin() + 20), "6maC");
  // The low byte of the parameter count, which comes after the tag and one more zero word: 16 + 4
  // + 4 = 24.
  EXPECT_EQ(bytes[24], 20);
  // The name field starts at 28. It holds the name of the chosen file without its extension, no
  // longer the name the host gave.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[28])), "Kit");
  // Link (1.0) and Power A (1.0) big-endian: 3F 80 00 00.
  for (size_t at : {56u + 4 * 2, 56u + 4 * 10}) {
    EXPECT_EQ(bytes[at], 0x3F);
    EXPECT_EQ(bytes[at + 1], 0x80);
    EXPECT_EQ(bytes[at + 3], 0x00);
  }
  char text[256];
  editor->getProgramMenu()->getEntry(9, text);
  // Saving renamed the program in the effect as well, and the list shows it.
  EXPECT_STREQ(text, "Kit");

  user.chooses(folders.file("All.rxb"));
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kSaveBank));
  EXPECT_EQ(user.fileDialogs[1].extension, "rxb");
  EXPECT_EQ(user.fileDialogs[1].initialPath, "RX-418 Bank 1");
  // 22 records of 136 bytes, 2992 in all, with nothing before or after them.
  EXPECT_EQ(legacytest::readFile(folders.file("All.rxb")).size(), M * kRecordSize);

  // Loading the program over another record brings its values and name.
  effect->loadProgram(2);
  user.chooses(folders.file("Kit.rxp"));
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kLoadProgram));
  EXPECT_EQ(effect->getCurrentProgramIndex(), 2);
  EXPECT_EQ(legacytest::recordName(*effect, 2), "Kit");
  // Program 9's value, now in record 2.
  EXPECT_EQ(effect->getParameter(Fx::kThresholdA), 0.57f);  // Drums 1

  // The bank restores every record and keeps the current index.
  effect->initProgram();
  user.chooses(folders.file("All.rxb"));
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kLoadBank));
  EXPECT_EQ(effect->getCurrentProgramIndex(), 2);
  // The bank was written before Kit was loaded into record 2 but after record 9 had been renamed,
  // so it brings back the old name of 2 and keeps "Kit" in 9.
  EXPECT_EQ(legacytest::recordName(*effect, 2), "Acoustic Guitar 2");
  EXPECT_EQ(legacytest::recordName(*effect, 9), "Kit");
  // Neither saving nor loading has shown a message so far, so the boxes counted below come from
  // the refused files.
  EXPECT_TRUE(user.boxes.empty());

  // Wrong sizes are refused with the framework's boxes.
  legacytest::writeFile(folders.file("Short.rxp"), std::vector<unsigned char>(kRecordSize - 1));
  user.chooses(folders.file("Short.rxp"));
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kLoadProgram));
  // One whole record short, 21 x 136 = 2856 bytes, so being a multiple of the record size is not
  // enough for a bank.
  legacytest::writeFile(folders.file("Short.rxb"), std::vector<unsigned char>((M - 1) * kRecordSize));
  user.chooses(folders.file("Short.rxb"));
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kLoadBank));
  ASSERT_EQ(user.boxes.size(), 2u);
  // Program and bank have separate error numbers, which shows that each file was refused by its
  // own check.
  EXPECT_EQ(user.boxes[0].title, "Error -1542");
  EXPECT_EQ(user.boxes[1].title, "Error -1543");

  // A program file of the right size with wild values loads and sounds finite.
  std::vector<float> wild(P, std::numeric_limits<float>::quiet_NaN());
  // From index 2 on, the odd parameters stay NaN, while the even ones alternate between 1e30 (2,
  // 6, 10, 14, 18) and -7 (4, 8, 12, 16).
  for (VstInt32 i = 2; i < P; i += 2) wild[i] = i % 4 ? 1e30f : -7.f;
  // The record is put together from the layout, with the right tag, count and size, so that the
  // values are the one thing wrong with it.
  legacytest::writeFile(folders.file("Wild.rxp"),
                        legacytest::recordBytes(CCONST('C', 'a', 'm', '6'), "Wild", wild, true, P));
  user.chooses(folders.file("Wild.rxp"));
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kLoadProgram));
  EXPECT_EQ(legacytest::recordName(*effect, 2), "Wild");
  for (VstInt32 i = 2; i < P; ++i) {
    // A NaN fails either comparison, so this pair also shows that no NaN was kept.
    EXPECT_GE(effect->getParameter(i), 0.f) << i;
    EXPECT_LE(effect->getParameter(i), 1.f) << i;
  }
  // The output must be free of NaN, infinities and denormal numbers while the effect runs on the
  // loaded settings.
  EXPECT_TRUE(finiteAndNormal(run(*effect, music(4096, 1.f))));
}
