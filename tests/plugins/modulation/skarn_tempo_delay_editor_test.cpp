// The Skarn Tempo Delay editor opened in-process on a headless window: every
// control in its place, the status texts, controls following the effect and
// automating their parameters, and the tempo field (typed values, limits,
// non-numbers, Sync, following the host's tempo on idle).
#include <gtest/gtest.h>

#include <cstring>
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
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CSkarnTempoDelayEditor.h"
#include "CSkarnTempoDelayEffect.h"
#include "CTextEdit.h"
#include "EditorWindow.h"
#include "ResourceTable.h"

namespace {

using K = SkarnChannelControlKind;
using E = CSkarnTempoDelayEffect;

// Opens the editor on a declared window with plain grey pictures and a scripted host, then works
// its controls and reads back positions, texts and effect parameters. Opened does the setup in the
// order it needs: pictures, effect, window, then open. Values are tested in both directions, from
// the effect to the controls and from valueChanged to the effect. The host's answers come from two
// globals shared by all tests, and kControls is the layout table that the placement and automation
// tests both walk.
VstTimeInfo g_time;
// While false, the host reports no time at all. Opened clears it, so a test that turns it on does
// not affect the next one.
bool g_timeValid = false;

// Hands out the address of g_time itself, so a test can change the tempo while the effect is
// running.
VstIntPtr VSTCALLBACK scriptedHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  if (opcode == audioMasterVersion) return 2400;
  if (opcode == audioMasterGetTime) return g_timeValid ? (VstIntPtr)&g_time : 0;
  return 0;
}

