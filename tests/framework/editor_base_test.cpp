// The editor base: its timer, what close leaves, the key state test, the
// knob and switch helpers, and parameter changes from another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "COnOffButton.h"
#include "InputState.h"
#include "editor_test_support.h"

using namespace editortest;

namespace {

// Opens the protected helpers to the tests.
class ProbeEditor : public FrameworkTestEditor {
 public:
  using FrameworkTestEditor::FrameworkTestEditor;
  using CVSTEditor::makeKnob;
  using CVSTEditor::makeSwitch;
  // Timer and hand-sent messages, split by whether the editor handled them. Both run on over a
  // whole test, so the expected numbers add up.
  int notified = 0;
  int ignored = 0;
  // The base does its work first and its answer is passed on unchanged, so counting does not alter
  // what the sender sees.
  CMessageResult notify(CBaseObject* sender, const char* message) override {
    const CMessageResult r = FrameworkTestEditor::notify(sender, message);
    ++(r == kMessageNotified ? notified : ignored);
    return r;
  }
};

// Builds an effect whose editor is a ProbeEditor. The tests cast getEditor() with static_cast,
// which is valid only for effects made here. Host and skin are reset first, so no records from an
// earlier test remain when the effect is constructed.
std::unique_ptr<CTarnwellVST> makeEffect(int generation) {
  fakehost::reset();
  installSkin();
  FrameworkTestEditorHook::factory = [](AudioEffect* effect) -> AEffEditor* {
    return new ProbeEditor(static_cast<CTarnwellVST*>(effect));
  };
  std::unique_ptr<CTarnwellVST> effect;
  if (generation >= 4)
    effect.reset(new FrameworkGen4Effect(fakehost::callback));
  else
    effect.reset(new FrameworkGen2Effect(fakehost::callback, EffectFamily::kSkarn));
  // The hook is needed only while the constructor runs. Left in place, it would also decide the
  // editor of effects built later.
  FrameworkTestEditorHook::factory = nullptr;
  return effect;
}

// A window description with just the magic and version filled in. The zeroing leaves the rest, the
// frame pointer included, empty; it also means the struct must stay plain data, since memset over
// a member with a constructor would be undefined.
EditorWindow headlessWindow() {
  EditorWindow w;
  std::memset(&w, 0, sizeof w);
  w.magic = kEditorWindowMagic;
  w.version = kEditorWindowVersion;
  return w;
}

}  // namespace

TEST(EditorBase, TheTimerDrivesIdleOnlyWhileOpen) {
  for (int generation : {2, 4}) {
    SCOPED_TRACE(generation);
    // Declared before the effect so that it is destroyed after it.
    TestFolder docs;
    std::unique_ptr<CTarnwellVST> effect = makeEffect(generation);
    ProbeEditor* editor = static_cast<ProbeEditor*>(effect->getEditor());
    ASSERT_NE(editor->getTimer(), nullptr);
    EXPECT_EQ(editor->getTimer()->getFireTime(), 75);
    EXPECT_TRUE(editor->getTimer()->isRunning());

    // Never opened: every 75 ms a notification that calls nothing.
    CVSTGUITimer::advanceTime(750);
    // 750 ms at one message per 75 ms makes 10.
    EXPECT_EQ(editor->ignored, 10);
    EXPECT_EQ(editor->notified, 0);
    EXPECT_EQ(editor->idleCount, 0);

    EditorWindow window = headlessWindow();
    editor->open(&window);
    CVSTGUITimer::advanceTime(750);
    EXPECT_EQ(editor->notified, 10);
    EXPECT_EQ(editor->idleCount, 10);
    // Another message is not handled, even while open.
    EXPECT_EQ(editor->notify(nullptr, "something else"), kMessageUnknown);
    EXPECT_EQ(editor->notify(nullptr, nullptr), kMessageUnknown);
    EXPECT_EQ(editor->idleCount, 10);

    editor->close();
    CVSTGUITimer::advanceTime(300);
    EXPECT_EQ(editor->idleCount, 10);
    // 10 from before the first open, 2 sent by hand above, and 4 from the 300 ms after close. The
    // timer keeps running on a closed editor; its messages just go unhandled.
    EXPECT_EQ(editor->ignored, 10 + 2 + 4);
    EXPECT_TRUE(editor->getTimer()->isRunning());
  }
}

