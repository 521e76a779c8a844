// Caddow Program EQ's editor on a headless window: every control where its
// row puts it, the value displays and their x10 ranges, the meters and the
// lamp at idle, the programs menu, the control under the mouse, and the
// program and bank files (native byte order) through the scripted dialog.
#include "CAnimKnob.h"
#include "CButtonMenu.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CKickButton.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CParamDisplay.h"
#include "CVerticalSwitch.h"
#include "EditorWindow.h"
#include "KitConstants.h"
#include "LegacyTestSupport.h"
#include "ProgramEQTestSupport.h"

using namespace eqtest;
using legacytest::Folders;
using legacytest::ScriptedUser;

namespace {

using Editor = CCaddowProgramEQEditor;
// These are positions in the file menu, handed to chooseMenuEntry. They must keep the order of the
// entry texts checked in the open test. Because separators are not counted, "Load Program..." is 3
// even though separators stand among the entries.
enum FileEntry { kInit = 0, kSaveProgram, kSaveBank, kLoadProgram, kLoadBank };
// One value per control class the layout uses, so a row of kViews can name the class it expects.
// isKind turns each value into a cast, so a new kind needs a case there as well.
enum Kind { kMenu, kList, kKick, kKnob, kButton, kHorizontalSwitchView, kVerticalSwitchView, kDisplay, kFilm };

// Gives each test a fresh effect and a declared but still unopened window. Tests call open
// themselves, which lets them change parameters or programs first and check what opening picks up.
class ProgramEQEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    effect = makeEffect();
    // Borrowed from the effect: the fixture does not delete it, and it must not be used once the
    // effect is gone. The cast is unchecked and relies on this effect creating exactly this editor
    // class.
    editor = static_cast<Editor*>(effect->getEditor());
    // The window is cleared before it is declared, so the clearing cannot wipe anything that
    // declaring it may write.
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  void TearDown() override {
    // A test may have closed the editor itself, as the mouse test does, hence the check. Closing
    // comes before the window is retracted, so the editor still has a declared window while it
    // takes its views down.
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  // A failed ASSERT leaves only this helper, not the test that called it. The test then carries on
  // without an open editor, so the first failure reported is the one to read.
  void open() { ASSERT_EQ(effect->dispatcher(effEditOpen, 0, 0, &window, 0.f), 1); }
  CFrame* frame() const { return editor->getFrame(); }
  // Only for parameters that have a value display: getValueDisplay gives null for the others, such
  // as "Phase", and this call would dereference it. The buffer starts zeroed, so a display that
  // writes nothing yields an empty text.
  std::string shown(VstInt32 index) const {
    char text[256] = {0};
    editor->getValueDisplay(index)->getDisplayString(text);
    return text;
  }

  Folders folders;
  std::unique_ptr<Fx> effect;
  Editor* editor = nullptr;
  // Members are destroyed in reverse order, so the window goes before the effect and its editor.
  // TearDown, which runs before any of them is destroyed, is therefore where the editor has to let
  // go of it.
  EditorWindow window;
};

// Width and height are those of the view on screen, not of its picture: a gain knob is 66 by 66
// while picture 129 is 66 by 6666, a strip of frames.
struct ViewRow {
  Kind kind;
  // The parameter or control number; -1 skips the tag check, as for the value displays. Tags need
  // not be unique: 27 belongs to both the power button and its lamp.
  long tag;
  int left, top, width, height;
  long bitmap;  // -1: the editor's background (value displays), 0: none
};

// The views in the order open creates them, as the layout table gives them.
const ViewRow kViews[] = {
    {kMenu, 31, 253, 13, 38, 14, 0},      {kList, 29, 314, 12, 170, 14, 302},   {kKick, 33, 294, 13, 18, 14, 300},
    {kKick, 32, 488, 13, 18, 14, 301},    {kMenu, 34, 507, 13, 38, 14, 0},      {kKnob, 2, 78, 72, 66, 66, 129},
    {kKnob, 3, 181, 72, 66, 66, 129},     {kKnob, 7, 552, 72, 66, 66, 129},     {kKnob, 8, 655, 72, 66, 66, 129},
    {kKnob, 12, 203, 293, 66, 66, 129},   {kKnob, 13, 306, 293, 66, 66, 129},   {kKnob, 17, 429, 293, 66, 66, 129},
    {kKnob, 18, 532, 293, 66, 66, 129},   {kKnob, 4, 124, 186, 81, 81, 130},    {kKnob, 9, 598, 186, 81, 81, 131},
    {kKnob, 25, 78, 407, 81, 81, 132},    {kKnob, 15, 249, 407, 81, 81, 132},   {kKnob, 20, 475, 407, 81, 81, 132},
    {kKnob, 26, 643, 407, 81, 81, 132},   {kButton, 27, 694, 307, 33, 44, 133}, {kButton, 6, 210, 180, 36, 15, 138},
    {kButton, 11, 553, 180, 36, 15, 137}, {kButton, 16, 207, 402, 36, 15, 137}, {kButton, 21, 564, 402, 36, 15, 138},
    {kButton, 14, 335, 402, 36, 15, 143}, {kButton, 19, 430, 402, 36, 15, 142}, {kButton, 5, 149, 49, 27, 12, 140},
    {kButton, 10, 623, 49, 27, 12, 141},  {kButton, 24, 106, 325, 36, 15, 139}, {kHorizontalSwitchView, 28, 351, 183, 99, 12, 200},
    {kVerticalSwitchView, 22, 70, 190, 36, 98, 135}, {kVerticalSwitchView, 23, 694, 190, 36, 98, 136},
    {kDisplay, -1, 91, 153, 44, 11, -1},  {kDisplay, -1, 142, 153, 44, 11, -1}, {kDisplay, -1, 193, 153, 44, 11, -1},
    {kDisplay, -1, 565, 153, 44, 11, -1}, {kDisplay, -1, 616, 153, 44, 11, -1}, {kDisplay, -1, 667, 153, 44, 11, -1},
    {kDisplay, -1, 216, 374, 44, 11, -1}, {kDisplay, -1, 267, 374, 44, 11, -1}, {kDisplay, -1, 318, 374, 44, 11, -1},
    {kDisplay, -1, 442, 374, 44, 11, -1}, {kDisplay, -1, 493, 374, 44, 11, -1}, {kDisplay, -1, 544, 374, 44, 11, -1},
    {kDisplay, -1, 97, 379, 44, 11, -1},  {kDisplay, -1, 662, 379, 44, 11, -1}, {kFilm, 35, 292, 84, 76, 50, 201},
    {kFilm, 36, 432, 84, 76, 50, 201},    {kFilm, 27, 651, 311, 31, 31, 134},
};

// Tells the class by cast, so a derived class also passes as its base. Where two kinds are related
// by inheritance, the base kind has to exclude the derived one explicitly.
bool isKind(CView* view, Kind kind) {
  switch (kind) {
    case kMenu: return dynamic_cast<CButtonMenu*>(view) != nullptr;
    // A button menu is an option menu too, so without the second cast a kMenu view would pass as
    // the programs list.
    case kList: return dynamic_cast<COptionMenu*>(view) && !dynamic_cast<CButtonMenu*>(view);
    case kKick: return dynamic_cast<CKickButton*>(view) != nullptr;
    case kKnob: return dynamic_cast<CAnimKnob*>(view) != nullptr;
    case kButton: return dynamic_cast<COnOffButton*>(view) != nullptr;
    case kHorizontalSwitchView: return dynamic_cast<CHorizontalSwitch*>(view) != nullptr;
    case kVerticalSwitchView: return dynamic_cast<CVerticalSwitch*>(view) != nullptr;
    // An option menu derives from the parameter display in this kit, so menus have to be ruled out
    // here.
    case kDisplay: return dynamic_cast<CParamDisplay*>(view) && !dynamic_cast<COptionMenu*>(view);
    case kFilm: return dynamic_cast<CMovieBitmap*>(view) != nullptr;
  }
  // Reached only by a value outside the enumeration. With no default case, a compiler can warn
  // when a new kind is not handled above.
  return false;
}

}  // namespace

