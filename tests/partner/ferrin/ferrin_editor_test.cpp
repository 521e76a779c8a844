// FERRIN's editor with its core and its painted skin compiled in, open on a
// headless window over a documents folder of its own: the controls where
// the Part puts them, the model menus and buttons following each other and
// the host, the needle and the LED meters, a knob automating its
// parameter, and a preset saved through the dialog appearing in its group
// and loading back.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <string>

#include "CBrelk_Ferrin_Editor.h"
#include "CButtonMenu.h"
#include "CFrame.h"
#include "CMovieBitmap.h"
#include "CMultiButton.h"
#include "CStaticText.h"
#include "CVuMeter.h"
#include "Dialogs.h"
#include "EditorWindow.h"
#include "FerrinTestSupport.h"
#include "SystemFolders.h"
#include "TestFolder.h"

using namespace ferrintest;
using namespace ferrin;

namespace {

using Editor = CBrelk_Ferrin_Editor;

// Types queued names into the dialog and keeps the message boxes.
class User : public OsResponder {
 public:
  // The responder is one setting shared by the whole program, so only one User should live at a
  // time. Dialogs keeps a plain pointer to it, which the destructor clears before the object goes.
  User() { Dialogs::setResponder(this); }
  ~User() override { Dialogs::setResponder(nullptr); }
  DialogAnswer messageBox(const char* caption, const char*, MessageBoxButtons buttons, MessageBoxIcon) override {
    // Only the caption is kept. A yes/no question is answered Yes, so whatever asked it goes
    // ahead; a test that expects no question must check that boxes is empty.
    boxes.push_back(caption);
    return buttons == kButtonsYesNo ? kAnswerYes : kAnswerOk;
  }
  bool askText(const char*, const char*, char* text, size_t size) override {
    // With no name queued the answer is false and text stays untouched, so a test queues one name
    // for each dialog it expects.
    if (names.empty()) return false;
    std::snprintf(text, size, "%s", names.front().c_str());
    names.pop_front();
    return true;
  }
  std::deque<std::string> names;
  std::vector<std::string> boxes;
};

// Owns everything an open editor needs, built in dependency order: host, documents folder, effect,
// editor, window. The editor comes from the effect and is never deleted here, so the pointer is
// good only while fx lives.
class EditorFixture {
 public:
  EditorFixture() {
    fakehost::reset();
    documents = folder.path() + "/Documents";
    std::filesystem::create_directories(documents);
    // The override is in place before the effect exists, so preset files land in the test's own
    // folder and not in the user's documents.
    SystemFolders::overrideDocumentsFolder(documents.c_str());
    fx.reset(new Effect(fakehost::callback));
    fx->setSampleRate(44100.f);
    fx->resume();
    editor = static_cast<Editor*>(fx->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
    // The result is stored because gtest's fatal assertions cannot be used in a constructor; each
    // test asserts it before touching the frame.
    open = editor->open(&window);
  }
  ~EditorFixture() {
    // The order matters: the editor closes while its effect still exists, and the window is
    // retracted only once nothing can draw in it.
    if (editor->isOpen()) editor->close();
    fx.reset();
    retractEditorWindow(window);
  }
  CFrame* frame() const { return editor->getFrame(); }
  CRect rectOf(VstInt32 parameter) const { return editor->getParameterControl(parameter)->getViewSize(); }

  TestFolder folder;
  std::string documents;
  std::unique_ptr<Effect> fx;
  Editor* editor = nullptr;
  EditorWindow window;
  bool open = false;
};

std::string entry(COptionMenu* menu, long position) {
  // getEntry is given no size, so an entry must fit in 256 bytes with its terminator. The zero
  // fill makes an entry that was never written read as empty.
  char text[256] = {0};
  menu->getEntry(position, text);
  return text;
}

bool sameRect(const CRect& r, CCoord left, CCoord top, CCoord right, CCoord bottom) {
  return r.left == left && r.top == top && r.right == right && r.bottom == bottom;
}

}  // namespace

TEST(FerrinEditor, ControlsStandWhereThePartPutsThem) {
  EditorFixture f;
  ASSERT_TRUE(f.open);
  EXPECT_TRUE(sameRect(f.rectOf(kGain), 147, 79, 227, 159));
  EXPECT_TRUE(sameRect(f.rectOf(kCeiling), 487, 79, 567, 159));
  // The five knobs must have consecutive parameter indices from kLows. They stand 115 pixels
  // apart: for i = 2 the left edge is 86 + 230 = 316 and the right edge 396.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(sameRect(f.rectOf(kLows + i), 86 + 115 * i, 336, 166 + 115 * i, 416)) << i;
  EXPECT_EQ(f.rectOf(kPower).left, 558);
  EXPECT_EQ(f.rectOf(kBoost).top, 209);
  // Column 2, REEL SPEED, has no model, so k counts models and i counts columns. For k = 2, i is
  // 3: the button starts at 90 + 345 = 435, its menu at 491, and the menu's tag is 23.
  const int columns[4] = {0, 1, 3, 4};
  const char* const names[4][3] = {{"Body", "Warm", "Lush"},
                                   {"Detail", "Focus", "Brilliance"},
                                   {"Tube", "Tape", "Tube-Tape"},
                                   {"Natural", "Vintage", "Modern"}};
  for (int k = 0; k < 4; ++k) {
    const int i = columns[k];
    EXPECT_TRUE(sameRect(f.editor->getModelButton(k)->getViewSize(), 90 + 115 * i, 294, 146 + 115 * i, 311)) << k;
    CButtonMenu* menu = f.editor->getModelMenu(k);
    EXPECT_TRUE(sameRect(menu->getViewSize(), 146 + 115 * i, 294, 161 + 115 * i, 310)) << k;
    EXPECT_EQ(menu->getTag(), 20 + i);
    ASSERT_EQ(menu->getNbEntries(), 3);
    for (int e = 0; e < 3; ++e) EXPECT_EQ(entry(menu, e), names[k][e]);
  }
  const char* const captions[] = {"GAIN", "CEILING", "LOWS", "HIGHS", "REEL SPEED", "SATURATION", "TAPE COLOR"};
  for (int k = 0; k < 7; ++k) EXPECT_STREQ(f.editor->getCaption(k)->getText(), captions[k]);
  EXPECT_STREQ(f.editor->getVersionText()->getText(), "Version 5.1r3 (08/2015) AAX");
  EXPECT_STREQ(f.editor->getProgramNameText()->getText(), "Factory Setting");
  EXPECT_EQ(f.editor->getLevelMeter(3)->getViewSize().left, 627);
  // The defaults: Warm, Focus, Tube, Vintage.
  const long defaults[4] = {1, 1, 0, 1};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(f.editor->getModelMenu(k)->getCurrent(), defaults[k]) << k;
}

TEST(FerrinEditor, ModelMenusButtonsAndTheHostFollowEachOther) {
  EditorFixture f;
  ASSERT_TRUE(f.open);
  // "Lush" from the Lows-Model menu: the parameter at 1, the third frame.
  ASSERT_TRUE(f.frame()->chooseMenuEntry(Editor::kLowsMenuTag, 2));
  EXPECT_EQ(f.fx->getParameter(kLowsModel), 1.f);
  EXPECT_EQ(f.editor->getModelButton(0)->frameShown(), 2);
  bool automated = false;
  // The whole list is searched, since the choice may not be the last or only automation the host
  // received.
  for (const fakehost::Automation& a : fakehost::automations) automated |= a.index == kLowsModel && a.value == 1.f;
  EXPECT_TRUE(automated);
  // A host's 0.4 is the whole value 1 (normalised 0.5): "Warm"; 0.7 is 2.
  struct Case {
    float host;
    long entry;
  } cases[] = {{0.4f, 1}, {0.7f, 2}, {0.1f, 0}};
  // The values tell equal thirds from rounding to the nearest step: 0.7 * 3 = 2.1 is cut to 2,
  // while 0.7 * 2 = 1.4 would round to 1.
  for (const Case& c : cases) {
    f.fx->setParameter(kLowsModel, c.host);
    f.editor->idle();
    EXPECT_EQ(f.editor->getModelMenu(0)->getCurrent(), c.entry) << c.host;
    EXPECT_EQ(f.editor->getModelButton(0)->frameShown(), c.entry) << c.host;
  }
  // TapeColor-Model through its own menu.
  ASSERT_TRUE(f.frame()->chooseMenuEntry(Editor::kTapeColorMenuTag, 0));
  EXPECT_EQ(f.fx->getParameter(kTapeColorModel), 0.f);
  // The parameter reads 0 at once, but no block runs here to carry it to the tape colour stage, so
  // it is applied by hand. The factor then leaves the default Vintage's 17 for Natural's 8.
  f.fx->applyPending();
  EXPECT_EQ(f.fx->getMakeupFactor(), 8.f);
}

TEST(FerrinEditor, NeedleAndLevelMetersFollowTheEffect) {
  EditorFixture f;
  ASSERT_TRUE(f.open);
  // Input peaks of 0.1 (-20 dB) and 1.0: LED values -0.05 and 0.95.
  Stereo in = constant(64, 0.f, 0.f);
  // The peaks sit in the block's last sample, so no later sample can lower the reading before idle
  // fetches it.
  in.left[63] = 0.1f;
  in.right[63] = 1.f;
  run(*f.fx, in);
  f.editor->idle();
  // One unit of the meter spans 20 dB, with 0 dB at 0.95: -20 / 20 + 0.95 = -0.05. The value may
  // go below zero and is not clamped.
  EXPECT_NEAR(f.editor->getLevelMeter(0)->getValue(), -0.05f, 1e-3f);
  EXPECT_NEAR(f.editor->getLevelMeter(1)->getValue(), 0.95f, 1e-3f);
  // Boost on, no reduction: the needle rests at about two thirds.
  f.fx->resume();
  f.editor->idle();
  EXPECT_NEAR(f.editor->getNeedle()->getValue(), 0.6531306f, 1e-6f);
  // Boost off: level 1, the needle below its first frame.
  f.fx->setParameter(kBoost, 0.f);
  run(*f.fx, in);
  f.editor->idle();
  // A reduction level of 0 gives 0.6531 and a level of 1 takes 0.6683 off it, which leaves about
  // -0.0152.
  EXPECT_NEAR(f.editor->getNeedle()->getValue(), 0.6531305526f - 0.6683439176f, 1e-6f);
}

TEST(FerrinEditor, AKnobDragAutomatesItsParameter) {
  EditorFixture f;
  ASSERT_TRUE(f.open);
  const CRect r = f.rectOf(kSaturation);
  CPoint where((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  f.frame()->onMouseDown(where, kLButton);
  // Window y grows downwards, so 40 pixels less is an upward drag, which raises the knob from its
  // default of 0.
  CPoint to(where.x, where.y - 40);
  f.frame()->onMouseMoved(to, kLButton);
  f.frame()->onMouseUp(to, 0);
  EXPECT_GT(f.fx->getParameter(kSaturation), 0.f);
  // Fatal, because back() on an empty list is undefined.
  ASSERT_FALSE(fakehost::automations.empty());
  EXPECT_EQ(fakehost::automations.back().index, kSaturation);
}

TEST(FerrinEditor, PresetSavedThroughTheDialogAppearsInItsGroupAndLoadsBack) {
  EditorFixture f;
  ASSERT_TRUE(f.open);
  // Declared after the fixture and so destroyed before it: the responder is already cleared when
  // the editor closes.
  User user;
  f.fx->setParameter(kSaturation, 0.65f);
  f.fx->setParameter(kReelSpeed, 0.2f);
  f.editor->idle();
  user.names.push_back("Warm Reel");
  ASSERT_TRUE(f.frame()->chooseMenuEntry(Editor::kSaveTag, 0));
  const std::string file = f.documents + "/Tarnwell/Plug-In Settings/FERRIN/00-User Presets/Warm Reel.brelkprg";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::file_size(file), 112u);
  // User would have answered an error or overwrite box silently, so this is what shows that the
  // save raised none.
  EXPECT_TRUE(user.boxes.empty());
  char name[64];
  f.fx->getProgramName(name);
  EXPECT_STREQ(name, "Warm Reel");
  EXPECT_STREQ(f.editor->getProgramNameText()->getText(), "Warm Reel");
  CButtonMenu* group = f.editor->getPresetSubMenu(0);
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->getNbEntries(), 1);
  EXPECT_EQ(entry(group, 0), "Warm Reel");

  // Elsewhere, then back through the menu.
  ASSERT_TRUE(f.frame()->chooseMenuEntry(Editor::kPresetTag, 0));  // Factory Setting
  // Saturation has left 0.65, so the checks after reloading cannot pass on values left over from
  // before the save.
  EXPECT_EQ(f.fx->getParameter(kSaturation), 0.f);
  ASSERT_TRUE(f.frame()->chooseMenuEntry(6000, 0));
  EXPECT_FLOAT_EQ(f.fx->getParameter(kSaturation), 0.65f);
  EXPECT_FLOAT_EQ(f.fx->getParameter(kReelSpeed), 0.2f);
  f.fx->getProgramName(name);
  EXPECT_STREQ(name, "Warm Reel");
  f.fx->applyPending();
  // The loaded value must reach the stage as well as the parameter: 0.7 * 0.65 = 0.455, and 9.9 *
  // 0.455 + 0.1 is about 4.6045.
  EXPECT_FLOAT_EQ(f.fx->saturator(0).getDrive(), 9.9f * (0.7f * 0.65f + 1e-8f) + 0.1f);
}