TEST(EditorBase, CloseLeavesNoControlBehind) {
  for (int generation : {2, 4}) {
    SCOPED_TRACE(generation);
    TestFolder docs;
    std::unique_ptr<CTarnwellVST> effect = makeEffect(generation);
    ProbeEditor* editor = static_cast<ProbeEditor*>(effect->getEditor());
    EditorWindow window = headlessWindow();
    editor->open(&window);
    EXPECT_TRUE(editor->editorIsOpen());
    ASSERT_NE(editor->getParameterControl(1), nullptr);
    // The editor's own controls take tags beyond the parameters, from the parameter count + 1 to +
    // 5, so they cannot be mistaken for a parameter.
    EXPECT_EQ(editor->getPresetMenu()->getTag(), effect->getNumParams() + 1);
    EXPECT_EQ(editor->getManageMenu()->getTag(), effect->getNumParams() + 2);
    EXPECT_EQ(editor->getNextButton()->getTag(), effect->getNumParams() + 3);
    EXPECT_EQ(editor->getPreviousButton()->getTag(), effect->getNumParams() + 4);
    EXPECT_EQ(editor->getAboutMenu()->getTag(), effect->getNumParams() + 5);
    EXPECT_EQ(editor->getPresetMenu()->getStyle(), 512);

    editor->close();
    EXPECT_FALSE(editor->editorIsOpen());
    EXPECT_EQ(editor->getFrame(), nullptr);
    EXPECT_EQ(window.frame, nullptr);
    EXPECT_EQ(editor->getPresetMenu(), nullptr);
    EXPECT_EQ(editor->getManageMenu(), nullptr);
    EXPECT_EQ(editor->getAboutMenu(), nullptr);
    EXPECT_EQ(editor->getProgramNameText(), nullptr);
    EXPECT_EQ(editor->getNextButton(), nullptr);
    EXPECT_EQ(editor->getPreviousButton(), nullptr);
    EXPECT_EQ(editor->getSectionMenu(0), nullptr);
    for (VstInt32 i = 0; i < effect->getNumParams(); ++i) EXPECT_EQ(editor->getParameterControl(i), nullptr);

    // The effect goes on telling a closed editor; the next open shows it.
    effect->setParameter(1, 0.875f);
    // These changes arrive while the editor has no controls, so they must not reach for the ones
    // that close removed.
    effect->loadFactorySetting();
    effect->setParameter(1, 0.125f);
    editor->open(&window);
    // Compared with what the effect holds instead of 0.125, so only the agreement of control and
    // effect is checked.
    EXPECT_FLOAT_EQ(editor->getParameterControl(1)->getValue(), effect->getParameter(1));
    editor->close();
  }
}

TEST(EditorBase, MouseOrModifierDownReadsTheKeyState) {
  TestFolder docs;
  std::unique_ptr<CTarnwellVST> effect = makeEffect(4);
  ProbeEditor* editor = static_cast<ProbeEditor*>(effect->getEditor());
  const struct {
    unsigned held;
    bool down;
  } cases[] = {{0, false},
               {kInputAlt, true},
               {kInputShift, true},
               {kInputControl, true},
               {kInputLeftButton, true},
               {kInputMiddleButton, true},
               {kInputRightButton, true},
               {kInputShift | kInputRightButton, true}};
  for (const auto& c : cases) {
    InputState::set(c.held);
    EXPECT_EQ(editor->isMouseOrModifierDown(), c.down) << c.held;
  }
  // There is no fixture to do this here, and keys left held would show in later tests.
  InputState::useHostState();
}

