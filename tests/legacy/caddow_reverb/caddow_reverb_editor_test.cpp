// The Caddow Reverb editor opened in-process on a headless window: every
// control where the layout puts it with its parameter's value, the value
// texts, controls automating their parameters, the Quality switch reaching
// the tail, the meters on idle, the control under the mouse, the about text
// and program and bank files through the file menu's dialogs.
#include <cstring>

#include "CAnimKnob.h"
#include "CButtonMenu.h"
#include "CCaddowReverbEditor.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CKickButton.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CParamDisplay.h"
#include "CVuMeter.h"
#include "CaddowReverbTestSupport.h"
#include "EditorWindow.h"
#include "KitConstants.h"
#include "LegacyTestSupport.h"

using namespace caddow_test;
using Editor = CCaddowReverbEditor;

namespace {

// File menu entries as the frame chooses them, separators not counted.
enum FileEntry { kInit = 0, kSaveProgram, kSaveBank, kLoadProgram, kLoadBank };

// Opens the editor of a fresh effect on a declared window for each test. The effect hands out the
// editor, so the pointer here is only borrowed and must not be used after the effect is gone. The
// folders are declared before the effect and so outlive it.
class CaddowReverbEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    effect = makeEffect();
    editor = static_cast<Editor*>(effect->getEditor());
    // The window is cleared and declared before effEditOpen gets its address, as the editor opens
    // on it at once.
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
    ASSERT_EQ(effect->dispatcher(effEditOpen, 0, 0, &window, 0.f), 1);
  }
  void TearDown() override {
    // A test may have closed the editor itself. Otherwise it is closed here, while its window is
    // still declared.
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  CFrame* frame() const { return editor->getFrame(); }
  // A full click, press and release at one point, sent through the frame so that the frame finds
  // the control as it would for a user.
  void click(const CPoint& at) {
    CPoint where = at;
    frame()->onMouseDown(where, kLButton);
    frame()->onMouseUp(where, 0);
  }
  std::string text(CParamDisplay* display) const {
    char s[256] = {0};
    display->getDisplayString(s);
    return s;
  }
  // The text the effect gives a host for a parameter; the tests hold the editor's own value text
  // to it.
  std::string shown(VstInt32 index) {
    char s[64] = {0};
    effect->getParameterDisplay(index, s);
    return s;
  }

  legacytest::Folders folders;
  std::unique_ptr<E> effect;
  Editor* editor = nullptr;
  EditorWindow window;
};

// In the order of the layout and not of the parameter indices: seven knobs in the upper row, then
// seven in the lower. The position in this list gives the place on the panel, so it cannot be
// sorted.
const VstInt32 kKnobs[] = {E::kPreDelay, E::kAmbiance, E::kAmbLevel, E::kDecay,      E::kDamping,
                           E::kTailLevel, E::kWidth,  E::kLoGain,   E::kLoFreq,      E::kHiGain,
                           E::kHiFreq,   E::kInputLevel, E::kOutputLevel, E::kMix};

}  // namespace

