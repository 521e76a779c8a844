// FERRIN II's editor with the effect compiled in, on a headless window over
// a documents folder of its own: where the Part puts each control, the
// model menus and their pictures, the status texts and the needle with
// Boost, the second background at reel speed 6, and a preset saved through
// the dialog appearing in its group and loading back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CBitmap.h"
#include "CBrelk_Ferrin2_Editor.h"
#include "CBrelk_Ferrin2_Effect.h"
#include "CButtonMenu.h"
#include "CFrame.h"
#include "CMovieBitmap.h"
#include "CMultiButton.h"
#include "CStaticText.h"
#include "CViewContainer.h"
#include "CVuMeter.h"
#include "Dialogs.h"
#include "EditorWindow.h"
#include "FakeHost.h"
#include "PartnerPictures.h"
#include "PngIO.h"
#include "ResourceTable.h"
#include "SystemFolders.h"
#include "TestFolder.h"

using namespace ferrin2;

namespace {

// Every picture the editor loads, at its size.
void installPictures() {
  // Strips stack their frames vertically, so height divided by frame height gives the frame count:
  // the knobs have 101, the needle 151 frames of 94 pixels, and the selector 4340 / 434 = 10, one
  // for each model. The four type pictures hold 51 / 17 = 3, matching the three entries of their
  // menus. A control's rectangle is one frame high, so a wrong size here shifts what its frames
  // show.
  static const partnertest::Picture kPictures[] = {
      {"bmp10000.png", 810, 520},       {"bmp10001.png", 810, 520},    {"knob1.png", 80, 80 * 101},
      {"small_knob.png", 32, 32 * 101}, {"power_switch.png", 81, 134}, {"fxswitch_led.png", 30, 66},
      {"clipper.png", 84, 58},          {"reset.png", 70, 40},         {"character_type.png", 56, 51},
      {"compress_type.png", 56, 51},    {"hi_type_1.png", 56, 51},     {"low_type_2.png", 56, 51},
      {"vumeter.png", 129, 94 * 151},   {"vu_top.png", 9, 75},         {"vu_back.png", 9, 75},
      {"preset_left.png", 9, 36},       {"preset_right.png", 9, 36},   {"selector.png", 84, 4340},
      {"aboutpanel.png", 810, 520},
  };
  partnertest::installPictures(kPictures, CPixel{60, 70, 80, 255});
}

// Types the queued names into the dialogs and keeps the boxes shown.
class User : public OsResponder {
 public:
  // The responder is global: a second User would replace the first, and destroying either clears
  // it for both.
  User() { Dialogs::setResponder(this); }
  ~User() override { Dialogs::setResponder(nullptr); }
  // Declines yes/no questions and acknowledges other boxes, so no test waits for a person. The
  // caption is kept so that a test can also prove that no box came up.
  DialogAnswer messageBox(const char* caption, const char*, MessageBoxButtons buttons, MessageBoxIcon) override {
    boxes.push_back(caption);
    return buttons == kButtonsYesNo ? kAnswerNo : kAnswerOk;
  }
  // Each question consumes one queued name, oldest first. With the queue empty it returns false
  // and leaves the text untouched; a name too long for the buffer is cut to fit, terminator
  // included.
  bool askText(const char*, const char*, char* text, size_t size) override {
    if (typed.empty()) return false;
    std::snprintf(text, size, "%s", typed.front().c_str());
    typed.pop_front();
    return true;
  }
  std::deque<std::string> typed;
  std::vector<std::string> boxes;
};

// Brings up the effect and its editor without opening the window. Pictures and the documents
// folder are set up before the effect is constructed, so its editor finds them whenever it first
// looks.
struct Fixture {
  Fixture() {
    fakehost::reset();
    installPictures();
    documents = folder.path() + "/Documents";
    std::filesystem::create_directories(documents);
    SystemFolders::overrideDocumentsFolder(documents.c_str());
    effect.reset(new CBrelk_Ferrin2_Effect(fakehost::callback));
    // Borrowed from the effect and not deleted here. The cast is unchecked and relies on this
    // effect's editor being of that class.
    editor = static_cast<CBrelk_Ferrin2_Editor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  // Order matters: the editor closes while its effect and window still exist, then the effect
  // goes, and the window is retracted last. Left to member destruction, the effect would outlive
  // the retraction. The test folder, declared first, is destroyed last.
  ~Fixture() {
    if (editor && editor->isOpen()) editor->close();
    effect.reset();
    retractEditorWindow(window);
  }
  // ASSERT_TRUE needs a function returning void, which is why success is not returned.
  void open() { ASSERT_TRUE(editor->open(&window)); }
  CFrame* frame() const { return editor->getFrame(); }
  // The tag must have a control; the null pointer of a parameter without one would be
  // dereferenced.
  CRect rectOf(VstInt32 tag) const { return editor->getParameterControl(tag)->getViewSize(); }
  // A null menu yields an empty list, so a missing menu shows up as a failed comparison and not as
  // a crash.
  std::vector<std::string> entries(COptionMenu* menu) const {
    std::vector<std::string> out;
    char text[256];
    for (long i = 0; menu && i < menu->getNbEntries(); ++i) {
      menu->getEntry(i, text);
      out.push_back(text);
    }
    return out;
  }

  TestFolder folder;
  std::string documents;
  std::unique_ptr<CBrelk_Ferrin2_Effect> effect;
  CBrelk_Ferrin2_Editor* editor = nullptr;
  EditorWindow window;
};

// Takes the four edges, not a width and height.
bool sameRect(const CRect& a, int left, int top, int right, int bottom) {
  return a.left == left && a.top == top && a.right == right && a.bottom == bottom;
}

}  // namespace

TEST(Ferrin2Editor, ControlsWhereThePartPutsThem) {
  Fixture f;
  ERect* size = nullptr;
  // Asked before open(), so the size has to be known while the editor is still closed.
  ASSERT_TRUE(f.editor->getRect(&size));
  EXPECT_EQ(size->right, 810);
  EXPECT_EQ(size->bottom, 520);
  f.open();
  const struct {
    VstInt32 tag;
    int left, top, right, bottom;
  } cases[] = {
      {kPower, 170, 196, 251, 263},          {kGain, 248, 79, 328, 159},         {kCeiling, 588, 79, 668, 159},
      {kBoost, 414, 209, 498, 238},          {kLowsOn, 173, 305, 203, 338},      {kHighsOn, 288, 305, 318, 338},
      {kSaturationOn, 518, 305, 548, 338},   {kTapeColorOn, 633, 305, 663, 338}, {kLows, 187, 336, 267, 416},
      {kHighs, 302, 336, 382, 416},          {kReelSpeed, 417, 336, 497, 416},   {kSaturation, 532, 336, 612, 416},
      {kTapeColor, 647, 336, 727, 416},      {kWowFlutter, 709, 206, 741, 238},  {kModels, 9, 60, 93, 494},
      {kLowsModel, 191, 294, 247, 311},      {kHighsModel, 306, 294, 362, 311},  {kSaturationModel, 536, 294, 592, 311},
      {kTapeColorModel, 651, 294, 707, 311},
  };
  for (const auto& c : cases) {
    // Ends the test on a missing control, because rectOf() below dereferences it.
    ASSERT_NE(f.editor->getParameterControl(c.tag), nullptr) << c.tag;
    EXPECT_TRUE(sameRect(f.rectOf(c.tag), c.left, c.top, c.right, c.bottom)) << c.tag;
    EXPECT_TRUE(f.editor->getViewContainer()->isChild(f.editor->getParameterControl(c.tag))) << c.tag;
  }
  // These two parameters belong to the effect but have no control on the panel.
  for (VstInt32 none : {kInternalUse1, kInternalUse2}) EXPECT_EQ(f.editor->getParameterControl(none), nullptr);
  // Model menus are numbered Lows, Highs, Saturation, TapeColor. Each tested one begins at the
  // right edge of its picture: 247 for Lows, 707 for TapeColor.
  EXPECT_TRUE(sameRect(f.editor->getModelMenu(0)->getViewSize(), 247, 294, 262, 310));
  EXPECT_TRUE(sameRect(f.editor->getModelMenu(3)->getViewSize(), 707, 294, 722, 310));
  EXPECT_TRUE(sameRect(f.editor->getNeedle()->getViewSize(), 391, 58, 520, 152));
  EXPECT_TRUE(sameRect(f.editor->getLevelMeter(2)->getViewSize(), 715, 84, 724, 159));
  EXPECT_EQ(f.entries(f.editor->getSaveMenu()),
            (std::vector<std::string>{"Save New Preset As...", "Save Current Preset"}));
  EXPECT_EQ(f.entries(f.editor->getModelMenu(2)), (std::vector<std::string>{"Tube", "Tape", "Tube-Tape"}));
  EXPECT_EQ(f.entries(f.editor->getModelMenu(3)), (std::vector<std::string>{"Natural", "Vintage", "Modern"}));
  // These are the texts with Boost on, its state in a new effect.
  EXPECT_STREQ(f.editor->getGainText()->getText(), "GAIN BOOST");
  EXPECT_STREQ(f.editor->getCeilingText()->getText(), "OUT CEILING");
  EXPECT_STREQ(f.editor->getProgramNameText()->getText(), "Factory Setting");
}

// "Tape" in the Saturation-Model menu: parameter 17 at 0.5, automated, and
// frame 1 of its picture; a host change moves menu and picture.
TEST(Ferrin2Editor, ModelMenusSetTheirParameterAndPicture) {
  Fixture f;
  f.open();
  CMultiButton* picture = f.editor->getModelButton(2);
  EXPECT_EQ(picture->frameShown(), 0);
  // Drops whatever was recorded during setup, so a match found below comes from the menu choice.
  fakehost::automations.clear();
  ASSERT_TRUE(f.frame()->chooseMenuEntry(CBrelk_Ferrin2_Editor::kSaturationMenuTag, 1));
  // Three entries spread over 0 to 1 put entry 1 at 1 / 2 = 0.5, which a float holds exactly, so
  // equality is a fair test.
  EXPECT_EQ(f.effect->getParameter(kSaturationModel), 0.5f);
  EXPECT_EQ(picture->frameShown(), 1);
  bool automated = false;
  // One matching record is enough; further automations do not fail the test.
  for (const auto& a : fakehost::automations) automated |= a.index == kSaturationModel && a.value == 0.5f;
  EXPECT_TRUE(automated);
  f.effect->setParameter(kLowsModel, 1.f);
  // The host's change is brought to the menu and picture by idle(). The value 1 is the last of
  // three entries, index 2.
  f.editor->idle();
  EXPECT_EQ(f.editor->getModelMenu(0)->getCurrent(), 2);
  EXPECT_EQ(f.editor->getModelButton(0)->frameShown(), 2);
}

// Boost off: the texts read BYPASSED and OUTPUT, and the needle rests at 0.
TEST(Ferrin2Editor, BoostSwitchesTheStatusTextsAndTheNeedle) {
  Fixture f;
  f.open();
  // The meter starts at 1 and falls once audio runs.
  f.effect->setSampleRate(44100.f);
  std::vector<float> silence(44100 * 3, 0.f);
  float* io[2] = {silence.data(), silence.data()};
  // Three calls of one second each, in place, with both channels on the same buffer. That gives
  // the meter ample time to settle at 10^(-3.7 / 20), about 0.653.
  for (int block = 0; block < 3; ++block) f.effect->processReplacing(io, io, 44100);
  f.editor->idle();
  EXPECT_NEAR(f.editor->getNeedle()->getValue(), std::pow(10.f, -3.7f / 20.f), 2e-3);
  f.effect->setParameter(kBoost, 0.f);
  f.effect->suspend();
  f.editor->idle();
  // Called by hand as a click on the switch would do, after idle() has taken over the host's
  // value.
  f.editor->valueChanged(f.editor->getParameterControl(kBoost));
  EXPECT_STREQ(f.editor->getGainText()->getText(), "BYPASSED");
  EXPECT_STREQ(f.editor->getCeilingText()->getText(), "OUTPUT");
  f.editor->idle();
  EXPECT_EQ(f.editor->getNeedle()->getValue(), 0.f);
}

// Reel speed 6 from the host: at the next control change the second
// background shows and the selector and the small knob leave; back below,
// they return. Closing with them out releases them.
TEST(Ferrin2Editor, TopReelSpeedSwapsTheBackground) {
  Fixture f;
  f.open();
  CViewContainer* container = f.editor->getViewContainer();
  CControl* selector = f.editor->getParameterControl(kModels);
  CControl* small = f.editor->getParameterControl(kWowFlutter);
  EXPECT_TRUE(f.editor->isShown(kModels) && f.editor->isShown(kWowFlutter));
  // Six speeds spread over 0 to 1, so 1 is speed 6 and the 0.8 used further down is (5 - 1) / 5,
  // speed 5.
  f.effect->setParameter(kReelSpeed, 1.f);
  f.editor->idle();
  // Gain itself has not changed; any control reporting in makes the editor look at the reel speed
  // again.
  f.editor->valueChanged(f.editor->getParameterControl(kGain));
  EXPECT_FALSE(container->isChild(selector));
  EXPECT_FALSE(container->isChild(small));
  EXPECT_FALSE(f.editor->isShown(kModels) || f.editor->isShown(kWowFlutter));
  EXPECT_NE(container->getBackground(), f.editor->getBackgroundBitmap());
  f.editor->close();
  f.open();
  // The container is fetched anew after reopening, since the pointer taken before close() may no
  // longer be valid. An editor opened at speed 6 has to start without the selector.
  EXPECT_FALSE(f.editor->getViewContainer()->isChild(f.editor->getParameterControl(kModels)));
  f.effect->setParameter(kReelSpeed, 0.8f);
  f.editor->idle();
  f.editor->valueChanged(f.editor->getParameterControl(kGain));
  EXPECT_TRUE(f.editor->getViewContainer()->isChild(f.editor->getParameterControl(kModels)));
  EXPECT_TRUE(f.editor->getViewContainer()->isChild(f.editor->getParameterControl(kWowFlutter)));
  EXPECT_EQ(f.editor->getViewContainer()->getBackground(), f.editor->getBackgroundBitmap());
}

// A preset saved through the dialog: a file of 120 bytes in "00-User
// Presets", listed in that group's sub-menu, loaded back from it.
TEST(Ferrin2Editor, PresetSavedThroughTheDialogLoadsBack) {
  // Declared before the fixture so that it is destroyed after it and the responder stays in place
  // while the editor closes.
  User user;
  Fixture f;
  f.open();
  // Both values differ from the factory setting's 0, so a reload that did nothing would be
  // noticed.
  f.effect->setParameter(kGain, 0.75f);
  f.effect->setParameter(kModels, 1.f);
  // Queued first, because the dialog asks for the name while the menu choice is still being
  // handled.
  user.typed.push_back("Warm Reels");
  ASSERT_TRUE(f.frame()->chooseMenuEntry(CBrelk_Ferrin2_Editor::kSaveTag, 0));
  const std::string file = f.documents + "/Tarnwell/Plug-In Settings/FERRIN II/00-User Presets/Warm Reels.brelkprg";
  ASSERT_TRUE(std::filesystem::exists(file));
  // FERRIN's 112 bytes plus two more float parameters, the model and wow and flutter: 112 + 8 =
  // 120.
  EXPECT_EQ(std::filesystem::file_size(file), 120u);
  // The new group has to appear while the editor stays open, without a reopen.
  EXPECT_EQ(f.entries(f.editor->getPresetMenu()), (std::vector<std::string>{"Factory Setting", "00-User Presets"}));
  EXPECT_EQ(f.entries(f.editor->getPresetSubMenu(0)), (std::vector<std::string>{"Warm Reels"}));
  EXPECT_STREQ(f.editor->getProgramNameText()->getText(), "Warm Reels");
  // Back to the factory setting, then the preset from its group.
  ASSERT_TRUE(f.frame()->chooseMenuEntry(CBrelk_Ferrin2_Editor::kPresetTag, 0));
  // Both are back at 0, so the values checked after the next choice must come from the file.
  EXPECT_EQ(f.effect->getParameter(kGain), 0.f);
  EXPECT_EQ(f.effect->getParameter(kModels), 0.f);
  ASSERT_TRUE(f.frame()->chooseMenuEntry(CTemplateEditor::kSubMenuFirstTag, 0));
  EXPECT_EQ(f.effect->getParameter(kGain), 0.75f);
  EXPECT_EQ(f.effect->getParameter(kModels), 1.f);
  EXPECT_STREQ(f.editor->getProgramNameText()->getText(), "Warm Reels");
  // Neither a question nor an error box came up during saving and loading.
  EXPECT_TRUE(user.boxes.empty());
}

// Meters move while audio plays and fall back after it.
TEST(Ferrin2Editor, MetersFollowTheAudio) {
  Fixture f;
  f.open();
  f.effect->setSampleRate(44100.f);
  std::vector<float> tone(4096);
  // One cycle takes about 126 samples (2 pi / 0.05), so the 4096 samples hold some 32 cycles and
  // reach the 0.8 peak many times. The 0.7 limit below leaves some room under it.
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.8f * std::sin(0.05f * float(i));
  std::vector<float> out(tone.size());
  float* in[2] = {tone.data(), tone.data()};
  float* o[2] = {out.data(), out.data()};
  f.effect->processReplacing(in, o, VstInt32(tone.size()));
  f.editor->idle();
  for (int i = 0; i < 4; ++i) EXPECT_GT(f.editor->getLevelMeter(i)->getValue(), 0.7f) << i;
  std::vector<float> silence(44100 * 2, 0.f);
  float* s[2] = {silence.data(), silence.data()};
  // Two seconds of silence in a single call, processed in place, let the meters fall all the way.
  f.effect->processReplacing(s, s, VstInt32(silence.size()));
  f.editor->idle();
  // A fallen meter reads below 0 and not at 0, hence the strict comparison.
  for (int i = 0; i < 4; ++i) EXPECT_LT(f.editor->getLevelMeter(i)->getValue(), 0.f) << i;
}
