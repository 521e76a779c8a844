// The Merrow Compressor 2 and Merrow Gate 2 editors opened in-process on a
// headless window: every control where the layout puts it with the effect's
// values, the numeric boxes' texts, controls following the effect, controls
// automating their parameters, meters on idle and the program buttons acting
// on release; and through the host's editor command, clicks and drags
// reaching the host.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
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
#include "CMerrowCompressor2Effect.h"
#include "CMerrowDynamicsEditor.h"
#include "CMerrowGate2Effect.h"
#include "CNumberBox.h"
#include "COnOffButton.h"
#include "CVerticalMerrowSlider.h"
#include "CVuMeter.h"
#include "EditorWindow.h"
#include "HostCommands.h"
#include "ResourceTable.h"
#include "TempFolder.h"
#include "merrow_test_support.h"

using namespace merrow_test;

namespace {

// Sizes are those of the whole bitmap, which for buttons is a stack of two states: 10002 is 54 by
// 62, while a button's rectangle, such as 297..351 by 91..122, is 54 by 31. The meter pictures
// match their rectangles one to one, 7 by 201 for 10500 and 12 by 103 for 10600.
struct Picture {
  long id;
  int width, height;  // the whole strip
};

// Plain pictures of the sizes the editors expect, installed as resources.
void installPictures() {
  // Static, because the entries given to the resource table carry raw pointers into these buffers,
  // which have to stay valid after this function returns.
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  const Picture pictures[] = {
      {10001, 594, 390}, {10002, 54, 62}, {10003, 54, 62}, {10004, 54, 62},  {10005, 54, 62},
      {10006, 54, 62},   {10303, 78, 44}, {10300, 19, 36}, {10301, 19, 36},  {10500, 7, 201},
      {10501, 7, 201},   {10600, 12, 103}, {10601, 12, 103},
  };
  // From here until the table is cleared below, its old entries point at freed buffers, so no
  // picture may be looked up in between.
  bytes.clear();
  entries.clear();
  for (const Picture& p : pictures)
    bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  // A second pass, so the pointers are taken once bytes has its final size. Entry i takes its id
  // from pictures[i] and its data from bytes[i], so both must keep the same order.
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{pictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  // Each Opened installs the pictures again in the same process; clearing first keeps the ids from
  // piling up as duplicates.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// A tag alone does not identify a control: a slider and a numeric box share the tag of the
// parameter they both show, so the kind picks the lookup.
enum class Kind { kButton, kSlider, kBox };

// The tag doubles as the index of the parameter in the effect; the tests pass it straight to
// getParameter and setParameter.
struct ControlRow {
  Kind kind;
  VstInt32 tag;
  CRect rect;
};

// Row order matters. Tests use rows 6 and 7 as sliders in both tables (tags 7 and 8 in each), and
// sliders come before the boxes that share their tags. A row inserted ahead of these shifts both
// assumptions.
const ControlRow kCompressorControls[] = {
    {Kind::kButton, 1, CRect(489, 360, 567, 382)}, {Kind::kButton, 2, CRect(297, 91, 351, 122)},
    {Kind::kButton, 3, CRect(361, 91, 415, 122)},  {Kind::kButton, 4, CRect(297, 198, 351, 229)},
    {Kind::kButton, 5, CRect(297, 235, 351, 266)}, {Kind::kButton, 6, CRect(297, 272, 351, 303)},
    {Kind::kSlider, 7, CRect(155, 85, 160, 129)},  {Kind::kSlider, 8, CRect(275, 85, 280, 129)},
    {Kind::kSlider, 9, CRect(155, 195, 160, 239)}, {Kind::kSlider, 10, CRect(275, 195, 280, 239)},
    {Kind::kSlider, 11, CRect(155, 262, 160, 306)}, {Kind::kSlider, 12, CRect(275, 262, 280, 306)},
    {Kind::kBox, 7, CRect(59, 100, 153, 128)},     {Kind::kBox, 8, CRect(179, 100, 273, 128)},
    {Kind::kBox, 9, CRect(59, 210, 153, 238)},     {Kind::kBox, 10, CRect(179, 210, 273, 238)},
    {Kind::kBox, 11, CRect(59, 277, 153, 305)},    {Kind::kBox, 12, CRect(179, 277, 273, 305)},
    {Kind::kBox, 13, CRect(490, 79, 565, 98)},
};
// With four buttons instead of six, the sliders begin at row 4 here, which still leaves sliders
// with tags 7 and 8 at rows 6 and 7.
const ControlRow kGateControls[] = {
    {Kind::kButton, 1, CRect(489, 360, 567, 382)}, {Kind::kButton, 2, CRect(297, 91, 351, 122)},
    {Kind::kButton, 3, CRect(361, 91, 415, 122)},  {Kind::kButton, 4, CRect(321, 201, 375, 232)},
    {Kind::kSlider, 5, CRect(155, 85, 160, 129)},  {Kind::kSlider, 6, CRect(275, 85, 280, 129)},
    {Kind::kSlider, 7, CRect(155, 195, 160, 239)}, {Kind::kSlider, 8, CRect(275, 195, 280, 239)},
    {Kind::kSlider, 9, CRect(155, 262, 160, 306)}, {Kind::kSlider, 10, CRect(275, 262, 280, 306)},
    {Kind::kSlider, 11, CRect(395, 262, 400, 306)}, {Kind::kBox, 5, CRect(59, 100, 153, 128)},
    {Kind::kBox, 6, CRect(179, 100, 273, 128)},    {Kind::kBox, 7, CRect(59, 210, 153, 238)},
    {Kind::kBox, 8, CRect(179, 210, 273, 238)},    {Kind::kBox, 9, CRect(59, 277, 153, 305)},
    {Kind::kBox, 10, CRect(179, 277, 273, 305)},   {Kind::kBox, 11, CRect(299, 277, 393, 305)},
};

// What differs between the two plug-ins. The name is also compared with the About entry and used
// as a preset folder name, so it is more than a trace label.
struct Case {
  const char* name;
  CTarnwellVST* (*make)();
  const ControlRow* controls;
  size_t controlCount;
  CRect gainMeter;
};

// Other tables refer to these by position: caseIndex 0 is the compressor and 1 the gate.
const Case kCases[] = {
    {"Merrow Compressor 2", [] { return (CTarnwellVST*)new CMerrowCompressor2Effect(nullptr); }, kCompressorControls,
     sizeof(kCompressorControls) / sizeof(kCompressorControls[0]), CRect(384, 202, 396, 305)},
    {"Merrow Gate 2", [] { return (CTarnwellVST*)new CMerrowGate2Effect(nullptr); }, kGateControls,
     sizeof(kGateControls) / sizeof(kGateControls[0]), CRect(422, 196, 434, 299)},
};

// Owns one effect and the fake window its editor opens on. The editor pointer is borrowed from the
// effect and is not deleted here. Construction does not open the editor, so a test can set
// parameters first and see whether open picks them up.
class Opened {
 public:
  explicit Opened(const Case& c) {
    installPictures();
    effect.reset(c.make());
    // Gives null if the effect's editor is of another type; the first test asserts on that, and
    // the destructor allows for it.
    editor = dynamic_cast<CMerrowDynamicsEditor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  // The editor is closed while its window is still declared; the effect, and the editor obtained
  // from it, go afterwards with the members.
  ~Opened() {
    if (editor && editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  // ASSERT_TRUE returns without a value, so it needs a void function and could not stand in the
  // constructor. May be called again after the editor has been closed.
  void open() { ASSERT_TRUE(editor->open(&window)); }
  CControl* control(const ControlRow& row) const {
    switch (row.kind) {
      case Kind::kButton: return editor->getButton(row.tag);
      case Kind::kSlider: return editor->getSlider(row.tag);
      case Kind::kBox: return editor->getBox(row.tag);
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return nullptr;
  }
  // Sets the value on the box itself and does not call valueChanged, so this tests the formatting
  // alone. A missing box yields a text that fails the comparison readably instead of a null
  // dereference.
  std::string boxText(VstInt32 tag, float value) {
    CNumberBox* box = editor->getBox(tag);
    if (!box) return "(no box)";
    box->setValue(value);
    char text[CNumberBox::kTextSize] = {0};
    box->getDisplayString(text);
    return text;
  }

  std::unique_ptr<CTarnwellVST> effect;
  CMerrowDynamicsEditor* editor = nullptr;
  EditorWindow window;
};

// The report line of parameter index, or empty.
}  // namespace

TEST(MerrowEditor, OpensWithEveryControlInPlace) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    ASSERT_NE(o.editor, nullptr);
    // Set before opening, so the comparisons below show that open reads the effect's current
    // values. Slider and box 7 must show 0.3, and must also take 0.3 as their default value.
    o.effect->setParameter(2, 0.f);
    o.effect->setParameter(7, 0.3f);
    o.open();
    EXPECT_EQ(o.editor->getFrame()->getWidth(), 594);
    EXPECT_EQ(o.editor->getFrame()->getHeight(), 390);
    for (size_t i = 0; i < c.controlCount; ++i) {
      const ControlRow& row = c.controls[i];
      SCOPED_TRACE(testing::Message() << "tag " << row.tag << " kind " << (int)row.kind);
      CControl* control = o.control(row);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control->getViewSize(), row.rect);
      EXPECT_EQ(control->getTag(), row.tag);
      EXPECT_EQ(control->getValue(), o.effect->getParameter(row.tag));
      if (row.kind != Kind::kButton) {
        EXPECT_EQ(control->getDefaultValue(), control->getValue());
      }
      if (row.kind == Kind::kBox) {
        // Each box shows the part of the background it covers.
        EXPECT_EQ(control->getBackOffset(), CPoint(row.rect.left, row.rect.top));
      }
    }
    // In the order of the first four meter slots, which the loop below casts from k.
    const CRect levels[] = {CRect(490, 132, 497, 333), CRect(503, 132, 510, 333), CRect(544, 132, 551, 333),
                            CRect(557, 132, 564, 333)};
    for (int k = 0; k < 4; ++k) {
      ASSERT_NE(o.editor->getMeter((CMerrowDynamicsEditor::MeterSlot)k), nullptr);
      EXPECT_EQ(o.editor->getMeter((CMerrowDynamicsEditor::MeterSlot)k)->getViewSize(), levels[k]);
    }
    ASSERT_NE(o.editor->getMeter(CMerrowDynamicsEditor::kGainMeter), nullptr);
    EXPECT_EQ(o.editor->getMeter(CMerrowDynamicsEditor::kGainMeter)->getViewSize(), c.gainMeter);
    ASSERT_NE(o.editor->getPresetMenu(), nullptr);
    // The tags after the parameters belong to menus and program buttons. With N parameters they
    // are N + 1 to N + 5: 15 to 19 for the compressor (N = 14) and 13 to 17 for the gate (N = 12).
    EXPECT_EQ(o.editor->getPresetMenu()->getTag(), o.effect->getNumParams() + 1);
    EXPECT_EQ(o.editor->getManageMenu()->getTag(), o.effect->getNumParams() + 2);
    EXPECT_EQ(o.editor->getNextButton()->getTag(), o.effect->getNumParams() + 3);
    EXPECT_EQ(o.editor->getPreviousButton()->getTag(), o.effect->getNumParams() + 4);
    EXPECT_EQ(o.editor->getAboutMenu()->getTag(), o.effect->getNumParams() + 5);
    char about[256] = {0};
    ASSERT_TRUE(o.editor->getAboutMenu()->getEntry(0, about));
    EXPECT_EQ(std::string(about), std::string("About ") + c.name + "...");
    // Closing drops every control.
    o.editor->close();
    EXPECT_EQ(o.editor->getSlider(c.controls[6].tag), nullptr);
    EXPECT_EQ(o.editor->getMeter(CMerrowDynamicsEditor::kGainMeter), nullptr);
  }
}

TEST(MerrowEditor, SliderBarsHangOrGrowFromTheirOrigins) {
  // The colour is given as a type and compared through barColourOf, so a row pins which type a
  // slider uses, not the shade itself.
  const struct {
    size_t caseIndex;
    VstInt32 tag;
    float origin;
    long colourType;
  } kRows[] = {{0, 7, 0.f, 1}, {0, 8, 1.f, 1}, {0, 9, 1.f, 3}, {0, 10, 0.f, 4}, {0, 12, 0.f, 5},
               {1, 6, 1.f, 1}, {1, 7, 1.f, 3}, {1, 8, 0.f, 4}, {1, 11, 0.f, 5}};
  for (const auto& r : kRows) {
    SCOPED_TRACE(testing::Message() << kCases[r.caseIndex].name << " tag " << r.tag);
    Opened o(kCases[r.caseIndex]);
    o.open();
    CVerticalMerrowSlider* s = o.editor->getSlider(r.tag);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getOrigin(), r.origin);
    EXPECT_EQ(s->getBarColour(), CVerticalMerrowSlider::barColourOf(r.colourType));
  }
}

TEST(MerrowEditor, NumericBoxesShowTheirValueTexts) {
  // The divisor that inverts the frequency law 22 * 1000^x, so x = ln(f / 22) / ln 1000. At x =
  // 0.5 the law gives 22 * 31.623 = 695.70 Hz. The rows for 998.9 and 999.5 sit on either side of
  // the change of unit: the second already reads 1.00 Khz.
  const double hz = std::log(1000.0);
  const struct {
    size_t caseIndex;
    VstInt32 tag;
    float value;
    const char* text;
  } kRows[] = {
      {0, 7, 0.f, "22.00 Hz"},     {0, 8, 1.f, "22.00 Khz"},     {0, 8, 0.5f, "695.70 Hz"},
      {0, 7, (float)(std::log(998.9 / 22.0) / hz), "998.90 Hz"},  {0, 7, (float)(std::log(999.5 / 22.0) / hz), "1.00 Khz"},
      {0, 9, 1.f, "0.0 dB"},       {0, 9, 0.25f, "-45.0 dB"},    {0, 10, 0.f, "1.0:1"},
      {0, 10, 1.f, "20.0:1"},      {0, 10, 0.5f, "4.5:1"},       {0, 11, 0.f, "0.1 ms"},
      {0, 11, 1.f, "1000.0 ms"},   {0, 11, 0.5f, "10.0 ms"},     {0, 12, 0.f, "1.0 ms"},
      {0, 12, 1.f, "5000.0 ms"},   {0, 13, 0.5f, "0.0 dB"},      {0, 13, 0.f, "-36.0 dB"},
      {0, 13, 1.f, "36.0 dB"},     {0, 13, 0.75f, "18.0 dB"},
      {1, 5, 0.f, "22.00 Hz"},     {1, 6, 1.f, "22.00 Khz"},     {1, 7, 0.5f, "-30.0 dB"},
      {1, 8, 1.f, "100.0 %"},      {1, 8, 0.f, "0.0 %"},         {1, 8, 0.5f, "50.0 %"},
      {1, 9, 0.f, "0.1 ms"},       {1, 10, 0.f, "0.0 ms"},       {1, 10, 0.5f, "1000.0 ms"},
      {1, 10, 1.f, "2000.0 ms"},   {1, 11, 0.f, "10.0 ms"},      {1, 11, 1.f, "5000.0 ms"},
      {1, 11, 0.5f, "223.6 ms"},
  };
  for (const auto& r : kRows) {
    SCOPED_TRACE(testing::Message() << kCases[r.caseIndex].name << " tag " << r.tag << " at " << r.value);
    // A fresh effect and editor for each row, so no value set by an earlier row can carry over.
    Opened o(kCases[r.caseIndex]);
    o.open();
    EXPECT_EQ(o.boxText(r.tag, r.value), r.text);
  }
  // At the defaults.
  Opened compressor(kCases[0]);
  compressor.open();
  const struct {
    VstInt32 tag;
    const char* text;
  } kDefaults[] = {{7, "22.00 Hz"}, {8, "22.00 Khz"}, {9, "0.0 dB"}, {10, "2.5:1"},
                   {11, "5.0 ms"},  {12, "489.5 ms"}, {13, "0.0 dB"}};
  for (const auto& d : kDefaults) {
    char text[CNumberBox::kTextSize] = {0};
    compressor.editor->getBox(d.tag)->getDisplayString(text);
    EXPECT_STREQ(text, d.text) << d.tag;
  }
  EXPECT_EQ(compressor.editor->getBox(13)->getFontColor(), MakeCColor(179, 196, 214, 255));
  EXPECT_EQ(compressor.editor->getBox(13)->getDragRange(), 300);
  EXPECT_EQ(compressor.editor->getBox(10)->getDragRange(), 300);
  EXPECT_EQ(compressor.editor->getBox(9)->getDragRange(), 600);
  EXPECT_EQ(compressor.editor->getBox(9)->getFontColor(), MakeCColor(0, 0, 0, 255));
}

TEST(MerrowEditor, ControlsFollowTheEffect) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    o.open();
    for (size_t i = 0; i < c.controlCount; ++i) {
      const ControlRow& row = c.controls[i];
      SCOPED_TRACE(row.tag);
      // A button is flipped from its present state so that the value really changes. For the
      // others, 0.375 is 3/8, exact in a float, so the comparisons below can be exact.
      const float value = row.kind == Kind::kButton ? 1.f - o.effect->getParameter(row.tag) : 0.375f;
      o.effect->setParameter(row.tag, value);
      EXPECT_EQ(o.control(row)->getValue(), o.effect->getParameter(row.tag));
      EXPECT_EQ(o.control(row)->getValue(), value);
    }
    // Index 0 and the index past the parameters move nothing.
    std::vector<float> before;
    // Taken after the loop above, so the controls are away from their opening values when the two
    // calls below are checked.
    for (size_t i = 0; i < c.controlCount; ++i) before.push_back(o.control(c.controls[i])->getValue());
    // Called on the editor directly, with the indices on either side of the control tags: 0 and 14
    // around 1..13 for the compressor, 0 and 12 around 1..11 for the gate.
    o.editor->setParameter(0, 0.9f);
    o.editor->setParameter(o.effect->getNumParams(), 0.9f);
    EXPECT_TRUE(o.editor->getFrame()->isDirty());
    for (size_t i = 0; i < c.controlCount; ++i) EXPECT_EQ(o.control(c.controls[i])->getValue(), before[i]);
    // Closed, the editor ignores changes; reopened, it shows them.
    o.editor->close();
    o.effect->setParameter(c.controls[7].tag, 0.8125f);
    o.open();
    EXPECT_EQ(o.control(c.controls[7])->getValue(), 0.8125f);
  }
}