TEST_F(CaddowReverbEditorTest, EveryControlSitsWhereTheLayoutPutsIt) {
  EXPECT_EQ(frame()->getWidth(), 800);
  EXPECT_EQ(frame()->getHeight(), 440);
  for (int k = 0; k < 14; ++k) {
    const VstInt32 tag = kKnobs[k];
    SCOPED_TRACE(tag);
    // Columns are 88 apart. Entry 8, kLoFreq, falls in column 1 of the lower row: left 79 + 88 =
    // 167, top 302.
    const CCoord left = 79 + 88 * (k % 7), top = k < 7 ? 114 : 302;
    CAnimKnob* knob = dynamic_cast<CAnimKnob*>(editor->getParameterControl(tag));
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->getViewSize(), CRect(left, top, left + 61, top + 61));
    // The 5673 rows of the knob picture in the test skin divide into 93 frames of 61.
    EXPECT_EQ(knob->getNbSubPixmaps(), 93);
    EXPECT_EQ(knob->getHeightOfOneImage(), 61);
    EXPECT_FLOAT_EQ(knob->getValue(), effect->getParameter(tag));
    // The default equals the current value because nothing has been changed since the effect was
    // made.
    EXPECT_FLOAT_EQ(knob->getDefaultValue(), effect->getParameter(tag));
    CParamDisplay* display = editor->getDisplay(tag);
    ASSERT_NE(display, nullptr);
    const CCoord dl = 88 + 88 * (k % 7), dt = k < 7 ? 185 : 374;
    EXPECT_EQ(display->getViewSize(), CRect(dl, dt, dl + 44, dt + 11));
    EXPECT_EQ(display->getBackOffset(), CPoint(dl, dt));
    // Without a listener the display cannot pass a change on to the editor.
    EXPECT_EQ(display->getListener(), nullptr);
    EXPECT_EQ(text(display), shown(tag));
  }
  // Each button is as large as one of the two frames in its picture: 31 by 51 from 31 by 102, and
  // 11 by 11 from 11 by 22.
  const struct {
    VstInt32 tag;
    CRect rect;
  } buttons[] = {{E::kPower, CRect(693, 113, 724, 164)}, {E::kEqOnOff, CRect(235, 263, 246, 274)}};
  for (const auto& b : buttons) {
    COnOffButton* button = dynamic_cast<COnOffButton*>(editor->getParameterControl(b.tag));
    ASSERT_NE(button, nullptr) << b.tag;
    EXPECT_EQ(button->getViewSize(), b.rect);
    EXPECT_FLOAT_EQ(button->getValue(), effect->getParameter(b.tag));
  }
  CHorizontalSwitch* quality = dynamic_cast<CHorizontalSwitch*>(editor->getParameterControl(E::kQuality));
  ASSERT_NE(quality, nullptr);
  EXPECT_EQ(quality->getViewSize(), CRect(551, 44, 633, 59));
  EXPECT_EQ(quality->getNbPositions(), 2);

  EXPECT_EQ(editor->getFileMenu()->getViewSize(), CRect(253, 13, 291, 27));
  EXPECT_EQ(editor->getFileMenu()->getTag(), 21);
  EXPECT_EQ(editor->getAboutMenu()->getViewSize(), CRect(507, 13, 545, 27));
  EXPECT_EQ(editor->getAboutMenu()->getTag(), 24);
  EXPECT_EQ(editor->getPreviousButton()->getViewSize(), CRect(294, 13, 312, 27));
  EXPECT_EQ(editor->getPreviousButton()->getTag(), 23);
  EXPECT_EQ(editor->getNextButton()->getViewSize(), CRect(488, 13, 506, 27));
  EXPECT_EQ(editor->getNextButton()->getTag(), 22);
  COptionMenu* programs = editor->getProgramMenu();
  EXPECT_EQ(programs->getViewSize(), CRect(314, 12, 484, 26));
  EXPECT_EQ(programs->getTag(), 19);
  EXPECT_EQ(programs->getNbEntries(), M);
  EXPECT_EQ(programs->getFontColor(), (CColor{0, 255, 255, 255}));
  EXPECT_EQ(programs->getTxtFace(), kBoldFace);
  // Four strips, 4 wide and 7 apart, each as tall as the 91 rows of its picture.
  for (int k = 0; k < 4; ++k) {
    CVuMeter* meter = editor->getMeter(k);
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->getViewSize(), CRect(696 + 7 * k, 286, 700 + 7 * k, 377));
    EXPECT_EQ(meter->getNbLed(), 100);
  }
  // Closing must clear the editor's pointers to its controls, so that a later idle call from the
  // host does not reach controls that are gone.
  editor->close();
  EXPECT_EQ(editor->getDisplay(E::kMix), nullptr);
  EXPECT_EQ(editor->getMeter(0), nullptr);
  editor->idle();  // closed: nothing to do
}

TEST_F(CaddowReverbEditorTest, ControlsAutomateTheirParametersAndDisplaysFollow) {
  // Forgets whatever the host recorded while the editor opened, so that exactly one automation can
  // be expected below.
  fakehost::reset();
  CControl* decay = editor->getParameterControl(E::kDecay);
  decay->setValue(0.25f);
  // Setting the control's value does not tell anyone by itself; this call stands for the report a
  // control makes to its listener.
  editor->valueChanged(decay);
  ASSERT_EQ(fakehost::automations.size(), 1u);
  EXPECT_EQ(fakehost::automations[0].index, E::kDecay);
  EXPECT_EQ(effect->getParameter(E::kDecay), 0.25f);
  EXPECT_EQ(text(editor->getDisplay(E::kDecay)), "2.88 Sec");

  // The host's changes reach the knob and its value text.
  effect->setParameter(E::kHiFreq, 1.f);
  EXPECT_EQ(editor->getParameterControl(E::kHiFreq)->getValue(), 1.f);
  EXPECT_EQ(text(editor->getDisplay(E::kHiFreq)), "8.0 Khz");

  // A value display takes no clicks.
  fakehost::automations.clear();
  // Inside the value text of kPreDelay, whose corner is at 88, 185.
  click(CPoint(90, 187));
  EXPECT_TRUE(fakehost::automations.empty());

  // Power is a click on its button.
  click(CPoint(700, 130));
  EXPECT_EQ(effect->getParameter(E::kPower), 0.f);
  ASSERT_FALSE(fakehost::automations.empty());
  EXPECT_EQ(fakehost::automations.back().index, E::kPower);
}

