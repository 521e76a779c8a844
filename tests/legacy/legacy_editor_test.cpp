// The legacy editor base on the test effect's editor, opened on a headless
// window: its controls and menus, the file dialogs answered through the OS
// layer, the step buttons and the program menu, and idle only from the host.
#include <thread>

#include "CVSTGUITimer.h"
#include "EditorWindow.h"
#include "KitConstants.h"
#include "LegacyMessages.h"
#include "LegacyTestSupport.h"
#include "WebAddresses.h"

using namespace legacytest;

namespace {

// The fixture makes a fresh effect, borrows its editor and opens it on a window of its own. Tests
// then press controls or choose menu entries by tag, and compare what the controls show with what
// the effect and its records hold. ScriptedUser has to be given its answer before the menu entry
// is chosen, because the dialog is answered within that call; it also records what was asked.
// Dispatcher calls play the host, and fakehost logs the automation sent to it. The enumerators
// follow the order of the file menu, so kSaveBank is entry 2.
enum FileEntry { kInit = 0, kSaveProgram, kSaveBank, kLoadProgram, kLoadBank };

class LegacyEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    effect = makeEffect();
    // Borrowed from the effect. The cast is unchecked and relies on makeEffect giving an effect
    // whose editor is a LegacyTestEditor.
    editor = static_cast<LegacyTestEditor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  // Some tests never open the editor and one closes it itself, hence the check. The window is
  // retracted only after the editor has let go of it.
  void TearDown() override {
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }

  // Opens the way a host does, with the window as the pointer argument; 1 means it opened. ASSERT
  // needs a function that returns void, so the result cannot be handed back.
  void open() { ASSERT_EQ(effect->dispatcher(effEditOpen, 0, 0, &window, 0.f), 1); }
  CFrame* frame() const { return editor->getFrame(); }
  bool chooseFile(long entry) { return frame()->chooseMenuEntry(editor->fileMenuTag(), entry); }
  // A press and, unless held, the release of a control.
  void click(const CRect& r, bool release = true) {
    // Two pixels in from the corner, so that the point lies inside the control and not on its
    // edge.
    CPoint where(r.left + 2, r.top + 2);
    frame()->onMouseDown(where, kLButton);
    if (release) frame()->onMouseUp(where, 0);
  }
  // A null menu gives an empty list, so a comparison fails with a readable message instead of a
  // crash.
  std::vector<std::string> entries(COptionMenu* menu) const {
    std::vector<std::string> out;
    char text[256];
    for (long i = 0; menu && i < menu->getNbEntries(); ++i) {
      menu->getEntry(i, text);
      out.push_back(text);
    }
    return out;
  }
  // Collects every checked entry rather than the first, so a check left behind on the old program
  // shows up as a second element.
  std::vector<long> checkedEntries() const {
    std::vector<long> out;
    for (long i = 0; i < editor->getProgramMenu()->getNbEntries(); ++i)
      if (editor->getProgramMenu()->isCheckEntry(i)) out.push_back(i);
    return out;
  }

  // Declared before the effect because members are destroyed in reverse order: the redirected
  // folders are there when SetUp makes the effect and outlive it.
  Folders folders;
  std::unique_ptr<LegacyTestEffect> effect;
  LegacyTestEditor* editor = nullptr;
  EditorWindow window;
};

