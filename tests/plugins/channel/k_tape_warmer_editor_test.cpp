// The K-Tape Warmer editor opened in process: every control where the
// skin puts it, host changes reaching controls and texts, moves reaching the
// host, meters on idle, the reels stepping by the tick count while the tape
// runs, and a closed editor left alone.
#include <gtest/gtest.h>

#include "CControl.h"
#include "CFrame.h"
#include "CKTapeWarmerEditor.h"
#include "CKTapeWarmerEffect.h"
#include "CMovieBitmap.h"
#include "CTapeAnimation.h"
#include "SystemClock.h"
#include "k_sepia_editor_support.h"
#include "k_sepia_test_support.h"

using namespace ksepia_test;
using Fx = CKTapeWarmerEffect;
using Tape = Opened<CKTapeWarmerEffect, CKTapeWarmerEditor>;

namespace {

// Each entry is a resource id with the width and height of the whole strip. The heights hold
// stacked frames: 501 is 103 by 294, six reel frames of 49, and 500 is 109 by 5895, which is 131
// meter frames of 45. The meter and reel rectangles checked below are one such frame in size.
const std::vector<Picture> kPictures = {{128, 576, 324}, {129, 8, 170},   {130, 8, 170},   {133, 49, 30},
                                        {134, 49, 30},   {135, 49, 30},   {136, 49, 30},   {137, 49, 30},
                                        {138, 101, 8},   {139, 101, 8},   {200, 100, 36},  {500, 109, 5895},
                                        {501, 103, 294}};

}  // namespace

TEST(KTapeWarmerEditor, EveryParameterHasItsControlWhereTheSkinPutsIt) {
  Tape o(kPictures);
  EXPECT_EQ(o.editor->getFrame()->getViewSize().getWidth(), 576);
  const struct {
    VstInt32 tag;
    CRect rect;
  } places[] = {
      {Fx::kDriveA, CRect(37, 69, 45, 239)},         {Fx::kDriveB, CRect(83, 69, 91, 239)},
      {Fx::kTone, CRect(143, 69, 151, 239)},         {Fx::kTapeSpeed, CRect(264, 142, 313, 157)},
      {Fx::kTubeA, CRect(202, 268, 251, 283)},       {Fx::kTubeB, CRect(264, 268, 313, 283)},
      {Fx::kTape, CRect(326, 268, 375, 283)},        {Fx::kInputLevel, CRect(403, 219, 504, 227)},
      {Fx::kOutputLevel, CRect(403, 243, 504, 251)}, {Fx::kBypass, CRect(457, 262, 506, 277)},
      {Fx::kMeterSwitch, CRect(430, 106, 530, 118)},
  };
  // The value is compared with what the effect reports, not with a constant, so this part holds
  // for whatever program the effect starts on.
  for (const auto& p : places) {
    CControl* c = o.editor->getControl(p.tag);
    ASSERT_NE(c, nullptr) << p.tag;
    EXPECT_TRUE(sameRect(c->getViewSize(), p.rect)) << p.tag;
    EXPECT_EQ(c->getValue(), o.effect->getParameter(p.tag)) << p.tag;
  }
  EXPECT_TRUE(sameRect(o.editor->getMeter(0)->getViewSize(), CRect(426, 48, 535, 93)));
  EXPECT_TRUE(sameRect(o.editor->getMeter(1)->getViewSize(), CRect(426, 140, 535, 185)));
  EXPECT_TRUE(sameRect(o.editor->getReels()->getViewSize(), CRect(235, 60, 338, 109)));
  const struct {
    VstInt32 tag;
    const char* text;
  } texts[] = {{Fx::kInputLevel, "0.0 dB"}, {Fx::kOutputLevel, "0.0 dB"}, {Fx::kDriveA, "2.0"},
               {Fx::kDriveB, "2.0"},        {Fx::kTone, "Flat"}};
  // The ASSERT ends the test on a missing text before the pointer is handed to shown.
  for (const auto& t : texts) {
    ASSERT_NE(o.editor->getText(t.tag), nullptr) << t.tag;
    EXPECT_EQ(shown(o.editor->getText(t.tag)), t.text) << t.tag;
  }
}