TEST_F(CaddowReverbEditorTest, QualitySwitchSendsOneAndTheTailTakesTwentyFourCombs) {
  // The tail takes the Quality setting while audio is processed, so a short silent run is needed
  // before each look at the comb count.
  run(*effect, Stereo(64), 64);
  EXPECT_EQ(effect->getTail().getCombCount(), 16);
  // The switch reaches from x = 551 to 633, so its second half starts at 592; 620 lies in that
  // half and 560, used below, in the first.
  click(CPoint(620, 50));  // the second position
  EXPECT_EQ(effect->getParameter(E::kQuality), 1.f);
  EXPECT_EQ(shown(E::kQuality), "High");
  run(*effect, Stereo(64), 64);
  EXPECT_EQ(effect->getTail().getCombCount(), 24);
  click(CPoint(560, 50));
  EXPECT_EQ(effect->getParameter(E::kQuality), 0.f);
}

TEST_F(CaddowReverbEditorTest, MetersMoveOnIdleAndFallWithPowerOff) {
  // The length matters: frames 15000 to 19999 are at level 0.25, so the meters are read after
  // sound. At 30000 frames the run would end in a silent stretch.
  run(*effect, music(20000), 512);
  // The meters are moved by the idle call, not by the audio run, so it must come before they are
  // read.
  effect->dispatcher(effEditIdle, 0, 0, nullptr, 0.f);
  for (int k = 0; k < 4; ++k) {
    EXPECT_GT(editor->getMeter(k)->getValue(), 0.3f) << k;
    // The four meter parameters follow one another from kInputLeftMeter in the order of the meters
    // on the panel.
    EXPECT_EQ(editor->getMeter(k)->getValue(), effect->getParameter(E::kInputLeftMeter + k));
  }
  effect->setParameter(E::kPower, 0.f);
  // Five seconds of the same music still come in, so the fall is due to the power switch and not
  // to a silent input.
  run(*effect, music(44100 * 5), 512);
  effect->dispatcher(effEditIdle, 0, 0, nullptr, 0.f);
  // Below the first of the hundred segments.
  for (int k = 0; k < 4; ++k) EXPECT_LT(editor->getMeter(k)->getValue(), 0.01f) << k;
}

TEST_F(CaddowReverbEditorTest, ControlUnderTheMouse) {
  // Knobs, buttons and the switch answer with their parameter. Over a value text, the program
  // menu, the meters or the bare background the answer is 24000.
  const struct {
    CPoint at;
    long tag;
  } cases[] = {{CPoint(100, 130), E::kPreDelay}, {CPoint(640, 330), E::kMix},   {CPoint(700, 150), E::kPower},
               {CPoint(240, 268), E::kEqOnOff},  {CPoint(600, 50), E::kQuality}, {CPoint(100, 190), 24000},
               {CPoint(400, 18), 24000},         {CPoint(700, 300), 24000},     {CPoint(5, 430), 24000}};
  for (const auto& c : cases) {
    CPoint where = c.at;
    frame()->onMouseMoved(where, 0);
    EXPECT_EQ(editor->controlUnderMouse(), c.tag) << c.at.x << "," << c.at.y;
  }
}

TEST_F(CaddowReverbEditorTest, AboutTextNamesTheVersion) {
  // Must exist before the menu entry is chosen, since it collects the box that the entry opens.
  legacytest::ScriptedUser user;
  ASSERT_TRUE(frame()->chooseMenuEntry(24, 0));
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].title, "");
  // Holds only the first 45 characters; the text after them is left open.
  EXPECT_EQ(user.boxes[0].text.substr(0, 45), "About Caddow Reverb\n\nVersion 5.1r2 (08/2015)\n");
  EXPECT_EQ(user.boxes[0].icon, kIconInformation);
}