TEST_F(LegacyEditorTest, OpenBuildsTheFrameworksControlsAndCloseClearsThem) {
  EXPECT_TRUE(editor->isIdleFromHostOnly());
  EXPECT_FALSE(effect->isEditorOpen());
  open();
  EXPECT_TRUE(effect->isEditorOpen());
  EXPECT_EQ(frame()->getWidth(), 300);
  EXPECT_EQ(frame()->getHeight(), 140);
  EXPECT_EQ(AEffGUIEditor::getKnobMode(), kLinearMode);

  // The framework's tags sit around the parameter count P. The program menu uses P - 1, which is
  // also the index of the "Programs" parameter, and the others lie above the parameter range.
  EXPECT_EQ(editor->getProgramMenu()->getTag(), P - 1);
  EXPECT_EQ(editor->getFileMenu()->getTag(), P + 1);
  EXPECT_EQ(editor->getNextButton()->getTag(), P + 2);
  EXPECT_EQ(editor->getPreviousButton()->getTag(), P + 3);
  EXPECT_EQ(editor->getAboutMenu()->getTag(), P + 4);
  std::vector<std::string> programs = {"Welcome..."};
  // Numbers below 10 are padded to two digits: 9 gives "Program 09" and 10 gives "Program 10".
  for (int i = 1; i < M; ++i) programs.push_back((i < 10 ? "Program 0" : "Program ") + std::to_string(i));
  EXPECT_EQ(entries(editor->getProgramMenu()), programs);
  EXPECT_EQ(checkedEntries(), std::vector<long>{0});
  EXPECT_EQ(entries(editor->getFileMenu()),
            (std::vector<std::string>{"Init Current Preset", "Save Program...", "Save Bank...", "Load Program...",
                                      "Load Bank..."}));
  EXPECT_EQ(entries(editor->getAboutMenu()),
            (std::vector<std::string>{"About Legacy Test...", "Tarnwell Website", "Online Support", "Online Store",
                                      "Check Updates"}));
  // Starts at 2 because parameters 0 and 1 are internal, and stops before P - 1, which belongs to
  // the program menu. Equal values show that opening filled the controls from the effect.
  for (VstInt32 tag = 2; tag < P - 1; ++tag) {
    ASSERT_NE(editor->getParameterControl(tag), nullptr) << tag;
    EXPECT_EQ(editor->getParameterControl(tag)->getValue(), effect->getParameter(tag)) << tag;
  }
  EXPECT_STREQ(editor->getLoadPath(), "");
  EXPECT_STREQ(editor->getSavePath(), "");

  effect->dispatcher(effEditClose, 0, 0, nullptr, 0.f);
  EXPECT_FALSE(effect->isEditorOpen());
  // After closing, the getters must give null and not pointers to controls that went with the
  // frame.
  EXPECT_EQ(frame(), nullptr);
  EXPECT_EQ(editor->getProgramMenu(), nullptr);
  EXPECT_EQ(editor->getParameterControl(LegacyTestEffect::kGain), nullptr);
  // Closed, the effect's changes reach no control.
  effect->setParameter(LegacyTestEffect::kGain, 0.1f);
  // Nothing is left to compare, so these two calls pass by returning without reaching for a
  // control.
  effect->loadProgram(3);
}

