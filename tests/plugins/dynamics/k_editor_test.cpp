// The three K dynamics editors opened in process on a headless window: every
// parameter's control where the skin puts it, host changes reaching
// controls and texts, control moves reaching the host as automation, meters
// following the effect on idle, and a closed editor staying untouched.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CFrame.h"
#include "CHorizontalRangeSlider.h"
#include "CKCompressorEditor.h"
#include "CKCompressorEffect.h"
#include "CKGateExpanderEditor.h"
#include "CKGateExpanderEffect.h"
#include "CKVintageCompressorEditor.h"
#include "CKVintageCompressorEffect.h"
#include "CMovieBitmap.h"
#include "CParamDisplay.h"
#include "CVuMeter.h"
#include "EditorWindow.h"
#include "PngIO.h"
#include "ResourceTable.h"
#include "k_test_support.h"

using namespace k_test;

namespace {

// Just the id and size are listed, because installPictures paints a flat grey; the position checks
// below depend on these dimensions and not on what a picture shows.
struct Picture {
  long id;  // -1: the named PNG
  int width, height;
};

// Several controls show one frame of a taller picture. The 49 by 30 button pictures serve controls
// 15 high, so they hold two frames, while the 8 by 170 ones match a fader's full 8 by 170
// rectangle.
const std::vector<Picture> kCompressorPictures = {
    {128, 628, 324}, {129, 8, 170}, {130, 8, 170}, {131, 8, 170}, {132, 8, 170}, {133, 8, 170},
    {134, 101, 8},   {135, 101, 8}, {136, 49, 30}, {137, 49, 30}, {138, 49, 30}, {139, 49, 30},
    {400, 13, 12},   {-1, 137, 15}, {500, 3, 170}, {501, 3, 170}, {502, 3, 170}};
// Picture 200 is 36 high and the meter switch 12, giving its three positions. Picture 504 is 5895
// high, which is 131 frames of 45 and explains the 131 in the needle check of the idle test.
const std::vector<Picture> kGatePictures = {
    {128, 628, 324}, {129, 8, 170},  {130, 8, 170}, {131, 8, 170}, {132, 8, 170}, {133, 101, 8}, {134, 101, 8},
    {135, 49, 30},   {200, 100, 36}, {500, 3, 170}, {501, 3, 170}, {502, 3, 170}, {503, 3, 170}, {504, 109, 5895}};
// Picture 401 divides into seven frames of 13, the height of control 28, so curve mode moves in
// steps of one sixth. Picture 200, 375 by 52, is exactly the rectangle shared by tags 0 and 1.
const std::vector<Picture> kVintagePictures = {
    {128, 726, 442}, {129, 101, 8}, {131, 101, 8}, {133, 101, 8}, {134, 12, 24},  {135, 12, 24},
    {136, 59, 38},   {142, 49, 30}, {143, 49, 30}, {144, 49, 30}, {145, 49, 30},  {200, 375, 52},
    {201, 7, 52},    {202, 7, 52},  {203, 53, 53}, {204, 53, 6},  {400, 95, 329}, {401, 116, 91},
    {500, 6, 131},   {501, 6, 131}, {502, 101, 8}, {503, 101, 8}, {504, 101, 3},  {505, 101, 3}};

void installPictures(const std::vector<Picture>& pictures) {
  // Static, since the table entries point into these byte vectors and the editor still needs the
  // pictures after this function has returned.
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  bytes.clear();
  entries.clear();
  for (const Picture& p : pictures) {
    const CSurface surface(p.width, p.height, CPixel{70, 70, 70, 255});
    if (p.id < 0) {
      std::vector<uint8_t> png;
      PngIO::encode(surface, png);
      bytes.push_back(png);
    } else {
      bytes.push_back(BmpCodec::encode(surface));
    }
  }
  // A second pass, so that the addresses are taken once the encoded pictures are complete. Entry i
  // describes pictures[i], so both vectors must keep the same order; the -1 entry also carries a
  // file name to be found by.
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(
        ResourceEntry{pictures[i].id, pictures[i].id < 0 ? "bmp00401.png" : nullptr, bytes[i].data(), bytes[i].size()});
  // Replaces the previous set, as ids such as 128 recur in the three lists with different sizes.
  // One editor's pictures are installed at a time.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// What the host heard through audioMasterAutomate.
std::vector<std::pair<VstInt32, float>> automated;
// Answers the version query with 2400, VST 2.4, and the rest with 0. Automation is appended in
// order of arrival, which lets a test check the sequence as well as the values.
VstIntPtr VSTCALLBACK recordingHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float opt) {
  if (opcode == audioMasterAutomate) automated.emplace_back(index, opt);
  if (opcode == audioMasterVersion) return 2400;
  return 0;
}

// Keeps an effect, its editor and the window together for one scope. The unique_ptr member rules
// out copying and the declared destructor rules out moving, so the window's address stays valid
// while the editor uses it.
template <class Effect, class Editor>
struct Opened {
  explicit Opened(const std::vector<Picture>& pictures) {
    // The pictures go in before the effect and its editor exist, so that nothing looks them up in
    // an empty or foreign table.
    installPictures(pictures);
    effect.reset(new Effect(recordingHost));
    // Borrowed from the effect, so it must not be deleted here or used once the effect is gone.
    editor = static_cast<Editor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
    // EXPECT and not ASSERT, because a fatal assertion returns from its function, which a
    // constructor doesn't allow.
    EXPECT_TRUE(editor->open(&window));
    // Drops whatever was recorded while opening, so tests can count automation calls from zero.
    automated.clear();
  }
  ~Opened() {
    // Tests may have closed the editor themselves. Closing comes before the window is retracted,
    // and both come before the members are destroyed, so the effect is still alive here.
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  std::unique_ptr<Effect> effect;
  Editor* editor = nullptr;
  EditorWindow window;
};

using KComp = Opened<CKCompressorEffect, CKCompressorEditor>;
using KGate = Opened<CKGateExpanderEffect, CKGateExpanderEditor>;
using KVint = Opened<CKVintageCompressorEffect, CKVintageCompressorEditor>;

// The rectangle is in left, top, right, bottom order, in frame coordinates.
struct Place {
  VstInt32 tag;
  CRect rect;
};

// Where a tag has several controls, this checks the one getParameterControl returns. A missing
// control ends this helper but not the calling test, so later checks there still run.
void expectPlaces(CVSTEditor* editor, const std::vector<Place>& places) {
  for (const Place& p : places) {
    CControl* c = editor->getParameterControl(p.tag);
    ASSERT_NE(c, nullptr) << p.tag;
    const CRect& r = c->getViewSize();
    EXPECT_TRUE(r.left == p.rect.left && r.top == p.rect.top && r.right == p.rect.right && r.bottom == p.rect.bottom)
        << "tag " << p.tag << " at " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

std::string shown(CParamDisplay* text) {
  // Zeroed first, so a display that writes nothing reads as an empty string.
  char s[256] = {0};
  text->getDisplayString(s);
  return s;
}

}  // namespace

TEST(KEditors, EveryParameterHasItsControlWhereTheSkinPutsIt) {
  {
    KComp o(kCompressorPictures);
    EXPECT_EQ(o.editor->getFrame()->getWidth(), 628);
    // The total is 25, written as a sum of groups. Adding or dropping a view in the editor means
    // changing the matching term.
    EXPECT_EQ(o.editor->getFrame()->getNbViews(), 13 + 5 + 7);
    expectPlaces(o.editor, {{0, CRect(34, 30, 83, 45)},
                            {1, CRect(106, 30, 155, 45)},
                            {2, CRect(55, 71, 63, 241)},
                            {3, CRect(127, 71, 135, 241)},
                            {4, CRect(187, 71, 195, 241)},
                            {5, CRect(247, 71, 255, 241)},
                            {6, CRect(319, 71, 327, 241)},
                            {7, CRect(373, 252, 422, 267)},
                            {8, CRect(455, 219, 556, 227)},
                            {9, CRect(455, 243, 556, 251)},
                            {10, CRect(508, 262, 557, 277)}});
    // controlsOf fills the array up to the given capacity and returns the count. The order matters
    // to the tests: the fader comes first and the marker second.
    CControl* both[4];
    ASSERT_EQ(o.editor->controlsOf(3, both, 4), 2);  // the fader and the ratio marker
    EXPECT_EQ(both[1]->getViewSize().left, 453);
    EXPECT_EQ(o.editor->getMeter(4)->getViewSize().left, 406);
  }
  {
    KGate o(kGatePictures);
    EXPECT_EQ(o.editor->getFrame()->getNbViews(), 2 + 7 + 5 + 2 + 7);
    expectPlaces(o.editor, {{0, CRect(55, 71, 63, 241)},
                            {1, CRect(127, 71, 135, 241)},
                            {2, CRect(187, 71, 195, 241)},
                            {3, CRect(247, 71, 255, 241)},
                            {4, CRect(319, 71, 327, 241)},
                            {5, CRect(482, 106, 582, 118)},
                            {6, CRect(455, 219, 556, 227)},
                            {7, CRect(455, 243, 556, 251)},
                            {8, CRect(509, 262, 558, 277)}});
    EXPECT_EQ(o.editor->getNeedle(1)->getViewSize().top, 140);
  }
  {
    KVint o(kVintagePictures);
    EXPECT_EQ(o.editor->getFrame()->getWidth(), 726);
    EXPECT_EQ(o.editor->getFrame()->getNbViews(), 1 + 2 + 3 + 3 + 3 + 3 + 3 + 3 + 12 + 12 + 2 + 2 + 2 + 4 + 4 + 3);
    // Tags 0 and 1 have the same rectangle because one range slider serves both crossover
    // frequencies. The list is a selection of places; the loop after it checks that tags 0 to 32
    // each have a control.
    expectPlaces(o.editor, {{0, CRect(31, 61, 406, 113)},
                            {1, CRect(31, 61, 406, 113)},
                            {2, CRect(83, 152, 136, 205)},
                            {3, CRect(32, 192, 44, 204)},
                            {6, CRect(343, 152, 396, 205)},
                            {8, CRect(160, 284, 172, 296)},
                            {9, CRect(90, 278, 149, 297)},
                            {10, CRect(70, 311, 171, 319)},
                            {13, CRect(70, 376, 171, 384)},
                            {16, CRect(307, 311, 408, 319)},
                            {21, CRect(564, 278, 623, 297)},
                            {25, CRect(544, 376, 645, 384)},
                            {26, CRect(433, 68, 534, 76)},
                            {27, CRect(433, 92, 534, 100)},
                            {28, CRect(451, 217, 567, 230)},
                            {29, CRect(485, 238, 534, 253)},
                            {32, CRect(632, 243, 681, 258)}});
    for (VstInt32 tag = 0; tag < 33; ++tag) EXPECT_NE(o.editor->getParameterControl(tag), nullptr) << tag;
    EXPECT_EQ(o.editor->getText(25)->getViewSize().left, 656);
  }
}

TEST(KEditors, HostChangesReachControlsAndTexts) {
  {
    KComp o(kCompressorPictures);
    o.effect->setParameter(CKCompressorEffect::kThreshold, 0.4f);
    CControl* both[4];
    ASSERT_EQ(o.editor->controlsOf(2, both, 4), 2);
    // Exact comparison holds because the value is passed on as the same float, with no arithmetic
    // in between.
    EXPECT_EQ(both[0]->getValue(), 0.4f);  // fader and marker move together
    EXPECT_EQ(both[1]->getValue(), 0.4f);
    EXPECT_EQ(shown(o.editor->getText(2)), "-40.0");
    // Zero must read "0.0" and not "-0.0", which a plain negation of the value would print.
    o.effect->setParameter(CKCompressorEffect::kThreshold, 0.f);
    EXPECT_EQ(shown(o.editor->getText(2)), "0.0");
    o.effect->setParameter(CKCompressorEffect::kAttack, 1.f);
    EXPECT_EQ(shown(o.editor->getText(4)), "500 ms");
    o.effect->setParameter(CKCompressorEffect::kOutputLevel, 0.25f);
    EXPECT_EQ(shown(o.editor->getText(9)), "-12.0 dB");
  }
  {
    KGate o(kGatePictures);
    o.effect->setParameter(CKGateExpanderEffect::kRange, 0.5f);
    EXPECT_EQ(o.editor->getControl(4)->getValue(), 0.5f);
    EXPECT_EQ(shown(o.editor->getText(4)), "50.0");
    // Bypass is a flag: 0.3 counts as on, and the control shows the full 1 and not the 0.3 that
    // was sent.
    o.effect->setParameter(CKGateExpanderEffect::kBypass, 0.3f);  // the kept flag
    EXPECT_EQ(o.editor->getControl(8)->getValue(), 1.f);
    // Hold follows a square law up to 1000 ms: 1000 * 0.3 * 0.3 = 90.
    o.effect->setParameter(CKGateExpanderEffect::kHold, 0.3f);
    EXPECT_EQ(shown(o.editor->getText(2)), "90.0 ms");
  }
  {
    KVint o(kVintagePictures);
    // Read before the change, to prove that moving the upper handle of the shared slider leaves
    // the lower one in place.
    const float lower = o.editor->getCrossover()->getValueOfTag(0);
    o.effect->setParameter(CKVintageCompressorEffect::kHiMidFreq, 0.6f);
    EXPECT_EQ(o.editor->getCrossover()->getValueOfTag(1), 0.6f);
    EXPECT_EQ(o.editor->getCrossover()->getValueOfTag(0), lower);
    EXPECT_EQ(o.editor->getText(1)->getValue(), 0.6f);
    o.effect->setParameter(CKVintageCompressorEffect::kCurveMode, 5.f / 6.f);
    const std::vector<CControl*> curve = o.editor->controlsOf(28);
    ASSERT_EQ(curve.size(), 2u);
    EXPECT_EQ(curve[1]->getValue(), o.effect->getParameter(28));  // the picture follows
    // Three places past kCp1Active lies a ratio parameter, shown by text 11; its top value reads
    // 10.0:1.
    o.effect->setParameter(CKVintageCompressorEffect::kCp1Active + 3, 1.f);
    EXPECT_EQ(shown(o.editor->getText(11)), "10.0:1");
  }
}

TEST(KEditors, ControlMovesReachTheHost) {
  {
    KComp o(kCompressorPictures);
    CControl* both[4];
    o.editor->controlsOf(2, both, 4);
    // setValue moves the control on its own; the valueChanged call is what makes the editor pass
    // the new value on, so both are needed to imitate a user's move.
    both[1]->setValue(0.7f);  // the threshold marker
    o.editor->valueChanged(both[1]);
    // One call, although two controls show the threshold: bringing the fader into line must not be
    // reported as a second move.
    ASSERT_EQ(automated.size(), 1u);
    EXPECT_EQ(automated[0], std::make_pair(VstInt32(2), 0.7f));
    EXPECT_EQ(both[0]->getValue(), 0.7f);
    EXPECT_EQ(o.effect->getParameter(2), 0.7f);
  }
  {
    KGate o(kGatePictures);
    CControl* sw = o.editor->getControl(CKGateExpanderEffect::kMeterSwitch);
    for (float position : {0.f, 0.5f, 1.f}) {
      sw->setValue(position);
      o.editor->valueChanged(sw);
      EXPECT_EQ(o.effect->getParameter(CKGateExpanderEffect::kMeterSwitch), position);
    }
    // One report for each of the three positions, the baseline for the needle check below.
    EXPECT_EQ(automated.size(), 3u);
    CControl* needle = o.editor->getNeedle(0);
    o.editor->valueChanged(needle);  // not a parameter
    EXPECT_EQ(automated.size(), 3u);
  }
  {
    KVint o(kVintagePictures);
    CHorizontalRangeSlider* x = o.editor->getCrossover();
    x->setValueOfTag(0, 0.2f);
    o.editor->valueChanged(x);
    // The slider reports both of its tags, lower first, even though just the lower handle moved.
    // Code that counts automation calls has to expect two per crossover move.
    ASSERT_EQ(automated.size(), 2u);
    EXPECT_EQ(automated[0].first, 0);
    EXPECT_EQ(automated[0].second, 0.2f);
    EXPECT_EQ(automated[1].first, 1);
    CControl* selector = o.editor->controlsOf(28)[0];
    // 5/6 is the sixth of seven positions, counted from 0 in steps of one sixth. The text comes
    // from the effect, and the picture control sharing tag 28 must land on the same value.
    selector->setValue(5.f / 6.f);
    o.editor->valueChanged(selector);
    char text[64];
    o.effect->getParameterDisplay(28, text);
    EXPECT_STREQ(text, "Smaile");
    EXPECT_EQ(o.editor->controlsOf(28)[1]->getValue(), 5.f / 6.f);
  }
}

TEST(KEditors, MetersFollowTheEffectOnIdle) {
  const Stereo loud = testSignal(8820);
  {
    KComp o(kCompressorPictures);
    // 0.8 puts the threshold at -80 dB, and with the ratio at its maximum the loud signal is sure
    // to be reduced; meter 4 below 1 then proves it.
    o.effect->setParameter(CKCompressorEffect::kThreshold, 0.8f);
    o.effect->setParameter(CKCompressorEffect::kRatio, 1.f);
    run(*o.effect, loud, 512);
    o.editor->idle();
    // Meter values are read from the effect by parameter index, from 16 upwards. Comparing with
    // getParameter ties the two numberings together, and the bounds after it catch meters that
    // agree merely by standing still.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(o.editor->getMeter(k)->getValue(), o.effect->getParameter(16 + k)) << k;
    EXPECT_GT(o.editor->getMeter(0)->getValue(), 0.3f);
    EXPECT_LT(o.editor->getMeter(4)->getValue(), 1.f);
  }
  {
    KGate o(kGatePictures);
    run(*o.effect, loud, 512);
    o.editor->idle();
    EXPECT_GT(o.editor->getNeedle(0)->getValue(), 0.2f);
    EXPECT_EQ(o.editor->getNeedle(1)->getValue(), o.effect->getParameter(21));
    EXPECT_EQ(o.editor->getMeter(0)->getValue(), o.effect->getParameter(14));
    // The third position lets the needles sink to their first frame.
    o.effect->setParameter(CKGateExpanderEffect::kMeterSwitch, 1.f);
    // Five seconds at 0.5 would hold a level meter up, so a low needle shows that the input is
    // ignored. The bound, 0.5 / 131, is half a frame of the 131 frame needle picture.
    run(*o.effect, constant(44100 * 5, 0.5f, 0.5f), 4096);
    o.editor->idle();
    EXPECT_LT(o.editor->getNeedle(0)->getValue(), 0.5f / 131.f);
  }
  {
    KVint o(kVintagePictures);
    o.effect->setProgram(1);
    run(*o.effect, loud, 512);
    o.editor->idle();
    for (int k = 0; k < CKVintageCompressorEditor::kMeters; ++k)
      EXPECT_EQ(o.editor->getMeter(k)->getValue(), o.effect->getParameter(38 + k)) << k;
    EXPECT_GT(o.editor->getMeter(3)->getValue(), 0.3f);  // summed level, left
  }
}

// Parameter changes and idle calls arrive whether or not a window is open. With the views gone the
// getters return null, and the editor has to check for that before touching a control.
TEST(KEditors, ClosedEditorsAreLeftAlone) {
  KComp c(kCompressorPictures);
  c.editor->close();
  c.effect->setParameter(CKCompressorEffect::kRatio, 0.9f);
  c.editor->idle();
  EXPECT_EQ(c.editor->getText(3), nullptr);
  EXPECT_EQ(c.editor->getFrame(), nullptr);
  // The reopening must come before v is constructed, which replaces the compressor's pictures in
  // the table. The ratio set while closed shows that the controls are loaded from the effect and
  // not from their earlier state.
  ASSERT_TRUE(c.editor->open(&c.window));  // reopened at the effect's values
  CControl* ratio[4];
  ASSERT_EQ(c.editor->controlsOf(3, ratio, 4), 2);
  EXPECT_EQ(ratio[0]->getValue(), 0.9f);

  KVint v(kVintagePictures);
  // For v and g the fixture's destructor finds the editor closed and skips its own close, while c
  // is open again and is closed there.
  v.editor->close();
  v.effect->setParameter(CKVintageCompressorEffect::kLowMidFreq, 0.1f);
  EXPECT_EQ(v.editor->getCrossover(), nullptr);
  KGate g(kGatePictures);
  g.editor->close();
  g.effect->setParameter(CKGateExpanderEffect::kRange, 0.1f);
  EXPECT_EQ(g.editor->getControl(4), nullptr);
}