// Fills the resource table with solid bitmaps, because the tests check sizes and values and not
// artwork.
void installPictures() {
  struct Picture {
    long id;
    int width, height;
  };
  // Sizes follow the controls: the knob strips stack 65 square frames, and the button pictures are
  // twice the button's height, such as 60 x 30 for a 60 x 15 button.
  static const Picture kPictures[] = {{10001, 800, 262}, {10002, 67, 67 * 65}, {10003, 50, 50 * 65}, {10200, 60, 30},
                                      {10201, 40, 26},   {10202, 43, 26},      {10102, 16, 24},      {10101, 16, 24},
                                      {10100, 100, 150}, {10400, 100, 10},     {10401, 10, 10},      {10300, 19, 36},
                                      {10301, 19, 36}};
  // Static because the entries hold raw pointers into these bytes, which must outlive this call
  // while an editor uses the table.
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  bytes.clear();
  entries.clear();
  // All pictures are encoded before any pointer is taken, in table order, so bytes[i] belongs to
  // kPictures[i].
  for (const Picture& p : kPictures) bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{kPictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  // Cleared first, since every Opened installs the same ids again.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// One open editor session for the length of a test. The effect is owned here; the editor pointer
// is obtained from it and is used only while the effect lives.
class Opened {
 public:
  Opened() {
    installPictures();
    g_timeValid = false;
    effect.reset(new E(scriptedHost));
    editor = static_cast<CSkarnTempoDelayEditor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
    // The result is stored because a fatal gtest assertion cannot be used in a constructor. Tests
    // assert it before touching any control.
    open = editor->open(&window);
  }
  ~Opened() {
    // A test may already have closed the editor. Closing comes before the window is retracted, and
    // both happen before the effect member is destroyed.
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  std::string status() {
    char text[CSkarnChannelEditor::kStatusTextSize] = {0};
    editor->getStatusDisplay()->getDisplayString(text);
    return text;
  }
  std::string statusFor(VstInt32 index, float v) {
    // Starts with a marker text, so an index without a status passes only if the editor writes an
    // empty string.
    char text[CSkarnChannelEditor::kStatusTextSize] = "junk";
    editor->statusText(index, v, text);
    return text;
  }
  std::string tempoText() {
    char text[CTextEdit::kMaxLength + 1] = {0};
    editor->getTempoField()->getText(text);
    return text;
  }
  // Setting the text does not go through the editor, so valueChanged is called by hand to stand
  // for a finished entry.
  void typeTempo(const char* text) {
    editor->getTempoField()->setText(text);
    editor->valueChanged(editor->getTempoField());
  }

  std::unique_ptr<E> effect;
  CSkarnTempoDelayEditor* editor = nullptr;
  EditorWindow window;
  bool open = false;
};

// Holds width and height, while CRect takes right and bottom edges, so the placement test adds
// them to left and top.
struct Control {
  VstInt32 tag;
  K kind;
  int left, top, width, height;
};
// The three delay sections repeat 122 pixels apart with tags 6 apart: the In buttons are 5, 11 and
// 17 at x = 141, 263 and 385. Tag 2, the tempo field, is not listed because it is checked
// separately.
const Control kControls[] = {
    {1, K::kOnOffButton, 66, 227, 60, 15},       {3, K::kOnOffButton, 73, 66, 43, 13},
    {4, K::kKnob, 72, 157, 50, 50},              {5, K::kOnOffButton, 141, 37, 40, 13},
    {11, K::kOnOffButton, 263, 37, 40, 13},      {17, K::kOnOffButton, 385, 37, 40, 13},
    {8, K::kHorizontalSwitch, 159, 55, 100, 30}, {14, K::kHorizontalSwitch, 281, 55, 100, 30},
    {20, K::kHorizontalSwitch, 403, 55, 100, 30}, {9, K::kOnOffButton, 184, 92, 16, 12},
    {15, K::kOnOffButton, 306, 92, 16, 12},      {21, K::kOnOffButton, 428, 92, 16, 12},
    {10, K::kOnOffButton, 202, 92, 16, 12},      {16, K::kOnOffButton, 324, 92, 16, 12},
    {22, K::kOnOffButton, 446, 92, 16, 12},      {7, K::kHorizontalSlider, 181, 131, 100, 10},
    {13, K::kHorizontalSlider, 303, 131, 100, 10}, {19, K::kHorizontalSlider, 425, 131, 100, 10},
    {6, K::kKnob, 166, 170, 67, 67},             {12, K::kKnob, 288, 170, 67, 67},
    {18, K::kKnob, 410, 170, 67, 67},            {23, K::kKnob, 533, 57, 67, 67},
    {24, K::kKnob, 533, 170, 67, 67},            {25, K::kOnOffButton, 619, 137, 40, 13},
    {26, K::kKnob, 656, 57, 67, 67},             {27, K::kKnob, 656, 170, 67, 67},
};

// Checks the control's run-time class, not just its tag. A null control or a kind not listed here
// gives false.
bool isKind(CControl* c, K k) {
  switch (k) {
    case K::kOnOffButton: return dynamic_cast<COnOffButton*>(c) != nullptr;
    case K::kKnob: return dynamic_cast<CAnimKnob*>(c) != nullptr;
    case K::kHorizontalSwitch: return dynamic_cast<CHorizontalSwitch*>(c) != nullptr;
    case K::kHorizontalSlider: return dynamic_cast<CHorizontalSlider*>(c) != nullptr;
    default: return false;
  }
}

}  // namespace

TEST(SkarnTempoDelayEditor, EveryControlInItsPlace) {
  Opened o;
  ASSERT_TRUE(o.open);
  EXPECT_EQ(o.editor->getFrame()->getWidth(), 800);
  EXPECT_EQ(o.editor->getFrame()->getHeight(), 262);
  for (const Control& want : kControls) {
    SCOPED_TRACE(want.tag);
    CControl* got = o.editor->getControlByTag(want.tag, want.kind);
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(isKind(got, want.kind));
    EXPECT_EQ(got->getViewSize(), CRect(want.left, want.top, want.left + want.width, want.top + want.height));
    EXPECT_FLOAT_EQ(got->getValue(), o.effect->getParameter(want.tag));
    if (want.kind == K::kKnob || want.kind == K::kHorizontalSlider) {
      // Nothing has been changed yet, so the effect's current value is also the default that the
      // control must carry.
      EXPECT_FLOAT_EQ(got->getDefaultValue(), o.effect->getParameter(want.tag));
    }
  }
  ASSERT_NE(o.editor->getTempoField(), nullptr);
  EXPECT_EQ(o.editor->getTempoField()->getViewSize(), CRect(67, 104, 109, 117));
  EXPECT_EQ(o.editor->getTempoField()->getTag(), 2);
  EXPECT_EQ(o.tempoText(), "120.00");
  EXPECT_EQ(o.editor->getPresetMenu()->getTag(), 29);
  EXPECT_EQ(o.editor->getManageMenu()->getTag(), 30);
  EXPECT_EQ(o.editor->getNextButton()->getTag(), 31);
  EXPECT_EQ(o.editor->getPreviousButton()->getTag(), 32);
  EXPECT_EQ(o.editor->getAboutMenu()->getTag(), 33);
  EXPECT_EQ(o.editor->getStatusDisplay()->getViewSize(), CRect(555, 5, 738, 26));
  EXPECT_EQ(o.status(), "Bypass : Off");
}

TEST(SkarnTempoDelayEditor, StatusTexts) {
  Opened o;
  ASSERT_TRUE(o.open);
  // Values go straight to statusText, so no parameter changes. Pan counts from the centre: 0.55
  // gives (0.55 - 0.5) * 200 = 10.0 R. Notes have five steps, and 0.2501, 0.5001 and 0.7501 lie
  // just past the quarter points. Indices 0, 2 and 28 have no status text.
  struct { VstInt32 index; float v; const char* text; } rows[] = {
      {1, 0.5f, "Bypass : On"},              {1, 0.49f, "Bypass : Off"},          {3, 1.f, "Sync : On"},
      {4, 0.25f, "Mix : 25.0 %"},            {5, 1.f, "Delay 1 : In"},            {11, 0.f, "Delay 2 : Off"},
      {18, 0.333f, "Delay 3 Level : 33.3"},  {13, 0.5f, "Delay 2 Pan : < C >"},   {13, 0.55f, "Delay 2 Pan : 10.0 R"},
      {7, 0.f, "Delay 1 Pan : 100.0 L"},     {19, 1.f, "Delay 3 Pan : 100.0 R"},  {8, 0.f, "Delay 1 Note : 1/1"},
      {14, 0.2501f, "Delay 2 Note : 1/2"},   {20, 0.5001f, "Delay 3 Note : 1/4"}, {8, 0.7501f, "Delay 1 Note : 1/8"},
      {14, 1.f, "Delay 2 Note : 1/16"},      {9, 1.f, "Delay 1 Tri : On"},        {21, 0.f, "Delay 3 Tri : Off"},
      {16, 1.f, "Delay 2 Dot : On"},         {23, 0.5f, "Feedback : 50.0 %"},     {24, 0.25f, "Output : -10.0 dB"},
      {25, 1.f, "Filters : On"},             {26, 0.5f, "HP Filter : 282.8 Hz"},  {27, 1.f, "LP Filter : 16000.0 Hz"},
      {27, 0.f, "LP Filter : 20.0 Hz"},      {2, 0.5f, ""},                       {0, 1.f, ""},
      {28, 0.5f, ""}};
  for (auto& row : rows) EXPECT_EQ(o.statusFor(row.index, row.v), row.text) << row.index << " " << row.v;
}

TEST(SkarnTempoDelayEditor, ControlsFollowAndAutomate) {
  Opened o;
  ASSERT_TRUE(o.open);
  o.effect->setParameter(E::kDly2Pan, 0.55f);
  EXPECT_EQ(o.status(), "Delay 2 Pan : 10.0 R");
  EXPECT_FLOAT_EQ(o.editor->getControlByTag(E::kDly2Pan, K::kHorizontalSlider)->getValue(), 0.55f);
  o.effect->setParameter(E::kLpf, 0.f);
  EXPECT_EQ(o.status(), "LP Filter : 20.0 Hz");
  o.effect->setParameter(E::kTempo, 0.5f);
  // Tempo has no status text, so the line must be emptied and not keep the LP Filter text from
  // before.
  EXPECT_EQ(o.status(), "");
  for (const Control& ctl : kControls) {
    CControl* control = o.editor->getControlByTag(ctl.tag, ctl.kind);
    // The target suits the control: 0.25 is the second of five note steps, a button goes fully on,
    // and 0.3 differs from both ends for knobs and sliders.
    const float target = ctl.kind == K::kHorizontalSwitch ? 0.25f : (ctl.kind == K::kOnOffButton ? 1.f : 0.3f);
    control->setValue(target);
    o.editor->valueChanged(control);
    // The switch is compared by plain value: 0.25 * 4 gives step 1.
    if (ctl.kind == K::kHorizontalSwitch)
      EXPECT_EQ(o.effect->getDefinition(ctl.tag)->value, 1.f) << ctl.tag;
    else
      EXPECT_NEAR(o.effect->getParameter(ctl.tag), target, 1e-6) << ctl.tag;
  }
}

TEST(SkarnTempoDelayEditor, TempoFieldTakesTypedTempos) {
  Opened o;
  ASSERT_TRUE(o.open);
  // The rows run in order on one editor, so the empty text keeps the 133.46 typed before it.
  // Tempos are held between 20 and 999: 5 becomes 20 and 1500 becomes 999.
  struct { const char* typed; const char* shown; double bpm; } rows[] = {
      {"90", "90.00", 90},   {"5", "20.00", 20},       {"abc", "20.00", 20},  {"1500", "999.00", 999},
      {"133.456", "133.46", 133.456}, {"", "133.46", 133.456}};
  for (auto& row : rows) {
    SCOPED_TRACE(row.typed);
    o.typeTempo(row.typed);
    EXPECT_EQ(o.tempoText(), row.shown);
    // The 20 to 999 range is mapped to 0 to 1, so 90 gives 70 / 979, about 0.0715.
    EXPECT_NEAR(o.effect->getParameter(E::kTempo), (row.bpm - 20) / 979, 1e-5);
    // Note value 0.5 is a quarter note, one beat: 666.7 ms at 90 beats per minute. The tolerance
    // scales with the length.
    EXPECT_NEAR(o.effect->noteLengthMs(0.5f, 0.f, 0.f), 60000 / row.bpm, 60000 / row.bpm * 1e-4);
  }
}

TEST(SkarnTempoDelayEditor, SyncReplacesTypedTemposAndFollowsTheHost) {
  Opened o;
  ASSERT_TRUE(o.open);
  o.effect->setParameter(E::kSync, 1.f);
  o.typeTempo("90");
  // With Sync on and no host time, the typed 90 gives way to 120, stored as (120 - 20) / 979.
  EXPECT_EQ(o.tempoText(), "120.00");
  EXPECT_NEAR(o.effect->getParameter(E::kTempo), 100.f / 979.f, 1e-6f);
  g_time = VstTimeInfo{};
  g_time.tempo = 87.5;
  // Only the tempo is marked valid; the other fields stay zero and unflagged.
  g_time.flags = kVstTempoValid;
  g_timeValid = true;
  std::vector<float> in(64), l(64), r(64);
  float* i[2] = {in.data(), in.data()};
  float* out[2] = {l.data(), r.data()};
  // The order matters: the block runs with the new host time first, then idle brings the field up
  // to date.
  o.effect->processBlock(i, out, 64, 2, 2);
  o.editor->idle();
  EXPECT_EQ(o.tempoText(), "87.50");
  EXPECT_EQ(o.effect->shownTempo, o.effect->tempoValue);
  // Closed, idle leaves the field alone.
  o.editor->close();
  // close() has removed the field, so idle must cope with a null one.
  o.editor->idle();
  EXPECT_EQ(o.editor->getTempoField(), nullptr);
}
