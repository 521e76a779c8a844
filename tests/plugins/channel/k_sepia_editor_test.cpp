// The K-Sepia editor opened in process: every control where the skin puts
// it, the editor's own texts, host changes, control moves and the XY pad's
// gestures (free click, fine movement, axis locks, reset, bounds, one edit
// gesture per axis), meters on idle, and a closed editor left alone.
#include <gtest/gtest.h>

#include "CFrame.h"
#include "CKSepiaEditor.h"
#include "CKSepiaEffect.h"
#include "CMovieBitmap.h"
#include "CVuMeter.h"
#include "KitConstants.h"
#include "XYbox.h"
#include "k_sepia_editor_support.h"
#include "k_sepia_test_support.h"

using namespace ksepia_test;
using Fx = CKSepiaEffect;
using Sepia = Opened<CKSepiaEffect, CKSepiaEditor>;

namespace {

// The sizes decide the rectangles checked below. Some pictures hold stacked frames: the 49 x 30
// ones give 49 x 15 switches, and 109 x 5895 is 131 frames of 45 rows for the level meter. Id -1
// marks the one found by the file name passed to Sepia.
const std::vector<Picture> kPictures = {
    {128, 628, 324}, {129, 8, 170},  {130, 8, 170}, {131, 8, 170}, {132, 8, 170}, {133, 49, 30},
    {134, 49, 30},   {135, 49, 30},  {136, 12, 24}, {137, 101, 8}, {138, 101, 8}, {200, 100, 36},
    {400, 147, 101}, {-1, 11, 11},   {500, 3, 171}, {501, 3, 170}, {502, 3, 170}, {503, 109, 5895}};

// Sends pointer events through the frame instead of to the pad directly, so finding the view under
// the pointer is tested as well. Coordinates are those of the frame.
struct Mouse {
  CFrame* frame;
  CMouseEventResult down(CCoord x, CCoord y, long buttons) {
    CPoint p(x, y);
    return frame->onMouseDown(p, buttons);
  }
  CMouseEventResult move(CCoord x, CCoord y, long buttons) {
    CPoint p(x, y);
    return frame->onMouseMoved(p, buttons);
  }
  CMouseEventResult up(CCoord x, CCoord y) {
    CPoint p(x, y);
    return frame->onMouseUp(p, 0);
  }
};

// The pad: x travels 269..405 (136 pixels), y 144..234 (90 pixels, upward);
// a free click anchors value 0 at the travel's start plus half the 11-pixel
// handle.
float padX(CCoord x) { return (float)(x - 274) / 136.f; }
// Screen y grows downward and the value upward, hence the subtraction: y 149 gives 1, y 239 gives
// 0, and y 200 gives 1 - 51/90 = 0.433.
float padY(CCoord y) { return 1.f - (float)(y - 149) / 90.f; }

}  // namespace

