// The Brannock Console EQ editor opened in-process on a headless window:
// knobs, menus and displays where the layout puts them, the status line's
// texts following changes while a button is held and the focused control
// otherwise, freezing under the about overlay, tag 0 as a parameter; and
// through the host's editor command, automation from a knob.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CAboutScreen.h"
#include "CAnimKnob.h"
#include "CBrannockConsoleEQEditor.h"
#include "CBrannockConsoleEQEffect.h"
#include "CButtonMenu.h"
#include "CFrame.h"
#include "CKickButton.h"
#include "CParamDisplay.h"
#include "CStaticText.h"
#include "EditorWindow.h"
#include "HostCommands.h"
#include "InputState.h"
#include "ResourceTable.h"
#include "TempFolder.h"

using E = CBrannockConsoleEQEffect;
using Editor = CBrannockConsoleEQEditor;

namespace {

// One resource to be faked: its id and the pixel size of the blank bitmap made for it.
struct Picture {
  long id;
  int width, height;
};

// The widths and heights have to fit the controls that LayoutAndTags expects. The frame is 923 by
// 234, and the tall pictures are whole multiples of a knob's height: 288 is 3 times 96, 2160 is 15
// times 144, 12080 is 151 times 80 and 428 is 4 times 107.
const Picture kPictures[] = {{10001, 923, 234}, {10002, 923, 234},  {10010, 82, 288},  {10011, 141, 2160},
                             {10012, 75, 12080}, {10013, 141, 2160}, {10014, 101, 428}, {10300, 18, 32},
                             {10301, 18, 32}};

// Encodes a plain grey bitmap for each picture and registers it under its id. The vectors are
// static because the entries hold raw pointers into the encoded bytes, which must stay alive after
// this function returns.
void installPictures() {
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  bytes.clear();
  entries.clear();
  for (const Picture& p : kPictures)
    bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  // Bytes and ids are paired by position, so this loop relies on the first one having kept the
  // order of kPictures.
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{kPictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  // Each Opened runs this again, so the table is emptied before the same ids are added a second
  // time.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// An effect with its editor open on a declared window, for the length of one test. It owns the
// effect and the window; the editor is a plain pointer obtained from the effect and is not deleted
// here.
class Opened {
 public:
  Opened() {
    // The pictures are registered before the effect and its editor exist, so they are there
    // whenever the editor looks them up.
    installPictures();
    effect.reset(new E(nullptr));
    editor = static_cast<Editor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
    // ASSERT macros return from the function and cannot be used in a constructor, so a failed open
    // is recorded and the test body still runs.
    EXPECT_TRUE(editor->open(&window));
  }
  ~Opened() {
    // The input state is set through static calls and would otherwise carry a simulated button
    // into the next test. The editor is closed before its window is retracted, and the effect is
    // destroyed only after this body, so the editor pointer is still usable here.
    InputState::useHostState();
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  // Rebuilds the text from the display's value and the editor's status index, so a wrong value and
  // a wrong index both show up in the result.
  std::string status() {
    char text[Editor::kStatusTextSize] = {0};
    Editor::statusDisplayText(editor->getStatusDisplay()->getValue(), text, editor->getStatusIndex());
    return text;
  }

  std::unique_ptr<E> effect;
  Editor* editor = nullptr;
  EditorWindow window;
};

std::string runHostEditor(const std::string& documents, const std::string& events, int& status) {
  return runBundleEditor("BrannockConsoleEQ", documents, events, status);
}

}  // namespace

TEST(BrannockEditor, LayoutAndTags) {
  Opened o;
  EXPECT_EQ(o.editor->getFrame()->getWidth(), 923);
  EXPECT_EQ(o.editor->getFrame()->getHeight(), 234);
  const struct {
    VstInt32 tag;
    int x, y, width, height;
  } knobs[] = {{0, 123, 101, 82, 96}, {1, 253, 75, 141, 144}, {4, 428, 142, 75, 80},
               {3, 538, 75, 141, 144}, {2, 713, 92, 101, 107}};
  for (const auto& k : knobs) {
    SCOPED_TRACE(k.tag);
    CControl* c = o.editor->getParameterControl(k.tag);
    // A dynamic_cast of a null pointer is null too, so this also stops on a missing control before
    // c is dereferenced.
    ASSERT_NE(dynamic_cast<CAnimKnob*>(c), nullptr);
    // CRect takes left, top, right and bottom: tag 0 gives 123, 101, 205, 197.
    EXPECT_EQ(c->getViewSize(), CRect(k.x, k.y, k.x + k.width, k.y + k.height));
    EXPECT_EQ(c->getValue(), o.effect->getParameter(k.tag));
    // Holds because no parameter has been changed yet, so the current values are still the
    // defaults.
    EXPECT_EQ(c->getDefaultValue(), o.effect->getParameter(k.tag));
  }
  EXPECT_EQ(o.editor->getManageMenu()->getViewSize(), CRect(303, 3, 350, 18));
  EXPECT_EQ(o.editor->getManageMenu()->getTag(), 7);
  EXPECT_EQ(o.editor->getProgramNameText()->getViewSize(), CRect(371, 1, 551, 20));
  EXPECT_EQ(o.editor->getPresetMenu()->getViewSize(), CRect(371, 1, 551, 20));
  EXPECT_EQ(o.editor->getPresetMenu()->getTag(), 6);
  EXPECT_EQ(o.editor->getPreviousButton()->getViewSize(), CRect(352, 3, 370, 19));
  EXPECT_EQ(o.editor->getPreviousButton()->getTag(), 9);
  EXPECT_EQ(o.editor->getNextButton()->getViewSize(), CRect(552, 3, 570, 19));
  EXPECT_EQ(o.editor->getNextButton()->getTag(), 8);
  EXPECT_EQ(o.editor->getAboutMenu()->getViewSize(), CRect(571, 3, 619, 18));
  EXPECT_EQ(o.editor->getAboutMenu()->getTag(), 10);
  EXPECT_EQ(o.editor->getStatusDisplay()->getViewSize(), CRect(627, 1, 874, 19));
  EXPECT_EQ(o.editor->getAboutScreen()->getViewSize(), CRect(418, 40, 508, 104));
  EXPECT_EQ(o.editor->getAboutScreen()->getTag(), 11);
}

TEST(BrannockEditor, StatusTexts) {
  // Index 4 follows 36 * value - 18 with one decimal: 0.49 gives -0.36, shown as -0.4. Positive
  // values carry a plus sign and zero has none. The other indexes give a single space, even 5,
  // which is past the last parameter.
  const struct {
    VstInt32 index;
    float value;
    const char* text;
  } rows[] = {{4, 1.f, "Volume : +18.0 dB"}, {4, 0.5f, "Volume : 0.0 dB"},  {4, 0.f, "Volume : -18.0 dB"},
              {4, 0.75f, "Volume : +9.0 dB"}, {4, 0.49f, "Volume : -0.4 dB"}, {0, 1.f, " "},
              {1, 0.3f, " "},                 {3, 1.f, " "},                  {5, 1.f, " "}};
  for (const auto& r : rows) {
    // Left uninitialised, so the call has to write a terminated text for the blank rows as well.
    char text[Editor::kStatusTextSize];
    Editor::statusDisplayText(r.value, text, r.index);
    EXPECT_STREQ(text, r.text) << r.index << " " << r.value;
  }
}

TEST(BrannockEditor, StatusFollowsChangesWhileHeldAndFocusOtherwise) {
  Opened o;
  InputState::set(kInputLeftButton);
  o.effect->setParameter(4, 1.f);
  o.editor->idle();
  EXPECT_EQ(o.editor->getStatusIndex(), 4);
  EXPECT_EQ(o.editor->getParameterControl(4)->getValue(), 1.f);
  EXPECT_EQ(o.status(), "Volume : +18.0 dB");
  // No idle call follows this change: the knob and the status text must already be right when
  // setParameter returns.
  o.effect->setParameter(1, 0.f);
  EXPECT_EQ(o.status(), " ");
  EXPECT_EQ(o.editor->getParameterControl(1)->getValue(), 0.f);

  // With the button up, the status line takes its index from the focused control.
  InputState::set(0);
  o.editor->getFrame()->setFocusView(o.editor->getParameterControl(4));
  o.effect->setParameter(4, 0.5f);
  o.editor->idle();
  EXPECT_EQ(o.editor->getStatusIndex(), 4);
  EXPECT_EQ(o.status(), "Volume : 0.0 dB");
  // Out Level at its bottom: the exact 0 is shown as a hair above it.
  o.effect->setParameter(4, 0.f);
  o.editor->idle();
  EXPECT_FLOAT_EQ(o.editor->getStatusDisplay()->getValue(), 1e-8f);
  EXPECT_EQ(o.status(), "Volume : -18.0 dB");
  o.editor->getFrame()->setFocusView(nullptr);
  o.editor->idle();
  EXPECT_EQ(o.editor->getStatusIndex(), 0);
  EXPECT_EQ(o.status(), " ");
}

TEST(BrannockEditor, AboutOverlayFreezesTheStatusLine) {
  Opened o;
  InputState::set(0);
  o.editor->getFrame()->setFocusView(o.editor->getParameterControl(4));
  o.effect->setParameter(4, 0.75f);
  o.editor->idle();
  ASSERT_EQ(o.status(), "Volume : +9.0 dB");
  CAboutScreen* about = o.editor->getAboutScreen();
  // Two pixels inside the top left corner of the about area, so the click lands on it.
  CPoint where(about->getViewSize().left + 2, about->getViewSize().top + 2);
  about->onMouseDown(where, kLButton);
  o.editor->idle();
  ASSERT_TRUE(about->isAboutShown());
  // Without the overlay, losing the focus would reset the index to 0 on the next idle; here it
  // must stay at 4 until the overlay is hidden.
  o.editor->getFrame()->setFocusView(nullptr);
  o.editor->idle();
  EXPECT_EQ(o.editor->getStatusIndex(), 4);
  EXPECT_EQ(o.status(), "Volume : +9.0 dB");
  about->hideAbout();
  o.editor->idle();
  EXPECT_EQ(o.status(), " ");
}

TEST(BrannockEditor, EveryKnobSetsItsParameterTagZeroIncluded) {
  Opened o;
  // The first four values each differ from the default position, so a knob that failed to reach
  // the effect would show. They sit at the ends of the range, which select the first or last step:
  // 0 on tag 0 means 40 Hz, 1 on tag 3 means 14.4 dB.
  const float values[E::kNumParams] = {0.f, 1.f, 0.f, 1.f, 0.25f};
  for (VstInt32 tag = 0; tag < E::kNumParams; ++tag) {
    CControl* knob = o.editor->getParameterControl(tag);
    knob->setValue(values[tag]);
    // The control's value is set first because the editor is handed only the control and has to
    // take the new value from it.
    o.editor->valueChanged(knob);
    EXPECT_FLOAT_EQ(o.effect->getParameter(tag), values[tag]) << tag;
  }
  EXPECT_EQ(o.effect->lowCorner(), 40.f);
  EXPECT_EQ(o.effect->lowGain(), 12.f);
  EXPECT_EQ(o.effect->highFrequency(), 3000.f);
  EXPECT_EQ(o.effect->highGain(), 14.4f);
}

TEST(BrannockEditor, DragReachesTheHost) {
  const TempFolder temp;
  ASSERT_FALSE(temp.path().empty());
  const std::string& folder = temp.path();
  int status = 0;
  // A drag down on "LO FREQ" (tag 0) from its top position.
  const std::string dragged = runHostEditor(folder, "--drag 164,149:0,60 --idle 100", status);
  ASSERT_EQ(status, 0) << dragged;
  const std::string lo = parameterLine(dragged, 0);
  ASSERT_FALSE(lo.empty()) << dragged;
  EXPECT_NE(lo.find("LO FREQ: 1.000000 ->"), std::string::npos) << lo;

}
