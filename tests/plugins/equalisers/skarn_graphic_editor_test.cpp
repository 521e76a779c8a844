// The Skarn Graphic Equalizer editor opened in-process on a headless window:
// every control with its kind, place and tag, the status display's texts as
// faders move, controls following the effect.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CButtonMenu.h"
#include "CFrame.h"
#include "CKickButton.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CSkarnGraphicEqualizerEditor.h"
#include "CSkarnGraphicEqualizerEffect.h"
#include "CVerticalSlider.h"
#include "EditorWindow.h"
#include "ResourceTable.h"

namespace {

using Fx = CSkarnGraphicEqualizerEffect;

struct Picture {
  long id;
  int width, height;
};

// The sizes fit the control rectangles tested below: the background is the 660 by 198 frame and
// 10002 a 7 by 95 fader. The button pictures are twice as high as their controls, 30 for 15 and 36
// for 18.
const Picture kPictures[] = {{10001, 660, 198}, {10002, 7, 95},  {10003, 7, 13},  {10200, 61, 30},
                             {10201, 61, 30},   {10300, 19, 36}, {10301, 19, 36}};

void installPictures() {
  // The entries hold raw pointers into these encodings, so both are static and live on after the
  // function returns.
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  bytes.clear();
  entries.clear();
  for (const Picture& p : kPictures) bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{kPictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  // Entries from an earlier call point at encodings released above, so they have to go before the
  // new ones are added.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

class Opened {
 public:
  // The pictures are installed before the effect and its editor exist, so they are there whenever
  // a control looks one up.
  Opened() {
    installPictures();
    effect.reset(new Fx(nullptr));
    editor = static_cast<CSkarnGraphicEqualizerEditor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  // Closes the editor while its window is still declared. The effect goes last, when the members
  // are destroyed.
  ~Opened() {
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  void open() { ASSERT_TRUE(editor->open(&window)); }
  std::string status() {
    // The buffer has the size the effect class states for status texts and starts zeroed, so it is
    // terminated from the start.
    char text[CSkarnEqualizerEffect::kStatusTextSize] = {0};
    editor->statusDisplayText(editor->getStatusDisplay()->getValue(), text);
    return text;
  }
  // Plays the part of a user's drag: the control takes the value first, then the editor is told
  // and passes it on to the effect.
  void move(CControl* control, float value) {
    control->setValue(value);
    editor->valueChanged(control);
  }

  std::unique_ptr<Fx> effect;
  // Obtained from the effect, so it is usable only while the effect lives.
  CSkarnGraphicEqualizerEditor* editor = nullptr;
  EditorWindow window;
};

void expectRect(CView* view, const CRect& want) {
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getViewSize(), want);
}

}  // namespace

TEST(SkarnGraphicEditor, EveryControlInItsPlace) {
  Opened o;
  o.open();
  EXPECT_EQ(o.editor->getFrame()->getWidth(), 660);
  EXPECT_EQ(o.editor->getFrame()->getHeight(), 198);
  for (VstInt32 tag = 2; tag <= 15; ++tag) {
    SCOPED_TRACE(tag);
    // Tags 2 to 13 stand 33 pixels apart, from 80 to 80 + 33 * 11 = 443. Tags 14 and 15 have
    // places of their own further right.
    const int left = tag == 14 ? 536 : (tag == 15 ? 593 : 80 + 33 * (tag - 2));
    CVerticalSlider* f = o.editor->getFader(tag);
    expectRect(f, CRect(left, 66, left + 7, 161));
    EXPECT_EQ(f->getTag(), tag);
    EXPECT_EQ(o.editor->getParameterControl(tag), f);
    // Nothing has been moved yet, so the fader's value and its default must both equal the
    // effect's current parameter.
    EXPECT_FLOAT_EQ(f->getValue(), o.effect->getParameter(tag));
    EXPECT_FLOAT_EQ(f->getDefaultValue(), o.effect->getParameter(tag));
  }
  expectRect(o.editor->getBypassButton(), CRect(61, 44, 122, 59));
  EXPECT_EQ(o.editor->getBypassButton()->getValue(), 0.f);
  expectRect(o.editor->getLimiterButton(), CRect(424, 44, 485, 59));
  EXPECT_EQ(o.editor->getLimiterButton()->getValue(), 1.f);
  expectRect(o.editor->getManageMenu(), CRect(183, 6, 222, 23));
  // The menus and preset buttons use tags 18 to 22, above the parameter tags 1 to 16 used by the
  // faders and switches.
  EXPECT_EQ(o.editor->getManageMenu()->getTag(), 19);
  expectRect(o.editor->getPresetMenu(), CRect(245, 7, 415, 21));
  EXPECT_EQ(o.editor->getPresetMenu()->getTag(), 18);
  expectRect(o.editor->getPreviousButton(), CRect(224, 6, 243, 24));
  EXPECT_EQ(o.editor->getPreviousButton()->getTag(), 21);
  expectRect(o.editor->getNextButton(), CRect(418, 6, 437, 24));
  EXPECT_EQ(o.editor->getNextButton()->getTag(), 20);
  expectRect(o.editor->getAboutMenu(), CRect(438, 6, 477, 22));
  EXPECT_EQ(o.editor->getAboutMenu()->getTag(), 22);
  expectRect(o.editor->getStatusDisplay(), CRect(485, 5, 668, 26));
}

TEST(SkarnGraphicEditor, StatusDisplaySpellsOutTheLastChange) {
  Opened o;
  o.open();
  EXPECT_EQ(o.editor->getLastParameter(), 1);
  EXPECT_EQ(o.status(), "Bypass : Off");
  struct Move {
    VstInt32 tag;
    // Normalised. Gains map to -12 + 24v dB, so 0.25 reads -6.0 dB, and Q runs from 0.1 to 1.6.
    float value;
    const char* text;
  };
  const Move moves[] = {{3, 1.f, "60 Hz : 12.0 dB"},  {14, 0.f, "Q : 0.1"},
                        {14, 1.f, "Q : 1.6"},          {13, 0.25f, "12 KHz : -6.0 dB"},
                        {15, 0.f, "Output Level : -12.0 dB"}, {16, 0.f, "Limiter : Off"},
                        {1, 1.f, "Bypass : On"}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.tag);
    CControl* control = o.editor->getParameterControl(m.tag);
    ASSERT_NE(control, nullptr);
    o.move(control, m.value);
    // Checks the whole path of a move: the effect holds the value, the editor remembers the tag,
    // and the text is built from both.
    EXPECT_FLOAT_EQ(o.effect->getParameter(m.tag), m.value);
    EXPECT_EQ(o.editor->getLastParameter(), m.tag);
    EXPECT_EQ(o.status(), m.text);
  }
  // A change from the host moves the fader and the status display.
  o.effect->setParameter(7, 0.75f);
  EXPECT_FLOAT_EQ(o.editor->getFader(7)->getValue(), 0.75f);
  EXPECT_EQ(o.status(), "700 Hz : 6.0 dB");
  // Closed, every control pointer is cleared.
  o.editor->close();
  // The getters must return null after closing, not pointers to destroyed controls. The fixture's
  // destructor sees the closed editor and does not close it again.
  EXPECT_EQ(o.editor->getFader(7), nullptr);
  EXPECT_EQ(o.editor->getStatusDisplay(), nullptr);
}