TEST(EditorBase, KnobAndSwitchHelpersSizeTheirControlsFromTheStrip) {
  TestFolder docs;
  std::unique_ptr<CTarnwellVST> effect = makeEffect(4);
  ProbeEditor* editor = static_cast<ProbeEditor*>(effect->getEditor());
  EditorWindow window = headlessWindow();
  effect->setParameter(2, 0.3f);
  editor->open(&window);
  const float atOpen = effect->getParameter(2);
  effect->setParameter(2, 0.9f);

  CBitmap* strip = new CBitmap(CSurface(60, 10100));
  const struct {
    long frames;
    CCoord height;
  } knobs[] = {{101, 100}, {1, 10100}, {0, 10100}, {4, 2525}};
  // Back to the value at opening, so that each knob's value and default are both expected to be
  // atOpen.
  effect->setParameter(2, atOpen);
  for (const auto& k : knobs) {
    CAnimKnob* knob = editor->makeKnob(10, 20, 2, k.frames, strip, true, false);
    ASSERT_NE(knob, nullptr);
    // A knob is as wide as the strip and as high as one frame: 10100 / 101 = 100 and 10100 / 4 =
    // 2525. Counts of 1 and 0 both give the whole strip, so 0 must not be used as a divisor.
    EXPECT_EQ(knob->getViewSize(), CRect(10, 20, 70, 20 + k.height)) << k.frames;
    EXPECT_EQ(knob->getHeightOfOneImage(), k.height);
    EXPECT_FLOAT_EQ(knob->getValue(), atOpen);
    EXPECT_FLOAT_EQ(knob->getDefaultValue(), atOpen);
    EXPECT_TRUE(knob->getTransparency());
    // The knob is entered as the parameter's control even though it was not put in the frame.
    EXPECT_EQ(editor->getParameterControl(2), knob);
    EXPECT_FALSE(editor->getFrame()->isChild(knob));
    // A knob that did not join the frame still belongs to the caller. The ones made further down
    // with true as last argument belong to the frame and are not forgotten here.
    knob->forget();
  }
  // Asking for transparency sets the colour on the shared strip itself, so it is still there after
  // the knobs are gone.
  EXPECT_EQ(strip->getTransparentColor(), kGreenCColor);

  // The test editor's open added a knob for every tag from 1 and marked it;
  // a knob of tag 0 has no mark to set.
  for (VstInt32 tag = 1; tag < effect->getNumParams(); ++tag) EXPECT_TRUE(editor->isControlAdded(tag)) << tag;
  CAnimKnob* added = editor->makeKnob(10, 20, 3, 101, strip, false, true);
  EXPECT_TRUE(editor->getFrame()->isChild(added));
  CAnimKnob* zero = editor->makeKnob(10, 20, 0, 101, strip, false, true);
  EXPECT_EQ(editor->getParameterControl(0), zero);
  EXPECT_TRUE(editor->getFrame()->isChild(zero));

  COnOffButton* button = editor->makeSwitch(5, 6, 1, strip, false, true);
  // A switch has two images in its strip, so its height is 10100 / 2 = 5050.
  EXPECT_EQ(button->getViewSize(), CRect(5, 6, 65, 6 + 5050));
  EXPECT_FLOAT_EQ(button->getValue(), effect->getParameter(1));
  EXPECT_EQ(editor->getParameterControl(1), button);
  editor->close();
  for (VstInt32 tag = 1; tag < effect->getNumParams(); ++tag) EXPECT_FALSE(editor->isControlAdded(tag)) << tag;
  strip->forget();
}