// The steps build on each other. The bank is saved after record 3 became "Hall" but while record 8
// is still as made, so loading the program over record 8 and then the bank must bring "Program 08"
// back.
TEST_F(LegacyEditorTest, FileMenuRunsEachDialogThroughTheOsLayer) {
  open();
  ScriptedUser user;
  effect->loadProgram(3);

  // Save Program: proposes the program's name; the record takes the file's.
  user.chooses(folders.file("Hall.ltp"));
  ASSERT_TRUE(chooseFile(kSaveProgram));
  ASSERT_EQ(user.fileDialogs.size(), 1u);
  EXPECT_TRUE(user.fileDialogs[0].save);
  EXPECT_EQ(user.fileDialogs[0].filterName, "Save Program");
  EXPECT_EQ(user.fileDialogs[0].extension, "ltp");
  EXPECT_EQ(user.fileDialogs[0].initialPath, "Program 03");
  // A program file is exactly one record, with nothing before or after it.
  EXPECT_EQ(readFile(folders.file("Hall.ltp")).size(), kRecordSize);
  EXPECT_EQ(entries(editor->getProgramMenu())[3], "Hall");

  // Save Bank: proposes the default bank name.
  user.chooses(folders.file("All.ltb"));
  ASSERT_TRUE(chooseFile(kSaveBank));
  EXPECT_TRUE(user.fileDialogs[1].save);
  EXPECT_EQ(user.fileDialogs[1].filterName, "Save Bank");
  EXPECT_EQ(user.fileDialogs[1].extension, "ltb");
  EXPECT_EQ(user.fileDialogs[1].initialPath, "Legacy Test Bank 1");
  EXPECT_EQ(readFile(folders.file("All.ltb")).size(), M * kRecordSize);

  // Load Program over another current record.
  effect->loadProgram(8);
  user.chooses(folders.file("Hall.ltp"));
  ASSERT_TRUE(chooseFile(kLoadProgram));
  EXPECT_FALSE(user.fileDialogs[2].save);
  EXPECT_EQ(user.fileDialogs[2].filterName, "Load Program");
  EXPECT_EQ(user.fileDialogs[2].initialPath, "");
  // The name travels inside the record, so record 8 takes it together with the values.
  EXPECT_EQ(recordName(*effect, 8), "Hall");
  EXPECT_EQ(entries(editor->getProgramMenu())[8], "Hall");
  // Record 8 is current, so the loaded values must also reach the running effect: its gain is now
  // the one saved from record 3.
  EXPECT_EQ(effect->getParameter(LegacyTestEffect::kGain), LegacyTestEffect::factoryGain(3));

  // Load Bank: every record back as saved, the index kept.
  user.chooses(folders.file("All.ltb"));
  ASSERT_TRUE(chooseFile(kLoadBank));
  EXPECT_EQ(user.fileDialogs[3].filterName, "Load Bank");
  EXPECT_EQ(user.fileDialogs[3].extension, "ltb");
  EXPECT_EQ(effect->getCurrentProgramIndex(), 8);
  EXPECT_EQ(recordName(*effect, 8), "Program 08");
  EXPECT_EQ(entries(editor->getProgramMenu())[8], "Program 08");
  // No error or question was raised by any of the four steps.
  EXPECT_TRUE(user.boxes.empty());
}

TEST_F(LegacyEditorTest, CancelledDialogsChangeNothing) {
  open();
  ScriptedUser user;
  const std::vector<unsigned char> before = tableBytes(*effect);
  // The init entry is left out because it asks with a message box, not a file dialog.
  for (long entry : {kSaveProgram, kSaveBank, kLoadProgram, kLoadBank}) {
    user.cancels();
    // The entry counts as handled although its dialog was cancelled.
    ASSERT_TRUE(chooseFile(entry));
  }
  EXPECT_EQ(user.fileDialogs.size(), 4u);
  // Comparing the whole table also catches a rename or a stamp in a record that is not current.
  EXPECT_EQ(tableBytes(*effect), before);
  EXPECT_TRUE(folders.allFiles().empty());
}

TEST_F(LegacyEditorTest, InitCurrentPresetAsksFirst) {
  open();
  ScriptedUser user;
  effect->loadProgram(5);
  const std::vector<unsigned char> before = tableBytes(*effect);
  user.answers(false);
  ASSERT_TRUE(chooseFile(kInit));
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].title, "Init Preset:");
  EXPECT_EQ(user.boxes[0].text, "Are you sure you want to initialize the current preset?.");
  EXPECT_EQ(user.boxes[0].buttons, kButtonsYesNo);
  EXPECT_EQ(user.boxes[0].icon, kIconQuestion);
  // Answering No must leave every byte of every record as it was.
  EXPECT_EQ(tableBytes(*effect), before);

  user.answers(true);
  ASSERT_TRUE(chooseFile(kInit));
  EXPECT_EQ(recordName(*effect, 5), "Init Preset");
  EXPECT_EQ(entries(editor->getProgramMenu())[5], "Init Preset");
  // The reset has to reach the running effect too, not just the stored record.
  EXPECT_EQ(effect->getParameter(LegacyTestEffect::kMix), LegacyTestEffect::kInitValues[LegacyTestEffect::kMix]);
}

