// Caddow Console's editor on a headless window: every control where the
// layout puts it, the value displays, the needle and lamp at idle, the
// about picture, host automation of the program menu, the control under
// the mouse, the about box and the program and bank files through the
// scripted file dialog, starting in the settings folder.
#include "CAnimKnob.h"
#include "CButtonMenu.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CKickButton.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CParamDisplay.h"
#include "CSplashScreen.h"
#include "CVerticalSlider.h"
#include "CVerticalSwitch.h"
#include "ConsoleTestSupport.h"
#include "EditorWindow.h"
#include "KitConstants.h"
#include "LegacyTestSupport.h"

using namespace consoletest;
using legacytest::Folders;
using legacytest::ScriptedUser;

namespace {

using Editor = CCaddowConsoleEditor;
// Opens the editor through the effect's dispatcher and works it as a user would, by mouse events
// on the frame and by menu entries, then reads the result from the views, the effect's parameters
// and the files written. Views are compared by position in the frame's list, so their creation
// order counts as much as their place. File menu entries are chosen by these zero-based numbers,
// and each dialog's answer must be scripted beforehand. Tags 2 to 33 are parameter indices as
// well, which lets one number address both the control and the effect.
enum FileEntry { kInit = 0, kSaveProgram, kSaveBank, kLoadProgram, kLoadBank };
// The control classes told apart by isKind; kMenu is a button menu and kList a plain option menu.
enum Kind { kMenu, kList, kKick, kKnob, kButton, kVSwitch, kHSwitch, kSlider, kDisplay, kFilm, kSplash };

class ConsoleEditorTest : public ::testing::Test {
 protected:
  // Only prepares the window, so a test can look at the editor before open(). The editor pointer
  // is borrowed from the effect and must not be deleted here.
  void SetUp() override {
    effect = makeEffect();
    editor = static_cast<Editor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  // Also runs after a failed assertion, when the editor may or may not be open. It has to close
  // before its window is retracted.
  void TearDown() override {
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  void open() { ASSERT_EQ(effect->dispatcher(effEditOpen, 0, 0, &window, 0.f), 1); }
  CFrame* frame() const { return editor->getFrame(); }
  // Imitates a user's change: setting the control alone does not tell the effect, so the editor's
  // valueChanged is called as well.
  void move(VstInt32 tag, float value) {
    CControl* control = editor->getParameterControl(tag);
    ASSERT_NE(control, nullptr) << tag;
    control->setValue(value);
    editor->valueChanged(control);
  }
  // Ends in a slash because the tests append the suggested file name directly.
  std::string settings() const { return folders.programFiles + "/Common Files/Tarnwell/Plug-In Settings/Caddow Console/"; }

  // Declared first, so the folders exist before SetUp makes the effect and are destroyed after it.
  Folders folders;
  std::unique_ptr<Fx> effect;
  Editor* editor = nullptr;
  EditorWindow window;
};

// One expected view. A tag of -1 skips the tag check, which the value displays need.
struct ViewRow {
  Kind kind;
  long tag;
  CRect rect;
  long bitmap;  // -1: the editor's background (value displays), 0: none
  bool transparent;
};

// Takes a size where CRect takes corners: at(294, 13, 18, 14) gives the rectangle from (294, 13)
// to (312, 27).
CRect at(CCoord left, CCoord top, CCoord width, CCoord height) {
  return CRect(left, top, left + width, top + height);
}

// The views in the order open creates them, as the layout gives them.
std::vector<ViewRow> expectedViews() {
  // Row i is compared with view i of the frame, so a control added to the editor needs its row at
  // the same place in the sequence. On/off button pictures hold two states one above the other,
  // hence a height of 15 here for a picture 30 high.
  std::vector<ViewRow> rows = {
      {kMenu, 36, CRect(253, 13, 291, 27), 0, false},     {kList, 34, CRect(314, 12, 484, 26), 302, false},
      {kKick, 38, at(294, 13, 18, 14), 300, true},        {kKick, 37, at(488, 13, 18, 14), 301, true},
      {kMenu, 39, CRect(507, 13, 545, 27), 0, false},     {kVSwitch, 2, at(109, 56, 37, 98), 203, true},
      {kKnob, 6, at(193, 63, 66, 66), 129, true},         {kKnob, 7, at(193, 173, 66, 66), 129, true},
      {kKnob, 8, at(326, 63, 66, 66), 129, true},         {kKnob, 9, at(326, 173, 66, 66), 129, true},
      {kKnob, 10, at(452, 63, 81, 81), 130, false},       {kKnob, 11, at(452, 173, 81, 81), 131, false},
      {kKnob, 17, at(213, 286, 66, 66), 129, true},       {kKnob, 21, at(346, 286, 66, 66), 129, true},
      {kKnob, 25, at(479, 286, 66, 66), 129, true},       {kKnob, 29, at(612, 286, 66, 66), 129, true},
      {kKnob, 18, at(206, 400, 81, 81), 132, false},      {kKnob, 22, at(339, 400, 81, 81), 132, false},
      {kKnob, 26, at(472, 400, 81, 81), 132, false},      {kKnob, 30, at(605, 400, 81, 81), 132, false},
      {kButton, 14, at(108, 446, 36, 15), 136, true},     {kButton, 16, at(618, 237, 56, 15), 143, true},
      {kHSwitch, 33, at(588, 205, 99, 12), 200, false},   {kButton, 3, at(108, 179, 36, 15), 136, true},
      {kButton, 4, at(108, 211, 36, 15), 136, true},      {kButton, 5, at(108, 243, 36, 15), 138, true},
      {kButton, 12, at(296, 160, 36, 15), 136, true},     {kButton, 13, at(386, 160, 36, 15), 139, true},
      {kButton, 20, at(183, 384, 36, 15), 136, true},     {kButton, 23, at(316, 384, 36, 15), 136, true},
      {kButton, 24, at(406, 384, 36, 15), 140, true},     {kButton, 27, at(449, 384, 36, 15), 136, true},
      {kButton, 28, at(539, 384, 36, 15), 140, true},     {kButton, 32, at(670, 384, 36, 15), 137, true},
      {kButton, 19, at(187, 273, 27, 12), 141, true},     {kButton, 31, at(677, 273, 27, 12), 142, true},
  };
  const CCoord displays[][2] = {{99, 294},  {180, 144}, {230, 144}, {313, 144}, {363, 144},
                                {446, 144}, {496, 144}, {200, 367}, {250, 367}, {333, 367},
                                {383, 367}, {466, 367}, {516, 367}, {599, 367}, {649, 367}};
  // The displays come after the knobs and buttons, and the slider, the two films and the splash
  // follow them.
  for (const auto& d : displays) rows.push_back({kDisplay, -1, at(d[0], d[1], 44, 11), -1, false});
  rows.push_back({kSlider, 15, CRect(151, 316, 169, 428), 150, false});
  rows.push_back({kFilm, 40, at(600, 108, 76, 50), 202, false});
  rows.push_back({kFilm, 41, at(100, 323, 40, 97), 201, true});
  rows.push_back({kSplash, 1100, CRect(594, 2, 676, 37), 500, false});
  return rows;
}

// A null view fails each cast and so matches no kind.
bool isKind(CView* view, Kind kind) {
  switch (kind) {
    case kMenu: return dynamic_cast<CButtonMenu*>(view) != nullptr;
    // A button menu also passes the cast to COptionMenu, so it has to be ruled out to tell the two
    // apart.
    case kList: return dynamic_cast<COptionMenu*>(view) && !dynamic_cast<CButtonMenu*>(view);
    case kKick: return dynamic_cast<CKickButton*>(view) != nullptr;
    case kKnob: return dynamic_cast<CAnimKnob*>(view) != nullptr;
    case kButton: return dynamic_cast<COnOffButton*>(view) != nullptr;
    case kVSwitch: return dynamic_cast<CVerticalSwitch*>(view) != nullptr;
    case kHSwitch: return dynamic_cast<CHorizontalSwitch*>(view) != nullptr;
    case kSlider: return dynamic_cast<CVerticalSlider*>(view) != nullptr;
    // COptionMenu derives from CParamDisplay, so without the second test a menu would count as a
    // value display.
    case kDisplay: return dynamic_cast<CParamDisplay*>(view) && !dynamic_cast<COptionMenu*>(view);
    case kFilm: return dynamic_cast<CMovieBitmap*>(view) != nullptr;
    case kSplash: return dynamic_cast<CSplashScreen*>(view) != nullptr;
  }
  return false;
}

}  // namespace

TEST_F(ConsoleEditorTest, OpenPutsEveryControlWhereTheLayoutSays) {
  open();
  EXPECT_EQ(frame()->getWidth(), 800);
  EXPECT_EQ(frame()->getHeight(), 494);
  EXPECT_EQ(AEffGUIEditor::getKnobMode(), kLinearMode);
  const std::vector<ViewRow> rows = expectedViews();
  // Stops the test on a different count, since the loop below uses the row number as the view
  // index.
  ASSERT_EQ(frame()->getNbViews(), static_cast<long>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "view " << i << " tag " << rows[i].tag);
    CView* view = frame()->getView(static_cast<long>(i));
    ASSERT_TRUE(isKind(view, rows[i].kind));
    EXPECT_EQ(view->getViewSize(), rows[i].rect);
    if (CControl* control = dynamic_cast<CControl*>(view)) {
      if (rows[i].tag >= 0) {
        EXPECT_EQ(control->getTag(), rows[i].tag);
      }
      // Beyond 33 the tags belong to menus, step buttons, films and the splash, whose values are
      // not compared with a parameter.
      if (rows[i].tag >= 2 && rows[i].tag <= 33) {
        EXPECT_EQ(control->getValue(), effect->getParameter(rows[i].tag));
      }
    }
    if (rows[i].kind != kDisplay && rows[i].kind != kMenu && rows[i].kind != kSplash && rows[i].kind != kList) {
      EXPECT_EQ(view->getTransparency(), rows[i].transparent);
    }
    if (rows[i].bitmap > 0) {
      ASSERT_NE(view->getBackground(), nullptr);
      EXPECT_EQ(view->getBackground()->getResourceID(), rows[i].bitmap);
    } else if (rows[i].bitmap < 0) {
      EXPECT_EQ(view->getBackground(), editor->getBackgroundBitmap());
      // A display uses the editor's whole background, offset by its own corner, so that it
      // repaints exactly the piece it covers.
      EXPECT_EQ(view->getBackOffset(), CPoint(rows[i].rect.left, rows[i].rect.top));
    }
  }
  // Frame counts follow from the picture heights: 6666 / 66 = 101 for the fine knobs and 1053 / 81
  // = 13 for the stepped ones.
  const struct {
    VstInt32 tag;
    long frames;
    CCoord height;
  } kKnobs[] = {{6, 101, 66}, {29, 101, 66}, {10, 13, 81}, {11, 13, 81}, {26, 13, 81}};
  for (const auto& k : kKnobs) {
    CAnimKnob* knob = dynamic_cast<CAnimKnob*>(editor->getParameterControl(k.tag));
    ASSERT_NE(knob, nullptr) << k.tag;
    EXPECT_EQ(knob->getNbSubPixmaps(), k.frames) << k.tag;
    EXPECT_EQ(knob->getHeightOfOneImage(), k.height) << k.tag;
    // The default is the parameter's value at the time of opening.
    EXPECT_EQ(knob->getDefaultValue(), effect->getParameter(k.tag)) << k.tag;
  }
  CVerticalSlider* slider = dynamic_cast<CVerticalSlider*>(editor->getParameterControl(Fx::kTubeDrive));
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->getHandle()->getResourceID(), 151);
  EXPECT_TRUE(slider->getStyle() & kBottom);
  // Again picture height over view height: 6500 / 50 = 130 for the needle and 970 / 97 = 10 for
  // the lamp.
  EXPECT_EQ(editor->getNeedle()->getNbSubPixmaps(), 130);
  EXPECT_EQ(editor->getTubeLamp()->getNbSubPixmaps(), 10);
  COptionMenu* list = editor->getProgramMenu();
  ASSERT_EQ(list->getNbEntries(), M);
  char text[256];
  list->getEntry(4, text);
  EXPECT_STREQ(text, "B3 Organ - TubeWarmer");
  EXPECT_TRUE(list->isCheckEntry(0));
  EXPECT_EQ(list->getTxtFace(), kBoldFace);
  EXPECT_EQ(list->getFontColor(), kWhiteCColor);
  EXPECT_EQ(list->getHoriAlign(), kCenterText);
  // Both dialog paths start in the settings folder, which nothing creates.
  EXPECT_EQ(std::string(editor->getLoadPath()), settings());
  EXPECT_EQ(std::string(editor->getSavePath()), settings());
  EXPECT_FALSE(std::filesystem::exists(settings()));
}

