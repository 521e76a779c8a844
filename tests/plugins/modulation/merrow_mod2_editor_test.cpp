// The Merrow Mod 2 editor opened in-process on a headless window: every
// control where the layout puts it with the effect's value, the number box
// texts, the rate box following "LFO Sync", controls automating their
// parameters, and the meters and LFO displays on idle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "BmpCodec.h"
#include "CFrame.h"
#include "CLFOMeter.h"
#include "CMerrowMod2Editor.h"
#include "CMerrowMod2Effect.h"
#include "CNumberBox.h"
#include "COnOffButton.h"
#include "CVerticalMerrowSlider.h"
#include "CHorizontalSwitch.h"
#include "CVerticalSwitch.h"
#include "CVuMeter.h"
#include "EditorWindow.h"
#include "ResourceTable.h"

namespace {

using E = CMerrowMod2Effect;

// Plain pictures of the sizes the editor expects, installed as resources.
void installPictures() {
  // The entries hold raw pointers into the encoded pictures, so both vectors are static and stay
  // alive after the function returns.
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  const struct {
    long id;
    int width, height;
  } pictures[] = {{10001, 600, 400}, {10002, 54, 62}, {10003, 40, 68}, {10004, 21, 330}, {10005, 58, 62},
                  {10006, 58, 44},   {10303, 78, 44}, {10300, 19, 36},  {10301, 19, 36}, {10500, 7, 201},
                  {10501, 7, 201},   {10700, 4, 45},  {10701, 4, 45},   {10702, 4, 45}};
  bytes.clear();
  entries.clear();
  for (const auto& p : pictures) bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  // Entry i pairs the id of pictures[i] with the buffer of bytes[i], so both lists must keep the
  // same order. The entries are made in a second pass, once every buffer exists.
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{pictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  // The table is one shared instance and each Opened installs its pictures again, so the entries
  // of the previous test are dropped before the new ones go in.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// Holds an effect with its editor open on a declared window for the length of one test. The editor
// is a raw pointer obtained from the effect and must not be used after it. The destructor body
// runs before the members are destroyed, so the editor closes while both effect and window still
// exist.
class Opened {
 public:
  Opened() {
    installPictures();
    effect = std::make_unique<E>(nullptr);
    editor = dynamic_cast<CMerrowMod2Editor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
    // An ASSERT would return from the function, which a constructor does not allow, so a failure
    // is only recorded here. The && keeps open from being called on a null editor.
    EXPECT_TRUE(editor && editor->open(&window));
  }
  ~Opened() {
    if (editor && editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  // Asks the number box for its text at the moment of the call, so a test can set a parameter and
  // read the result straight away.
  std::string text(VstInt32 tag) {
    char s[128] = {};
    editor->getBox(tag)->getDisplayString(s);
    return s;
  }
  std::unique_ptr<E> effect;
  CMerrowMod2Editor* editor = nullptr;
  EditorWindow window;
};

// A tag alone does not name one control: tags 4, 5 and 8 to 11 each belong to a slider and to a
// number box.
enum class Kind { kButton, kSlider, kBox, kSwitch };
// The tag doubles as the parameter index passed to getParameter and setParameter. The rectangles
// give left, top, right and bottom, so tag 3 at 276, 213, 330, 244 is 54 wide and 31 high.
const struct {
  Kind kind;
  VstInt32 tag;
  CRect rect;
} kControls[] = {
    {Kind::kButton, 1, CRect(489, 360, 567, 382)},  {Kind::kButton, 3, CRect(276, 213, 330, 244)},
    {Kind::kButton, 7, CRect(35, 161, 93, 192)},    {Kind::kSwitch, 2, CRect(52, 235, 92, 252)},
    {Kind::kSwitch, 6, CRect(349, 227, 370, 293)},  {Kind::kSwitch, 13, CRect(354, 351, 412, 373)},
    {Kind::kSlider, 4, CRect(221, 263, 226, 307)},  {Kind::kSlider, 5, CRect(321, 263, 326, 307)},
    {Kind::kSlider, 8, CRect(121, 81, 126, 125)},   {Kind::kSlider, 9, CRect(221, 81, 226, 125)},
    {Kind::kSlider, 10, CRect(321, 81, 326, 125)},  {Kind::kSlider, 11, CRect(421, 81, 426, 125)},
    {Kind::kBox, 4, CRect(145, 275, 219, 303)},     {Kind::kBox, 5, CRect(245, 275, 319, 303)},
    {Kind::kBox, 8, CRect(45, 94, 119, 122)},       {Kind::kBox, 9, CRect(145, 94, 219, 122)},
    {Kind::kBox, 10, CRect(245, 94, 319, 122)},     {Kind::kBox, 11, CRect(345, 94, 419, 122)},
    {Kind::kBox, 12, CRect(490, 79, 565, 98)},
};

// Callers check the result with ASSERT_NE before they use it, so a control missing from the layout
// ends the test instead of crashing it.
CControl* find(CMerrowMod2Editor* e, Kind kind, VstInt32 tag) {
  switch (kind) {
    case Kind::kButton: return e->getButton(tag);
    case Kind::kSlider: return e->getSlider(tag);
    case Kind::kBox: return e->getBox(tag);
    case Kind::kSwitch: return e->getSwitch(tag);
  }
  return nullptr;
}

}  // namespace

TEST(MerrowMod2Editor, EveryControlSitsInItsPlaceWithTheEffectsValue) {
  Opened o;
  for (const auto& c : kControls) {
    CControl* control = find(o.editor, c.kind, c.tag);
    ASSERT_NE(control, nullptr) << c.tag;
    EXPECT_EQ(control->getViewSize(), c.rect) << c.tag;
    EXPECT_EQ(control->getTag(), c.tag);
    EXPECT_FLOAT_EQ(control->getValue(), o.effect->getParameter(c.tag)) << c.tag;
  }
  // These are 7 by 201 and the LFO displays below are 4 by 45, the same sizes as the pictures
  // 10500, 10501 and 10700 to 10702.
  const CRect meters[4] = {CRect(490, 132, 497, 333), CRect(503, 132, 510, 333), CRect(544, 132, 551, 333),
                           CRect(557, 132, 564, 333)};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(o.editor->getMeter(k)->getViewSize(), meters[k]);
  EXPECT_EQ(o.editor->getLfoDisplay(0)->getViewSize(), CRect(394, 214, 398, 259));
  EXPECT_EQ(o.editor->getLfoDisplay(1)->getViewSize(), CRect(394, 261, 398, 306));
}

// The cases sit on the edges of the formats. Output level 0.499 is 24 * 0.499 - 12 = -0.024 dB and
// must read "0.0 dB" without a minus sign; stereo width 0.004 is 0.72 of 180 degrees and still
// reads "Off".
TEST(MerrowMod2Editor, NumberBoxTexts) {
  Opened o;
  const struct {
    VstInt32 tag;
    float value;
    const char* text;
  } cases[] = {
      {E::kLfoDepth, 0.f, "Off"},       {E::kLfoDepth, 0.255f, "25.5 %"}, {E::kFeedback, 1.f, "100.0 %"},
      {E::kOverdrive, 0.f, "Off"},      {E::kStereoWidth, 0.f, "Off"},    {E::kStereoWidth, 0.004f, "Off"},
      {E::kStereoWidth, 0.5f, "90 D"},  {E::kStereoWidth, 1.f, "180 D"},  {E::kOutputLevel, 0.5f, "0.0 dB"},
      {E::kOutputLevel, 0.f, "-12.0 dB"}, {E::kOutputLevel, 0.499f, "0.0 dB"}, {E::kOutputLevel, 1.f, "12.0 dB"},
      {E::kMix, 0.f, "0.0 %"},          {E::kMix, 0.5f, "50.0 %"},        {E::kLfoRate, 0.f, "0.05 Hz"},
      {E::kLfoRate, 1.f, "22.00 Hz"},
  };
  for (const auto& c : cases) {
    // No idle call comes between setting and reading, so the text has to be current as soon as
    // setParameter returns.
    o.effect->setParameter(c.tag, c.value);
    EXPECT_EQ(o.text(c.tag), c.text) << c.tag << " " << c.value;
  }
}

TEST(MerrowMod2Editor, RateBoxShowsDivisionsWhileSynchronised) {
  Opened o;
  o.effect->setParameter(E::kLfoSync, 1.f);
  // The half in 7.5 / 22 and 10.5 / 22 aims at the middle of a division, so float rounding cannot
  // tip the value into its neighbour.
  const struct {
    float value;
    const char* text;
  } cases[] = {{0.f, "8 bars"}, {7.5f / 22.f, "2 bars"}, {10.5f / 22.f, "1 Bar"}, {1.f, "1/32 Bar"}};
  for (const auto& c : cases) {
    o.effect->setParameter(E::kLfoRate, c.value);
    EXPECT_EQ(o.text(E::kLfoRate), c.text) << c.value;
  }
  // The rate value is 1 on both sides of the switch: it read "1/32 Bar" while synchronised and
  // must now read in hertz.
  o.effect->setParameter(E::kLfoSync, 0.f);
  o.effect->setParameter(E::kLfoRate, 1.f);
  EXPECT_EQ(o.text(E::kLfoRate), "22.00 Hz");
}

TEST(MerrowMod2Editor, ControlsAutomateAndFollowTheirParameters) {
  Opened o;
  for (const auto& c : kControls) {
    CControl* control = find(o.editor, c.kind, c.tag);
    ASSERT_NE(control, nullptr);
    // Buttons and switches get 1, an end position that exists however many steps they have;
    // sliders and boxes can take a value in between.
    const float v = c.kind == Kind::kSlider || c.kind == Kind::kBox ? 0.25f : 1.f;
    control->setValue(v);
    o.editor->valueChanged(control);
    EXPECT_NEAR(o.effect->getParameter(c.tag), v, 1e-6f) << c.tag;
    // This is the way back, from parameter to control. It also returns shared tags to 0, so when
    // the box of a tag follows its slider, the 0.25 has to come from the box itself.
    o.effect->setParameter(c.tag, 0.f);
    EXPECT_EQ(control->getValue(), 0.f) << c.tag;
  }
}

TEST(MerrowMod2Editor, MetersAndLfoDisplaysFollowTheEffectOnIdle) {
  Opened o;
  // Both inputs are positive because the meters compare signed samples; a negative level would
  // leave them at zero.
  std::vector<float> l(4000, 0.5f), r(4000, 0.25f), ol(4000), orr(4000);
  float* in[2] = {l.data(), r.data()};
  float* out[2] = {ol.data(), orr.data()};
  o.effect->processBlock(in, out, 4000, 2, 2);
  o.editor->idle();
  for (int k = 0; k < 4; ++k) {
    EXPECT_GT(o.editor->getMeter(k)->getValue(), 0.f) << k;
    EXPECT_FLOAT_EQ(o.editor->getMeter(k)->getValue(), o.effect->getParameter(E::kFirstMeterIndex + k)) << k;
  }
  const float lfo = o.effect->getParameter(E::kFirstMeterIndex + 4);
  EXPECT_GT(lfo, 0.f);
  EXPECT_FLOAT_EQ(o.editor->getLfoDisplay(0)->getValue(), lfo);
  // The second display shows the complement of the first, so the two values add up to 1.
  EXPECT_FLOAT_EQ(o.editor->getLfoDisplay(1)->getValue(), 1.f - lfo);
}
