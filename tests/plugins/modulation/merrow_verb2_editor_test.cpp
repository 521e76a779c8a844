// The Merrow Verb 2 editor opened in-process on a headless window: every
// control where the layout puts it with the effect's value, the number box
// texts, the "Reverb Time" text following "Rev-Size", controls automating
// their parameters, and the meters on idle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CMerrowVerb2Editor.h"
#include "CMerrowVerb2Effect.h"
#include "CNumberBox.h"
#include "COnOffButton.h"
#include "CVerticalMerrowSlider.h"
#include "CVuMeter.h"
#include "EditorWindow.h"
#include "ResourceTable.h"

namespace {

using E = CMerrowVerb2Effect;

// Plain pictures of the sizes the editor expects, installed as resources.
void installPictures() {
  // The entries carry raw pointers into bytes, so both vectors are static and outlast the call.
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  const struct {
    long id;
    int width, height;
  } pictures[] = {{10001, 640, 422}, {10002, 54, 62}, {10003, 21, 20}, {10004, 137, 72}, {10300, 19, 36},
                  {10301, 19, 36},   {10303, 78, 44}, {10500, 7, 201}, {10501, 7, 201}};
  bytes.clear();
  entries.clear();
  for (const auto& p : pictures)
    bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  // The index pairs bytes[i] with pictures[i], so the pictures must be encoded in table order.
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{pictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  // Emptied first, so that a second call in the same process replaces the pictures instead of
  // adding the same ids again.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// Keeps an effect and its open editor for the length of one test. The pictures must be installed
// before the editor opens, and the window must be zeroed and declared before it is handed over.
// The effect owns nothing here beyond the test: editor is a plain pointer obtained from it and is
// not deleted.
class Opened {
 public:
  Opened() {
    installPictures();
    effect = std::make_unique<E>(nullptr);
    editor = dynamic_cast<CMerrowVerb2Editor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
    // A constructor cannot use ASSERT, which returns from the function, so a failed open is
    // recorded here and the test body still runs.
    EXPECT_TRUE(editor && editor->open(&window));
  }
  ~Opened() {
    // A test may already have closed the editor itself. Closing comes before the window is
    // retracted, and the effect is destroyed only after this body, as a member.
    if (editor && editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  // The tag must have a number box and the editor must be open, because the result of getBox is
  // used without a null check.
  std::string text(VstInt32 tag) {
    char s[128] = {};
    editor->getBox(tag)->getDisplayString(s);
    return s;
  }
  std::unique_ptr<E> effect;
  CMerrowVerb2Editor* editor = nullptr;
  EditorWindow window;
};

enum class Kind { kButton, kSlider, kBox };

// Columns are 100 pixels apart and a slider is 5 by 44: slider(1, 86) spans 253,86 to 258,130.
CRect slider(int k, CCoord top) { return CRect(153 + 100 * k, top, 158 + 100 * k, top + 44); }
// A box is 77 by 28 and ends 3 pixels left of its column's slider: box(1, 104) spans 173 to 250,
// where the slider starts at 253.
CRect box(int k, CCoord top) { return CRect(73 + 100 * k, top, 150 + 100 * k, top + 28); }

// Tags with both a slider and a box appear twice, once for each kind; 17 and 18 have a box alone.
// The room switch and the meters have no Kind and are checked separately.
const struct {
  Kind kind;
  VstInt32 tag;
  CRect rect;
} kControls[] = {
    {Kind::kButton, 1, CRect(537, 394, 615, 416)},
    {Kind::kButton, 2, CRect(48, 91, 69, 101)},
    {Kind::kButton, 7, CRect(48, 185, 69, 195)},
    {Kind::kButton, 6, CRect(392, 92, 446, 123)},
    {Kind::kButton, 12, CRect(48, 301, 69, 311)},
    {Kind::kSlider, 3, slider(0, 86)},
    {Kind::kSlider, 4, slider(1, 86)},
    {Kind::kSlider, 5, slider(2, 86)},
    {Kind::kSlider, 8, slider(0, 180)},
    {Kind::kSlider, 9, slider(1, 180)},
    {Kind::kSlider, 10, slider(2, 180)},
    {Kind::kSlider, 11, slider(3, 180)},
    {Kind::kSlider, 13, slider(0, 296)},
    {Kind::kSlider, 14, slider(1, 296)},
    {Kind::kSlider, 15, slider(2, 296)},
    {Kind::kSlider, 16, slider(3, 296)},
    {Kind::kBox, 3, box(0, 104)},
    {Kind::kBox, 4, box(1, 104)},
    {Kind::kBox, 5, box(2, 104)},
    {Kind::kBox, 8, box(0, 198)},
    {Kind::kBox, 9, box(1, 198)},
    {Kind::kBox, 10, box(2, 198)},
    {Kind::kBox, 11, box(3, 198)},
    {Kind::kBox, 13, box(0, 315)},
    {Kind::kBox, 14, box(1, 315)},
    {Kind::kBox, 15, box(2, 315)},
    {Kind::kBox, 16, box(3, 315)},
    {Kind::kBox, 17, CRect(539, 69, 614, 88)},
    {Kind::kBox, 18, CRect(539, 111, 614, 130)},
};

// Returns the common base so that one loop can check all three kinds. A null result means the
// editor has no such control.
CControl* find(CMerrowVerb2Editor* e, Kind kind, VstInt32 tag) {
  switch (kind) {
    case Kind::kButton:
      return e->getButton(tag);
    case Kind::kSlider:
      return e->getSlider(tag);
    case Kind::kBox:
      return e->getBox(tag);
  }
  return nullptr;
}

}  // namespace

TEST(MerrowVerb2Editor, EveryControlSitsInItsPlaceWithTheEffectsValue) {
  Opened o;
  EXPECT_EQ(o.editor->getFrame()->getWidth(), 640);
  EXPECT_EQ(o.editor->getFrame()->getHeight(), 422);
  for (const auto& c : kControls) {
    CControl* control = find(o.editor, c.kind, c.tag);
    ASSERT_NE(control, nullptr) << c.tag;
    EXPECT_EQ(control->getViewSize(), c.rect) << c.tag;
    EXPECT_EQ(control->getTag(), c.tag);
    EXPECT_FLOAT_EQ(control->getValue(), o.effect->getParameter(c.tag)) << c.tag;
  }
  ASSERT_NE(o.editor->getRoomSwitch(), nullptr);
  EXPECT_EQ(o.editor->getRoomSwitch()->getViewSize(), CRect(341, 380, 478, 404));
  EXPECT_FLOAT_EQ(o.editor->getRoomSwitch()->getValue(), o.effect->getParameter(E::kRevSize));
  // The meters stand in two pairs, 13 pixels apart within a pair, each 7 by 201 like pictures
  // 10500 and 10501.
  const CCoord left[4] = {538, 551, 592, 605};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(o.editor->getMeter(k)->getViewSize(), CRect(left[k], 167, left[k] + 7, 368));
  // Closed by hand to see the accessors turn null; the destructor then finds the editor closed and
  // skips its own close.
  o.editor->close();
  EXPECT_EQ(o.editor->getBox(3), nullptr);
  EXPECT_EQ(o.editor->getMeter(0), nullptr);
  o.editor->idle();  // closed: nothing to do
}

TEST(MerrowVerb2Editor, NumberBoxTexts) {
  Opened o;
  // At the defaults (medium room).
  EXPECT_EQ(o.text(3), "12.0 dB");
  EXPECT_EQ(o.text(4), "0.0 dB");
  EXPECT_EQ(o.text(8), "25.0 ms");
  EXPECT_EQ(o.text(9), "2.7 Sec");
  EXPECT_EQ(o.text(10), "5.0");
  EXPECT_EQ(o.text(11), "100.0 %");
  EXPECT_EQ(o.text(13), "20.00 Hz");
  EXPECT_EQ(o.text(15), "41.0 %");
  EXPECT_EQ(o.text(17), "0.0 dB");
  // Each value is set on the effect and read from the box, so the path from host to editor is
  // covered too. The texts for 13 fit a straight line from 20 Hz: 819.20 is halfway to 1618.4,
  // which is shown as 1.62 Khz.
  const struct {
    VstInt32 tag;
    float value;
    const char* text;
  } cases[] = {{3, 0.f, "-18.0 dB"},   {5, 1.f, "18.0 dB"},   {4, 0.5f, "0.0 dB"},     {8, 1.f, "200.0 ms"},
               {10, 0.33f, "3.3"},     {13, 1.f, "1.62 Khz"}, {13, 0.5f, "819.20 Hz"}, {14, 0.f, "2.82 Khz"},
               {14, 1.f, "20.00 Khz"}, {16, 0.f, "0.0 %"},    {17, 0.f, "-12.0 dB"},   {18, 1.f, "12.0 dB"},
               {18, 0.5f, "0.0 dB"}};
  for (const auto& c : cases) {
    o.effect->setParameter(c.tag, c.value);
    EXPECT_EQ(o.text(c.tag), c.text) << c.tag << " " << c.value;
  }
}

TEST(MerrowVerb2Editor, ReverbTimeTextFollowsTheRoomSize) {
  Opened o;
  o.effect->setParameter(E::kReverbTime, 0.36f);
  const struct {
    float revSize;
    const char* text;
  } cases[] = {{0.f, "0.8 Sec"}, {1.f, "6.2 Sec"}, {0.5f, "2.7 Sec"}, {0.2f, "0.8 Sec"}};
  // One time setting gives three texts: for the large room 6 * 0.36 + 4 = 6.16, shown as 6.2. The
  // last row, 0.2, must read as the small room again after the medium one.
  for (const auto& c : cases) {
    o.effect->setParameter(E::kRevSize, c.revSize);
    EXPECT_EQ(o.text(E::kReverbTime), c.text) << c.revSize;
    EXPECT_FLOAT_EQ(o.editor->getRoomSwitch()->getValue(), o.effect->getParameter(E::kRevSize));
  }
}

TEST(MerrowVerb2Editor, ControlsAutomateAndFollowTheirParameters) {
  Opened o;
  const struct {
    Kind kind;
    VstInt32 tag;
    float value;
  } moves[] = {{Kind::kSlider, 9, 0.75f},
               {Kind::kBox, 17, 0.2f},
               {Kind::kButton, 6, 1.f},
               {Kind::kSlider, 14, 0.4f},
               {Kind::kButton, 1, 1.f}};
  for (const auto& m : moves) {
    CControl* control = find(o.editor, m.kind, m.tag);
    control->setValue(m.value);
    // valueChanged receives only the control, so the new value has to be in the control
    // beforehand.
    o.editor->valueChanged(control);
    EXPECT_FLOAT_EQ(o.effect->getParameter(m.tag), m.value) << m.tag;
  }
  o.editor->getRoomSwitch()->setValue(1.f);
  o.editor->valueChanged(o.editor->getRoomSwitch());
  // The definition keeps the room as a plain number, 2 for the large room, where the switch reads
  // 1.
  EXPECT_EQ(o.effect->getDefinition(E::kRevSize)->value, 2.f);
  // Relies on the 0.75 that the first move left in the reverb time.
  EXPECT_EQ(o.text(E::kReverbTime), "8.5 Sec");  // 6 * 0.75 + 4
  // The host's changes reach slider and box alike.
  o.effect->setParameter(E::kDamper, 0.1f);
  EXPECT_FLOAT_EQ(o.editor->getSlider(10)->getValue(), 0.1f);
  EXPECT_FLOAT_EQ(o.editor->getBox(10)->getValue(), 0.1f);
  o.effect->setParameter(E::kFiltersOnOff, 0.f);
  EXPECT_FLOAT_EQ(o.editor->getButton(12)->getValue(), 0.f);
}

TEST(MerrowVerb2Editor, MetersFollowTheEffectOnIdle) {
  Opened o;
  std::vector<float> l(4096, 0.f), r(4096, 0.f), ol(4096), orr(4096);
  // The peaks sit in the last sample of the block, so no silence follows them before the meters
  // are read.
  l[4095] = 0.7f;
  r[4095] = 0.3f;
  float* in[2] = {l.data(), r.data()};
  float* out[2] = {ol.data(), orr.data()};
  o.effect->processBlock(in, out, 4096, 2, 2);
  // The block must come first: it produces the readings that idle then carries to the controls.
  o.editor->idle();
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(o.editor->getMeter(k)->getValue(), o.effect->getParameter(26 + k)) << k;
    // Equality alone would also hold with everything stuck at zero.
    EXPECT_GT(o.editor->getMeter(k)->getValue(), 0.f) << k;
  }
  // A meter shows the peak raised to 0.485, so 0.7 reads about 0.841 and 0.3 about 0.558.
  EXPECT_NEAR(o.editor->getMeter(0)->getValue(), std::pow(0.7f, 0.485f), 1e-6);
  EXPECT_NEAR(o.editor->getMeter(1)->getValue(), std::pow(0.3f, 0.485f), 1e-6);
}