// The value displays and their texts; knob moves and host changes update them.
TEST_F(ConsoleEditorTest, ValueDisplaysShowTheirTexts) {
  open();
  // Each case gives the text at the initial value, then a new value and its text. Threshold runs
  // as -70 times the value, so 0.2 reads -14.00 and 1 reads -70.00. The mid gains span 32 dB
  // around zero: 0.75 * 32 - 16 = 8.00 dB.
  const struct {
    VstInt32 index;
    const char* atDefault;
    float value;
    const char* text;
  } kCases[] = {
      {Fx::kTubeDrive, "20.0", 0.437f, "43.7"},    {Fx::kInputLevel, "0.0 dB", 1.f, "24.0 dB"},
      {Fx::kOutputLevel, "0.0 dB", 0.f, "oo"},     {Fx::kThreshold, "-14.00", 1.f, "-70.00"},
      {Fx::kCompression, "3.25:1", 1.f, "10.00:1"}, {Fx::kAttack, "125.8 ms", 0.f, "1.00 ms"},
      {Fx::kRelease, "1538 ms", 0.f, "50.0 ms"},   {Fx::kBass, "0.00 dB", 1.f, "24.00 dB"},
      {Fx::kBassFreq, "230 Hz", 1.f, "820 Hz"},    {Fx::kLowMid, "0.00 dB", 0.f, "-16.00 dB"},
      {Fx::kLowMidFreq, "800 Hz", 0.f, "200 Hz"},  {Fx::kHighMid, "0.00 dB", 0.75f, "8.00 dB"},
      {Fx::kHighMidFreq, "3.8 Khz", 1.f, "6.8 Khz"}, {Fx::kTreble, "0.00 dB", 0.f, "-20.00 dB"},
      {Fx::kTrebleFreq, "8 Khz", 0.f, "2 Khz"},
  };
  for (const auto& c : kCases) {
    CParamDisplay* display = editor->getValueDisplay(c.index);
    ASSERT_NE(display, nullptr) << c.index;
    EXPECT_EQ(display->getFont(), kNormalFontSmaller);
    EXPECT_EQ(display->getFontColor(), kWhiteCColor);
    char text[256];
    display->getDisplayString(text);
    EXPECT_STREQ(text, c.atDefault) << c.index;
    move(c.index, c.value);
    display->getDisplayString(text);
    EXPECT_STREQ(text, c.text) << c.index;
    EXPECT_EQ(effect->getParameter(c.index), c.value) << c.index;
  }
  // These are switches without a number beside them, and asking for their display gives null.
  for (VstInt32 none : {Fx::kHPF, Fx::kMeterMode, Fx::kPower}) EXPECT_EQ(editor->getValueDisplay(none), nullptr);
  // A drag on the drive slider's handle moves its display with it.
  effect->setParameter(Fx::kTubeDrive, 0.f);
  // With the drive at 0 the 25-pixel handle rests at the bottom of the slider, its top at 428 - 25
  // = 403. Adding 12 puts the pointer on its middle.
  CPoint on(160, 403 + 12);
  frame()->onMouseDown(on, kLButton);
  CPoint to(160, 403 + 12 - 29);
  frame()->onMouseMoved(to, kLButton);
  frame()->onMouseUp(to, 0);
  // The handle travels 112 - 25 = 87 pixels, so 29 pixels up is a third of the range. The
  // tolerance is a little more than one pixel, 1 / 87 = 0.0115.
  EXPECT_NEAR(effect->getParameter(Fx::kTubeDrive), 29.0 / 87.0, 0.015);
  char text[64];
  editor->getValueDisplay(Fx::kTubeDrive)->getDisplayString(text);
  char expected[64];
  // The text is built from the value actually reached, so the display must agree with the effect
  // even where the drag lands a pixel off.
  std::snprintf(expected, sizeof expected, "%.1f", effect->getParameter(Fx::kTubeDrive) * 100.0);
  EXPECT_STREQ(text, expected);
}