TEST(KTapeWarmerEditor, HostChangesAndControlMoves) {
  Tape o(kPictures);
  o.effect->setParameter(Fx::kTone, 0.25f);
  EXPECT_EQ(o.editor->getControl(Fx::kTone)->getValue(), 0.25f);
  // Tone is flat at 0.5 and reaches 12 dB at either end, so 0.25 lies halfway to the low end: (0.5
  // - 0.25) * 24 = 6.
  EXPECT_EQ(shown(o.editor->getText(Fx::kTone)), "LF 6.0");
  o.effect->setParameter(Fx::kTubeA, 0.3f);  // the control shows the stored 1
  EXPECT_EQ(o.editor->getControl(Fx::kTubeA)->getValue(), 1.f);
  o.effect->setParameter(Fx::kDriveB, 1.f);
  EXPECT_EQ(shown(o.editor->getText(Fx::kDriveB)), "10.0");
  CControl* level = o.editor->getControl(Fx::kOutputLevel);
  // The test plays the user's part: it puts the value on the control and then calls valueChanged
  // by hand, which carries the move to the effect and the host.
  level->setValue(1.f);
  o.editor->valueChanged(level);
  // One entry, although three parameters were set above through setParameter: changes from the
  // host's side must not be sent back to it as automation.
  ASSERT_EQ(automated().size(), 1u);
  EXPECT_EQ(automated()[0], std::make_pair(VstInt32(Fx::kOutputLevel), 1.f));
  EXPECT_EQ(shown(o.editor->getText(Fx::kOutputLevel)), "5.0 dB");
  CControl* sw = o.editor->getControl(Fx::kMeterSwitch);
  // The meter switch has three positions, so 0.5 has to come back as 0.5 and not be snapped to 1
  // as the on/off switches are.
  for (float position : {0.f, 1.f, 0.5f}) {
    sw->setValue(position);
    o.editor->valueChanged(sw);
    EXPECT_EQ(o.effect->getParameter(Fx::kMeterSwitch), position);
  }
  o.editor->valueChanged(o.editor->getReels());  // tag 18 is no parameter
  // One move of the output level and three of the meter switch make four; the reels must not add a
  // fifth.
  EXPECT_EQ(automated().size(), 4u);
}

TEST(KTapeWarmerEditor, MetersFollowTheEffectOnIdle) {
  Tape o(kPictures);
  // The channels get different levels, 0.5 and 0.1, so that the two meters can be told apart. The
  // audio has to run before idle, which copies the effect's readings to the controls.
  run(*o.effect, constant(512, 0.5f, 0.1f), 512);
  o.editor->idle();
  EXPECT_EQ(o.editor->getMeter(0)->getValue(), o.effect->getParameter(Fx::kMeterLeft));
  EXPECT_EQ(o.editor->getMeter(1)->getValue(), o.effect->getParameter(Fx::kMeterRight));
  // The two equalities would also hold if neither meter had moved; this one needs real and
  // separate readings.
  EXPECT_GT(o.editor->getMeter(0)->getValue(), o.editor->getMeter(1)->getValue());
}

TEST(KTapeWarmerEditor, TapeReelsFilmCycles) {
  // Six frames of 49 pixels on tag 18. The value is the pixel offset of the frame in the strip, so
  // the last one is 5 * 49 = 245 and the next step wraps to 0. No picture is needed because
  // nothing is drawn.
  CTapeAnimation reels(CRect(0, 0, 103, 49), nullptr, 18, 6, 49, nullptr);
  const float expected[] = {49, 98, 147, 196, 245, 0, 49};
  for (float v : expected) {
    reels.nextFrame();
    EXPECT_EQ(reels.getValue(), v);
  }
  reels.setValue(0.f);
  // Stepping back from the first frame wraps to the last.
  reels.previousFrame();
  EXPECT_EQ(reels.getValue(), 245.f);
  reels.stop();
  EXPECT_FALSE(reels.isRunning());
  reels.start();
  EXPECT_TRUE(reels.isRunning());
}