TEST(KSepiaEditor, EveryParameterHasItsControlWhereTheSkinPutsIt) {
  Sepia o(kPictures, "bmp00401.png");
  EXPECT_EQ(o.editor->getFrame()->getViewSize().getWidth(), 628);
  // HPF and LPF are listed with the same rectangle because both tags lead to the one pad, which
  // holds two values.
  const struct {
    VstInt32 tag;
    CRect rect;
  } places[] = {
      {Fx::kGateActive, CRect(18, 39, 30, 51)},      {Fx::kGate, CRect(30, 69, 38, 239)},
      {Fx::kCompActive, CRect(89, 39, 101, 51)},     {Fx::kComp, CRect(101, 69, 109, 239)},
      {Fx::kTone, CRect(179, 36, 228, 51)},          {Fx::kBass, CRect(177, 69, 185, 239)},
      {Fx::kTreble, CRect(223, 69, 231, 239)},       {Fx::kGramophone, CRect(267, 39, 279, 51)},
      {Fx::kVinylAmount, CRect(268, 70, 369, 78)},   {Fx::kCrackleSpeed, CRect(268, 94, 369, 102)},
      {Fx::kDrive, CRect(268, 118, 369, 126)},       {Fx::kHpf, CRect(269, 144, 416, 245)},
      {Fx::kLpf, CRect(269, 144, 416, 245)},         {Fx::kMeterSwitch, CRect(482, 112, 582, 124)},
      {Fx::kInputLevel, CRect(458, 161, 559, 169)},  {Fx::kOutputLevel, CRect(458, 185, 559, 193)},
      {Fx::kMix, CRect(458, 209, 559, 217)},         {Fx::kLimiter, CRect(561, 235, 610, 250)},
      {Fx::kBypass, CRect(561, 256, 610, 271)},
  };
  for (const auto& p : places) {
    CControl* c = o.editor->getControl(p.tag);
    ASSERT_NE(c, nullptr) << p.tag;
    EXPECT_TRUE(sameRect(c->getViewSize(), p.rect)) << p.tag;
  }
  EXPECT_EQ(o.editor->getPad()->getValueOfTag(Fx::kHpf), o.effect->getParameter(Fx::kHpf));
  EXPECT_EQ(o.editor->getPad()->getDefaultValueOfTag(Fx::kLpf), 1.f);
  EXPECT_TRUE(sameRect(o.editor->getGainMeter(0)->getViewSize(), CRect(53, 69, 56, 240)));
  EXPECT_TRUE(sameRect(o.editor->getGainMeter(1)->getViewSize(), CRect(124, 69, 127, 240)));
  EXPECT_TRUE(sameRect(o.editor->getLevelMeter()->getViewSize(), CRect(479, 54, 588, 99)));
  // These are the editor's own texts and differ from the effect's: Bass has no unit here, and HPF
  // is shown as the filter centre, 20 + 19980 * 0.500005^4 = 1268.8 Hz.
  const struct {
    VstInt32 tag;
    const char* text;
  } texts[] = {{Fx::kGate, "0.0"},          {Fx::kComp, "0.0 dB"},         {Fx::kBass, "0.0"},
               {Fx::kTreble, "0.0"},        {Fx::kVinylAmount, "0.0"},     {Fx::kCrackleSpeed, "33 rpm"},
               {Fx::kDrive, "0.0"},         {Fx::kInputLevel, "0.0 dB"},   {Fx::kOutputLevel, "0.0 dB"},
               {Fx::kMix, "100.0"},         {Fx::kHpf, "1268.8 Hz"},       {Fx::kLpf, "100.0"}};
  for (const auto& t : texts) {
    ASSERT_NE(o.editor->getText(t.tag), nullptr) << t.tag;
    EXPECT_EQ(shown(o.editor->getText(t.tag)), t.text) << t.tag;
  }
}

TEST(KSepiaEditor, HostChangesReachControlsAndTheEditorsTexts) {
  Sepia o(kPictures, "bmp00401.png");
  // Expected texts follow linear laws for most rows: Comp is -30 x, so 0.5 reads -15.0 dB, and
  // Input Level is 36 x - 24, so 0 reads -24.0 dB. HPF at 1 reaches 20 + 19980 = 20000 Hz.
  const struct {
    VstInt32 tag;
    float value;
    const char* text;
  } rows[] = {{Fx::kComp, 0.f, "0.0 dB"},    {Fx::kComp, 0.5f, "-15.0 dB"}, {Fx::kBass, 1.f, "18.0"},
              {Fx::kHpf, 1.f, "20000.0 Hz"}, {Fx::kLpf, 0.25f, "25.0"},     {Fx::kCrackleSpeed, 1.f, "78 rpm"},
              {Fx::kInputLevel, 0.f, "-24.0 dB"}};
  for (const auto& r : rows) {
    // No idle call follows, so the change must have reached the text by the time setParameter
    // returns.
    o.effect->setParameter(r.tag, r.value);
    EXPECT_EQ(shown(o.editor->getText(r.tag)), r.text) << r.tag;
  }
  EXPECT_EQ(o.editor->getPad()->getValueOfTag(Fx::kHpf), 1.f);
  EXPECT_EQ(o.editor->getPad()->getValueOfTag(Fx::kLpf), 0.25f);
  // The effect stores 1 for a non-zero switch value, and the control has to show that stored
  // value, not the 0.3 that was sent.
  o.effect->setParameter(Fx::kTone, 0.3f);
  EXPECT_EQ(o.editor->getControl(Fx::kTone)->getValue(), 1.f);
  CControl* mix = o.editor->getControl(Fx::kMix);
  mix->setValue(0.4f);
  // Stands in for a user's move: the control already has its new value and the editor is told
  // about it.
  o.editor->valueChanged(mix);
  // Exactly one entry also proves that the host changes above were not echoed back to the host as
  // automation.
  ASSERT_EQ(automated().size(), 1u);
  EXPECT_EQ(automated()[0], std::make_pair(VstInt32(Fx::kMix), 0.4f));
  EXPECT_EQ(shown(o.editor->getText(Fx::kMix)), "40.0");
  // The pad reports both axes, x first, even when one moved.
  XYbox* pad = o.editor->getPad();
  pad->setValueOfTag(Fx::kLpf, 0.6f);
  o.editor->valueChanged(pad);
  ASSERT_EQ(automated().size(), 3u);
  EXPECT_EQ(automated()[1], std::make_pair(VstInt32(Fx::kHpf), 1.f));
  EXPECT_EQ(automated()[2], std::make_pair(VstInt32(Fx::kLpf), 0.6f));
}