// Idle sets the needle and the lamp to the effect's readings.
TEST_F(ConsoleEditorTest, IdleShowsNeedleAndLamp) {
  open();
  effect->loadProgram(4);  // tube on, compressor on, meter on GR
  // About 0.37 seconds at 44100 Hz, nearly two of the signal's 0.2-second swells, so the meters
  // have something to follow before idle reads them.
  run(*effect, music(16384, 1.f));
  editor->idle();
  EXPECT_EQ(editor->getNeedle()->getValue(), effect->getParameter(Fx::kNeedle));
  EXPECT_EQ(editor->getTubeLamp()->getValue(), effect->getParameter(Fx::kTubeLamp));
  EXPECT_LT(editor->getNeedle()->getValue(), 0.75f);
  EXPECT_GT(editor->getTubeLamp()->getValue(), 0.1f);
  effect->setParameter(Fx::kCompressor, 0.f);
  // A further block is processed with the compressor off before idle fetches the reading again.
  run(*effect, music(512));
  editor->idle();
  EXPECT_FLOAT_EQ(editor->getNeedle()->getValue(), -0.25f);
}

// The about picture shows over the whole editor from the top-left corner;
// its tag reaches valueChanged and changes nothing.
TEST_F(ConsoleEditorTest, AboutPictureAndAboutBox) {
  open();
  CSplashScreen* splash = editor->getSplash();
  ASSERT_NE(splash, nullptr);
  const int index = effect->getCurrentProgramIndex();
  // Cleared just before the click, so that an empty list afterwards shows the splash's tag was not
  // passed to the host as automation.
  fakehost::automations.clear();
  // Lies inside the splash's small area, (594, 2) to (676, 37). The same point is clicked again to
  // dismiss the picture.
  CPoint where(600, 10);
  frame()->onMouseDown(where, kLButton);
  frame()->onMouseUp(where, 0);
  EXPECT_TRUE(splash->isShown());
  EXPECT_EQ(splash->getBackground()->getWidth(), 800);
  EXPECT_EQ(splash->getBackground()->getHeight(), 520);
  EXPECT_TRUE(fakehost::automations.empty());
  EXPECT_EQ(effect->getCurrentProgramIndex(), index);
  frame()->onMouseDown(where, kLButton);
  frame()->onMouseUp(where, 0);
  EXPECT_FALSE(splash->isShown());

  ScriptedUser user;
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->aboutMenuTag(), 0));
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].icon, kIconInformation);
  const std::string head = "About Caddow Console\n\nVersion 5.1r3 (08/2015)\n";
  // Only the opening lines are fixed; the next check merely asks that more text follows them.
  EXPECT_EQ(user.boxes[0].text.substr(0, head.size()), head);
  EXPECT_GT(user.boxes[0].text.size(), head.size());
}

