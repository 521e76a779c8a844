// The Skarn channel editors opened in-process on a headless window: every
// control with its kind and place, the status line's texts, controls
// following the effect, meters and the width picture following on idle,
// control moves reaching the effect.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CAnimKnob.h"
#include "CButtonMenu.h"
#include "CFrame.h"
#include "CHorizontalSlider.h"
#include "CHorizontalSwitch.h"
#include "CKickButton.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CSkarnChannelEditor.h"
#include "CSkarnStereoWidthEffect.h"
#include "CVerticalSwitch.h"
#include "EditorWindow.h"
#include "ResourceTable.h"
#ifdef TARNWELL_HAS_TUBE_DRIVE
#include "CSkarnTubeDriveEffect.h"
#endif

namespace {

using K = SkarnChannelControlKind;

// Frames are stacked in the strip, so its height is a multiple of the control's: 67 by 4355 holds
// 65 knob frames of 67, and 107 by 136 holds the eight positions of the selector at 17 each.
struct Picture {
  long id;
  int width, height;  // the whole strip
};

// One control expected in the layout, with its edges in frame coordinates. Tag and kind together
// identify it, since a tag alone can be shared: in Stereo Width both the slider and the width
// picture have tag 3.
struct Control {
  VstInt32 tag;
  K kind;
  int left, top, right, bottom;
};

// A parameter index with a value from 0 to 1 and the line expected for it. The text is empty for
// an index that has no control.
struct StatusCase {
  VstInt32 index;
  float value;
  const char* text;
};

// All that the tests need for one product, so each test can loop over the products with the same
// code. make returns a newly allocated effect that the caller has to own.
struct Case {
  const char* name;
  const char* file;
  const char* product;
  std::vector<Picture> pictures;
  std::function<CTarnwellVST*()> make;
  std::vector<Control> controls;
  std::vector<StatusCase> status;
};

// The table is built on the first call and then shared. When Tube Drive is compiled in it comes
// first, and the test of control moves relies on that by using index 0; otherwise Stereo Width is
// the single entry.
const std::vector<Case>& cases() {
  static const std::vector<Case> kCases = {
#ifdef TARNWELL_HAS_TUBE_DRIVE
      {"Tube Drive",
       "SkarnTubeDrive",
       "Skarn Tube Drive",
       {{10001, 800, 262},
        {10002, 67, 4355},
        {10003, 34, 2210},
        {10100, 107, 136},
        {10200, 60, 30},
        {10201, 33, 26},
        {10300, 19, 36},
        {10301, 19, 36},
        {10302, 171, 16},
        {30000, 99, 6100},
        {30001, 10, 198}},
       [] { return (CTarnwellVST*)new CSkarnTubeDriveEffect(nullptr); },
       {{1, K::kOnOffButton, 648, 232, 708, 247},
        {4, K::kOnOffButton, 112, 228, 145, 241},
        {8, K::kOnOffButton, 222, 44, 255, 57},
        {12, K::kOnOffButton, 390, 44, 423, 57},
        {2, K::kHorizontalSwitch, 68, 73, 175, 90},
        {3, K::kKnob, 89, 114, 156, 181},
        {6, K::kKnob, 273, 60, 340, 127},
        {7, K::kKnob, 273, 170, 340, 237},
        {9, K::kKnob, 426, 60, 493, 127},
        {13, K::kKnob, 426, 170, 493, 237},
        {5, K::kKnob, 215, 129, 249, 163},
        {10, K::kKnob, 536, 94, 570, 128},
        {11, K::kKnob, 536, 165, 570, 199},
        {21, K::kMovie, 622, 112, 721, 173},
        {20, K::kMovie, 395, 130, 405, 163}},
       {{1, 1.f, "Bypass : On"},
        {1, 0.2f, "Bypass : Off"},
        {2, 2.f / 7, "Crustifier : B"},
        {2, 1.f, "Crustifier : G"},
        {2, 0.f, "Crustifier : Off"},
        {3, 0.19f, "TubeDrive : 1.9"},
        {4, 1.f, "TubeDrive : In"},
        {4, 0.f, "TubeDrive : Off"},
        {5, 0.2f, "Filter Slope : 0.2"},
        {6, 1.f, "HP Filter : 10000.0 Hz"},
        {6, 0.f, "HP Filter : 20.0 Hz"},
        {7, 1.f, "LP Filter : 22000.0 Hz"},
        {8, 0.7f, "Filters : In"},
        {8, 0.3f, "Filters : Off"},
        {9, 0.5f, "Threshold : -35.0 dB"},
        {10, 0.5f, "Attack Time : 20.0 ms"},
        {11, 0.5f, "Release Time : 447.2 ms"},
        {12, 0.5f, "Noise Gate : In"},
        {12, 0.f, "Noise Gate : Off"},
        {13, 0.25f, "Output : -10.0 dB"},
        {0, 1.f, ""},
        {14, 1.f, ""}}},
#endif
      {"Stereo Width",
       "SkarnStereoWidth",
       "Skarn Stereo Width",
       {{10001, 800, 262},
        {10002, 67, 4355},
        {10100, 200, 8700},
        {10200, 60, 30},
        {10201, 157, 21},
        {10202, 9, 21},
        {10300, 19, 36},
        {10301, 19, 36},
        {10302, 171, 16}},
       [] { return (CTarnwellVST*)new CSkarnStereoWidthEffect(nullptr); },
       {{1, K::kOnOffButton, 630, 80, 690, 95},
        {2, K::kKnob, 113, 135, 180, 202},
        {4, K::kKnob, 621, 135, 688, 202},
        {3, K::kHorizontalSlider, 319, 196, 476, 217},
        {3, K::kMovie, 299, 92, 499, 179}},
       {{1, 0.5f, "Bypass : On"},
        {1, 0.f, "Bypass : Off"},
        {2, 0.5f, "Input : 5.0"},
        {3, 0.75f, "Width : 150.0"},
        {4, 1.f, "Output : 10.0"},
        {0, 1.f, ""},
        {5, 1.f, ""}}},
  };
  return kCases;
}

// Replaces the process-wide resources with plain grey pictures of the right sizes. The bytes and
// entries are static because an entry holds just a pointer to the encoded data, which has to
// outlive this call. Each call discards the previous set.
void installPictures(const std::vector<Picture>& pictures) {
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  bytes.clear();
  entries.clear();
  for (const Picture& p : pictures)
    bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  // A second loop, so that pointers into the byte list are taken once it has stopped growing.
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{pictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  // The products reuse ids such as 10001 with other pictures, so the old entries have to go before
  // the new ones are added.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// Checks the real class of a control behind the base pointer. A null pointer or a kind outside the
// list gives false.
bool isKind(CControl* c, K k) {
  switch (k) {
    case K::kOnOffButton:
      return dynamic_cast<COnOffButton*>(c) != nullptr;
    case K::kKnob:
      return dynamic_cast<CAnimKnob*>(c) != nullptr;
    case K::kHorizontalSwitch:
      return dynamic_cast<CHorizontalSwitch*>(c) != nullptr;
    case K::kVerticalSwitch:
      return dynamic_cast<CVerticalSwitch*>(c) != nullptr;
    case K::kHorizontalSlider:
      return dynamic_cast<CHorizontalSlider*>(c) != nullptr;
    case K::kMovie:
      return dynamic_cast<CMovieBitmap*>(c) != nullptr;
  }
  return false;
}

// Holds one effect with its editor and a headless window for the length of a test. It owns the
// effect; the editor pointer is borrowed from it and must not be deleted here.
class Opened {
 public:
  explicit Opened(const Case& c) {
    // The pictures go in before the effect is made, so they are in place whenever the editor asks
    // for them.
    installPictures(c.pictures);
    effect.reset(c.make());
    editor = static_cast<CSkarnChannelEditor*>(effect->getEditor());
    // The window is cleared before it is declared, and the destructor retracts it again.
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  ~Opened() {
    // The editor is closed while its window is still declared. The effect goes after this body has
    // run, as members do, so the editor pointer still holds here.
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  // Kept out of the constructor because ASSERT_TRUE returns from the enclosing function and needs
  // one that returns void.
  void open() { ASSERT_TRUE(editor->open(&window)); }
  std::string status() {
    char text[CSkarnChannelEditor::kStatusTextSize] = {0};
    editor->getStatusDisplay()->getDisplayString(text);
    return text;
  }

  std::unique_ptr<CTarnwellVST> effect;
  CSkarnChannelEditor* editor = nullptr;
  EditorWindow window;
};

}  // namespace

TEST(SkarnChannelEditor, EveryControlOfTheLayout) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop, so one product is closed and gone before the next one replaces the
    // pictures.
    Opened o(c);
    o.open();
    EXPECT_EQ(o.editor->getFrame()->getWidth(), 800);
    EXPECT_EQ(o.editor->getFrame()->getHeight(), 262);
    for (const Control& want : c.controls) {
      SCOPED_TRACE(want.tag);
      CControl* got = o.editor->getControlByTag(want.tag, want.kind);
      ASSERT_NE(got, nullptr);
      EXPECT_TRUE(isKind(got, want.kind));
      EXPECT_EQ(got->getViewSize(), CRect(want.left, want.top, want.right, want.bottom));
      EXPECT_FLOAT_EQ(got->getValue(), o.effect->getParameter(want.tag));
      // Knobs and sliders also carry a default value. The effect is new and nothing has been
      // moved, so its current value is the default.
      if (want.kind == K::kKnob || want.kind == K::kHorizontalSlider) {
        EXPECT_FLOAT_EQ(got->getDefaultValue(), o.effect->getParameter(want.tag));
      }
    }
    // The tags of the menu bar start after the parameter count, which keeps them apart from
    // parameter tags. Next comes before previous in tag order, although it stands to the right on
    // the screen.
    const VstInt32 n = o.effect->getNumParams();
    EXPECT_EQ(o.editor->getPresetMenu()->getTag(), n + 1);
    EXPECT_EQ(o.editor->getManageMenu()->getTag(), n + 2);
    EXPECT_EQ(o.editor->getNextButton()->getTag(), n + 3);
    EXPECT_EQ(o.editor->getPreviousButton()->getTag(), n + 4);
    EXPECT_EQ(o.editor->getAboutMenu()->getTag(), n + 5);
    EXPECT_EQ(o.editor->getPresetMenu()->getViewSize(), CRect(314, 7, 484, 21));
    EXPECT_EQ(o.editor->getManageMenu()->getViewSize(), CRect(252, 6, 291, 23));
    EXPECT_EQ(o.editor->getPreviousButton()->getViewSize(), CRect(293, 6, 312, 24));
    EXPECT_EQ(o.editor->getNextButton()->getViewSize(), CRect(487, 6, 506, 24));
    EXPECT_EQ(o.editor->getAboutMenu()->getViewSize(), CRect(507, 6, 546, 22));
    EXPECT_EQ(o.editor->getStatusDisplay()->getViewSize(), CRect(555, 5, 738, 26));
    // Before anything is changed the line shows parameter 1, the bypass.
    EXPECT_EQ(o.status(), "Bypass : Off");
  }
}

TEST(SkarnChannelEditor, StatusLineTexts) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    o.open();
    for (const StatusCase& s : c.status) {
      // The buffer starts with other text, so a case that expects an empty line proves that
      // statusText wrote one and did not just leave the buffer alone.
      char text[CSkarnChannelEditor::kStatusTextSize] = "junk";
      o.editor->statusText(s.index, s.value, text);
      EXPECT_STREQ(text, s.text) << s.index << " " << s.value;
    }
  }
}