TEST(EditorBase, ChangesFromAnotherThreadReachTheControlsOnIdle) {
  TestFolder docs;
  std::unique_ptr<CTarnwellVST> effect = makeEffect(4);
  ProbeEditor* editor = static_cast<ProbeEditor*>(effect->getEditor());
  EditorWindow window = headlessWindow();
  editor->open(&window);
  const float before = editor->getParameterControl(1)->getValue();
  // Joined at once, so the change is complete before the next line reads the control. The old
  // value still showing means that it waits for idle.
  std::thread([&] { effect->setParameter(1, 0.625f); }).join();
  EXPECT_FLOAT_EQ(editor->getParameterControl(1)->getValue(), before);
  CVSTGUITimer::advanceTime(75);
  EXPECT_FLOAT_EQ(editor->getParameterControl(1)->getValue(), effect->getParameter(1));
  // On the editor's own thread the control follows at once.
  effect->setParameter(1, 0.25f);
  EXPECT_FLOAT_EQ(editor->getParameterControl(1)->getValue(), effect->getParameter(1));

  // A host automating on its own thread while the user opens and closes the
  // editor: controls are only touched on this thread.
  std::atomic<bool> stop{false};
  // Writes parameters 1, 2 and 3 in turn with values from 0 to 0.99. The flag is atomic because
  // both threads use it.
  std::thread automation([&] {
    for (unsigned i = 0; !stop; ++i) effect->setParameter(1 + i % 3, float(i % 100) / 100.f);
  });
  for (int round = 0; round < 200; ++round) {
    editor->close();
    editor->open(&window);
    CVSTGUITimer::advanceTime(75);
  }
  stop = true;
  // The writer must have ended before the last idle. Otherwise a parameter could change between
  // that idle and the comparison, and the two would differ.
  automation.join();
  CVSTGUITimer::advanceTime(75);
  for (VstInt32 i = 1; i < effect->getNumParams(); ++i)
    EXPECT_FLOAT_EQ(editor->getParameterControl(i)->getValue(), effect->getParameter(i)) << i;
  editor->close();
}

TEST(EditorBase, AnEffectDestroyedWithItsEditorOpenTakesTheFrameAlong) {
  TestFolder docs;
  std::unique_ptr<CTarnwellVST> effect = makeEffect(2);
  ProbeEditor* editor = static_cast<ProbeEditor*>(effect->getEditor());
  EditorWindow window = headlessWindow();
  editor->open(&window);
  // The editor's rectangle is the background's.
  ERect* r = nullptr;
  ASSERT_TRUE(editor->getRect(&r));
  EXPECT_EQ(r->right - r->left, 400);
  EXPECT_EQ(r->bottom - r->top, 160);
  EXPECT_EQ(editor->getBackgroundBitmap()->getResourceID(), 10001);
  // Destroys the editor as well, so neither editor nor r may be used from here on. The window is
  // the test's own and can still be read. The 150 ms that follow are two timer periods, in which a
  // timer left behind would call a destroyed editor.
  effect.reset();
  EXPECT_EQ(window.frame, nullptr);
  // Its timer went with it.
  CVSTGUITimer::advanceTime(150);
}

TEST(EditorBase, FirstGenerationAutomatesEveryParameterTagAndNothingElse) {
  fakehost::reset();
  installSkin();
  // The plain base editor is used here, without the probe, and it is never opened.
  FrameworkTestEditorHook::factory = [](AudioEffect* effect) -> AEffEditor* {
    return new CVSTEditor(static_cast<CTarnwellVST*>(effect));
  };
  FrameworkGen1Effect effect(fakehost::callback);
  FrameworkTestEditorHook::factory = nullptr;
  CVSTEditor* editor = static_cast<CVSTEditor*>(effect.getEditor());
  ERect* r = nullptr;
  ASSERT_TRUE(editor->getRect(&r));
  EXPECT_EQ(r->right, 300);
  EXPECT_EQ(r->bottom, 100);
  EXPECT_EQ(editor->getBackgroundBitmap()->getResourceID(), 128);

  // The knob joins no frame. It only carries a tag and a value into valueChanged, which is called
  // directly.
  CKnob probe(CRect(0, 0, 10, 10), editor, 0, nullptr, nullptr);
  // Tag 3 still automates and 4 no longer does; -1 covers a tag below the range.
  const struct {
    long tag;
    bool automates;
  } cases[] = {{0, true}, {3, true}, {4, false}, {5, false}, {9, false}, {-1, false}};
  for (const auto& c : cases) {
    fakehost::automations.clear();
    probe.setTag(c.tag);
    probe.setValue(0.75f);
    editor->valueChanged(&probe);
    // Stops on a wrong count, so that the index check below does not read an empty list.
    ASSERT_EQ(fakehost::automations.size(), c.automates ? 1u : 0u) << c.tag;
    if (c.automates) {
      EXPECT_EQ(fakehost::automations[0].index, c.tag);
    }
  }
}