// Host automation of "Programs" moves the menu's check mark only; the
// control under the mouse is a parameter control's tag or 24000.
TEST_F(ConsoleEditorTest, ProgramsAutomationAndControlUnderTheMouse) {
  // Asked before the editor is open, when there is no frame to look in.
  EXPECT_EQ(editor->controlUnderMouse(), Editor::kNoControlUnderMouse);
  open();
  // The value is the program index over 22, so 5 / 22 marks entry 5 while the effect stays on
  // program 0.
  effect->setParameter(Fx::kPrograms, 5.f / 22.f);
  EXPECT_EQ(effect->getCurrentProgramIndex(), 0);
  EXPECT_TRUE(editor->getProgramMenu()->isCheckEntry(5));
  // Hovers three pixels inside the rectangle's top-left corner with no button pressed, so no
  // control is operated.
  auto under = [&](const CRect& r) {
    CPoint where(r.left + 3, r.top + 3);
    frame()->onMouseMoved(where, 0);
    return editor->controlUnderMouse();
  };
  for (VstInt32 tag = 2; tag <= 33; ++tag)
    EXPECT_EQ(under(editor->getParameterControl(tag)->getViewSize()), tag) << tag;
  EXPECT_EQ(under(editor->getNeedle()->getViewSize()), Editor::kNoControlUnderMouse);
  EXPECT_EQ(under(editor->getProgramMenu()->getViewSize()), Editor::kNoControlUnderMouse);
  EXPECT_EQ(under(CRect(20, 300, 30, 310)), Editor::kNoControlUnderMouse);
  // The step buttons act on release, with wrap-around.
  effect->loadProgram(21);
  // Program 21 is the last of 22, so the next one is 0. The check between press and release shows
  // that the press alone does not step.
  const CRect r = editor->getNextButton()->getViewSize();
  CPoint where(r.left + 3, r.top + 3);
  frame()->onMouseDown(where, kLButton);
  EXPECT_EQ(effect->getCurrentProgramIndex(), 21);
  frame()->onMouseUp(where, 0);
  EXPECT_EQ(effect->getCurrentProgramIndex(), 0);
}

