// The K-Channel editor opened in-process on a headless window: every kind
// of control in its place with its tag, menus showing their entries, the
// controls and readouts following the effect and sending their values back,
// meters on idle, nothing touched while closed; and through the host's
// editor command, menu choices reaching the host.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CFrame.h"
#include "CKChannelEditor.h"
#include "CKChannelEffect.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CParamDisplay.h"
#include "CTarnwellSlider.h"
#include "CVuMeter.h"
#include "EditorWindow.h"
#include "ProcessRunner.h"
#include "ResourceTable.h"

namespace {

using Fx = CKChannelEffect;

// One bitmap resource by id and pixel size. The sizes follow the controls checked below: 128 is as
// large as the 670 x 440 frame, and the button pictures are twice as tall as their buttons, 12 x
// 24 for a 12 x 12 button.
struct Picture {
  long id;
  int width, height;
};

const Picture kPictures[] = {{128, 670, 440}, {129, 136, 8}, {130, 136, 8}, {131, 101, 8}, {132, 101, 8},
                             {133, 101, 8},   {134, 101, 8}, {135, 101, 8}, {136, 12, 24}, {137, 49, 30},
                             {138, 49, 30},   {139, 49, 30}, {140, 49, 30}, {141, 49, 30}, {142, 49, 30},
                             {143, 49, 30},   {144, 49, 30}, {145, 51, 13}, {500, 6, 131}, {501, 6, 131},
                             {502, 101, 8},   {503, 101, 8}, {504, 101, 8}};

// Fills the process-wide ResourceTable with grey BMPs encoded in memory. The vectors are static
// because the entries hold raw pointers into the encoded bytes, which have to outlive this call.
void installPictures() {
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  bytes.clear();
  entries.clear();
  for (const Picture& p : kPictures)
    bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  // The pointers are taken in a second loop, once the outer vector has stopped growing.
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{kPictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  // The table is shared by the tests of this process, so it is emptied first; otherwise a second
  // Opened would add the same ids again.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// An effect, its editor and the window it opens on. The constructor installs the pictures before
// the effect exists and declares the window, but leaves opening to the test, so that a test can
// change the effect first.
class Opened {
 public:
  Opened() {
    installPictures();
    effect.reset(new Fx(nullptr));
    editor = static_cast<CKChannelEditor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  // Closes the editor while the effect is still alive, since members are destroyed after this
  // body, and retracts the window only after the editor has left it.
  ~Opened() {
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  // Returns void because ASSERT_TRUE needs it. A failure ends this helper alone: it is recorded,
  // and the calling test carries on.
  void open() { ASSERT_TRUE(editor->open(&window)); }

  std::unique_ptr<Fx> effect;
  CKChannelEditor* editor = nullptr;
  EditorWindow window;
};

// The fatal null check comes first, so a missing view is reported as a failure before anything is
// read through it.
void expectRect(CView* view, int left, int top, int width, int height) {
  ASSERT_NE(view, nullptr);
  const CRect& r = view->getViewSize();
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.getWidth(), width);
  EXPECT_EQ(r.getHeight(), height);
}

// Runs the host program on the built K-Channel.so and returns its output, with the exit status in
// status. The picture goes to /dev/null. events is appended unquoted, so one string can carry
// several options.
std::string runHostEditor(const std::string& events, int& status) {
  const std::string command =
      std::string(TARNWELL_HOST_PATH) + " editor '" + TARNWELL_BUNDLE_DIR + "/K-Channel.so' --png /dev/null " + events;
  return runCommand(command, status);
}

}  // namespace

TEST(KChannelEditor, EveryControlInItsPlace) {
  Opened o;
  o.open();
  EXPECT_EQ(o.editor->getFrame()->getWidth(), 670);
  EXPECT_EQ(o.editor->getFrame()->getHeight(), 440);
  // The tag is the parameter index for menus, buttons, sliders and readouts, but the meter number
  // from 0 to 6 in the meters table.
  struct Row {
    VstInt32 tag;
    int left, top, width, height;
  };
  const Row menus[] = {{0, 118, 33, 51, 13}, {1, 200, 33, 51, 13}, {43, 591, 319, 51, 13}, {44, 591, 342, 51, 13}};
  // Each filter menu has "Off" plus 17 frequencies. The other two have one entry per step: 4 for
  // phase and 5 for mode.
  const int entries[] = {18, 18, 4, 5};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(menus[k].tag);
    auto* menu = dynamic_cast<COptionMenu*>(o.editor->getControl(menus[k].tag));
    ASSERT_NE(menu, nullptr);
    expectRect(menu, menus[k].left, menus[k].top, menus[k].width, menus[k].height);
    EXPECT_EQ(menu->getTag(), menus[k].tag);
    EXPECT_EQ(menu->getNbEntries(), entries[k]);
  }
  char text[256];
  // Entries count from 0, so 3 is the last phase entry, and 15 in the filter menu is the fifteenth
  // frequency after "Off".
  static_cast<COptionMenu*>(o.editor->getControl(Fx::kPhase))->getEntry(3, text);
  EXPECT_STREQ(text, "Invert R");
  static_cast<COptionMenu*>(o.editor->getControl(Fx::kLpfFreq))->getEntry(15, text);
  EXPECT_STREQ(text, "820hz");

  const Row buttons[] = {{2, 20, 43, 12, 12},    {18, 20, 346, 12, 12},  {35, 437, 301, 12, 12},
                         {22, 458, 36, 49, 15},  {41, 577, 265, 49, 15}, {46, 603, 376, 49, 15},
                         {45, 550, 376, 49, 15}, {42, 585, 296, 49, 15}};
  for (const Row& r : buttons) {
    SCOPED_TRACE(r.tag);
    CControl* b = o.editor->getControl(r.tag);
    ASSERT_NE(dynamic_cast<COnOffButton*>(b), nullptr);
    expectRect(b, r.left, r.top, r.width, r.height);
  }
  const Row sliders[] = {{4, 52, 77, 136, 8},    {20, 52, 381, 136, 8},  {23, 347, 59, 101, 8},
                         {27, 347, 135, 101, 8}, {33, 347, 248, 101, 8}, {38, 347, 361, 101, 8},
                         {39, 551, 205, 101, 8}, {40, 551, 229, 101, 8}};
  for (const Row& r : sliders) {
    SCOPED_TRACE(r.tag);
    auto* s = dynamic_cast<CTarnwellSlider*>(o.editor->getControl(r.tag));
    ASSERT_NE(s, nullptr);
    expectRect(s, r.left, r.top, r.width, r.height);
    EXPECT_FLOAT_EQ(s->getValue(), o.effect->getParameter(r.tag));
    // Nothing has been moved since construction, so the current parameter is also the default and
    // both checks can use it.
    EXPECT_FLOAT_EQ(s->getDefaultValue(), o.effect->getParameter(r.tag));
  }
  const Row readouts[] = {{4, 199, 74, 45, 13}, {20, 199, 378, 45, 13}, {23, 459, 56, 45, 13},
                          {38, 459, 358, 45, 13}, {39, 551, 246, 45, 13}, {40, 604, 246, 45, 13}};
  for (const Row& r : readouts) {
    SCOPED_TRACE(r.tag);
    expectRect(o.editor->getReadout(r.tag), r.left, r.top, r.width, r.height);
  }
  const Row meters[] = {{0, 555, 41, 6, 131}, {1, 573, 41, 6, 131}, {2, 623, 41, 6, 131}, {3, 641, 41, 6, 131},
                        {4, 347, 156, 101, 8}, {5, 347, 269, 101, 8}, {6, 347, 382, 101, 8}};
  for (const Row& r : meters) expectRect(o.editor->getMeter(r.tag), r.left, r.top, r.width, r.height);
  // Every parameter has its control; no preset menu or about box.
  for (VstInt32 tag = 0; tag < 47; ++tag) EXPECT_NE(o.editor->getControl(tag), nullptr) << tag;
  EXPECT_EQ(o.editor->getPresetMenu(), nullptr);
  EXPECT_EQ(o.editor->getAboutMenu(), nullptr);
}

TEST(KChannelEditor, ControlsFollowTheEffectAndSendTheirValues) {
  Opened o;
  // The program is chosen before opening, so these values can only come from the editor reading
  // the effect as it opens.
  o.effect->setProgram(2);  // "Car Bruise"
  o.open();
  // The menu holds a step number: mode is stored as 0.25, and 0.25 * 4 = 1.
  EXPECT_FLOAT_EQ(o.editor->getControl(Fx::kMode)->getValue(), 1.f);  // "Warm"
  EXPECT_EQ(o.editor->getControl(Fx::kDsInsert)->getValue(), 1.f);
  EXPECT_EQ(o.editor->getControl(Fx::kGateInsert)->getValue(), 1.f);

  // Menu entries go back to the same step.
  CControl* hpf = o.editor->getControl(Fx::kHpfFreq);
  // Entry 0 is "Off", so entry e picks kHpfHz[e - 1]; entry 5, for example, gives 60 Hz. The menu
  // is then compared with the parameter scaled back by its 17 steps.
  for (int e = 0; e <= 17; ++e) {
    hpf->setValue((float)e);
    o.editor->valueChanged(hpf);
    EXPECT_EQ(o.effect->highPassOn(), e > 0) << e;
    if (e > 0) {
      EXPECT_EQ(o.effect->highPassHz(), Fx::kHpfHz[e - 1]) << e;
    }
    EXPECT_FLOAT_EQ(hpf->getValue(), o.effect->getParameter(Fx::kHpfFreq) * 17.f);
  }
  CControl* phase = o.editor->getControl(Fx::kPhase);
  phase->setValue(3.f);
  o.editor->valueChanged(phase);
  // The top step, 3 of 3, must arrive as exactly 1, hence the exact comparison.
  EXPECT_EQ(o.effect->getParameter(Fx::kPhase), 1.f);
  EXPECT_EQ(o.effect->phaseStep(), 3.f);

  // A slider sends its value unchanged; host automation moves the slider
  // and its readout.
  CControl* attack = o.editor->getControl(Fx::kGateAttack);
  attack->setValue(0.4f);
  o.editor->valueChanged(attack);
  EXPECT_FLOAT_EQ(o.effect->getParameter(Fx::kGateAttack), 0.4f);
  // This goes through the effect, not the editor, and the control and readout must have moved
  // without an idle call.
  o.effect->setParameter(Fx::kBandAFreq, 0.58f);
  EXPECT_FLOAT_EQ(o.editor->getControl(Fx::kBandAFreq)->getValue(), 0.58f);
  EXPECT_FLOAT_EQ(o.editor->getReadout(Fx::kBandAFreq)->getValue(), 0.58f);
  o.effect->setParameter(Fx::kMode, 0.75f);
  EXPECT_FLOAT_EQ(o.editor->getControl(Fx::kMode)->getValue(), 3.f);

  // Closed, no control is left and changes reach none.
  o.editor->close();
  EXPECT_EQ(o.editor->getControl(Fx::kBandAFreq), nullptr);
  EXPECT_EQ(o.editor->getMeter(0), nullptr);
  // With the editor closed, 0.2 goes to the effect and 0.3 to the editor alone. The reopened
  // slider must show 0.2, which proves that it is read afresh from the effect.
  o.effect->setParameter(Fx::kBandAFreq, 0.2f);
  o.editor->idle();
  o.editor->setParameter(Fx::kBandAFreq, 0.3f);
  o.open();
  EXPECT_FLOAT_EQ(o.editor->getControl(Fx::kBandAFreq)->getValue(), 0.2f);
}

TEST(KChannelEditor, MetersFollowOnIdle) {
  Opened o;
  o.open();
  o.effect->setParameter(Fx::kGateInsert, 1.f);
  o.effect->setParameter(Fx::kGateThreshold, 1.f);  // infinite threshold: closing
  std::vector<float> loud(4096, 0.6f), outL(4096), outR(4096);
  float* in[2] = {loud.data(), loud.data()};
  float* out[2] = {outL.data(), outR.data()};
  o.effect->processReplacing(in, out, 4096);
  o.editor->idle();
  // Parameter index behind each meter, in meter order: the four level meters read 55 to 58, the
  // three gain meters 52 to 54. The list needs kMeters entries, as the loop below indexes it.
  const VstInt32 indexes[] = {55, 56, 57, 58, 52, 53, 54};
  for (int k = 0; k < CKChannelEditor::kMeters; ++k)
    EXPECT_EQ(o.editor->getMeter(k)->getValue(), o.effect->getParameter(indexes[k])) << k;
  // A level of 0.6 is shown as 0.6 to the power 0.485, about 0.78. The tolerance leaves room for
  // the meter's fall between samples.
  EXPECT_NEAR(o.editor->getMeter(0)->getValue(), std::pow(0.6f, 0.485f), 1e-3);
  // The last meter shows the gate's gain, so a closing gate pulls it down.
  EXPECT_LT(o.editor->getMeter(6)->getValue(), 0.5f);
}

TEST(KChannelEditor, MenuChoicesReachTheHost) {
  struct Case {
    const char* events;
    const char* line;
  };
  // Entry 4 of the mode menu is its last step, so the host must report exactly 1. For entry 5 of
  // the high-pass menu only the display text is matched.
  const Case cases[] = {
      {"--menu 44:4", "parameter 44 Mode: 0.000000 -> 1.000000 (Hard)"},
      {"--menu 0:5", "(60Hz)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events);
    int status = 0;
    const std::string output = runHostEditor(std::string(c.events) + " --idle 100", status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find(c.line), std::string::npos) << output;
  }
}
