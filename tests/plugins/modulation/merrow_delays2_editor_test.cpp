// The Merrow Delays 2 editor opened in-process on a headless window: the
// number box texts from their laws, the tempo and rate boxes following the
// sync switches, the chain-order menu both ways, controls automating their
// parameters, and the meters and LFO displays on idle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CLFOMeter.h"
#include "CMerrowDelays2Editor.h"
#include "CMerrowDelays2Effect.h"
#include "CNumberBox.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CVerticalMerrowSlider.h"
#include "CVuMeter.h"
#include "EditorWindow.h"
#include "ResourceTable.h"

namespace {

using E = CMerrowDelays2Effect;

// Plain pictures of the sizes the editor expects, installed as resources.
void installPictures() {
  // The resource entries hold raw pointers into these buffers, so both vectors are static and
  // outlive the call.
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  const struct {
    long id;
    int width, height;
  } pictures[] = {{10001, 666, 484}, {10002, 54, 62}, {10003, 21, 20},  {10004, 21, 330}, {10005, 95, 150},
                  {10006, 54, 62},   {10007, 171, 16}, {10008, 14, 24}, {10009, 14, 24},  {10300, 19, 36},
                  {10301, 19, 36},   {10303, 78, 44},  {10500, 7, 201}, {10501, 7, 201},  {10700, 4, 45},
                  {10701, 4, 45},    {10702, 4, 45}};
  // Each Opened installs the pictures again, so the lists are refilled from empty instead of
  // growing with every test.
  bytes.clear();
  entries.clear();
  // All pictures are encoded before the next loop takes any data() pointer, so no later push_back
  // can disturb an address already handed out.
  for (const auto& p : pictures) bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{pictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  // Entries from an earlier call point into buffers that have just been replaced, so they have to
  // leave the table before the new ones go in.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// Owns an effect with its editor open on a headless window for the length of one test. The editor
// is borrowed from the effect, so it must not be deleted here or used after the effect is gone.
class Opened {
 public:
  Opened() {
    installPictures();
    effect = std::make_unique<E>(nullptr);
    // The cast gives null if the effect hands back another editor type; the open check below and
    // the destructor both test for that before using the pointer.
    editor = dynamic_cast<CMerrowDelays2Editor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
    // A constructor cannot use ASSERT, which returns from the function, so a failed open is only
    // recorded and the test body goes on.
    EXPECT_TRUE(editor && editor->open(&window));
  }
  ~Opened() {
    // The destructor body runs before the members are destroyed, so the editor closes while the
    // effect and the window still exist.
    if (editor && editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  std::string text(VstInt32 tag) {
    char s[128] = {};
    editor->getBox(tag)->getDisplayString(s);
    return s;
  }
  std::unique_ptr<E> effect;
  CMerrowDelays2Editor* editor = nullptr;
  EditorWindow window;
};

std::string hertz(double hz) {
  char s[64];
  // The unit changes above 999 and not at 1000: 600 reads "600.00 Hz" while 22050 reads "22.05
  // Khz".
  if (hz > 999.0)
    std::snprintf(s, sizeof s, "%.2f Khz", hz / 1000.0);
  else
    std::snprintf(s, sizeof s, "%.2f Hz", hz);
  return s;
}

}  // namespace

TEST(MerrowDelays2Editor, NumberBoxTextsFollowTheirLaws) {
  Opened o;
  ASSERT_TRUE(o.editor->isOpen());
  // The end values pin both ranges, 22 to about 11025 Hz for the low cut and 600 to 22050 Hz for
  // the high cut, and the values between them check the exponential curve.
  for (float x : {0.f, 0.3f, 0.578f, 1.f}) {
    o.effect->setParameter(E::kLowCut, x);
    o.effect->setParameter(E::kHighCut, x);
    EXPECT_EQ(o.text(E::kLowCut), hertz(22.0 * std::pow(501.13635, (double)x))) << x;
    EXPECT_EQ(o.text(E::kHighCut), hertz(600.0 * std::pow(36.75, (double)x))) << x;
  }
  o.effect->setParameter(E::kFeedback, 0.f);
  EXPECT_EQ(o.text(E::kFeedback), "Off");
  o.effect->setParameter(E::kFeedback, 0.42f);
  EXPECT_EQ(o.text(E::kFeedback), "42.0 %");
  o.effect->setParameter(E::kStereoWidth, 0.f);
  EXPECT_EQ(o.text(E::kStereoWidth), "0.0 %");
  o.effect->setParameter(E::kInputLevel, 0.75f);
  // Levels span 48 dB from -24, so 0.75 gives 0.75 * 48 - 24 = 12.
  EXPECT_EQ(o.text(E::kInputLevel), "12.0 dB");

  // The tempo box shows "SYNC" while "DLY Sync" is on, whatever the tempo.
  o.effect->setParameter(E::kDelayTempo, 0.5f);
  EXPECT_EQ(o.text(E::kDelayTempo), "SYNC");
  o.effect->setParameter(E::kDelaySync, 0.f);
  // With sync off the same setting of 0.5 shows as 40 + 0.5 * 460 = 270.
  EXPECT_EQ(o.text(E::kDelayTempo), "270.0 Bpm");
  // The rate box shows bar divisions while "LFO Sync" is on.
  o.effect->setParameter(E::kLfoRate, 10.f / 22.f + 0.01f);
  // The rate set just above is about 0.4645, or 10.22 twenty-seconds, so it lies a little past the
  // tenth and not exactly on it.
  o.effect->setParameter(E::kLfoSync, 1.f);
  EXPECT_EQ(o.text(E::kLfoRate), "1 Bar");
  o.effect->setParameter(E::kLfoSync, 0.f);
  char hz[64];
  // The expected text starts from the value the effect stored, so float rounding is the same on
  // both sides; here it comes to about 0.85 Hz.
  std::snprintf(hz, sizeof hz, "%.2f Hz", 0.05 * std::pow(440.0, (double)o.effect->getParameter(E::kLfoRate)));
  EXPECT_EQ(o.text(E::kLfoRate), hz);
}

TEST(MerrowDelays2Editor, ChainMenuAndControlsAutomate) {
  Opened o;
  COptionMenu* menu = o.editor->getOrderMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getCurrent(), 0);
  for (long entry = 0; entry < 6; ++entry) {
    menu->setCurrent(entry);
    // Changing the control alone is not the whole path: the test makes the listener call itself,
    // and the editor must turn entry 3, for example, into 0.6.
    o.editor->valueChanged(menu);
    EXPECT_NEAR(o.effect->getParameter(E::kFxMode), entry * 0.2f, 1e-3) << entry;
  }
  char text[256] = {};  // the kit's entry text length
  o.effect->setParameter(E::kFxMode, 0.4f);
  // Now the other direction: a parameter set on the effect must move the menu, 0.4 / 0.2 giving
  // entry 2, and the call also fills in that entry's text.
  EXPECT_EQ(menu->getCurrent(text), 2);
  EXPECT_STREQ(text, "Delays -> Filters -> Drive");

  const struct {
    VstInt32 tag;
    float value;
  } sliderMoves[] = {{E::kLowCut, 0.7f}, {E::kFeedback, 0.25f}, {E::kDelayTempo, 0.9f}, {E::kStereoWidth, 0.4f}};
  for (const auto& m : sliderMoves) {
    CVerticalMerrowSlider* s = o.editor->getSlider(m.tag);
    ASSERT_NE(s, nullptr) << m.tag;
    s->setValue(m.value);
    o.editor->valueChanged(s);
    EXPECT_FLOAT_EQ(o.effect->getParameter(m.tag), m.value) << m.tag;
    // The number box sharing the slider's tag has to follow at once, with no idle call in between.
    EXPECT_FLOAT_EQ(o.editor->getBox(m.tag)->getValue(), m.value) << m.tag;
  }
  for (VstInt32 tag : {E::kBypass, E::kInLoop, E::kLeftDot, E::kRightTriplet, E::kRightOn}) {
    COnOffButton* b = o.editor->getButton(tag);
    ASSERT_NE(b, nullptr) << tag;
    // Flipping whatever state the button is in makes each step a real change, whichever way the
    // parameter stands by default.
    b->setValue(b->getValue() > 0.5f ? 0.f : 1.f);
    o.editor->valueChanged(b);
    EXPECT_FLOAT_EQ(o.effect->getParameter(tag), b->getValue()) << tag;
  }
  CHorizontalSwitch* left = o.editor->getTimeSwitch(0);
  left->setValue(1.f);
  o.editor->valueChanged(left);
  EXPECT_NEAR(o.effect->getParameter(E::kLeftTime), 1.f, 1e-3);
  o.effect->setParameter(E::kRightTime, 0.2f);
  // The left switch was tested from control to parameter; the right one is tested from parameter
  // to control.
  EXPECT_NEAR(o.editor->getTimeSwitch(1)->getValue(), 0.2f, 1e-3);
}

TEST(MerrowDelays2Editor, MetersAndLfoDisplaysFollowTheEffectOnIdle) {
  Opened o;
  // The left input is louder than the right so that swapped input meters would show up in the
  // comparison below.
  std::vector<float> l(4096, 0.7f), r(4096, 0.3f), ol(4096), orr(4096);
  float* in[2] = {l.data(), r.data()};
  float* out[2] = {ol.data(), orr.data()};
  o.effect->processBlock(in, out, 4096, 2, 2);
  // The displays are read only after idle, which is where the editor picks up the values that
  // processing left in the effect.
  o.editor->idle();
  for (int k = 0; k < 4; ++k)
    EXPECT_FLOAT_EQ(o.editor->getMeter(k)->getValue(), o.effect->getParameter(E::kFirstMeterIndex + k)) << k;
  EXPECT_GT(o.editor->getMeter(0)->getValue(), o.editor->getMeter(1)->getValue());
  // LFO off: the display rests empty and the mirror full.
  EXPECT_EQ(o.editor->getLfoDisplay(0)->getValue(), 0.f);
  EXPECT_EQ(o.editor->getLfoDisplay(1)->getValue(), 1.f);
  o.effect->setParameter(E::kLfoOn, 1.f);
  o.effect->processBlock(in, out, 4096, 2, 2);
  o.editor->idle();
  const float v = o.effect->getParameter(E::kFirstMeterIndex + 4);
  EXPECT_FLOAT_EQ(o.editor->getLfoDisplay(0)->getValue(), v);
  // The second LFO display is the complement of the first, so the two values add up to 1.
  EXPECT_FLOAT_EQ(o.editor->getLfoDisplay(1)->getValue(), 1.f - v);
}