TEST_F(CaddowReverbEditorTest, ProgramAndBankFilesThroughTheFileMenu) {
  legacytest::ScriptedUser user;
  effect->loadProgram(4);  // "Castle Main Hall"
  // 0.5 is exact in binary, so the bytes in the file can be compared literally: 3F 00 00 00.
  effect->setParameter(E::kWidth, 0.5f);
  const std::string program = folders.file("Hall.svp");
  // The answer is set before the menu entry is chosen, because the file dialog asks for it during
  // that call.
  user.chooses(program);
  ASSERT_TRUE(frame()->chooseMenuEntry(21, kSaveProgram));
  ASSERT_EQ(user.fileDialogs.size(), 1u);
  EXPECT_TRUE(user.fileDialogs[0].save);
  EXPECT_EQ(user.fileDialogs[0].filterName, "Save Program");
  EXPECT_EQ(user.fileDialogs[0].extension, "svp");
  // The dialog offers the program's name as it was before saving. Saving then renames the program
  // after the chosen file, so the record, the current name and the menu entry all read "Hall"
  // below.
  EXPECT_EQ(user.fileDialogs[0].initialPath, "Castle Main Hall");
  // The record in the layout: tag "bvrC", 20 parameters, values big-endian.
  const std::vector<unsigned char> bytes = legacytest::readFile(program);
  ASSERT_EQ(bytes.size(), kRecordSize);
  EXPECT_EQ(std::string(bytes.begin() + 16, bytes.begin() + 20), "bvrC");
  // The parameter count stands low byte first, unlike the values.
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 24, bytes.begin() + 28), (std::vector<unsigned char>{20, 0, 0, 0}));
  EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[28]), "Hall");
  const size_t width = 56 + 4 * E::kWidth;
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + width, bytes.begin() + width + 4),
            (std::vector<unsigned char>{0x3F, 0, 0, 0}));
  char name[32];
  effect->getProgramName(name);
  EXPECT_STREQ(name, "Hall");
  char entry[256];  // the kit writes up to 256 bytes
  editor->getProgramMenu()->getEntry(4, entry);
  EXPECT_STREQ(entry, "Hall");

  // The bank: saved, changed, loaded back with every name and value.
  const std::string bank = folders.file("All.svb");
  user.chooses(bank);
  ASSERT_TRUE(frame()->chooseMenuEntry(21, kSaveBank));
  EXPECT_EQ(user.fileDialogs.back().initialPath, "SkarnVerb Bank 1");
  // A bank is its records end to end, with nothing before or after them.
  EXPECT_EQ(legacytest::readFile(bank).size(), kRecordSize * M);
  // Names and values are noted before the changes below, so the loaded bank is compared with what
  // was really saved.
  std::vector<std::string> names;
  std::vector<std::vector<float>> values;
  for (VstInt32 r = 0; r < M; ++r) {
    names.push_back(legacytest::recordName(*effect, r));
    values.push_back(legacytest::recordValues(*effect, r));
  }
  // Changes both a value and a name in record 9, so that loading has something to undo in each.
  // Loading must keep this record as the current one.
  effect->loadProgram(9);
  effect->setParameter(E::kDecay, 0.05f);
  effect->setProgramRecordName("Changed");
  user.chooses(bank);
  ASSERT_TRUE(frame()->chooseMenuEntry(21, kLoadBank));
  EXPECT_EQ(effect->getCurrentProgramIndex(), 9);
  for (VstInt32 r = 0; r < M; ++r) {
    EXPECT_EQ(legacytest::recordName(*effect, r), names[r]) << r;
    EXPECT_EQ(legacytest::recordValues(*effect, r), values[r]) << r;
  }
  EXPECT_EQ(effect->getParameter(E::kDecay), 0.51f);  // "EMT 124 Plate" again

  // The program file loads over the current record.
  user.chooses(program);
  // Record 9 is still current, so the program saved from record 4 lands there. The width was set
  // by this test; the damping of 1 is a value that record 4 already had.
  ASSERT_TRUE(frame()->chooseMenuEntry(21, kLoadProgram));
  effect->getProgramName(name);
  EXPECT_STREQ(name, "Hall");
  EXPECT_EQ(effect->getParameter(E::kWidth), 0.5f);
  EXPECT_EQ(effect->getParameter(E::kDamping), 1.f);

  // Files of the wrong size are refused with their boxes.
  const std::string shortProgram = folders.file("Short.svp"), shortBank = folders.file("Short.svb");
  // One byte short for the program and one whole record short for the bank: the size has to match
  // exactly, even where the records present are complete.
  legacytest::writeFile(shortProgram, std::vector<unsigned char>(kRecordSize - 1, 0));
  legacytest::writeFile(shortBank, std::vector<unsigned char>(kRecordSize * (M - 1), 0));
  user.chooses(shortProgram);
  ASSERT_TRUE(frame()->chooseMenuEntry(21, kLoadProgram));
  user.chooses(shortBank);
  ASSERT_TRUE(frame()->chooseMenuEntry(21, kLoadBank));
  // Two boxes in all, so none of the earlier saves and loads opened one either.
  ASSERT_EQ(user.boxes.size(), 2u);
  EXPECT_EQ(user.boxes[0].title, "Error -1542");
  EXPECT_EQ(user.boxes[1].title, "Error -1543");
  // A refused file must leave the current record as it was.
  effect->getProgramName(name);
  EXPECT_STREQ(name, "Hall");
}