// A parameter set from the host moves its control and the status line; an
// index without a control (Internal Use) empties the line.
TEST(SkarnChannelEditor, ControlsAndStatusFollowTheEffect) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    o.open();
    for (const Control& ctl : c.controls) {
      // Films show values that the effect produces and are tested on idle below.
      if (ctl.kind == K::kMovie) continue;
      o.effect->setParameter(ctl.tag, 1.f);
      EXPECT_EQ(o.editor->getStatusIndex(), ctl.tag);
      EXPECT_FLOAT_EQ(o.editor->getControlByTag(ctl.tag, ctl.kind)->getValue(), 1.f);
      char expected[CSkarnChannelEditor::kStatusTextSize] = {0};
      // The expected line comes from statusText itself, whose wording the test above has checked;
      // here it matters that the display was updated with the right index and value.
      o.editor->statusText(ctl.tag, 1.f, expected);
      EXPECT_EQ(o.status(), expected);
    }
    // Neither layout has a control for parameter 0. The status index still moves to it, and the
    // text of the previous parameter must not stay on the line.
    o.effect->setParameter(0, 1.f);
    EXPECT_EQ(o.editor->getStatusIndex(), 0);
    EXPECT_EQ(o.status(), "");
  }
}

// Moving a control sets its parameter through the framework's valueChanged.
TEST(SkarnChannelEditor, ControlMovesReachTheEffect) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    o.open();
    for (const Control& ctl : c.controls) {
      if (ctl.kind == K::kMovie) continue;
      CControl* control = o.editor->getControlByTag(ctl.tag, ctl.kind);
      // The selector has eight positions, numbered 0 to 7, so 2 / 7 is the third one. The other
      // controls go to their right or upper end.
      const float target = ctl.kind == K::kHorizontalSwitch ? 2.f / 7 : 1.f;
      // setValue stands in for the mouse and valueChanged for the notice that follows a move.
      control->setValue(target);
      o.editor->valueChanged(control);
      if (ctl.kind == K::kHorizontalSwitch) {
        // The definition holds the plain step number, so 2 / 7 must arrive as exactly 2, with no
        // rounding error left over.
        EXPECT_EQ(o.effect->getDefinition(ctl.tag)->value, 2.f);  // the third step
      } else {
        EXPECT_NEAR(o.effect->getParameter(ctl.tag), target, 1e-6) << ctl.tag;
      }
    }
  }
