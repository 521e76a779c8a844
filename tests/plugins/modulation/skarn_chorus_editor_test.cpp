// The Skarn Chorus editor opened in-process on a headless window: every
// control where the layout puts it with the effect's value, the status
// texts (including the sync-dependent rate texts of each instance), host
// changes moving controls, control moves automating their parameters, the
// LFO indicators following on idle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CAnimKnob.h"
#include "CButtonMenu.h"
#include "CFrame.h"
#include "CKickButton.h"
#include "CMultiButton.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CSkarnChorusEditor.h"
#include "CSkarnChorusEffect.h"
#include "CVerticalSlider.h"
#include "EditorWindow.h"
#include "ResourceTable.h"

namespace {

using E = CSkarnChorusEffect;
using K = SkarnChannelControlKind;

void installPictures() {
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  // The sizes fit the rectangles expected below. 4355 / 67 and 2210 / 34 both give 65 square knob
  // frames, the switch pictures hold two frames one above the other (30 = 2 * 15, 26 = 2 * 13),
  // and 27 x 65 holds five wave frames of 13.
  const struct { long id; int width, height; } pictures[] = {
      {10001, 800, 472}, {10002, 67, 4355}, {10003, 34, 2210}, {10200, 60, 30}, {10201, 61, 30},
      {10202, 33, 26},   {10203, 43, 26},   {10300, 19, 36},   {10301, 19, 36}, {10302, 171, 16},
      {20001, 27, 65},   {30000, 9, 53},    {30001, 9, 7}};
  bytes.clear();
  entries.clear();
  // One flat colour will do, since the tests here compare positions, values and texts but no
  // pixels.
  for (const auto& p : pictures) bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{pictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  // Emptied first because this runs for each Opened, and the same ids would otherwise be added
  // again.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// An effect with its editor open on a window of its own. The editor pointer comes from the effect
// and is not deleted here. Two of these can exist side by side, which the status text test uses to
// tell the instances apart.
class Opened {
 public:
  Opened() {
    installPictures();
    effect = std::make_unique<E>(nullptr);
    editor = dynamic_cast<CSkarnChorusEditor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
    // The cast above gives null for another editor type, and the && then keeps open from being
    // called on it. An ASSERT macro cannot be used in a constructor, hence the expectation.
    EXPECT_TRUE(editor && editor->open(&window));
  }
  // The order matters: the editor closes while its window is still declared, then the window is
  // retracted. The effect goes last, when the members are destroyed after this body.
  ~Opened() {
    if (editor && editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  std::string status() {
    // Zeroed so that the result is an empty string if the display writes nothing.
    char text[CSkarnChannelEditor::kStatusTextSize] = {0};
    editor->getStatusDisplay()->getDisplayString(text);
    return text;
  }
  std::unique_ptr<E> effect;
  CSkarnChorusEditor* editor = nullptr;
  EditorWindow window;
};

struct Control { VstInt32 tag; K kind; CRect rect; };
// Turns a position and a size into edges: at(644, 168, 60, 15) is CRect(644, 168, 704, 183).
CRect at(CCoord x, CCoord y, CCoord w, CCoord h) { return CRect(x, y, x + w, y + h); }
// A tag is also the index of the parameter the control drives, so the tests pass it to
// getParameter and setParameter unchanged. Tags 12, 20 and 28 are left out because the wave
// selectors have their own table.
const Control kControls[] = {
    {1, K::kOnOffButton, at(644, 168, 60, 15)}, {29, K::kOnOffButton, at(644, 147, 61, 15)},
    {2, K::kKnob, at(98, 58, 67, 67)},          {4, K::kKnob, at(635, 58, 67, 67)},
    {3, K::kKnob, at(367, 58, 67, 67)},         {5, K::kKnob, at(233, 97, 67, 67)},
    {6, K::kKnob, at(500, 97, 67, 67)},         {7, K::kOnOffButton, at(255, 57, 33, 13)},
    {8, K::kOnOffButton, at(522, 57, 33, 13)},  {30, K::kOnOffButton, at(150, 313, 43, 13)},
    {9, K::kOnOffButton, at(155, 218, 33, 13)}, {10, K::kKnob, at(66, 238, 67, 67)},
    {11, K::kKnob, at(196, 238, 67, 67)},       {13, K::kKnob, at(75, 345, 34, 34)},
    {14, K::kKnob, at(119, 372, 34, 34)},       {15, K::kKnob, at(175, 372, 34, 34)},
    {16, K::kKnob, at(219, 345, 34, 34)},       {31, K::kOnOffButton, at(621, 313, 43, 13)},
    {17, K::kOnOffButton, at(626, 218, 33, 13)}, {18, K::kKnob, at(537, 238, 67, 67)},
    {19, K::kKnob, at(667, 238, 67, 67)},       {21, K::kKnob, at(546, 345, 34, 34)},
    {22, K::kKnob, at(590, 372, 34, 34)},       {23, K::kKnob, at(646, 372, 34, 34)},
    {24, K::kKnob, at(690, 345, 34, 34)},       {32, K::kOnOffButton, at(384, 383, 43, 13)},
    {25, K::kOnOffButton, at(389, 288, 33, 13)}, {26, K::kKnob, at(300, 308, 67, 67)},
    {27, K::kKnob, at(430, 308, 67, 67)},
};
// Looked up by section number, not by tag: 0 is chorus A, 1 is chorus B and 2 is the panner. The
// indicators below keep the same order.
const struct { VstInt32 tag; CRect rect; } kWaves[] = {
    {12, at(151, 332, 27, 13)}, {20, at(622, 332, 27, 13)}, {28, at(385, 402, 27, 13)}};
const struct { VstInt32 tag; CRect rect; } kIndicators[] = {
    {39, CRect(160, 240, 169, 293)}, {40, CRect(631, 240, 640, 293)}, {41, CRect(394, 310, 403, 363)}};

TEST(SkarnChorusEditor, EveryControlWhereTheLayoutPutsIt) {
  Opened o;
  EXPECT_EQ(o.editor->getFrame()->getWidth(), 800);
  EXPECT_EQ(o.editor->getFrame()->getHeight(), 472);
  for (const Control& c : kControls) {
    SCOPED_TRACE(c.tag);
    CControl* got = o.editor->getControlByTag(c.tag, c.kind);
    ASSERT_NE(got, nullptr);
    if (c.kind == K::kKnob) {
      EXPECT_NE(dynamic_cast<CAnimKnob*>(got), nullptr);
      // The effect is fresh, so its current value is still the default and can serve as the
      // expected default of the knob.
      EXPECT_FLOAT_EQ(got->getDefaultValue(), o.effect->getParameter(c.tag));
    } else {
      EXPECT_NE(dynamic_cast<COnOffButton*>(got), nullptr);
    }
    EXPECT_EQ(got->getViewSize(), c.rect);
    EXPECT_FLOAT_EQ(got->getValue(), o.effect->getParameter(c.tag));
  }
  for (int i = 0; i < 3; ++i) {
    CMultiButton* wave = o.editor->getWaveSelector(i);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->getTag(), kWaves[i].tag);
    EXPECT_EQ(wave->getViewSize(), kWaves[i].rect);
    EXPECT_FLOAT_EQ(wave->getValue(), o.effect->getParameter(kWaves[i].tag));
    CVerticalSlider* lfo = o.editor->getLfoIndicator(i);
    ASSERT_NE(lfo, nullptr);
    EXPECT_EQ(lfo->getTag(), kIndicators[i].tag);
    EXPECT_EQ(lfo->getViewSize(), kIndicators[i].rect);
  }
  // The tags from 34 up lie above the last parameter, 32, so these controls cannot be taken for
  // parameters.
  EXPECT_EQ(o.editor->getPresetMenu()->getTag(), 34);
  EXPECT_EQ(o.editor->getManageMenu()->getTag(), 35);
  EXPECT_EQ(o.editor->getNextButton()->getTag(), 36);
  EXPECT_EQ(o.editor->getPreviousButton()->getTag(), 37);
  EXPECT_EQ(o.editor->getAboutMenu()->getTag(), 38);
  EXPECT_EQ(o.editor->getStatusDisplay()->getViewSize(), CRect(555, 5, 738, 26));
  EXPECT_EQ(o.status(), "Bypass : Off");
}

TEST(SkarnChorusEditor, StatusTexts) {
  Opened o;
  struct Case { VstInt32 index; float v; const char* text; };
  // Worked values: an EQ gain of 0.75 reads 20 * 0.75 - 10 = 5.0, and a pan of 0.185 reads (0.5 -
  // 0.185) * 200 = 63.0 L. The centre text belongs to 0.5 itself, as 0.50001 already reads 0.0 R.
  // Indexes 0 and 33 have no status text.
  const Case cases[] = {
      {1, 1.f, "Bypass : On"},        {2, 0.5f, "Input : 5.0"},           {3, 0.25f, "Mix : 25.0 %"},
      {4, 0.1f, "Output : 1.0"},      {5, 0.75f, "Low EQ Gain : 5.0"},   {6, 0.f, "High EQ Gain : -10.0"},
      {7, 1.f, "EQ Low : In"},        {8, 0.f, "EQ Hi : Off"},           {9, 1.f, "Chorus A : In"},
      {10, 0.15f, "Rate A : 1.5"},    {11, 0.5f, "Depth A : 50.0 %"},    {12, 0.5f, "Wave A : Square"},
      {13, 0.18f, "Delay A : 1.8"},   {14, 0.f, "HPF A : 0.0"},          {15, 1.f, "LPF A : 10.0"},
      {16, 0.5f, "Pan A : < C >"},    {16, 0.185f, "Pan A : 63.0 L"},    {16, 0.50001f, "Pan A : 0.0 R"},
      {16, 1.f, "Pan A : 100.0 R"},   {17, 0.f, "Chorus B : Off"},       {18, 0.11f, "Rate B : 1.1"},
      {19, 1.f, "Depth B : 100.0 %"}, {20, 1.f, "Wave B : Saw Up"},      {21, 0.f, "Delay B : 0.0"},
      {22, 0.3f, "HPF B : 3.0"},      {23, 0.9f, "LPF B : 9.0"},         {24, 0.83f, "Pan B : 66.0 R"},
      {25, 1.f, "Panner : In"},       {26, 0.2f, "Panner Rate : 2.0"},   {27, 0.5f, "Panner Depth : 50.0 %"},
      {28, 0.25f, "Panner Wave : Triangle"}, {29, 1.f, "Limiter : In"},  {30, 1.f, "Sync A : On"},
      {31, 0.f, "Sync B : Off"},      {32, 1.f, "Panner Sync : On"},     {0, 1.f, ""}, {33, 1.f, ""},
  };
  for (const Case& c : cases) {
    // Starts with other text so that the rows expecting an empty string prove that the buffer was
    // written.
    char text[CSkarnChannelEditor::kStatusTextSize] = "junk";
    o.editor->statusText(c.index, c.v, text);
    EXPECT_STREQ(text, c.text) << c.index << " " << c.v;
  }
  // Synchronised sections name their division; only this instance changes.
  Opened other;
  // With sync on, the rate picks one of 23 divisions: 0.5 * 22 = 11 is the dotted half bar and 1.0
  // is the last, 1/32 Bar. Rate B stays unsynchronised and keeps its number.
  o.effect->setParameter(E::kChorusASync, 1.f);
  o.effect->setParameter(E::kPannerSync, 1.f);
  char text[CSkarnChannelEditor::kStatusTextSize];
  o.editor->statusText(E::kRateA, 0.5f, text);
  EXPECT_STREQ(text, "Rate A : 1/2 Bar Dotted");
  o.editor->statusText(E::kPannerRate, 1.f, text);
  EXPECT_STREQ(text, "Panner Rate : 1/32 Bar");
  o.editor->statusText(E::kRateB, 0.5f, text);
  EXPECT_STREQ(text, "Rate B : 5.0");
  other.editor->statusText(E::kRateA, 0.5f, text);
  EXPECT_STREQ(text, "Rate A : 5.0");
}

TEST(SkarnChorusEditor, HostChangesMoveControlsAndControlsAutomateParameters) {
  Opened o;
  for (const Control& c : kControls) {
    // Host to editor: setting the parameter on the effect must move the control and bring its text
    // to the status display.
    o.effect->setParameter(c.tag, 1.f);
    EXPECT_EQ(o.editor->getStatusIndex(), c.tag);
    EXPECT_FLOAT_EQ(o.editor->getControlByTag(c.tag, c.kind)->getValue(), 1.f) << c.tag;
    char expected[CSkarnChannelEditor::kStatusTextSize] = {0};
    o.editor->statusText(c.tag, 1.f, expected);
    EXPECT_EQ(o.status(), expected);
    CControl* control = o.editor->getControlByTag(c.tag, c.kind);
    control->setValue(0.f);
    // Editor to host: called by hand in place of the listener call that a mouse move causes. Every
    // row ends with its parameter at 0, so a sync switch is off again before a later row reads a
    // rate text.
    o.editor->valueChanged(control);
    EXPECT_FLOAT_EQ(o.effect->getParameter(c.tag), 0.f) << c.tag;
  }
  for (int i = 0; i < 3; ++i) {
    const VstInt32 tag = kWaves[i].tag;
    o.effect->setParameter(tag, 0.75f);
    // Compared with what the effect reports and not with 0.75, so the effect may store the step in
    // its own way.
    EXPECT_FLOAT_EQ(o.editor->getWaveSelector(i)->getValue(), o.effect->getParameter(tag));
    // A click steps the selector to the next wave and sets the parameter.
    CMultiButton* wave = o.editor->getWaveSelector(i);
    // The five waves lie 0.25 apart, so going from 0.75 to 1 is one step, from Saw Down to Saw Up.
    wave->setValue(1.f);
    o.editor->valueChanged(wave);
    EXPECT_FLOAT_EQ(o.effect->getParameter(tag), 1.f);
    char text[64];
    o.effect->getParameterDisplay(tag, text);
    EXPECT_STREQ(text, "Saw Up");
  }
}

TEST(SkarnChorusEditor, LfoIndicatorsFollowOnIdleAndRestAtTheMiddleWhenOff) {
  Opened o;
  o.effect->setParameter(E::kChorusBIn, 0.f);
  // At full rate the LFO makes 4 cycles per second, or 11025 samples each at 44100. The 3000
  // frames below are about 0.27 of a cycle, which takes it well away from the middle.
  o.effect->setParameter(E::kRateA, 1.f);
  o.effect->setParameter(E::kDepthA, 1.f);
  std::vector<float> in(3000, 0.f), outL(3000), outR(3000);
  // Both channels read the same silent buffer. The LFO needs no signal to run.
  float* i[2] = {in.data(), in.data()};
  float* out[2] = {outL.data(), outR.data()};
  o.effect->processBlock(i, out, 3000, 2, 2);
  // The indicators take their new values here, so the comparisons must come after this call.
  o.editor->idle();
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(o.editor->getLfoIndicator(k)->getValue(), o.effect->getParameter(kIndicators[k].tag)) << k;
  EXPECT_EQ(o.editor->getLfoIndicator(1)->getValue(), 0.5f);
  EXPECT_NE(o.editor->getLfoIndicator(0)->getValue(), 0.5f);
  // Moving an indicator changes no parameter.
  const float before = o.effect->getParameter(E::kRateA);
  o.editor->getLfoIndicator(0)->setValue(0.1f);
  // Goes the same way as a knob move, but the tag of an indicator names a readout, so the rate
  // must stay as it was.
  o.editor->valueChanged(o.editor->getLfoIndicator(0));
  EXPECT_EQ(o.effect->getParameter(E::kRateA), before);
}

}  // namespace