TEST_F(ProgramEQEditorTest, OpenPutsEveryControlWhereItsRowSays) {
  // Loaded before opening, so the controls must pick up a program already in place. "Smile EQ" has
  // values that differ from the defaults, such as 0.5 for "Low Boost" where the defaults have 0.
  effect->loadProgram(15);
  open();
  EXPECT_EQ(frame()->getWidth(), 800);
  EXPECT_EQ(frame()->getHeight(), 494);
  EXPECT_EQ(AEffGUIEditor::getKnobMode(), kLinearMode);
  const size_t count = sizeof kViews / sizeof kViews[0];
  // An ASSERT, because the loop below indexes the frame by row: with too few views it would ask
  // for one that does not exist.
  ASSERT_EQ(frame()->getNbViews(), static_cast<long>(count));
  for (size_t i = 0; i < count; ++i) {
    const ViewRow& row = kViews[i];
    SCOPED_TRACE(testing::Message() << "view " << i << " tag " << row.tag);
    CView* view = frame()->getView(static_cast<long>(i));
    ASSERT_TRUE(isKind(view, row.kind));
    const CRect rect(row.left, row.top, row.left + row.width, row.top + row.height);
    EXPECT_EQ(view->getViewSize(), rect);
    CControl* control = dynamic_cast<CControl*>(view);
    if (control && row.tag >= 0) {
      EXPECT_EQ(control->getTag(), row.tag);
    }
    // The film exclusion matters for the lamp, which shares tag 27 with the power button but gets
    // its value at idle. The range 2 to 28 leaves out the menus and step buttons, whose tags do
    // not stand for a stored sound value.
    if (control && row.kind != kFilm && row.tag >= 2 && row.tag <= 28) {
      EXPECT_EQ(control->getValue(), effect->getParameter(row.tag));
    }
    if (row.bitmap > 0) {
      ASSERT_NE(view->getBackground(), nullptr);
      EXPECT_EQ(view->getBackground()->getResourceID(), row.bitmap);
    } else if (row.bitmap < 0) {
      // A display paints the editor's own background, offset by its position, so the patch behind
      // the text lines up with the panel around it.
      EXPECT_EQ(view->getBackground(), editor->getBackgroundBitmap());
      EXPECT_EQ(view->getBackOffset(), CPoint(row.left, row.top));
    }
    // Drawn over the background: the kick buttons, the gain knobs, the
    // switches but "Power Switch", the two filter switches.
    const bool transparent = row.kind == kKick || (row.kind == kKnob && row.width == 66) ||
                             (row.kind == kButton && row.tag != Fx::kPowerSwitch) || row.kind == kVerticalSwitchView;
    // The views expected to be opaque here are the 81-pixel knobs, "Power Switch" and the
    // horizontal switch. Displays, menus and films are left unchecked.
    if (control && row.kind != kDisplay && row.kind != kMenu && row.kind != kList && row.kind != kFilm) {
      EXPECT_EQ(control->getTransparency(), transparent);
    }
  }
  // Expected frames are picture height over frame height: 6666 / 66 = 101 for the gain knobs and
  // 1053 / 81 = 13 for the stepped ones.
  struct Strip {
    VstInt32 tag;
    long frames;
    CCoord height;
  };
  for (const Strip& s : {Strip{2, 101, 66}, Strip{18, 101, 66}, Strip{4, 13, 81}, Strip{26, 13, 81}}) {
    CAnimKnob* knob = dynamic_cast<CAnimKnob*>(editor->getParameterControl(s.tag));
    ASSERT_NE(knob, nullptr) << s.tag;
    EXPECT_EQ(knob->getNbSubPixmaps(), s.frames) << s.tag;
    EXPECT_EQ(knob->getHeightOfOneImage(), s.height) << s.tag;
    // A knob's default is the value its parameter had when the editor opened, here that of program
    // 15, not a fixed factory value.
    EXPECT_EQ(knob->getDefaultValue(), effect->getParameter(s.tag)) << s.tag;
  }
  // Again height over frame height: 6500 / 50 = 130 for a meter and 62 / 31 = 2 for the lamp, off
  // and on.
  EXPECT_EQ(editor->getMeter(0)->getNbSubPixmaps(), 130);
  EXPECT_EQ(editor->getPowerLamp()->getNbSubPixmaps(), 2);
  EXPECT_EQ(editor->getMeter(1)->getValue(), 0.f);
  // The programs menu: the 22 names, the current one checked.
  COptionMenu* list = editor->getProgramMenu();
  ASSERT_EQ(list->getNbEntries(), M);
  char text[256];
  list->getEntry(21, text);
  EXPECT_STREQ(text, "Vocal Warmer");
  effect->loadProgram(15);
  EXPECT_TRUE(list->isCheckEntry(15));
  // (The kit does not count the two separators as entries.)
  const char* const fileEntries[] = {"Init Current Preset", "Save Program...", "Save Bank...", "Load Program...",
                                     "Load Bank..."};
  ASSERT_EQ(editor->getFileMenu()->getNbEntries(), 5);
  for (long k = 0; k < 5; ++k) {
    editor->getFileMenu()->getEntry(k, text);
    EXPECT_STREQ(text, fileEntries[k]) << k;
  }
  editor->getAboutMenu()->getEntry(0, text);
  EXPECT_STREQ(text, "About Caddow Program EQ...");
}