#ifdef TARNWELL_HAS_TUBE_DRIVE
  // The Crustifier at its third position and LP Filter at its right end.
  Opened o(cases()[0]);
  o.open();
  // Tag 2 is the selector. 2 / 7 * 7 = 2 counts Off as 0, which makes the position B.
  CControl* selector = o.editor->getControlByTag(2, K::kHorizontalSwitch);
  selector->setValue(2.f / 7);
  o.editor->valueChanged(selector);
  char text[64] = {0};
  o.effect->getParameterDisplay(2, text);
  EXPECT_STREQ(text, "Crustifier : B");
  EXPECT_EQ(o.status(), "Crustifier : B");
  CControl* lp = o.editor->getControlByTag(7, K::kKnob);
  lp->setValue(1.f);
  o.editor->valueChanged(lp);
  EXPECT_EQ(o.status(), "LP Filter : 22000.0 Hz");
  // For this parameter the effect's own display gives the bare number, while the status line adds
  // the name and the unit.
  o.effect->getParameterDisplay(7, text);
  EXPECT_STREQ(text, "22000.0");
#endif
}

// The meters (Tube Drive) and the width picture (Stereo Width) take the
// effect's values on idle.
TEST(SkarnChannelEditor, FilmsFollowTheEffectOnIdle) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    o.open();
    // Parameter 3 is the drive in one product and the width in the other. At 0.8 it also gives the
    // width picture, which shares the tag, a value over the limit below.
    o.effect->setParameter(3, 0.8f);
    std::vector<float> loud(2048, 0.7f), outL(2048), outR(2048);
    // Both inputs read the same buffer, a constant 0.7, while each output has a buffer of its own.
    float* in[2] = {loud.data(), loud.data()};
    float* out[2] = {outL.data(), outR.data()};
    o.effect->processBlock(in, out, 2048, 2, 2);
    // idle has to come after the block, as it is what takes the effect's values over to the films.
    o.editor->idle();
    for (const Control& m : c.controls) {
      if (m.kind != K::kMovie) continue;
      const float value = o.effect->getParameter(m.tag);
      // Equality alone would hold with both sides at zero, so the value must first be shown to
      // have risen.
      EXPECT_GT(value, 0.3f) << m.tag;
      EXPECT_EQ(o.editor->getControlByTag(m.tag, K::kMovie)->getValue(), value) << m.tag;
    }
  }
}