// Moving a control sets its parameter (as automation) and the other control
// of that parameter follows.
TEST(MerrowEditor, MovingAControlAutomatesItsParameter) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    o.open();
    for (size_t i = 0; i < c.controlCount; ++i) {
      const ControlRow& row = c.controls[i];
      SCOPED_TRACE(row.tag);
      CControl* control = o.control(row);
      // The value depends on the row, so a slider and its box set different values on their shared
      // parameter: for compressor tag 7, row 6 gives 0.28 and row 12 gives 0.52. The longest table
      // has 19 rows, so the values stop at 0.76, inside 0..1.
      const float value = row.kind == Kind::kButton ? 1.f - control->getValue() : 0.04f * (float)(i + 1);
      // valueChanged is handed the control and no value, so the new value has to be on the control
      // before the call.
      control->setValue(value);
      o.editor->valueChanged(control);
      EXPECT_NEAR(o.effect->getParameter(row.tag), value, 1e-6);
      if (row.kind == Kind::kSlider) {
        EXPECT_EQ(o.editor->getBox(row.tag)->getValue(), o.effect->getParameter(row.tag));
      }
    }
  }
}

// The meters show getParameter of N + 6 .. N + 10 on every idle.
TEST(MerrowEditor, MetersFollowTheEffectOnIdle) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    o.open();
    const bool gate = o.effect->getNumParams() == 12;
    // The gate closed at Range 50 %: half its gain meter; the compressor
    // reducing hard.
    o.effect->setParameter(gate ? 8 : 9, gate ? 0.5f : 0.f);
    // The threshold at its top keeps the gate shut on a tone that peaks at 0.7.
    if (gate) o.effect->setParameter(7, 1.f);
    const Buffers in = sine(8192, 300.0, 0.7, 44100.0);
    Buffers out(in.size());
    float* inputs[2] = {const_cast<float*>(in.left.data()), const_cast<float*>(in.right.data())};
    float* outputs[2] = {out.left.data(), out.right.data()};
    o.effect->processBlock(inputs, outputs, (VstInt32)in.size(), 2, 2);
    // The meters are refreshed here, so idle has to come after the block for them to show its
    // levels.
    o.editor->idle();
    // The meter values follow the menu and button tags: 20 to 24 for the compressor, 18 to 22 for
    // the gate, in slot order.
    const VstInt32 first = o.effect->getNumParams() + 6;
    for (int k = 0; k < CMerrowDynamicsEditor::kMeterSlots; ++k) {
      CVuMeter* meter = o.editor->getMeter((CMerrowDynamicsEditor::MeterSlot)k);
      EXPECT_EQ(meter->getValue(), o.effect->getParameter(first + k)) << k;
    }
    // 0.7^0.485 is about 0.841; the margin down to 0.8 leaves room for the meter's fall since the
    // last peak.
    EXPECT_GT(o.editor->getMeter(CMerrowDynamicsEditor::kInputLeftMeter)->getValue(), 0.8f);  // 0.7^0.485
    const float gain = o.editor->getMeter(CMerrowDynamicsEditor::kGainMeter)->getValue();
    // The compressor's bound is loose: a shaped reading of 0.95 is a gain of 0.95^(1/0.485), about
    // 0.90, or roughly 0.9 dB of reduction.
    if (gate)
      EXPECT_FLOAT_EQ(gain, 0.5f);
    else
      EXPECT_LT(gain, 0.95f);
  }
}