TEST_F(LegacyEditorTest, StepButtonsActWhenReleasedAndTheMenuFollows) {
  open();
  struct Case {
    VstInt32 from;
    bool next;
    VstInt32 to;
  };
  // The first two cases wrap at the ends. The others send the index through a fraction of M and
  // back: 13 becomes 13/22, about 0.591, and must return as 13, not be cut to 12.
  const Case cases[] = {
      {M - 1, true, 0}, {0, false, M - 1}, {12, true, 13}, {13, false, 12}, {6, true, 7},  // 13/22 x 22 rounds to 13
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.next ? " next" : " previous"));
    effect->loadProgram(c.from);
    const CRect button = c.next ? LegacyTestEditor::nextRect() : LegacyTestEditor::previousRect();
    // Pressed and held: nothing yet.
    fakehost::reset();
    // The log was cleared after loadProgram, which sends automation of its own, so an empty log
    // now speaks for the press alone.
    click(button, false);
    EXPECT_EQ(effect->getCurrentProgramIndex(), c.from);
    EXPECT_TRUE(fakehost::automations.empty());
    // The same point that click pressed, so the release falls on the button.
    CPoint where(button.left + 2, button.top + 2);
    frame()->onMouseUp(where, 0);
    EXPECT_EQ(effect->getCurrentProgramIndex(), c.to);
    EXPECT_EQ(editor->getProgramMenu()->getCurrent(), c.to);
    EXPECT_EQ(checkedEntries(), std::vector<long>{c.to});
    ASSERT_FALSE(fakehost::automations.empty());
    // Loading the program automates its values as well, so only the last entry is compared; it
    // must be the program index.
    EXPECT_EQ(fakehost::automations.back().index, P - 1);
    // The same single-precision division as in the effect, which allows an exact comparison:
    // stepping back from 0 gives 21/22.
    EXPECT_EQ(fakehost::automations.back().value, (float)c.to / (float)M);
    EXPECT_EQ(effect->getParameter(P - 1), (float)c.to / (float)M);
  }
}

TEST_F(LegacyEditorTest, ProgramMenuLoadsWhileHostAutomationOnlyMovesTheCheck) {
  open();
  ASSERT_TRUE(frame()->chooseMenuEntry(P - 1, 13));
  EXPECT_EQ(effect->getCurrentProgramIndex(), 13);
  EXPECT_EQ(effect->getParameter(LegacyTestEffect::kGain), LegacyTestEffect::factoryGain(13));
  EXPECT_EQ(effect->getParameter(P - 1), 13.f / M);

  // The host moves "Programs": the menu's check follows, nothing is loaded.
  effect->setParameter(P - 1, 7.f / M);
  // The fraction 7/22 is turned back into entry 7, and the check on 13 must be gone.
  EXPECT_EQ(checkedEntries(), std::vector<long>{7});
  EXPECT_EQ(effect->getCurrentProgramIndex(), 13);
  // The sound still belongs to program 13 although the menu now points at 7.
  EXPECT_EQ(effect->getParameter(LegacyTestEffect::kGain), LegacyTestEffect::factoryGain(13));
}

TEST_F(LegacyEditorTest, ParameterControlsSendAutomationAndFollowTheEffect) {
  open();
  fakehost::reset();
  CControl* tone = editor->getParameterControl(LegacyTestEffect::kTone);
  tone->setValue(0.625f);
  // Called by hand to stand for the user's move, since setting the control's value is not what
  // informs the editor.
  editor->valueChanged(tone);
  ASSERT_EQ(fakehost::automations.size(), 1u);
  EXPECT_EQ(fakehost::automations[0].index, LegacyTestEffect::kTone);
  EXPECT_EQ(effect->getParameter(LegacyTestEffect::kTone), 0.625f);

  effect->setParameter(LegacyTestEffect::kMix, 0.375f);
  EXPECT_EQ(editor->getParameterControl(LegacyTestEffect::kMix)->getValue(), 0.375f);

  // From another thread a change waits for the editor's next idle.
  std::thread automation([this] { effect->setParameter(LegacyTestEffect::kGain, 0.875f); });
  // The join makes sure the other thread's change is complete before the control is read, so the
  // old value below is not a matter of timing.
  automation.join();
  EXPECT_NE(editor->getParameterControl(LegacyTestEffect::kGain)->getValue(), 0.875f);
  // The host's idle call, on the thread that owns the controls, is what carries the waiting value
  // over.
  effect->dispatcher(effEditIdle, 0, 0, nullptr, 0.f);
  EXPECT_EQ(editor->getParameterControl(LegacyTestEffect::kGain)->getValue(), 0.875f);
}