TEST(KSepiaEditor, PadClickDragAndRelease) {
  Sepia o(kPictures, "bmp00401.png");
  Mouse m{o.editor->getFrame()};
  o.effect->setParameter(Fx::kHpf, 0.5f);
  // Both axes start at 0.5, which puts the handle away from the click point used next.
  o.effect->setParameter(Fx::kLpf, 0.5f);
  // A free click away from the handle makes it jump under the pointer.
  EXPECT_EQ(m.down(400, 200, kLButton), kMouseEventHandled);
  EXPECT_TRUE(o.editor->getPad()->isMouseDown());
  const std::vector<std::pair<int, VstInt32>> begun = {{1, Fx::kHpf}, {1, Fx::kLpf}};
  // The gesture begins for both axes on the press itself, before any movement.
  EXPECT_EQ(edits(), begun);
  m.move(400, 200, kLButton);
  EXPECT_FLOAT_EQ(o.effect->getParameter(Fx::kHpf), padX(400));
  EXPECT_FLOAT_EQ(o.effect->getParameter(Fx::kLpf), padY(200));
  // Alt holds x, Control holds y, and both together hold the whole pad. The last row, without
  // modifiers, shows that the handle then goes straight to the pointer, with no offset left from
  // the locked moves.
  const struct {
    long buttons;
    CCoord x, y;
    bool xMoves, yMoves;
  } locks[] = {{kLButton | kAlt, 300, 160, false, true},
               {kLButton | kControl, 330, 220, true, false},
               {kLButton | kAlt | kControl, 380, 150, false, false},
               {kLButton, 350, 180, true, true}};
  for (const auto& l : locks) {
    // Taken before the move, since a locked axis is expected to keep precisely this value.
    const float x0 = o.effect->getParameter(Fx::kHpf), y0 = o.effect->getParameter(Fx::kLpf);
    m.move(l.x, l.y, l.buttons);
    EXPECT_FLOAT_EQ(o.effect->getParameter(Fx::kHpf), l.xMoves ? padX(l.x) : x0) << l.buttons;
    EXPECT_FLOAT_EQ(o.effect->getParameter(Fx::kLpf), l.yMoves ? padY(l.y) : y0) << l.buttons;
  }
  // Shift: ten pixels move as one does without it, from where Shift began.
  m.move(350, 180, kLButton | kShift);
  // The pointer goes ten pixels right and ten up from (350, 180), and the values must match a
  // plain move to (351, 179).
  m.move(360, 170, kLButton | kShift);
  EXPECT_NEAR(o.effect->getParameter(Fx::kHpf), padX(351), 1e-6);
  EXPECT_NEAR(o.effect->getParameter(Fx::kLpf), padY(179), 1e-6);
  // Beyond the travel the values are bounced into 0..1.
  m.move(600, 400, kLButton);
  EXPECT_EQ(o.effect->getParameter(Fx::kHpf), 1.f);
  EXPECT_EQ(o.effect->getParameter(Fx::kLpf), 0.f);
  m.up(600, 400);
  EXPECT_FALSE(o.editor->getPad()->isMouseDown());
  // However many moves came between, each axis has one begin and one end, with x ahead of y both
  // times.
  const std::vector<std::pair<int, VstInt32>> gesture = {{1, Fx::kHpf}, {1, Fx::kLpf}, {-1, Fx::kHpf}, {-1, Fx::kLpf}};
  EXPECT_EQ(edits(), gesture);
}

