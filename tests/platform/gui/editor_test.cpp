// The editor base through the VST layer: opened on a headless window, worked
// by mouse, keys and menus through that window, its edits reaching the host,
// and its timer driving idle only while open.
#include <gtest/gtest.h>

#include <vector>

#include "EditorWindow.h"
#include "KitTestEditor.h"
#include "KitTestEffect.h"

namespace {

// Drives a test effect through its VST dispatcher and through the function pointers its editor
// fills in on a window record, without a real window. Mouse, wheel and menu calls on that record
// change effect parameters, and the host callback logs the automation and edit calls that follow
// in one shared list, which SetUp empties for each test. Time moves only when a test advances the
// timer clock. The record has to be opened before its pointers are called, since closing unlinks
// it again.
struct HostCall {
  VstInt32 opcode, index;
  float opt;
  bool operator==(const HostCall& o) const { return opcode == o.opcode && index == o.index && opt == o.opt; }
};
std::vector<HostCall> hostCalls;

VstIntPtr VSTCALLBACK host(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float opt) {
  if (opcode == audioMasterVersion) return 2400;
  // Only automation keeps its opt value. Begin and end entries store 0, so they can be compared
  // whole, whatever was passed in opt.
  if (opcode == audioMasterAutomate || opcode == audioMasterBeginEdit || opcode == audioMasterEndEdit)
    hostCalls.push_back({opcode, index, opcode == audioMasterAutomate ? opt : 0.f});
  return 1;
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hostCalls.clear();
    effect = new KitTestEffect(host);
    fx = effect->getAeffect();
    window = EditorWindow{};
    declareEditorWindow(window);
  }
  // SetUp creates the effect with new, and it is ended here through effClose rather than by a
  // delete. Neither effect nor fx may be used after this.
  void TearDown() override { fx->dispatcher(fx, effClose, 0, 0, nullptr, 0.f); }
  VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.f) {
    return fx->dispatcher(fx, opcode, index, value, ptr, opt);
  }
  // The cast is unchecked and relies on the effect's editor being a KitTestEditor. The editor
  // object is there before open and after close too, which lets tests ask it isOpen().
  KitTestEditor* editor() { return static_cast<KitTestEditor*>(effect->getEditor()); }
  // A failed ASSERT leaves only this helper, not the test that called it. The editor is given the
  // address of the fixture's window, so that member must not go away while the editor is open.
  void open() { ASSERT_EQ(dispatch(effEditOpen, 0, 0, &window), 1); }

  KitTestEffect* effect = nullptr;
  AEffect* fx = nullptr;
  EditorWindow window;
};

TEST_F(EditorTest, OpenLinksTheWindowAndCloseUnlinksIt) {
  ASSERT_TRUE(fx->flags & effFlagsHasEditor);
  ERect* rect = nullptr;
  // The call gets the address of the pointer and sets it. The size is available before the editor
  // has been opened.
  ASSERT_EQ(dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, KitTestEditor::kWidth);
  EXPECT_EQ(rect->bottom - rect->top, KitTestEditor::kHeight);
  EXPECT_EQ(window.frame, nullptr);
  open();
  EXPECT_TRUE(editor()->isOpen());
  EXPECT_NE(window.frame, nullptr);
  EXPECT_EQ(window.width, KitTestEditor::kWidth);
  EXPECT_EQ(window.height, KitTestEditor::kHeight);
  ASSERT_NE(window.mouseDown, nullptr);
  ASSERT_NE(window.readPixels, nullptr);
  EXPECT_EQ(editor()->getFrame()->getSystemWindow(), &window);
  dispatch(effEditClose);
  EXPECT_FALSE(editor()->isOpen());
  EXPECT_EQ(window.frame, nullptr);
  EXPECT_EQ(window.mouseDown, nullptr);
  // A window record of another version, or none at all, is left alone.
  EditorWindow old = window;
  old.version = kEditorWindowVersion + 1;
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, &old), 1);
  EXPECT_EQ(old.frame, nullptr);
  dispatch(effEditClose);
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, nullptr), 1);
  EXPECT_TRUE(editor()->isOpen());
  dispatch(effEditClose);
  EXPECT_FALSE(editor()->isOpen());
  // A host's native window (here an X11-style window id) is an opaque
  // handle: reading it as a record would fault.
  void* nativeWindow = reinterpret_cast<void*>(uintptr_t(0x3a00007));
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, nativeWindow), 1);
  EXPECT_TRUE(editor()->isOpen());
  EXPECT_EQ(editor()->getFrame()->getSystemWindow(), nativeWindow);
  dispatch(effEditClose);
}

