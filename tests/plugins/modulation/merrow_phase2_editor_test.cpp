// The Merrow Phase 2 editor opened in-process on a headless window: every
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
#include "CMerrowPhase2Editor.h"
#include "CMerrowPhase2Effect.h"
#include "CNumberBox.h"
#include "COnOffButton.h"
#include "CVerticalMerrowSlider.h"
#include "CVerticalSwitch.h"
#include "CVuMeter.h"
#include "EditorWindow.h"
#include "ResourceTable.h"

namespace {

using E = CMerrowPhase2Effect;

// Plain pictures of the sizes the editor expects, installed as resources.
void installPictures() {
  // Static because the entries hold raw pointers into these bytes, which must outlive this call.
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  const struct {
    long id;
    int width, height;
  } pictures[] = {{10001, 640, 418}, {10002, 54, 62}, {10004, 21, 330}, {10005, 58, 62}, {10006, 58, 62},
                  {10007, 58, 62},   {10303, 78, 44}, {10300, 19, 36},  {10301, 19, 36}, {10500, 7, 201},
                  {10501, 7, 201},   {10700, 4, 45},  {10701, 4, 45},   {10702, 4, 45}};
  // Every Opened calls this again. Without the clearing, a second call would leave 28 pictures in
  // bytes, and the loop below would index past the 14 rows of pictures.
  bytes.clear();
  entries.clear();
  for (const auto& p : pictures) bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  // Index i pairs an id with its encoded bytes, so both lists must keep the same order.
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{pictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  // Drops the entries of an earlier call, whose pictures were freed by the clearing above.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// Holds one effect with its editor open for the length of a test. The pictures are installed and
// the window declared before open; the destructor closes the editor before it retracts the window,
// and the effect goes last. The editor pointer is borrowed from the effect and is not deleted
// here.
class Opened {
 public:
  Opened() {
    installPictures();
    effect = std::make_unique<E>(nullptr);
    // Gives null when the effect's editor is of another type, which the check on open reports.
    editor = dynamic_cast<CMerrowPhase2Editor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
    // A constructor cannot use ASSERT, which returns from its function, so a failed open is only
    // recorded.
    EXPECT_TRUE(editor && editor->open(&window));
  }
  ~Opened() {
    // A test may already have closed the editor itself, hence the isOpen check.
    if (editor && editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  // Needs an open editor and a tag that has a number box, since the result of getBox is used
  // unchecked.
  std::string text(VstInt32 tag) {
    char s[128] = {};
    editor->getBox(tag)->getDisplayString(s);
    return s;
  }
  std::unique_ptr<E> effect;
  CMerrowPhase2Editor* editor = nullptr;
  EditorWindow window;
};

// A tag alone does not identify a control: tag 7, for instance, has both a slider and a box.
enum class Kind { kButton, kSlider, kBox };
const struct {
  Kind kind;
  VstInt32 tag;
  // Left, top, right, bottom. For example 319, 71, 373, 102 is 54 by 31, the full width and half
  // the height of the 54 by 62 picture.
  CRect rect;
} kControls[] = {
    {Kind::kButton, 1, CRect(538, 389, 616, 411)},  {Kind::kButton, 2, CRect(319, 71, 373, 102)},
    {Kind::kButton, 10, CRect(278, 216, 336, 247)}, {Kind::kButton, 11, CRect(278, 257, 336, 288)},
    {Kind::kButton, 12, CRect(278, 311, 336, 342)}, {Kind::kSlider, 3, CRect(264, 121, 269, 165)},
    {Kind::kSlider, 4, CRect(364, 121, 369, 165)},  {Kind::kSlider, 6, CRect(141, 230, 146, 274)},
    {Kind::kSlider, 7, CRect(241, 230, 246, 274)},  {Kind::kSlider, 14, CRect(440, 230, 445, 274)},
    {Kind::kSlider, 8, CRect(141, 297, 146, 341)},  {Kind::kSlider, 9, CRect(241, 297, 246, 341)},
    {Kind::kSlider, 13, CRect(440, 297, 445, 341)}, {Kind::kBox, 3, CRect(188, 134, 262, 162)},
    {Kind::kBox, 4, CRect(288, 134, 362, 162)},     {Kind::kBox, 6, CRect(65, 244, 139, 272)},
    {Kind::kBox, 7, CRect(165, 244, 239, 272)},     {Kind::kBox, 14, CRect(364, 244, 438, 272)},
    {Kind::kBox, 8, CRect(65, 311, 139, 339)},      {Kind::kBox, 9, CRect(165, 311, 239, 339)},
    {Kind::kBox, 13, CRect(364, 311, 438, 339)},    {Kind::kBox, 15, CRect(538, 68, 613, 87)},
    {Kind::kBox, 16, CRect(538, 108, 613, 127)},
};

CControl* find(CMerrowPhase2Editor* e, Kind kind, VstInt32 tag) {
  switch (kind) {
    case Kind::kButton: return e->getButton(tag);
    case Kind::kSlider: return e->getSlider(tag);
    case Kind::kBox: return e->getBox(tag);
  }
  // Reached only if kind holds none of the three listed values.
  return nullptr;
}

}  // namespace

TEST(MerrowPhase2Editor, EveryControlSitsInItsPlaceWithTheEffectsValue) {
  Opened o;
  EXPECT_EQ(o.editor->getFrame()->getWidth(), 640);
  EXPECT_EQ(o.editor->getFrame()->getHeight(), 418);
  for (const auto& c : kControls) {
    CControl* control = find(o.editor, c.kind, c.tag);
    ASSERT_NE(control, nullptr) << c.tag;
    EXPECT_EQ(control->getViewSize(), c.rect) << c.tag;
    EXPECT_EQ(control->getTag(), c.tag);
    // A control's tag is also its parameter index, so the tag alone finds the value to compare.
    EXPECT_FLOAT_EQ(control->getValue(), o.effect->getParameter(c.tag)) << c.tag;
  }
  ASSERT_NE(o.editor->getWaveSwitch(), nullptr);
  // The switch has its own getter and so is checked apart from the table. It is 21 by 66, one
  // fifth of the height of the 21 by 330 picture.
  EXPECT_EQ(o.editor->getWaveSwitch()->getViewSize(), CRect(392, 85, 413, 151));
  EXPECT_FLOAT_EQ(o.editor->getWaveSwitch()->getValue(), o.effect->getParameter(E::kLfoWave));
  const CRect meters[4] = {CRect(538, 162, 545, 363), CRect(551, 162, 558, 363), CRect(592, 162, 599, 363),
                           CRect(605, 162, 612, 363)};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(o.editor->getMeter(k)->getViewSize(), meters[k]);
  EXPECT_EQ(o.editor->getLfoDisplay(0)->getViewSize(), CRect(437, 72, 441, 117));
  EXPECT_EQ(o.editor->getLfoDisplay(1)->getViewSize(), CRect(437, 119, 441, 164));
  o.editor->close();
  // Closing makes the getters return null, so control pointers fetched earlier must not be used
  // after it.
  EXPECT_EQ(o.editor->getBox(3), nullptr);
  EXPECT_EQ(o.editor->getMeter(0), nullptr);
}

TEST(MerrowPhase2Editor, NumberBoxTexts) {
  Opened o;
  // At the defaults.
  EXPECT_EQ(o.text(3), "1.00 Hz");
  EXPECT_EQ(o.text(4), "100.0 %");
  EXPECT_EQ(o.text(6), "12-Stage");
  EXPECT_EQ(o.text(7), "25.0 %");
  EXPECT_EQ(o.text(8), "226.40 Hz");
  EXPECT_EQ(o.text(9), "2.00 Khz");
  EXPECT_EQ(o.text(13), "Off");
  EXPECT_EQ(o.text(14), "Off");
  EXPECT_EQ(o.text(15), "0.0 dB");
  EXPECT_EQ(o.text(16), "50.0 %");
  // The rows pin the ends of each law. Output level runs as -24 + 48x dB, so 0 gives -24.0 and 1
  // gives 24.0; stages run from 2 to 24. Zero reads "Off" for tag 4 but "0.0 %" for tag 16.
  const struct {
    VstInt32 tag;
    float value;
    const char* text;
  } cases[] = {{14, 1.f, "180 D"},      {14, 0.5f, "90 D"},     {6, 0.f, "2-Stage"},  {6, 1.f, "24-Stage"},
               {4, 0.f, "Off"},         {7, 0.333f, "33.3 %"},  {8, 0.f, "90.00 Hz"}, {9, 1.f, "6.00 Khz"},
               {15, 0.f, "-24.0 dB"},   {15, 1.f, "24.0 dB"},   {16, 0.f, "0.0 %"},
               {3, 0.f, "0.05 Hz"},     {3, 1.f, "22.00 Hz"}};
  for (const auto& c : cases) {
    o.effect->setParameter(c.tag, c.value);
    // The text is read with no idle call in between, so setParameter itself has to refresh the
    // box.
    EXPECT_EQ(o.text(c.tag), c.text) << c.tag << " " << c.value;
  }
}

TEST(MerrowPhase2Editor, RateBoxShowsDivisionsWhileSynchronised) {
  Opened o;
  // The division is 22 times the rate with the fraction dropped: 21.5 / 22 gives 21, "1/16 Bar",
  // where rounding up would give 22, "1/32 Bar".
  const struct {
    float rate;
    const char* text;
  } cases[] = {{10.f / 22.f, "1 Bar"}, {0.f, "8 bars"}, {1.f, "1/32 Bar"}, {6.5f / 22.f, "4T bars"},
               {21.5f / 22.f, "1/16 Bar"}};
  o.effect->setParameter(E::kLfoSync, 1.f);
  for (const auto& c : cases) {
    o.effect->setParameter(E::kLfoRate, c.rate);
    EXPECT_EQ(o.text(3), c.text) << c.rate;
  }
  // Inverts the free rate law 0.05 * 440^x for 1 Hz: 1 / 0.05 = 20, so x is about 0.492. It is set
  // while sync is still on, so the next line shows that switching sync off rewrites the text by
  // itself.
  o.effect->setParameter(E::kLfoRate, (float)(std::log(20.0) / std::log(440.0)));
  o.effect->setParameter(E::kLfoSync, 0.f);
  EXPECT_EQ(o.text(3), "1.00 Hz");
}

TEST(MerrowPhase2Editor, ControlsAutomateAndFollowTheirParameters) {
  Opened o;
  const struct {
    Kind kind;
    VstInt32 tag;
    float value;
  } moves[] = {{Kind::kSlider, 7, 0.75f}, {Kind::kBox, 16, 0.2f}, {Kind::kButton, 12, 1.f}, {Kind::kSlider, 13, 0.4f}};
  for (const auto& m : moves) {
    CControl* control = find(o.editor, m.kind, m.tag);
    control->setValue(m.value);
    // The test makes the listener call itself after setValue, and that call carries the control's
    // value to the effect.
    o.editor->valueChanged(control);
    EXPECT_FLOAT_EQ(o.effect->getParameter(m.tag), m.value) << m.tag;
  }
  o.editor->getWaveSwitch()->setValue(0.5f);
  o.editor->valueChanged(o.editor->getWaveSwitch());
  EXPECT_NEAR(o.effect->getParameter(E::kLfoWave), 0.5f, 1e-3);
  // The host's changes reach slider and box alike.
  o.effect->setParameter(E::kResonance, 0.1f);
  // Tag 7 has a slider and a box, and one parameter change must move both.
  EXPECT_FLOAT_EQ(o.editor->getSlider(7)->getValue(), 0.1f);
  EXPECT_FLOAT_EQ(o.editor->getBox(7)->getValue(), 0.1f);
  o.effect->setParameter(E::kLfoWave, 1.f);
  EXPECT_FLOAT_EQ(o.editor->getWaveSwitch()->getValue(), 1.f);
}

TEST(MerrowPhase2Editor, MetersAndLfoDisplaysFollowTheEffectOnIdle) {
  Opened o;
  // Set before any audio runs, so the LFO reading is 0 at the first idle.
  o.effect->setParameter(E::kLfoDepth, 0.f);
  std::vector<float> l(4096, 0.7f), r(4096, 0.3f), ol(4096), orr(4096);
  float* in[2] = {l.data(), r.data()};
  float* out[2] = {ol.data(), orr.data()};
  o.effect->processBlock(in, out, 4096, 2, 2);
  // The level and LFO controls are compared only after idle, which brings them up to the effect's
  // current readings.
  o.editor->idle();
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(o.editor->getMeter(k)->getValue(), o.effect->getParameter(E::kFirstMeterIndex + k)) << k;
    EXPECT_GT(o.editor->getMeter(k)->getValue(), 0.f) << k;
  }
  // The meter parameter is the level raised to 0.485, so a left input of 0.7 reads about 0.841.
  EXPECT_NEAR(o.effect->getParameter(E::kFirstMeterIndex), std::pow(0.7f, 0.485f), 1e-3);
  // Depth 0: the display stays empty and the mirror full.
  EXPECT_EQ(o.editor->getLfoDisplay(0)->getValue(), 0.f);
  EXPECT_EQ(o.editor->getLfoDisplay(1)->getValue(), 1.f);
  o.effect->setParameter(E::kLfoDepth, 1.f);
  // The new depth needs another processed block before the LFO reading can change, and then
  // another idle to show it.
  o.effect->processBlock(in, out, 1000, 2, 2);
  o.editor->idle();
  // The LFO reading follows the four level meters, hence the offset of 4.
  const float lfo = o.effect->getParameter(E::kFirstMeterIndex + 4);
  EXPECT_GT(lfo, 0.f);
  EXPECT_FLOAT_EQ(o.editor->getLfoDisplay(0)->getValue(), lfo);
  // The second display shows the complement, so the two values add up to 1.
  EXPECT_FLOAT_EQ(o.editor->getLfoDisplay(1)->getValue(), 1.f - lfo);
}