// The displays: white centred text of the kit's font 5 and the host's texts;
// the mid frequencies read the x10 range while their switch is on, at open
// and when the host switches it.
TEST_F(ProgramEQEditorTest, ValueDisplaysAndTheirRanges) {
  // Set before opening, so the first text can only be right if open itself reads the switch. The
  // later changes to the switches test the other path, with the editor already showing.
  effect->setParameter(Fx::kLoMidX10, 1.f);
  open();
  EXPECT_EQ(shown(Fx::kLoMidFreq), "2 Khz");
  EXPECT_EQ(shown(Fx::kHiMidFreq), "520 Hz");
  effect->setParameter(Fx::kHiMidX10, 1.f);
  EXPECT_EQ(shown(Fx::kHiMidFreq), "5.2 Khz");
  // The switch changes only how the frequency is read: 0.5 shows as 520 Hz or 5.2 Khz, and the
  // stored value stays 0.5.
  EXPECT_EQ(effect->getParameter(Fx::kHiMidFreq), 0.5f);
  effect->setParameter(Fx::kLoMidX10, 0.f);
  EXPECT_EQ(shown(Fx::kLoMidFreq), "200 Hz");

  struct Case {
    VstInt32 index;
    float value;
    const char* text;
  };
  // The frequency texts depend on the switches as left above: low mid x10 is off, so its top is
  // 500 Hz; high mid x10 is on, so its bottom is 2.2 Khz. Reordering the steps changes these
  // expectations.
  const Case cases[] = {{Fx::kLowBoost, 1.f, "13.0 dB"},       {Fx::kLowFreq, 0.f, "20 Hz"},
                        {Fx::kLowAtten, 0.5f, "8.5 dB"},       {Fx::kHighBoost, 1.f, "18.0 dB"},
                        {Fx::kHighFreq, 1.f, "16 Khz"},        {Fx::kHighAtten, 0.5f, "8.0 dB"},
                        {Fx::kLoMidGain, 0.f, "-18.0 dB"},     {Fx::kLoMidBandwidth, 1.f, "3.70"},
                        {Fx::kHiMidGain, 0.75f, "9.0 dB"},     {Fx::kHiMidBandwidth, 0.f, "0.70"},
                        {Fx::kHiMidFreq, 0.f, "2.2 Khz"},      {Fx::kLoMidFreq, 1.f, "500 Hz"},
                        {Fx::kInputLevel, 0.f, "-12.0 dB"},    {Fx::kOutputLevel, 1.f, "+12.0 dB"}};
  for (const Case& c : cases) {
    CParamDisplay* display = editor->getValueDisplay(c.index);
    ASSERT_NE(display, nullptr) << c.index;
    EXPECT_EQ(display->getFont(), kNormalFontSmaller);
    EXPECT_EQ(display->getFontColor(), kWhiteCColor);
    EXPECT_EQ(display->getHoriAlign(), kCenterText);
    effect->setParameter(c.index, c.value);
    EXPECT_EQ(shown(c.index), c.text) << c.index;
    EXPECT_EQ(editor->getParameterControl(c.index)->getValue(), c.value);
  }
  for (VstInt32 none : {Fx::kLowEqType, Fx::kPhase, Fx::kMeterMode, Fx::kHPF}) {
    EXPECT_EQ(editor->getValueDisplay(none), nullptr) << none;
  }
}