TEST_F(EditorTest, DragAutomatesTheParameterBetweenBeginAndEndEdit) {
  open();
  // Linear knob: 40 pixels up from 0.5 is 0.7.
  window.mouseDown(window.frame, 26, 26, kLButton);
  // The pointer goes from y 26 to -14, above the window's top edge, so the drag has to keep
  // following it outside the knob. 40 pixels for 0.2 means 200 pixels for the full range.
  window.mouseMoved(window.frame, 26, -14, kLButton);
  window.mouseUp(window.frame, 26, -14, 0);
  EXPECT_NEAR(effect->getParameter(KitTestEffect::kKnob), 0.7f, 1e-5f);
  // Pressing only begins the edit, the move sends one value, and the release ends the edit without
  // sending the value again.
  ASSERT_EQ(hostCalls.size(), 3u);
  EXPECT_EQ(hostCalls[0], (HostCall{audioMasterBeginEdit, 0, 0.f}));
  EXPECT_EQ(hostCalls[1].opcode, audioMasterAutomate);
  EXPECT_EQ(hostCalls[1].index, 0);
  EXPECT_NEAR(hostCalls[1].opt, 0.7f, 1e-5f);
  EXPECT_EQ(hostCalls[2], (HostCall{audioMasterEndEdit, 0, 0.f}));

  // The on/off button and the kick button.
  hostCalls.clear();
  // The switch completes its edit on the press, so no release is sent for it. The kick button
  // sends 1 on the press and 0 on the release within a single edit, which makes the 3 + 4 opcodes
  // expected below.
  window.mouseDown(window.frame, 60, 15, kLButton);
  EXPECT_EQ(effect->getParameter(KitTestEffect::kSwitch), 1.f);
  window.mouseDown(window.frame, 20, 58, kLButton);
  EXPECT_EQ(effect->getParameter(KitTestEffect::kKick), 1.f);
  window.mouseUp(window.frame, 20, 58, 0);
  EXPECT_EQ(effect->getParameter(KitTestEffect::kKick), 0.f);
  std::vector<VstInt32> opcodes;
  for (const HostCall& c : hostCalls) opcodes.push_back(c.opcode);
  EXPECT_EQ(opcodes, (std::vector<VstInt32>{audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit,
                                            audioMasterBeginEdit, audioMasterAutomate, audioMasterAutomate,
                                            audioMasterEndEdit}));
}

TEST_F(EditorTest, MenusAreChosenThroughTheWindow) {
  open();
  const int32_t throughSubMenu[] = {3, 1};  // "More", then "Extra 2"
  // The choice has to be queued before the click, because the click pops up the menu and takes its
  // answer at once. Indices count from 0 at each level, and the last argument is the length of the
  // path.
  window.queueMenuChoice(window.frame, throughSubMenu, 2);
  window.mouseDown(window.frame, 60, 58, kLButton);
  EXPECT_EQ(effect->getParameter(KitTestEffect::kMenu), 1.f);
  EXPECT_EQ(window.chooseMenuEntry(window.frame, KitTestEffect::kMenu, 1), 1);  // "Mid"
  EXPECT_FLOAT_EQ(effect->getParameter(KitTestEffect::kMenu), 1.f / 3.f);
  // No control carries the tag 99, so the call reports 0.
  EXPECT_EQ(window.chooseMenuEntry(window.frame, 99, 0), 0);
  // The queued choice was used up by the first click, so this popup ends without one and the value
  // stays at 1/3.
  window.mouseDown(window.frame, 60, 58, kLButton);  // popped up and dismissed
  EXPECT_FLOAT_EQ(effect->getParameter(KitTestEffect::kMenu), 1.f / 3.f);
}

TEST_F(EditorTest, KeysAndWheelReachTheFocusedControl) {
  open();
  window.mouseDown(window.frame, 166, 30, kLButton);  // slider handle jumps here and takes the focus
  window.mouseUp(window.frame, 166, 30, 0);
  // Read after the click, because the click itself moves the handle. The later checks are relative
  // to this value, so the click must leave at least 0.1 of room above it.
  const float start = effect->getParameter(KitTestEffect::kSlider);
  VstKeyCode up{0, VKEY_UP, 0};
  EXPECT_EQ(dispatch(effEditKeyDown, up.character, up.virt, nullptr, up.modifier), 1);
  EXPECT_NEAR(effect->getParameter(KitTestEffect::kSlider), start + 0.1f, 1e-5f);
  // One wheel step down takes back exactly what the arrow key added, 0.1.
  EXPECT_EQ(window.wheel(window.frame, 166, 30, -1.f, 0), 1);
  EXPECT_NEAR(effect->getParameter(KitTestEffect::kSlider), start, 1e-5f);
  EXPECT_EQ(window.wheel(window.frame, 195, 125, 1.f, 0), 0);  // nothing there takes it
}

TEST_F(EditorTest, TimerRunsIdleOnlyWhileOpen) {
  // The counts are running totals for a 75 ms period: 74 + 1 ms gives the first call and 150 ms
  // two more. The 750 ms spent closed add nothing, and after reopening a full period passes before
  // the fourth.
  struct Step {
    bool opened;
    unsigned long ms;
    int idleCallsSoFar;
  } steps[] = {{false, 300, 0}, {true, 74, 0}, {true, 1, 1}, {true, 150, 3}, {false, 750, 3}, {true, 75, 4}};
  for (const Step& s : steps) {
    if (s.opened && !editor()->isOpen()) open();
    if (!s.opened && editor()->isOpen()) dispatch(effEditClose);
    CVSTGUITimer::advanceTime(s.ms);
    EXPECT_EQ(editor()->idleCalls(), s.idleCallsSoFar);
  }
  // The timer's message is the only one the editor answers.
  EXPECT_EQ(editor()->notify(nullptr, "value changed"), kMessageUnknown);
  EXPECT_EQ(editor()->notify(nullptr, CVSTGUITimer::kMsgTimer), kMessageNotified);
  // The window's clock drives the same timers.
  window.advanceTime(window.frame, 75);
  // Four calls came from the steps, one from the timer message sent directly above, and one from
  // these 75 ms.
  EXPECT_EQ(editor()->idleCalls(), 6);
}

TEST_F(EditorTest, ParameterChangesFromTheEffectMoveTheControls) {
  open();
  fx->setParameter(fx, KitTestEffect::kSelector, 1.f);
  // Fetch the control anew instead of keeping the pointer: once the editor is closed, control()
  // returns null.
  EXPECT_EQ(editor()->control(KitTestEffect::kSelector)->getValue(), 1.f);
  dispatch(effEditClose);
  fx->setParameter(fx, KitTestEffect::kSelector, 0.f);  // closed: no controls to touch
  EXPECT_EQ(editor()->control(KitTestEffect::kSelector), nullptr);
}

}  // namespace