TEST_F(LegacyEditorTest, IdleRunsOnlyWhenTheHostCallsIt) {
  open();
  // Loud output raises the effect's meter.
  std::vector<float> left(256, 0.5f), right(256, 0.5f), outLeft(256), outRight(256);
  float* inputs[] = {left.data(), right.data()};
  float* outputs[] = {outLeft.data(), outRight.data()};
  effect->processReplacing(inputs, outputs, 256);
  // The meter has to be clearly above 0, or a control still at 0 below would prove nothing.
  ASSERT_GT(effect->getParameter(LegacyTestEffect::kMeter), 0.4f);

  // The kit's clock runs on (as the window's event loop moves it): no idle.
  CVSTGUITimer::advanceTime(1000);
  // Both clocks are moved, the kit's and the window's, so that a timer on either one would show up
  // in idleCount.
  window.advanceTime(window.frame, 1000);
  EXPECT_EQ(editor->idleCount, 0);
  EXPECT_EQ(editor->meter->getValue(), 0.f);

  effect->dispatcher(effEditIdle, 0, 0, nullptr, 0.f);
  EXPECT_EQ(editor->idleCount, 1);
  EXPECT_EQ(editor->meter->getValue(), effect->getParameter(LegacyTestEffect::kMeter));
}

TEST_F(LegacyEditorTest, ControlUnderTheMouse) {
  // Asking before the editor is open gives the "none" value too, without a frame to look in.
  EXPECT_EQ(editor->controlUnderMouse(), CTarnwellEditor::kNoControlUnderMouse);
  open();
  struct Case {
    CRect over;
    long tag;
  };
  // The program menu reports none although its tag P - 1 is a valid parameter index.
  const Case cases[] = {
      {LegacyTestEditor::knobRect(LegacyTestEffect::kGain), LegacyTestEffect::kGain},
      {LegacyTestEditor::knobRect(LegacyTestEffect::kMix), LegacyTestEffect::kMix},
      {LegacyTestEditor::powerRect(), LegacyTestEffect::kPower},
      {LegacyTestEditor::programMenuRect(), CTarnwellEditor::kNoControlUnderMouse},
      {LegacyTestEditor::meterRect(), CTarnwellEditor::kNoControlUnderMouse},
      {CRect(1, 130, 2, 131), CTarnwellEditor::kNoControlUnderMouse},
  };
  for (const Case& c : cases) {
    CPoint where(c.over.left + 1, c.over.top + 1);
    // Only a move, no press: the answer follows the latest mouse position.
    frame()->onMouseMoved(where, 0);
    EXPECT_EQ(editor->controlUnderMouse(), c.tag) << c.over.left << "," << c.over.top;
  }
}

TEST_F(LegacyEditorTest, AboutMenuShowsTheAboutTextAndOpensTheMakersPages) {
  open();
  ScriptedUser user;
  const long about = P + 4;
  ASSERT_TRUE(frame()->chooseMenuEntry(about, 0));
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].title, "");
  EXPECT_EQ(user.boxes[0].text, "About Legacy Test\n\nVersion 5.1r3 (08/2015)\nAudio plug-ins by Tarnwell.");
  EXPECT_EQ(user.boxes[0].icon, kIconInformation);
  for (long entry = 1; entry <= 4; ++entry) ASSERT_TRUE(frame()->chooseMenuEntry(about, entry));
  // Comparing the whole list checks the order of the pages and that each was opened once. Entry 0
  // adds nothing to it.
  EXPECT_EQ(Shell::openedDocuments(),
            (std::vector<std::string>{WebAddresses::get(WebPage::kHome), WebAddresses::get(WebPage::kSupport),
                                      WebAddresses::get(WebPage::kStore), WebAddresses::get(WebPage::kUpdates)}));
}

}  // namespace