// Idle: the meters take readings 35 and 36, the lamp "Power Switch"; with
// "Meter Mode" on "OFF" the meters fall to their first frame.
TEST_F(ProgramEQEditorTest, IdleShowsMetersAndTheLamp) {
  open();
  // Audio has to run before idle, since the meter readings come from processed sound. The high
  // level keeps the left reading well clear of 0.1.
  run(*effect, music(8192, 0.8f));
  editor->idle();
  EXPECT_GT(editor->getMeter(0)->getValue(), 0.1f);
  EXPECT_EQ(editor->getMeter(0)->getValue(), effect->getParameter(Fx::kLeftMeter));
  EXPECT_EQ(editor->getMeter(1)->getValue(), effect->getParameter(Fx::kRightMeter));
  EXPECT_EQ(editor->getPowerLamp()->getValue(), 1.f);
  effect->setParameter(Fx::kMeterMode, 1.f);
  effect->setParameter(Fx::kPowerSwitch, 0.f);
  editor->idle();
  EXPECT_EQ(editor->getMeter(0)->getValue(), 0.f);
  EXPECT_EQ(editor->getMeter(1)->getValue(), 0.f);
  EXPECT_EQ(editor->getPowerLamp()->getValue(), 0.f);
  // A click on the meter source switch's middle third chooses "Out".
  const CRect r = editor->getParameterControl(Fx::kMeterMode)->getViewSize();
  // The switch starts at x = 351 and is 99 wide, so each of its three positions takes 33 pixels.
  // Half the width lands near x = 400, inside the middle third from 384 to 417, which stands for
  // 0.5.
  CPoint where(r.left + r.getWidth() / 2, r.top + 5);
  frame()->onMouseDown(where, kLButton);
  frame()->onMouseUp(where, 0);
  EXPECT_EQ(effect->getParameter(Fx::kMeterMode), 0.5f);
}

