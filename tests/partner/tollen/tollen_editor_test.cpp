// TOLLEN's editor on a headless window: the controls where the layout puts
// them, the Echo Time knob that changes with Sync, the value displays and
// labels, the factory setting, the reset, a preset saved through the
// dialog, and meters that move.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "CBrelkAnimKnob.h"
#include "CButtonMenu.h"
#include "CBrelk_Tollen_Editor.h"
#include "CBrelk_Tollen_Effect.h"
#include "CKickButton.h"
#include "CParamDisplay.h"
#include "CStaticText.h"
#include "CViewContainer.h"
#include "CVuMeter.h"
#include "PartnerTestSupport.h"

namespace {

using E = CBrelk_Tollen_Effect;
using Ed = CBrelk_Tollen_Editor;

// Every picture the editor loads, at the skin table's sizes.
void installTollenSkin() {
  // For a strip the height is one frame times the number of frames: knob_grey.png is 64 wide and
  // 64 * 101 = 6464 high.
  struct Picture {
    const char* name;
    int width, height;
  };
  static const Picture kPictures[] = {
      {"bmp10000.png", 660, 460},        {"knob_grey.png", 64, 64 * 101},  {"Knob_vox_black.png", 48, 48 * 151},
      {"selector.png", 64, 64 * 5},      {"knob_delay_selector.png", 64, 64 * 17}, {"slider_back.png", 20, 64},
      {"slider_top.png", 20, 10},        {"power_switch.png", 30, 40},     {"sync.png", 30, 40},
      {"reset.png", 40, 36},             {"vu_top.png", 9, 77},            {"vu_back.png", 9, 77},
      {"preset_left.png", 9, 36},        {"preset_right.png", 9, 36},      {"aboutpanel.png", 460, 250},
  };
  // The entries hold bare pointers into these buffers, so both vectors are static and outlive the
  // call. They are filled on the first call; later calls register the same entries again.
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  if (entries.empty()) {
    for (const Picture& p : kPictures) {
      bytes.emplace_back();
      PngIO::encode(CSurface(p.width, p.height, CPixel{60, 64, 70, 255}), bytes.back());
    }
    // Pointers and sizes are taken once the pictures are encoded, when each buffer has its final
    // contents. Index i matches kPictures[i] because the buffers were added in that order.
    for (size_t i = 0; i < bytes.size(); ++i)
      entries.push_back(ResourceEntry{-1, kPictures[i].name, bytes[i].data(), bytes[i].size()});
  }
  // Cleared first, so repeated set-ups do not pile up entries in the shared table.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// Each test gets a new effect with its editor open on a headless window, a scripted host and a
// Documents folder of its own. Tests act through clicks, menu entries or host changes and read
// back controls, texts and parameters.
class TollenEditor : public ::testing::Test {
 protected:
  // The order matters: host, pictures and Documents folder stand before the effect is built and
  // its editor opened, and the window is declared before open() gets it.
  void SetUp() override {
    fakehost::reset();
    installTollenSkin();
    documents = folder.path() + "/Documents";
    std::filesystem::create_directories(documents);
    SystemFolders::overrideDocumentsFolder(documents.c_str());
    effect.reset(new E(fakehost::callback));
    editor = static_cast<Ed*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
    ASSERT_TRUE(editor->open(&window));
  }
  // The editor comes from the effect, so it is closed while the effect still lives; the window
  // goes last. The check lets a test end with the editor already closed.
  void TearDown() override {
    if (editor->isOpen()) editor->close();
    effect.reset();
    retractEditorWindow(window);
  }
  CFrame* frame() const { return editor->getFrame(); }
  CViewContainer* container() const { return editor->getViewContainer(); }
  // Press and release fall on the same point at one fixed tick count, so a click does not depend
  // on the real clock.
  void click(CCoord x, CCoord y, unsigned time = 1000) {
    SystemClock::setTickCount(time);
    CPoint where(x, y);
    frame()->onMouseDown(where, kLButton);
    frame()->onMouseUp(where, 0);
  }
  // The effect changed by a host: the editor follows on its next idle.
  void hostSets(VstInt32 index, float value) {
    effect->setParameterAutomated(index, value);
    editor->idle();
  }
  std::string shown(Ed::Display d) const {
    char text[256];
    editor->getDisplay(d)->getDisplayString(text);
    return text;
  }
  // A missing label gives a text that fails the comparison readably instead of a null access.
  std::string label(CStaticText* t) const { return t ? t->getText() : "(none)"; }

  TestFolder folder;
  std::string documents;
  std::unique_ptr<E> effect;
  // Borrowed from the effect, so it must not be deleted here nor used after effect.reset().
  Ed* editor = nullptr;
  EditorWindow window;
  partnertest::ScriptedUser user;
};

}  // namespace

TEST_F(TollenEditor, ControlsSitWhereTheLayoutPutsThem) {
  struct Place {
    VstInt32 tag;
    CCoord x, y;
  };
  // Top left corners, in the editor's own pixels. These fourteen and kInternalUse, which has no
  // control, make up the fifteen parameters.
  const Place places[] = {{E::kPower, 552, 200}, {E::kInputLevel, 141, 84}, {E::kOutputLevel, 482, 84},
                          {E::kEchoMode, 312, 335}, {E::kSync, 173, 306}, {E::kVintage, 517, 306},
                          {E::kFx1, 225, 186}, {E::kFx2, 316, 186}, {E::kEchoLevel, 407, 186},
                          {E::kEchoTime, 82, 335}, {E::kPingPong, 197, 335}, {E::kRepeats, 427, 335},
                          {E::kMix, 542, 335}, {E::kSpread, 345, 106}};
  for (const Place& p : places) {
    CControl* c = editor->getParameterControl(p.tag);
    ASSERT_NE(c, nullptr) << p.tag;
    EXPECT_EQ(c->getViewSize().left, p.x) << p.tag;
    EXPECT_EQ(c->getViewSize().top, p.y) << p.tag;
  }
  EXPECT_EQ(editor->getParameterControl(E::kInternalUse), nullptr);
  // The two Echo Time knobs share one rectangle, since the Sync switch swaps one for the other in
  // place.
  EXPECT_EQ(editor->getEchoTimeSelector()->getViewSize(), editor->getEchoTimeKnob()->getViewSize());
  ERect* r = nullptr;
  ASSERT_TRUE(editor->getRect(&r));
  // The same size as the background picture, bmp10000.png.
  EXPECT_EQ(r->right - r->left, 660);
  EXPECT_EQ(r->bottom - r->top, 460);
}

TEST_F(TollenEditor, SyncShowsTheNoteKnobAndTheFreeTimeTheContinuousOne) {
  // Sync is on by default, so the note knob is the one in the container at the start.
  EXPECT_TRUE(editor->isEchoTimeSelectorShown());
  EXPECT_TRUE(container()->isChild(editor->getEchoTimeSelector()));
  EXPECT_FALSE(container()->isChild(editor->getEchoTimeKnob()));
  EXPECT_EQ(shown(Ed::kEchoTimeDisplay), "1/4");
  // Clicking the Sync switch off brings the continuous knob back.
  click(173 + 15, 306 + 10);
  // The click at (188, 316) falls inside the 30 by 40 switch whose corner is at (173, 306).
  EXPECT_EQ(effect->getParameter(E::kSync), 0.f);
  EXPECT_FALSE(editor->isEchoTimeSelectorShown());
  EXPECT_TRUE(container()->isChild(editor->getEchoTimeKnob()));
  EXPECT_FALSE(container()->isChild(editor->getEchoTimeSelector()));
  // The value has not moved, only its reading: 0.5625 is 1990 * 0.5625 + 10 = 1129.375 ms in free
  // time.
  EXPECT_EQ(shown(Ed::kEchoTimeDisplay), "1129 ms");
  // Closing with a knob out of the container releases it (the sanitizer
  // build would see a leak or a second release).
  editor->close();
  ASSERT_TRUE(editor->open(&window));
  // Sync is still off in the effect, so the reopened editor must choose the continuous knob from
  // the parameter, not from its default.
  EXPECT_TRUE(container()->isChild(editor->getEchoTimeKnob()));
}

TEST_F(TollenEditor, DisplaysAndLabelsSayWhatTheValuesMean) {
  EXPECT_EQ(shown(Ed::kPingPongDisplay), "L - R");
  EXPECT_EQ(label(editor->getPingPongLabel()), "STEREO");
  EXPECT_EQ(shown(Ed::kMixDisplay), "50 : 50");
  EXPECT_EQ(shown(Ed::kRepeatsDisplay), "50 %");
  // 7/16 is 0.4375: 43.75 shows as R44 and the remaining 56.25 as L56. Leaving the centre also
  // turns the label from STEREO to PING PONG.
  hostSets(E::kPingPong, 7.f / 16.f);
  EXPECT_EQ(shown(Ed::kPingPongDisplay), "L56 : R44");
  EXPECT_EQ(label(editor->getPingPongLabel()), "PING PONG");
  hostSets(E::kMix, 0.75f);
  EXPECT_EQ(shown(Ed::kMixDisplay), "25 : 75");
  const char* const fx[CAnalogDelay::kModes][2] = {{"Wow & Flutter", "Drive"}, {"Bass", "Treble"},
                                                   {"Mod Speed", "Mod Depth"}, {"Tone", "Variation"},
                                                   {"Bass", "Treble"}};
  for (int m = 0; m < CAnalogDelay::kModes; ++m) {
    // The five modes lie a quarter apart on the 0 to 1 range, so m / 4 reaches each of them.
    hostSets(E::kEchoMode, m / 4.f);
    EXPECT_EQ(label(editor->getFxLabel(Ed::kFx1Label)), fx[m][0]) << m;
    EXPECT_EQ(label(editor->getFxLabel(Ed::kFx2Label)), fx[m][1]) << m;
  }
  // Moving the mode knob relabels at once.
  static_cast<CControl*>(editor->getParameterControl(E::kEchoMode))->setValue(0.75f);
  // setValue() changes the control alone, so the test makes the listener call a moved knob would
  // make. No idle() follows: the labels must change within this call.
  editor->valueChanged(editor->getParameterControl(E::kEchoMode));
  EXPECT_EQ(label(editor->getFxLabel(Ed::kFx1Label)), "Tone");
  EXPECT_EQ(label(editor->getFxLabel(Ed::kFx2Label)), "Variation");
}

TEST_F(TollenEditor, FactorySettingFromThePresetMenu) {
  // Moves a wide choice of parameters off their defaults, so that the comparison below can tell a
  // real load from no load.
  for (VstInt32 i : {E::kEchoMode, E::kSync, E::kFx1, E::kEchoTime, E::kPingPong, E::kRepeats, E::kMix, E::kSpread})
    effect->setParameterAutomated(i, 0.1f);
  effect->setProgramName("Moved");
  // Entry 0 of the preset menu is the factory setting; the preset groups follow it.
  ASSERT_TRUE(frame()->chooseMenuEntry(Ed::kPresetTag, 0));
  for (VstInt32 i = 0; i < E::kNumParams; ++i) EXPECT_FLOAT_EQ(effect->getParameter(i), effect->defaultValues[i]) << i;
  // 0.25 is also what a switch to mode 2 puts into FX-2, so the value holds whether the table or
  // the switch wrote it last.
  EXPECT_FLOAT_EQ(effect->getParameter(E::kFx2), 0.25f);
  EXPECT_EQ(partnertest::programName(*effect), "Factory Setting");
}

TEST_F(TollenEditor, ResetReturnsToTheProgramAndTellsTheHostTheEchoMode) {
  std::vector<float> values(E::kNumParams);
  for (VstInt32 i = 0; i < E::kNumParams; ++i) values[i] = effect->getParameter(i);
  values[E::kEchoMode] = 0.25f;
  // Switching to mode 1 sets FX-1 to 0.5, so 0.8 comes back only if the reset applies the mode
  // before the FX values.
  values[E::kFx1] = 0.8f;
  values[E::kRepeats] = 0.2f;
  std::vector<uint8_t> chunk = partnertest::blockBytes(0, "Kept", values);
  effect->setChunk(chunk.data(), (VstInt32)chunk.size());
  // The switch to mode 4 moves FX-1 off 0.8 as well, so the reset has more to restore than the two
  // values set here.
  effect->setParameterAutomated(E::kEchoMode, 1.f);
  effect->setParameterAutomated(E::kRepeats, 0.9f);
  // Dropped so that the first automation recorded below comes from the reset and not from the
  // moves above.
  fakehost::automations.clear();
  click(471 + 20, 10 + 9);
  ASSERT_FALSE(fakehost::automations.empty());
  EXPECT_EQ(fakehost::automations[0].index, E::kEchoMode);
  EXPECT_FLOAT_EQ(fakehost::automations[0].value, 0.25f);
  for (VstInt32 i = 0; i < E::kNumParams; ++i) EXPECT_FLOAT_EQ(effect->getParameter(i), values[i]) << i;
}

TEST_F(TollenEditor, APresetSavedThroughTheDialogIsListedAndLoadsBack) {
  effect->setParameterAutomated(E::kRepeats, 0.7f);
  effect->setParameterAutomated(E::kEchoMode, 0.f);
  // The name is given beforehand because the save dialog takes its answer while the menu choice is
  // still running.
  user.types("Slap Back");
  ASSERT_TRUE(frame()->chooseMenuEntry(Ed::kSaveTag, 0));
  const std::string file = documents + "/Tarnwell/Plug-In Settings/TOLLEN/00-User Presets/Slap Back.brelkprg";
  ASSERT_TRUE(std::filesystem::exists(file));
  // A header of 36 bytes and 15 floats of 4 bytes: 36 + 60 = 96.
  EXPECT_EQ(std::filesystem::file_size(file), 96u);
  EXPECT_EQ(partnertest::programName(*effect), "Slap Back");
  // Listed in its group.
  CButtonMenu* group = editor->getPresetSubMenu(0);
  ASSERT_NE(group, nullptr);
  char text[256];
  // Entry 1 is the first group, since entry 0 is the factory setting; group 0 of
  // getPresetSubMenu() is this same group.
  ASSERT_TRUE(editor->getPresetMenu()->getEntry(1, text));
  EXPECT_STREQ(text, "00-User Presets");
  ASSERT_TRUE(group->getEntry(0, text));
  EXPECT_STREQ(text, "Slap Back");
  // Loads back.
  ASSERT_TRUE(frame()->chooseMenuEntry(Ed::kPresetTag, 0));
  // Loading the factory setting first takes Repeats back to 0.5. Without it the 0.7 below would
  // still be there from the start and prove nothing.
  EXPECT_FLOAT_EQ(effect->getParameter(E::kRepeats), 0.5f);
  // The first sub-menu tag belongs to group 0, and its entry 0 is the preset just saved.
  ASSERT_TRUE(frame()->chooseMenuEntry(CTemplateEditor::kSubMenuFirstTag, 0));
  EXPECT_FLOAT_EQ(effect->getParameter(E::kRepeats), 0.7f);
  EXPECT_FLOAT_EQ(effect->getParameter(E::kEchoMode), 0.f);
  EXPECT_EQ(partnertest::programName(*effect), "Slap Back");
}

TEST_F(TollenEditor, TheAboutPanelShowsOnAClickAndMayBeOpenWhenTheEditorCloses) {
  click(59 + 40, 246 + 13);
  EXPECT_NE(frame()->getModalView(), nullptr);
  // The next click hides it.
  click(300, 200);
  EXPECT_EQ(frame()->getModalView(), nullptr);
  click(59 + 40, 246 + 13);
  ASSERT_NE(frame()->getModalView(), nullptr);
  editor->close();  // the sanitizer build sees a second release here
  ASSERT_TRUE(editor->open(&window));
  // The panel was up when the editor closed; the new opening must not inherit it as a modal view.
  EXPECT_EQ(frame()->getModalView(), nullptr);
}

TEST_F(TollenEditor, MetersFollowTheAudio) {
  effect->setSampleRate(44100.f);
  effect->resume();
  std::vector<float> l(4096), r(4096);
  // 0.05 radians per frame is about 351 Hz at 44100, so the 4096 frames hold some 32 full swings
  // and reach the 0.8 peak on both channels.
  for (size_t i = 0; i < l.size(); ++i) l[i] = r[i] = 0.8f * std::sin(0.05f * (float)i);
  float* in[2] = {l.data(), r.data()};
  std::vector<float> ol(4096), orr(4096);
  float* out[2] = {ol.data(), orr.data()};
  effect->processReplacing(in, out, 4096);
  // The audio call does not touch the controls; idle() brings the levels to the meters.
  editor->idle();
  for (int k = 0; k < 4; ++k) EXPECT_GT(editor->getMeter(k)->getValue(), 0.5f) << k;
}
