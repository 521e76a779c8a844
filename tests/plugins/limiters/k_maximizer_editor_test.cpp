// The K-Maximizer and K-Vintage Maximizer editors opened in-process on a
// headless window: every control where its table puts it, the value boxes'
// texts, controls following the host, automation from the controls, meters
// and needles on idle, the band-level text following the held fader; and
// through the host's editor command, clicks reaching the host.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CFrame.h"
#include "CHorizontalRangeSlider.h"
#include "CHorizontalSwitch.h"
#include "CKMaximizerEditor.h"
#include "CKMaximizerEffect.h"
#include "CKVintageMaximizerEditor.h"
#include "CKVintageMaximizerEffect.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CTarnwellVerticalSlider.h"
#include "CVuMeter.h"
#include "EditorWindow.h"
#include "ProcessRunner.h"
#include "ResourceTable.h"
#include "k_maximizers_rig.h"

using namespace kmax_test;

namespace {

// A strip stacks a control's frames vertically. Picture 503 is 5895 high and the needle it serves
// is 45 high, which makes 131 frames.
struct Picture {
  long id;
  int width, height;  // the whole strip
};

// Plain pictures of the sizes the editors expect, installed as resources.
void installPictures(const std::vector<Picture>& pictures) {
  // Both lists are static because the entries hold raw pointers into the encoded bytes, and the
  // editors load their pictures after this function has returned.
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  bytes.clear();
  entries.clear();
  for (const Picture& p : pictures) bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{pictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  // The two editors reuse ids for pictures of different sizes: 200 is 100 by 36 in one and 375 by
  // 52 in the other. The old set has to go before the new one is added.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// The sizes must agree with the rectangles the tests expect. Picture 128 matches the frame, 628 by
// 321; 133 holds two 15-pixel switch frames and 200 three 12-pixel ones.
const std::vector<Picture> kMaximizerPictures = {
    {128, 628, 321}, {129, 8, 170}, {130, 8, 170}, {131, 8, 170}, {132, 8, 170}, {133, 49, 30},
    {200, 100, 36},  {500, 3, 170}, {501, 3, 170}, {502, 3, 170}, {503, 109, 5895}};
const std::vector<Picture> kVintagePictures = {
    {128, 448, 451}, {129, 8, 170}, {130, 8, 170}, {131, 8, 170}, {132, 8, 170}, {133, 8, 170}, {134, 49, 30},
    {200, 375, 52},  {201, 8, 52},  {202, 8, 52},  {500, 3, 170}, {501, 3, 170}, {502, 3, 170}};

// Holds an effect, its editor and a declared window for one test. The effect hands out the editor,
// so the pointer here is only borrowed and is good only while the effect lives. Construction
// leaves the editor closed, which lets a test set parameters before calling open.
template <class Effect, class Editor>
class Opened {
 public:
  explicit Opened(const std::vector<Picture>& pictures) {
    // The pictures go in before the effect and its editor exist, so they are in place whenever the
    // editor looks for them.
    installPictures(pictures);
    automations().clear();
    effect.reset(new Effect(&recordingMaster));
    editor = static_cast<Editor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  // The editor is closed while its window is still declared. The effect is destroyed only after
  // this body has run, so the editor pointer is still good here.
  ~Opened() {
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  // Kept apart from the constructor because ASSERT_TRUE needs a function that returns void.
  void open() {
    ASSERT_TRUE(editor->open(&window));
    // Drops whatever opening may have recorded, so a test sees only the changes it makes itself.
    automations().clear();
  }

  std::unique_ptr<Effect> effect;
  Editor* editor = nullptr;
  EditorWindow window;
};

using Maximizer = Opened<CKMaximizerEffect, CKMaximizerEditor>;
using Vintage = Opened<CKVintageMaximizerEffect, CKVintageMaximizerEditor>;

// Reads the text through the box's own conversion, so it checks the value and the formatting
// together.
std::string textOf(const CParamDisplay* display) {
  char text[256] = {0};
  display->getDisplayString(text);
  return text;
}

void expectRect(const CView* view, CCoord left, CCoord top, CCoord right, CCoord bottom) {
  // Stops before the dereference when the editor did not create the control.
  ASSERT_NE(view, nullptr);
  const CRect& r = view->getViewSize();
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right, right);
  EXPECT_EQ(r.bottom, bottom);
}

// Feeds the same constant to both inputs and throws the output away; the callers want only the
// meter parameters this leaves behind.
void processLoud(CTarnwellVST& effect, float level, int frames = 8192) {
  std::vector<float> in(frames, level), outL(frames), outR(frames);
  float* inputs[2] = {in.data(), in.data()};
  float* outputs[2] = {outL.data(), outR.data()};
  effect.processReplacing(inputs, outputs, frames);
}

// Runs the host's headless editor on a deliverable with the given events and
// returns what it printed.
std::string hostEditor(const char* file, const std::string& events) {
  const std::string png = ::testing::TempDir() + "/k_maximizer_editor.png";
  const std::string command = std::string(TARNWELL_HOST_PATH) + " editor '" + TARNWELL_BUNDLE_DIR + "/" + file +
                              ".so' --png '" + png + "' " + events + " --idle 100";
  // The exit status is not passed on. A failed run shows in the caller as a missing report line,
  // with the whole output printed beside it.
  int status = 0;
  return runCommand(command, status);
}

}  // namespace

TEST(KMaximizerEditor, OpensWithEveryControlInPlaceAndCurrentTexts) {
  Maximizer o(kMaximizerPictures);
  // Set before opening to prove that the editor reads current values: this box must say -30.0
  // while the untouched right input says 0.0.
  o.effect->setParameter(CKMaximizerEffect::kInputLeft, 0.f);
  o.open();
  CKMaximizerEditor& ed = *o.editor;
  EXPECT_EQ(ed.getFrame()->getWidth(), 628);
  EXPECT_EQ(ed.getFrame()->getHeight(), 321);
  expectRect(ed.getBypassSwitch(), 372, 246, 421, 261);
  expectRect(ed.getMeterSwitch(), 482, 103, 582, 115);
  // The meter switch has three positions, and 0.5 is the middle one.
  EXPECT_EQ(ed.getMeterSwitch()->getValue(), 0.5f);
  const CCoord sliderLefts[5] = {37, 83, 155, 249, 328};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    expectRect(ed.getSlider(i), sliderLefts[i], 68, sliderLefts[i] + 8, 238);
    // Sliders 2 and 3 have their minimum at the top, the others at the bottom. A slider with the
    // wrong style would move against its parameter.
    const bool top = i == 2 || i == 3;
    EXPECT_EQ((ed.getSlider(i)->getStyle() & kTop) != 0, top);
    EXPECT_EQ((ed.getSlider(i)->getStyle() & kBottom) != 0, !top);
    EXPECT_EQ(ed.getSlider(i)->getValue(), o.effect->getParameter(i));
    // The slider's default is the parameter's value at opening, which for the left input is the 0
    // set above.
    EXPECT_EQ(ed.getSlider(i)->getDefaultValue(), o.effect->getParameter(i));
    EXPECT_FALSE(ed.getSlider(i)->getDrawTransparentHandle());
  }
  const CCoord meterLefts[5] = {131, 184, 225, 278, 408};
  for (int i = 0; i < 5; ++i) expectRect(ed.getMeter(i), meterLefts[i], 68, meterLefts[i] + 3, 238);
  expectRect(ed.getNeedle(0), 478, 45, 587, 90);
  expectRect(ed.getNeedle(1), 478, 137, 587, 182);
  EXPECT_EQ(ed.getNeedle(0)->getValue(), o.effect->getParameter(CKMaximizerEffect::kNeedleLeft));
  expectRect(ed.getValueBox(0), 28, 248, 55, 259);
  expectRect(ed.getValueBox(4), 308, 248, 353, 259);
  const char* const texts[5] = {"-30.0", "0.0", "0.0 dB", "0.0 dB", "1.0 ms"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(textOf(ed.getValueBox(i)), texts[i]) << i;
  const CColor orange = {255, 153, 0, 255};
  EXPECT_TRUE(ed.getValueBox(2)->getFontColor() == orange);
}

TEST(KMaximizerEditor, ValueBoxConversions) {
  // The conversions are called through plain function pointers, so no editor has to exist. Input
  // is 30x - 30 and decibel is -30x, both giving -15 at 0.5. Zero must read 0.0 dB and not -0.0
  // dB, whichever sign it has. Release drops its decimal for long times: 8.1 ms but 125 ms.
  const struct {
    void (*convert)(float, char*);
    float x;
    const char* text;
  } kRows[] = {
      {&CKMaximizerEditor::inputText, 0.f, "-30.0"},      {&CKMaximizerEditor::inputText, 0.5f, "-15.0"},
      {&CKMaximizerEditor::decibelText, 0.f, "0.0 dB"},   {&CKMaximizerEditor::decibelText, -0.f, "0.0 dB"},
      {&CKMaximizerEditor::decibelText, 0.5f, "-15.0 dB"}, {&CKMaximizerEditor::releaseText, 0.5f, "125 ms"},
      {&CKMaximizerEditor::releaseText, 0.2f, "8.1 ms"},  {&CKMaximizerEditor::releaseText, 1.f, "1000 ms"},
      {&CKMaximizerEditor::releaseText, 0.f, "0.1 ms"},
  };
  for (const auto& r : kRows) {
    char text[64] = {0};
    r.convert(r.x, text);
    EXPECT_STREQ(text, r.text) << r.x;
  }
}

TEST(KMaximizerEditor, ControlsFollowTheHostAndAutomateTheirParameters) {
  Maximizer o(kMaximizerPictures);
  o.open();
  CKMaximizerEditor& ed = *o.editor;
  o.effect->setParameter(CKMaximizerEffect::kRelease, 0.5f);
  EXPECT_EQ(ed.getSlider(4)->getValue(), 0.5f);
  EXPECT_EQ(textOf(ed.getValueBox(4)), "125 ms");
  // A bypass value of 0.4 already shows the switch as fully on, so it does not round at one half.
  o.effect->setParameter(CKMaximizerEffect::kBypass, 0.4f);
  EXPECT_EQ(ed.getBypassSwitch()->getValue(), 1.f);
  o.effect->setParameter(CKMaximizerEffect::kMeterSwitch, 1.f);
  EXPECT_EQ(ed.getMeterSwitch()->getValue(), 1.f);

  // Each control, moved, reaches the host as its own parameter.
  CControl* controls[7] = {ed.getSlider(0), ed.getSlider(1), ed.getSlider(2),     ed.getSlider(3),
                           ed.getSlider(4), ed.getMeterSwitch(), ed.getBypassSwitch()};
  const float values[7] = {0.25f, 0.75f, 0.6f, 0.1f, 0.3f, 0.f, 0.f};
  // The loop index serves as the parameter number, so the controls array must stay in parameter
  // order, with the bypass switch last.
  for (VstInt32 tag = 0; tag < 7; ++tag) {
    SCOPED_TRACE(tag);
    automations().clear();
    // Setting the value and then calling valueChanged stands in for the mouse: the control changes
    // first and the editor then passes its value on.
    controls[tag]->setValue(values[tag]);
    ed.valueChanged(controls[tag]);
    // More than one report is allowed here; the last one must carry this control's number and
    // value.
    ASSERT_GE(automations().size(), 1u);
    EXPECT_EQ(automations().back().first, tag);
    EXPECT_EQ(automations().back().second, values[tag]);
    EXPECT_EQ(o.effect->getParameter(tag), values[tag]);
  }
  // Closed, the editor ignores the host; reopened, it shows the values.
  ed.close();
  // Closing gives up the controls, so the parameter change that follows has nothing to draw on and
  // must only be stored.
  EXPECT_EQ(ed.getSlider(0), nullptr);
  o.effect->setParameter(CKMaximizerEffect::kThreshold, 0.5f);
  o.open();
  EXPECT_EQ(ed.getSlider(2)->getValue(), 0.5f);
  EXPECT_EQ(textOf(ed.getValueBox(2)), "-15.0 dB");
}

TEST(KMaximizerEditor, MetersAndNeedlesMoveOnIdle) {
  Maximizer o(kMaximizerPictures);
  o.open();
  CKMaximizerEditor& ed = *o.editor;
  // Meters take their values on idle, so each step of this test needs an idle call before it reads
  // them.
  ed.idle();
  EXPECT_EQ(ed.getMeter(4)->getValue(), 1.f);  // nothing reduced: the gain bar is full
  EXPECT_EQ(ed.getMeter(0)->getValue(), 0.f);
  processLoud(*o.effect, 3.f);
  ed.idle();
  // Parameter numbers of the five meters, in the order getMeter counts them. Each bar must show
  // its parameter's value exactly.
  const VstInt32 sources[5] = {12, 13, 14, 15, 16};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ed.getMeter(i)->getValue(), o.effect->getParameter(sources[i])) << i;
  // An input of 3 is far above full scale, so the limiter has to pull the gain bar well down while
  // the input bar is nearly full.
  EXPECT_LT(ed.getMeter(4)->getValue(), 0.4f);
  EXPECT_GT(ed.getMeter(0)->getValue(), 0.9f);
  EXPECT_EQ(ed.getNeedle(0)->getValue(), o.effect->getParameter(18));
  EXPECT_GT(ed.getNeedle(0)->getValue(), 0.5f);
  // The third position: the needles sink to nothing.
  o.effect->setParameter(CKMaximizerEffect::kMeterSwitch, 1.f);
  // The needles fall gradually, so they get 441000 silent samples, ten seconds at 44.1 kHz, before
  // they are read.
  processLoud(*o.effect, 0.f, 441000);
  ed.idle();
  EXPECT_LT(ed.getNeedle(0)->getValue(), 0.01f);
  EXPECT_LT(ed.getNeedle(1)->getValue(), 0.01f);
}

TEST(KVintageMaximizerEditor, OpensWithEveryControlInPlaceAndCurrentTexts) {
  Vintage o(kVintagePictures);
  o.open();
  CKVintageMaximizerEditor& ed = *o.editor;
  EXPECT_EQ(ed.getFrame()->getWidth(), 448);
  EXPECT_EQ(ed.getFrame()->getHeight(), 451);
  expectRect(ed.getCrossover(), 36, 69, 411, 121);
  // One slider carries both crossover frequencies, told apart by tag: 0 for the lower and 1 for
  // the upper.
  EXPECT_EQ(ed.getCrossover()->getValueOfTag(0), o.effect->getParameter(0));
  EXPECT_EQ(ed.getCrossover()->getValueOfTag(1), o.effect->getParameter(1));
  EXPECT_EQ(ed.getCrossover()->getPushMode(), 3);
  expectRect(ed.getBypassSwitch(), 373, 374, 422, 389);
  // Faders are looked up by parameter number, 2 to 7, hence the tag - 2 here. Only number 5, the
  // threshold, has its minimum at the top.
  const CCoord faderLefts[6] = {39, 65, 91, 159, 252, 330};
  for (VstInt32 tag = 2; tag <= 7; ++tag) {
    SCOPED_TRACE(tag);
    const CCoord left = faderLefts[tag - 2];
    expectRect(ed.getFader(tag), left, 196, left + 8, 366);
    EXPECT_EQ((ed.getFader(tag)->getStyle() & kTop) != 0, tag == 5);
    EXPECT_EQ(ed.getFader(tag)->getValue(), o.effect->getParameter(tag));
    EXPECT_FALSE(ed.getFader(tag)->getFreeClick());
  }
  const CCoord meterLefts[5] = {135, 188, 228, 281, 408};
  for (int i = 0; i < 5; ++i) expectRect(ed.getMeter(i), meterLefts[i], 196, meterLefts[i] + 3, 366);
  expectRect(ed.getText(CKVintageMaximizerEditor::kLowFreqText), 160, 42, 207, 55);
  expectRect(ed.getText(CKVintageMaximizerEditor::kReleaseText), 311, 375, 358, 386);
  const char* const texts[6] = {"250.0 Hz", "4.0 Khz", "0.0 dB", "0.0 dB", "0.0 dB", "1.0 ms"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(textOf(ed.getText(i)), texts[i]) << i;
}

TEST(KVintageMaximizerEditor, TextConversions) {
  // Level is 24x - 12, threshold -30x and output 9x. Release is not linear: a tenth of the travel
  // gives 26 ms, about a hundredth of the full 2500 ms. Frequency grows by ratio, from 63 Hz at 0
  // to about 1 kHz at the middle.
  const struct {
    void (*convert)(float, char*);
    float x;
    const char* text;
  } kRows[] = {
      {&CKVintageMaximizerEditor::levelText, 0.f, "-12.0 dB"},   {&CKVintageMaximizerEditor::levelText, 1.f, "12.0 dB"},
      {&CKVintageMaximizerEditor::thresholdText, 0.5f, "-15.0 dB"}, {&CKVintageMaximizerEditor::thresholdText, 0.f, "0.0 dB"},
      {&CKVintageMaximizerEditor::outputText, 1.f, "9.0 dB"},    {&CKVintageMaximizerEditor::outputText, 0.f, "0.0 dB"},
      {&CKVintageMaximizerEditor::releaseText, 1.f, "2500 ms"},  {&CKVintageMaximizerEditor::releaseText, 0.1f, "26.0 ms"},
      {&CKVintageMaximizerEditor::frequencyText, 0.5f, "1.0 Khz"}, {&CKVintageMaximizerEditor::frequencyText, 0.f, "63.0 Hz"},
  };
  for (const auto& r : kRows) {
    char text[64] = {0};
    r.convert(r.x, text);
    EXPECT_STREQ(text, r.text) << r.x;
  }
}

TEST(KVintageMaximizerEditor, CrossoverSendsBothParametersInOrder) {
  Vintage o(kVintagePictures);
  o.open();
  CKVintageMaximizerEditor& ed = *o.editor;
  CHorizontalRangeSlider* crossover = ed.getCrossover();
  crossover->setValueOfTag(0, 0.2f);
  crossover->setValueOfTag(1, 0.9f);
  automations().clear();
  // One call for the slider must report both values, the lower frequency first, even though two
  // separate parameters are behind it.
  ed.valueChanged(crossover);
  ASSERT_EQ(automations().size(), 2u);
  EXPECT_EQ(automations()[0].first, 0);
  EXPECT_EQ(automations()[0].second, 0.2f);
  EXPECT_EQ(automations()[1].first, 1);
  EXPECT_EQ(automations()[1].second, 0.9f);
  // Equal steps of travel multiply the frequency: the first fifth takes 63 Hz to 190.7 Hz, about
  // 3.03 times.
  EXPECT_EQ(textOf(ed.getText(CKVintageMaximizerEditor::kLowFreqText)), "190.7 Hz");
  EXPECT_EQ(textOf(ed.getText(CKVintageMaximizerEditor::kHighFreqText)), "9.2 Khz");
  // The faders and the switch automate their own parameters.
  for (VstInt32 tag = 2; tag <= 8; ++tag) {
    // The switch and the faders are different classes, so both are cast to their common base
    // before the choice.
    CControl* control = tag == 8 ? (CControl*)ed.getBypassSwitch() : (CControl*)ed.getFader(tag);
    automations().clear();
    control->setValue(tag == 8 ? 1.f : 0.3f);
    ed.valueChanged(control);
    // Unlike the crossover, each of these must report exactly once.
    ASSERT_EQ(automations().size(), 1u) << tag;
    EXPECT_EQ(automations()[0].first, tag);
    EXPECT_EQ(o.effect->getParameter(tag), tag == 8 ? 1.f : 0.3f);
  }
}

TEST(KVintageMaximizerEditor, BandTextFollowsTheHeldFader) {
  Vintage o(kVintagePictures);
  o.open();
  CKVintageMaximizerEditor& ed = *o.editor;
  // Three level faders share one text box, which shows the level changed last: 24 * 0.75 - 12 = 6
  // dB.
  o.effect->setParameter(CKVintageMaximizerEffect::kMidLevel, 0.75f);
  EXPECT_EQ(textOf(ed.getText(CKVintageMaximizerEditor::kBandLevelText)), "6.0 dB");
  // Giving the fader the frame's focus stands in for holding it with the mouse.
  ed.getFrame()->setFocusView(ed.getFader(CKVintageMaximizerEffect::kMidLevel));
  // The host moves L-Level: the text shows it at once...
  o.effect->setParameter(CKVintageMaximizerEffect::kLowLevel, 0.25f);
  EXPECT_EQ(textOf(ed.getText(CKVintageMaximizerEditor::kBandLevelText)), "-6.0 dB");
  // ...and the held M-Level fader takes it back on the next idle.
  ed.idle();
  EXPECT_EQ(textOf(ed.getText(CKVintageMaximizerEditor::kBandLevelText)), "6.0 dB");
  // The high level was never moved, so 0.0 dB can only come from the newly focused fader and not
  // from the last change.
  ed.getFrame()->setFocusView(ed.getFader(CKVintageMaximizerEffect::kHighLevel));
  ed.idle();
  EXPECT_EQ(textOf(ed.getText(CKVintageMaximizerEditor::kBandLevelText)), "0.0 dB");
}

TEST(KVintageMaximizerEditor, MetersMoveOnIdle) {
  Vintage o(kVintagePictures);
  o.open();
  CKVintageMaximizerEditor& ed = *o.editor;
  ed.idle();
  EXPECT_EQ(ed.getMeter(4)->getValue(), 1.f);
  // Puts the threshold at -30 dB. The 0.8 input stays below full scale, so at the default 0 dB it
  // would not call for the strong reduction checked below.
  o.effect->setParameter(CKVintageMaximizerEffect::kThreshold, 1.f);
  processLoud(*o.effect, 0.8f);
  ed.idle();
  const VstInt32 sources[5] = {14, 15, 16, 17, 18};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ed.getMeter(i)->getValue(), o.effect->getParameter(sources[i])) << i;
  EXPECT_LT(ed.getMeter(4)->getValue(), 0.5f);
  EXPECT_GT(ed.getMeter(0)->getValue(), 0.8f);
}

// Clicks and drags through the host's headless editor reach the host as
// automation, moving each value the way its control points.
TEST(KMaximizersEditor, ClicksAndDragsReachTheHost) {
  // A click on a switch must give exactly 1, while a drag only has to land in a range, so the
  // pixel scale of the sliders is not pinned down. Click points lie inside the rectangles tested
  // above: 396,253 is the middle of the bypass switch. The crossover drag starts near 36 +
  // 0.749639 * 375, about 317, where the upper handle sits. The minus in -0.000000 is part of the
  // text to match.
  const struct {
    const char* file;
    const char* events;
    const char* change;  // the host's report up to the new value
    float atLeast, atMost;
  } kRows[] = {
      {"K-Maximizer", "--click 396,253", "parameter 6 Bypass: 0.000000 -> ", 1.f, 1.f},
      {"K-Maximizer", "--click 572,109", "parameter 5 Meter Switch: 0.500000 -> ", 1.f, 1.f},
      // Threshold: the minimum is at the top, so dragging down raises it.
      {"K-Maximizer", "--drag 159,100:0,40", "parameter 2 Threshold: -0.000000 -> ", 0.05f, 1.f},
      {"K-VintageMaximizer", "--click 397,381", "parameter 8 Bypass: 0.000000 -> ", 1.f, 1.f},
      {"K-VintageMaximizer", "--drag 316,95:-60,0", "parameter 1 Hi Mid Freq: 0.749639 -> ", 0.f, 0.74f},
      {"K-VintageMaximizer", "--drag 43,281:0,-30", "parameter 2 L-Level: 0.500000 -> ", 0.51f, 1.f},
      {"K-VintageMaximizer", "--drag 163,200:0,40", "parameter 5 Threshold: -0.000000 -> ", 0.05f, 1.f},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.events);
    const std::string out = hostEditor(row.file, row.events);
    const size_t at = out.find(row.change);
    ASSERT_NE(at, std::string::npos) << out;
    // The search text ends just before the new value, so the number is read from the first
    // character after it.
    const float value = std::strtof(out.c_str() + at + std::strlen(row.change), nullptr);
    EXPECT_GE(value, row.atLeast) << out;
    EXPECT_LE(value, row.atMost) << out;
  }
}