// The host moving "Programs" moves the menu to entry 22 x without loading
// it; the menu and the step buttons load programs, 13 included.
TEST_F(ProgramEQEditorTest, ProgramsMenuAndStepButtons) {
  open();
  effect->setParameter(Fx::kPrograms, 5.f / 22);
  EXPECT_TRUE(editor->getProgramMenu()->isCheckEntry(5));
  EXPECT_EQ(effect->getCurrentProgramIndex(), 0);
  struct Case {
    VstInt32 from;
    bool next;
    VstInt32 to;
  };
  // The first two cases wrap around the ends of the 22 programs, 21 to 0 and 0 to 21; the other
  // two reach 13 from either side.
  for (const Case& c : {Case{21, true, 0}, Case{0, false, 21}, Case{12, true, 13}, Case{14, false, 13}}) {
    SCOPED_TRACE(testing::Message() << c.from << (c.next ? " next" : " previous"));
    effect->loadProgram(c.from);
    const CRect r = (c.next ? editor->getNextButton() : editor->getPreviousButton())->getViewSize();
    CPoint where(r.left + 3, r.top + 3);
    frame()->onMouseDown(where, kLButton);
    // Pressing alone must not load anything; the step happens on release.
    EXPECT_EQ(effect->getCurrentProgramIndex(), c.from);
    frame()->onMouseUp(where, 0);
    EXPECT_EQ(effect->getCurrentProgramIndex(), c.to);
    EXPECT_TRUE(editor->getProgramMenu()->isCheckEntry(c.to));
    EXPECT_EQ(effect->getParameter(Fx::kLowBoost), effect->getPrograms().record(c.to).values()[Fx::kLowBoost]);
  }
}

TEST_F(ProgramEQEditorTest, ControlUnderTheMouse) {
  // 1000 is the answer for "no parameter". It must also come back while no window is open, both
  // before the first open and after close.
  EXPECT_EQ(editor->controlUnderMouse(), 1000);
  open();
  // Moves the mouse just inside the rectangle's corner before asking, since the answer depends on
  // the mouse position the frame last saw.
  auto under = [&](const CRect& r) {
    CPoint where(r.left + 4, r.top + 4);
    frame()->onMouseMoved(where, 0);
    return editor->controlUnderMouse();
  };
  for (VstInt32 tag = 2; tag <= 27; ++tag)
    EXPECT_EQ(under(editor->getParameterControl(tag)->getViewSize()), tag) << tag;
  // "Meter Mode" has tag 28 and a control of its own, yet it is answered as no parameter, as are
  // the meters, the lamp and the programs menu.
  EXPECT_EQ(under(editor->getParameterControl(Fx::kMeterMode)->getViewSize()), 1000);
  EXPECT_EQ(under(editor->getMeter(0)->getViewSize()), 1000);
  EXPECT_EQ(under(editor->getPowerLamp()->getViewSize()), 1000);
  EXPECT_EQ(under(editor->getProgramMenu()->getViewSize()), 1000);
  EXPECT_EQ(under(CRect(10, 300, 20, 310)), 1000);
  editor->close();
  EXPECT_EQ(editor->controlUnderMouse(), 1000);
}