TEST(KSepiaEditor, PadResetAndGrabbing) {
  Sepia o(kPictures, "bmp00401.png");  // opened at HPF 0.500005, LPF 1: the defaults
  Mouse m{o.editor->getFrame()};
  XYbox* pad = o.editor->getPad();
  // An ordinary drag first takes HPF off its default; otherwise the reset below would have nothing
  // to undo on that axis.
  m.down(300, 200, kLButton);
  m.move(300, 200, kLButton);
  m.up(300, 200);
  EXPECT_FLOAT_EQ(o.effect->getParameter(Fx::kHpf), padX(300));
  edits().clear();
  // Control+Alt click: both defaults, no gesture.
  EXPECT_EQ(m.down(330, 230, kLButton | kControl | kAlt), kMouseEventHandled);
  EXPECT_EQ(o.effect->getParameter(Fx::kHpf), pad->getDefaultValueOfTag(Fx::kHpf));
  EXPECT_EQ(o.effect->getParameter(Fx::kLpf), 1.f);
  EXPECT_TRUE(edits().empty());
  // Without the left button nothing is handled.
  EXPECT_EQ(m.down(330, 230, 8), kMouseEventNotHandled);
  // A free click on the handle keeps it under the pointer.
  pad->setValueOfTag(Fx::kHpf, 0.5f);
  pad->setValueOfTag(Fx::kLpf, 0.5f);
  // Half of the 136 and 90 pixel travels, 68 and 45, added to the anchors 274 and 149.
  const CCoord hx = 274 + 68, hy = 149 + 45;  // where values 0.5, 0.5 put the pointer
  // Pressed two pixels off the handle's centre. The grab has to keep that offset; if the handle
  // jumped to the pointer, x alone would change by 2/136, more than the tolerance of 1.5/136.
  m.down(hx + 2, hy + 2, kLButton);
  m.move(hx + 2, hy + 2, kLButton);
  // Within the one pixel the offset's truncation may lose.
  EXPECT_NEAR(pad->getValueOfTag(Fx::kHpf), 0.5f, 1.5f / 136.f);
  EXPECT_NEAR(pad->getValueOfTag(Fx::kLpf), 0.5f, 1.5f / 90.f);
  m.up(hx + 2, hy + 2);
  // Without free click only the handle (as last drawn) can be grabbed.
  pad->setFreeClick(false);
  pad->setValueOfTag(Fx::kHpf, 0.25f);
  pad->setValueOfTag(Fx::kLpf, 0.75f);
  // Without this the handle's position would still be the one drawn earlier, and the grab test
  // would aim at the wrong place.
  o.editor->idle();  // draws the pad
  const CPoint at = pad->getHandlePosition();
  EXPECT_EQ(at.x, 269 + 34);
  EXPECT_EQ(at.y, 144 + 22);  // y grows upward: 90 * (1 - 0.75), truncated
  edits().clear();
  // Thirty pixels away is outside the 11-pixel handle, so the press must be refused and must not
  // open an edit gesture.
  EXPECT_EQ(m.down(at.x + 30, at.y + 30, kLButton), kMouseEventNotHandled);
  EXPECT_TRUE(edits().empty());
  EXPECT_EQ(m.down(at.x + 11, at.y + 11, kLButton), kMouseEventHandled);  // edges included
  EXPECT_EQ(edits().size(), 2u);
  // Ends the gesture before the editor is closed by the destructor.
  m.up(at.x, at.y);
}

TEST(KSepiaEditor, MetersFollowTheEffectOnIdle) {
  Sepia o(kPictures, "bmp00401.png");
  o.effect->setProgram(1);
  // The audio comes before idle because the meters are read from the effect at that moment; they
  // are not pushed while it processes.
  run(*o.effect, sine(8192, 440.0, 0.9, 44100), 512);
  o.editor->idle();
  EXPECT_EQ(o.editor->getGainMeter(0)->getValue(), o.effect->getParameter(Fx::kMeterGateGain));
  EXPECT_EQ(o.editor->getGainMeter(1)->getValue(), o.effect->getParameter(Fx::kMeterCompGain));
  EXPECT_EQ(o.editor->getLevelMeter()->getValue(), o.effect->getParameter(Fx::kMeterLevel));
  // Guards the equalities above: with meters still at rest they could hold without anything having
  // been measured.
  EXPECT_LT(o.editor->getGainMeter(1)->getValue(), 0.9f);
  EXPECT_GT(o.editor->getLevelMeter()->getValue(), 0.3f);
}

TEST(KSepiaEditor, ClosedEditorIsLeftAlone) {
  Sepia o(kPictures, "bmp00401.png");
  o.editor->close();
  // With the controls gone, the change may reach the effect but must not be passed to the old
  // views.
  o.effect->setParameter(Fx::kLpf, 0.2f);
  o.editor->idle();
  EXPECT_EQ(o.editor->getPad(), nullptr);
  EXPECT_EQ(o.editor->getFrame(), nullptr);
  // Reopening on the same window must build the controls from the effect's present settings,
  // including the change made while closed.
  ASSERT_TRUE(o.editor->open(&o.window));
  EXPECT_EQ(o.editor->getPad()->getValueOfTag(Fx::kLpf), 0.2f);
  // The pad takes its reset value from the setting found at opening, so here Control+Alt click
  // would return to 0.2 and not to 1.
  EXPECT_EQ(o.editor->getPad()->getDefaultValueOfTag(Fx::kLpf), 0.2f);
  EXPECT_EQ(shown(o.editor->getText(Fx::kLpf)), "20.0");
}