// Program and bank files through the file dialog: ".tnp" and ".tnb", the
// settings folder in front of the program's name and "TN-513 Bank 1",
// 196-byte records with big-endian values, loaded back; wrong sizes refused.
TEST_F(ConsoleEditorTest, ProgramAndBankFilesThroughTheDialog) {
  open();
  ScriptedUser user;
  effect->loadProgram(9);

  // The answer has to be queued before the menu entry is chosen, because the dialog takes it
  // during that call.
  user.chooses(folders.file("Kit.tnp"));
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kSaveProgram));
  ASSERT_EQ(user.fileDialogs.size(), 1u);
  EXPECT_TRUE(user.fileDialogs[0].save);
  EXPECT_EQ(user.fileDialogs[0].filterName, "Save Program");
  EXPECT_EQ(user.fileDialogs[0].extension, "tnp");
  EXPECT_EQ(user.fileDialogs[0].initialPath, settings() + "Drums 3");
  std::vector<unsigned char> bytes = legacytest::readFile(folders.file("Kit.tnp"));
  ASSERT_EQ(bytes.size(), kRecordSize);
  EXPECT_EQ(kRecordSize, 196u);
  // The identifier Ccn6 is stored low byte first and so reads backwards, unlike the parameter
  // values, which are big-endian.
  EXPECT_EQ(std::string(bytes.begin() + 16, bytes.begin() + 20), "6ncC");
  // The number of parameters, 35, in agreement with the record size: 56 + 4 * 35 = 196.
  EXPECT_EQ(bytes[24], 35);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[28])), "Kit");
  // HPF (1.0) big-endian: 3F 80 00 00.
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 56 + 8, bytes.begin() + 56 + 12),
            (std::vector<unsigned char>{0x3F, 0x80, 0x00, 0x00}));
  char text[256];
  // Saving also renamed program 9 after the file, and the menu shows the new name.
  editor->getProgramMenu()->getEntry(9, text);
  EXPECT_STREQ(text, "Kit");

  user.chooses(folders.file("All.tnb"));
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kSaveBank));
  EXPECT_EQ(user.fileDialogs[1].extension, "tnb");
  EXPECT_EQ(user.fileDialogs[1].initialPath, settings() + "TN-513 Bank 1");
  EXPECT_EQ(legacytest::readFile(folders.file("All.tnb")).size(), M * kRecordSize);

  // Moves to another slot first: loading a program file replaces the current slot's contents and
  // leaves the current index alone.
  effect->loadProgram(2);
  user.chooses(folders.file("Kit.tnp"));
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kLoadProgram));
  EXPECT_EQ(user.fileDialogs[2].initialPath, settings());
  EXPECT_EQ(effect->getCurrentProgramIndex(), 2);
  EXPECT_EQ(legacytest::recordName(*effect, 2), "Kit");
  EXPECT_EQ(effect->getParameter(Fx::kAttack), 1.f);  // Drums 3
  EXPECT_EQ(effect->getParameter(Fx::kLowMidFreq), 0.61f);

  // Overwrites slot 2, so its old name can only return from the bank. The bank was saved before
  // Kit was loaded into slot 2, so that slot comes back as Acoustic Guitar 2, while slot 9 had
  // already been renamed.
  effect->initProgram();
  user.chooses(folders.file("All.tnb"));
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kLoadBank));
  EXPECT_EQ(effect->getCurrentProgramIndex(), 2);
  EXPECT_EQ(legacytest::recordName(*effect, 2), "Acoustic Guitar 2");
  EXPECT_EQ(legacytest::recordName(*effect, 9), "Kit");
  EXPECT_EQ(effect->getParameter(Fx::kTubeWarmth), 1.f);
  EXPECT_TRUE(user.boxes.empty());

  // One byte too many for a program, and below one record too few for a bank. The menu call still
  // succeeds; the refusal appears as a message box, with a different error number for each kind.
  legacytest::writeFile(folders.file("Short.tnp"), std::vector<unsigned char>(kRecordSize + 1));
  user.chooses(folders.file("Short.tnp"));
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kLoadProgram));
  legacytest::writeFile(folders.file("Short.tnb"), std::vector<unsigned char>((M - 1) * kRecordSize));
  user.chooses(folders.file("Short.tnb"));
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kLoadBank));
  ASSERT_EQ(user.boxes.size(), 2u);
  EXPECT_EQ(user.boxes[0].title, "Error -1542");
  EXPECT_EQ(user.boxes[1].title, "Error -1543");
  EXPECT_EQ(legacytest::recordName(*effect, 2), "Acoustic Guitar 2");

  // A record of the right size with wild values loads and sounds finite.
  std::vector<float> wild(P, std::numeric_limits<float>::quiet_NaN());
  // Odd indices and index 0 stay NaN. Of the other even ones, multiples of four get -7 and the
  // rest 1e30, so 2 gets 1e30 and 4 gets -7.
  for (VstInt32 i = 2; i < P; i += 2) wild[i] = i % 4 ? 1e30f : -7.f;
  legacytest::writeFile(folders.file("Wild.tnp"),
                        legacytest::recordBytes(CCONST('C', 'c', 'n', '6'), "Wild", wild, true, P));
  user.chooses(folders.file("Wild.tnp"));
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kLoadProgram));
  EXPECT_EQ(legacytest::recordName(*effect, 2), "Wild");
  EXPECT_TRUE(finiteAndNormal(run(*effect, music(4096, 1.f))));
  // "Init Current Preset" answered No changes nothing; Yes writes the initial values.
  user.answers(false);
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kInit));
  EXPECT_EQ(legacytest::recordName(*effect, 2), "Wild");
  user.answers(true);
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kInit));
  EXPECT_EQ(legacytest::recordName(*effect, 2), "Init Preset");
  EXPECT_EQ(effect->getParameter(Fx::kThreshold), 0.2f);
}