// Program and bank files through the file dialog: ".kp7p" and ".kp7b", the
// record's name and "KPQ-7 Bank 1" proposed, 176-byte records whose values
// keep native (little-endian) order, and files of the wrong size.
TEST_F(ProgramEQEditorTest, ProgramAndBankFilesThroughTheDialog) {
  open();
  ScriptedUser user;
  effect->loadProgram(15);  // Smile EQ

  // The answer is scripted before the menu entry is chosen, because the dialog runs inside that
  // call.
  user.chooses(folders.file("Smile.kp7p"));
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kSaveProgram));
  ASSERT_EQ(user.fileDialogs.size(), 1u);
  EXPECT_TRUE(user.fileDialogs[0].save);
  EXPECT_EQ(user.fileDialogs[0].filterName, "Save Program");
  EXPECT_EQ(user.fileDialogs[0].extension, "kp7p");
  EXPECT_EQ(user.fileDialogs[0].initialPath, "Smile EQ");
  const std::vector<unsigned char> bytes = legacytest::readFile(folders.file("Smile.kp7p"));
  std::vector<float> values = recordFrom(kFactoryRows[14].values);
  // The record takes its name from the chosen file, so "Smile EQ" is saved as "Smile". The menu
  // check further down shows that the program in memory is renamed too.
  EXPECT_EQ(bytes, legacytest::recordBytes(CCONST('C', 'p', 'q', '6'), "Smile", values, false, P));
  // "Low Boost" 0.5 as 00 00 00 3F, "Low Insert" 1.0 as 00 00 80 3F.
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 64, bytes.begin() + 68),
            (std::vector<unsigned char>{0x00, 0x00, 0x00, 0x3F}));
  // Values start after the 56-byte header, four bytes each: parameter 6 is at 56 + 4 * 6 = 80,
  // just as parameter 2 above is at 64.
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 80, bytes.begin() + 84),
            (std::vector<unsigned char>{0x00, 0x00, 0x80, 0x3F}));
  char text[256];
  editor->getProgramMenu()->getEntry(15, text);
  EXPECT_STREQ(text, "Smile");

  user.chooses(folders.file("All.kp7b"));
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kSaveBank));
  EXPECT_EQ(user.fileDialogs[1].filterName, "Save Bank");
  EXPECT_EQ(user.fileDialogs[1].extension, "kp7b");
  EXPECT_EQ(user.fileDialogs[1].initialPath, "KPQ-7 Bank 1");
  const std::vector<unsigned char> bank = legacytest::readFile(folders.file("All.kp7b"));
  // 22 records of 176 bytes, with no header of the bank's own.
  ASSERT_EQ(bank.size(), 3872u);
  for (VstInt32 r = 1; r < M; ++r) {
    const std::string rowName = r == 15 ? "Smile" : kFactoryRows[r - 1].name;
    const std::vector<unsigned char> expected = legacytest::recordBytes(
        CCONST('C', 'p', 'q', '6'), rowName, recordFrom(kFactoryRows[r - 1].values), false, P);
    // Records never loaded hold no tag yet: compare from the name on.
    EXPECT_TRUE(std::equal(expected.begin() + 28, expected.end(), bank.begin() + r * kRecordSize + 28)) << r;
  }

  // A program file over another record brings its values and name.
  effect->loadProgram(3);
  // Loading writes into the current record, so the index stays 3 while that record's values and
  // name become those of the file.
  user.chooses(folders.file("Smile.kp7p"));
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kLoadProgram));
  EXPECT_EQ(user.fileDialogs[2].initialPath, "");
  EXPECT_EQ(effect->getCurrentProgramIndex(), 3);
  EXPECT_EQ(legacytest::recordName(*effect, 3), "Smile");
  for (VstInt32 i = 2; i < P - 1; ++i) EXPECT_EQ(effect->getParameter(i), values[i]) << i;
  // A short block is processed before the equaliser is asked, so the check looks at the setting
  // the sound path works with, not only at the stored parameter.
  run(*effect, Stereo(4));
  EXPECT_EQ(effect->equaliser().getSetting(CBoostAttenEQ::kLowFrequency), values[Fx::kLowFreq]);

  // The bank restores every record, applies each and keeps the current index.
  for (VstInt32 r = 0; r < M; ++r) {
    effect->loadProgram(r);
    // Works on the current program, hence the load before it. Resetting every record makes sure
    // that the values found later came from the bank file.
    effect->initProgram();
  }
  effect->loadProgram(3);
  // Drops what the loads and resets above reported, so the count below covers the bank load alone.
  fakehost::automations.clear();
  user.chooses(folders.file("All.kp7b"));
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kLoadBank));
  EXPECT_EQ(effect->getCurrentProgramIndex(), 3);
  // 27 parameters, 2 to 28, are reported for each of the 22 records as it is applied, and once
  // more for the return to program 3: 27 * 23 = 621.
  EXPECT_EQ(fakehost::automations.size(), static_cast<size_t>(27 * (M + 1)));
  for (VstInt32 r = 1; r < M; ++r) {
    EXPECT_EQ(legacytest::recordName(*effect, r), r == 15 ? "Smile" : kFactoryRows[r - 1].name) << r;
    EXPECT_EQ(legacytest::recordValues(*effect, r), recordFrom(kFactoryRows[r - 1].values)) << r;
  }
  EXPECT_EQ(effect->getParameter(Fx::kLowFreq), recordFrom(kFactoryRows[2].values)[Fx::kLowFreq]);
  EXPECT_TRUE(user.boxes.empty());

  // Wrong sizes are refused with the framework's boxes and change nothing.
  const std::vector<float> before = legacytest::recordValues(*effect, 3);
  for (size_t size : {kRecordSize - 1, kRecordSize + 1}) {
    // Four bytes of 3F read as a float of about 0.75, a believable setting. A file wrongly
    // accepted would therefore alter the record, and the comparison with the values kept before
    // would show it.
    legacytest::writeFile(folders.file("Odd.kp7p"), std::vector<unsigned char>(size, 0x3F));
    user.chooses(folders.file("Odd.kp7p"));
    ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kLoadProgram));
  }
  // One record short: 21 * 176 = 3696 bytes where a bank needs 3872.
  legacytest::writeFile(folders.file("Short.kp7b"), std::vector<unsigned char>((M - 1) * kRecordSize));
  user.chooses(folders.file("Short.kp7b"));
  // True only says that the entry was found and run; the refusal shows in the boxes, not in this
  // result.
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kLoadBank));
  ASSERT_EQ(user.boxes.size(), 3u);
  EXPECT_EQ(user.boxes[0].title, "Error -1542");
  EXPECT_EQ(user.boxes[1].title, "Error -1542");
  EXPECT_EQ(user.boxes[2].title, "Error -1543");
  EXPECT_EQ(legacytest::recordValues(*effect, 3), before);

  // A big-endian file of the right size (another plug-in's order) loads as
  // garbage values that are held to 0 .. 1 and sound finite.
  legacytest::writeFile(folders.file("Swapped.kp7p"),
                        legacytest::recordBytes(CCONST('C', 'p', 'q', '6'), "Swapped", values, true, P));
  user.chooses(folders.file("Swapped.kp7p"));
  ASSERT_TRUE(frame()->chooseMenuEntry(editor->fileMenuTag(), kLoadProgram));
  // Shows the clamp at work: 0.71 for parameter 4 is 3F 35 C2 8F in big-endian order, which reads
  // back natively as a tiny negative number and must be raised to 0.
  for (VstInt32 i = 2; i < P; ++i) {
    EXPECT_GE(effect->getParameter(i), 0.f) << i;
    EXPECT_LE(effect->getParameter(i), 1.f) << i;
  }
  // Swapped values can also be denormal: 0.5 becomes 00 00 00 3F as a number, about 9e-44. Music
  // at full level must still come out without denormals, infinities or NaNs.
  EXPECT_TRUE(finiteAndNormal(run(*effect, music(4096, 1.f))));
}