TEST(KTapeWarmerEditor, ReelsStepByTheTickWhileTheTapeRuns) {
  Tape o(kPictures);
  CTapeAnimation* reels = o.editor->getReels();
  o.effect->setParameter(Fx::kTape, 1.f);
  o.effect->setParameter(Fx::kTapeSpeed, 1.f);  // 30 ips: steps more than 10 ms apart
  const struct {
    unsigned now;
    float offset;
  } fast[] = {{5, 0}, {11, 49}, {20, 49}, {22, 98}, {100, 147}};
  // With steps due after more than 10 ms: 5 is too early, 11 steps, 20 is 9 ms later and holds, 22
  // is 11 ms after the last step and moves on. At 100 the gap is 78 ms, yet the reels advance by
  // one frame: missed steps are not made up.
  for (const auto& s : fast) {
    SystemClock::setTickCount(s.now);
    o.editor->idle();
    EXPECT_EQ(reels->getValue(), s.offset) << s.now;
  }
  o.effect->setParameter(Fx::kTapeSpeed, 0.f);  // 15 ips: more than 30 ms
  // The last step was at 100, so 20 ms have passed here and 31 ms at the next tick; only the
  // second is over the limit of 30.
  SystemClock::setTickCount(120);
  o.editor->idle();
  EXPECT_EQ(reels->getValue(), 147.f);
  SystemClock::setTickCount(131);
  o.editor->idle();
  EXPECT_EQ(reels->getValue(), 196.f);
  // Bypass or the tape switched off hold the reels where they are.
  o.effect->setParameter(Fx::kBypass, 1.f);
  // 369 ms after the last step, far past the limit, so it is the bypass and not the clock that
  // holds the reels.
  SystemClock::setTickCount(500);
  o.editor->idle();
  EXPECT_EQ(reels->getValue(), 196.f);
  o.effect->setParameter(Fx::kBypass, 0.f);
  o.effect->setParameter(Fx::kTape, 0.f);
  SystemClock::setTickCount(900);
  o.editor->idle();
  EXPECT_EQ(reels->getValue(), 196.f);
  o.effect->setParameter(Fx::kTape, 1.f);
  SystemClock::setTickCount(1000);
  o.editor->idle();
  EXPECT_EQ(reels->getValue(), 245.f);  // on from the frame it stopped on
  // Reopened, the reels start from the first frame again.
  o.editor->close();
  // From here on the reels are fetched anew from the editor; the pointer taken before close is not
  // used again.
  ASSERT_TRUE(o.editor->open(&o.window));
  EXPECT_EQ(o.editor->getReels()->getValue(), 0.f);
  // Just 1 ms after the step at 1000. Had the old tick been kept, this idle would be too early to
  // step.
  SystemClock::setTickCount(1001);
  o.editor->idle();
  EXPECT_EQ(o.editor->getReels()->getValue(), 49.f);  // the last step was cleared by close
  // The tick count set above is shared by the whole process, so the system clock is put back for
  // the tests that follow.
  SystemClock::useSystemTickCount();
}

TEST(KTapeWarmerEditor, ClosedEditorIsLeftAlone) {
  Tape o(kPictures);
  o.editor->close();
  // With no controls to update, the change must still be stored in the effect, and idle must cope
  // with there being no frame.
  o.effect->setParameter(Fx::kDriveA, 0.9f);
  o.editor->idle();
  EXPECT_EQ(o.editor->getControl(Fx::kDriveA), nullptr);
  EXPECT_EQ(o.editor->getFrame(), nullptr);
  ASSERT_TRUE(o.editor->open(&o.window));
  // Opening reads the effect's current values, so the change made while closed shows up in the
  // control and in its text.
  EXPECT_EQ(o.editor->getControl(Fx::kDriveA)->getValue(), 0.9f);
  EXPECT_EQ(shown(o.editor->getText(Fx::kDriveA)), "9.0");
}