// The next and previous buttons act when released, not when pressed.
TEST(MerrowEditor, ProgramButtonsStepOnRelease) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Declared before the effect, so it is destroyed after it and the preset files outlast their
    // user.
    const TempFolder rootFolder;
    const std::string& root = rootFolder.path();
    ASSERT_FALSE(root.empty());
    // The trailing slash is needed because preset names are appended directly to this string.
    const std::string folder = root + "/" + c.name + "/";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    Opened o(c);
    o.open();
    for (const char* name : {"One", "Two"}) {
      o.effect->setParameter(1, 0.f);
      ASSERT_TRUE(o.effect->savePresetFile((folder + name).c_str()));
    }
    // Two saved files give a count of 4, so the count is not the number of files alone.
    o.effect->setBankCount(o.effect->loadPresetFolder(folder.c_str()));
    ASSERT_EQ(o.effect->getBankCount(), 4);
    o.effect->loadProgram(2);
    // Read back rather than taken to be 2, since the test needs only a reference point to return
    // to.
    const VstInt32 start = o.effect->getCurrentProgramIndex();
    // The order is next, then previous. Inside the loop a release is only required to move the
    // program; the check after the loop, that the index is back at start, shows that the two steps
    // cancel out.
    for (CKickButton* button : {o.editor->getNextButton(), o.editor->getPreviousButton()}) {
      const VstInt32 before = o.effect->getCurrentProgramIndex();
      button->setValue(1.f);
      o.editor->valueChanged(button);
      EXPECT_EQ(o.effect->getCurrentProgramIndex(), before);  // held: nothing yet
      button->setValue(0.f);
      o.editor->valueChanged(button);
      EXPECT_NE(o.effect->getCurrentProgramIndex(), before);  // released: stepped
    }
    EXPECT_EQ(o.effect->getCurrentProgramIndex(), start);
  }
}

// Through the host's headless editor: a click on a button and a drag on a
// slider reach the host as their parameters.
TEST(MerrowEditor, ClicksAndDragsReachTheHost) {
  // Positions come from the layout tables: 324,283 lies in compressor button 6, 277,217 on
  // compressor slider 10 and 397,300 on gate slider 11. The drags move up by 10 and 20. A click
  // has a known result, so its whole line is expected; for the drags the text stops before the
  // values.
  const struct {
    const char* file;
    const char* events;
    const char* line;
  } kRows[] = {
      {"MerrowCompressor2", "--click 324,283", "parameter 6 BrickWall: 0.000000 -> 1.000000 (On)"},
      {"MerrowCompressor2", "--drag 277,217:0,-10", "parameter 10 Ratio: "},
      {"MerrowGate2", "--drag 397,300:0,-20", "parameter 11 Release Time: "},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(std::string(row.file) + " " + row.events);
    // A new documents folder for each run, kept until the end of the iteration, so no run sees
    // files left by another.
    const TempFolder documentsFolder;
    const std::string& documents = documentsFolder.path();
    int status = 0;
    const std::string output = runBundleEditor(row.file, documents, row.events, status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find(row.line), std::string::npos) << output;
  }
}
