// The partner editor base: its bitmap, rectangle and timer, the guards of
// setParameter, changes from other threads reaching the controls only on
// idle, and the partner knob and slider's double click, right click and
// value label.
#include <gtest/gtest.h>

#include <thread>

#include "CBitmap.h"
#include "CBrelkAnimKnob.h"
#include "CBrelkVerticalSlider.h"
#include "CStaticText.h"
#include "CViewContainer.h"
#include "PartnerTestSupport.h"

using namespace partnertest;

TEST(TemplateEditor, OwnsItsBackgroundAndTimerAndSizesItselfByTheBitmap) {
  Fixture f;
  ASSERT_NE(f.editor, nullptr);
  EXPECT_TRUE(f.effect->getAeffect()->flags & effFlagsHasEditor);
  ASSERT_TRUE(f.editor->getBackgroundBitmap()->isLoaded());
  ERect* r = nullptr;
  ASSERT_TRUE(f.editor->getRect(&r));
  EXPECT_EQ(r->right - r->left, 400);
  EXPECT_EQ(r->bottom - r->top, 200);
  ASSERT_NE(f.editor->getTimer(), nullptr);
  EXPECT_TRUE(f.editor->getTimer()->isRunning());
  EXPECT_EQ(f.editor->getTimer()->getFireTime(), 75);
  f.open();
  EXPECT_EQ(f.frame()->getNbViews(), 1);  // everything sits in the view container
  EXPECT_EQ(f.editor->getViewContainer()->getBackground(), f.editor->getBackgroundBitmap());
  EXPECT_EQ(AEffGUIEditor::getKnobMode(), kLinearMode);
  EXPECT_TRUE(f.editor->isEditorOpen());
  f.close();
  EXPECT_EQ(f.frame(), nullptr);
  EXPECT_FALSE(f.editor->isEditorOpen());
  // Open and close may alternate; each open builds the controls afresh.
  for (int i = 0; i < 3; ++i) {
    f.open();
    EXPECT_NE(f.editor->getParameterControl(PartnerTestEffect::kGain), nullptr);
    f.close();
    EXPECT_EQ(f.editor->getParameterControl(PartnerTestEffect::kGain), nullptr);
  }
}

TEST(TemplateEditor, ChangesReachTheControlsOnlyOnIdleAndOnlyWhileOpen) {
  Fixture f;
  // Before open nothing is touched, and the value recorded then is dropped:
  // open reads the effect.
  f.effect->setParameter(PartnerTestEffect::kGain, 0.25f);
  f.editor->setParameter(PartnerTestEffect::kGain, 0.9f);
  f.open();
  CControl* knob = f.editor->getParameterControl(PartnerTestEffect::kGain);
  EXPECT_FLOAT_EQ(knob->getValue(), 0.25f);
  EXPECT_FLOAT_EQ(knob->getDefaultValue(), 0.25f);

  // The host's parameter thread only records the change.
  std::thread host([&] { f.effect->setParameter(PartnerTestEffect::kGain, 0.75f); });
  host.join();
  EXPECT_FLOAT_EQ(knob->getValue(), 0.25f);
  f.idle();
  EXPECT_FLOAT_EQ(knob->getValue(), 0.75f);
  EXPECT_EQ(std::string(f.editor->getValueLabel(PartnerTestEffect::kGain)->getText()), "+6.00 dB ");

  // So does a change on the editor's own thread, until idle or the timer.
  f.effect->setParameter(PartnerTestEffect::kGain, 0.5f);
  EXPECT_FLOAT_EQ(knob->getValue(), 0.75f);
  CVSTGUITimer::advanceTime(80);
  EXPECT_FLOAT_EQ(knob->getValue(), 0.5f);

  // Out-of-range indices are ignored.
  f.editor->setParameter(-1, 0.3f);
  f.editor->setParameter(PartnerTestEffect::kNumParams, 0.3f);
  f.editor->parameterChanged(PartnerTestEffect::kNumParams, 0.3f);
  f.idle();

  // After close the timer and idle do nothing, and nothing is kept for a
  // frame that is gone.
  f.close();
  f.effect->setParameter(PartnerTestEffect::kGain, 0.1f);
  EXPECT_EQ(f.editor->notify(f.editor->getTimer(), CVSTGUITimer::kMsgTimer), kMessageUnknown);
  f.idle();
  f.editor->setParameter(PartnerTestEffect::kGain, 0.2f);
  f.open();
  EXPECT_FLOAT_EQ(f.editor->getParameterControl(PartnerTestEffect::kGain)->getValue(), 0.1f);
  EXPECT_EQ(f.editor->notify(f.editor->getTimer(), CVSTGUITimer::kMsgTimer), kMessageNotified);
  EXPECT_EQ(f.editor->notify(f.editor->getTimer(), "other"), kMessageUnknown);
}

TEST(TemplateEditor, ProgramNameFromAnotherThreadReachesTheBufferOnIdle) {
  Fixture f;
  f.open();
  EXPECT_STREQ(f.editor->getProgramNameBuffer(), "Factory Setting");
  std::thread host([&] { f.effect->setProgramName("From Host"); });
  host.join();
  EXPECT_STREQ(f.editor->getProgramNameBuffer(), "Factory Setting");
  f.idle();
  EXPECT_STREQ(f.editor->getProgramNameBuffer(), "From Host");
  f.effect->setProgramName("Here");
  EXPECT_STREQ(f.editor->getProgramNameBuffer(), "Here");
}

TEST(TemplateEditor, MovingAControlAutomatesItsParameter) {
  Fixture f;
  f.open();
  fakehost::automations.clear();
  f.drag(PartnerTestEditor::kGainKnob, -50, 1000);
  ASSERT_FALSE(fakehost::automations.empty());
  EXPECT_EQ(fakehost::automations.back().index, PartnerTestEffect::kGain);
  EXPECT_FLOAT_EQ(f.effect->getParameter(PartnerTestEffect::kGain), 0.75f);  // 50 of 200 pixels
  f.click(PartnerTestEditor::kPower, 5000);
  EXPECT_EQ(f.effect->getParameter(PartnerTestEffect::kPower), 0.f);
}

TEST(TemplateEditor, DoubleClickResetsKnobAndSliderToTheirOpeningValue) {
  struct Case {
    const char* what;
    VstInt32 index;
    CRect rect;
    CCoord drag;
  } cases[] = {{"knob", PartnerTestEffect::kGain, PartnerTestEditor::kGainKnob, -60},
               // Clicked near the top of its travel, away from the opening value.
               {"slider", PartnerTestEffect::kCeiling, CRect(125, 35, 135, 45), 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.effect->setParameter(c.index, 0.5f);
    f.open();
    const unsigned slow = SystemClock::getDoubleClickTime() + 50;
    f.drag(c.rect, c.drag, 1000);
    const float moved = f.effect->getParameter(c.index);
    ASSERT_NE(moved, 0.5f);
    // A slow second click is two single clicks: a knob click does not move
    // it (a slider click puts its handle under the pointer).
    f.click(c.rect, 1000 + slow);
    f.click(c.rect, 1000 + 2 * slow + slow);
    const float afterSlowClicks = f.effect->getParameter(c.index);
    if (c.index == PartnerTestEffect::kGain) {
      EXPECT_EQ(afterSlowClicks, moved);
    }
    ASSERT_NE(afterSlowClicks, 0.5f);
    // A quick second click resets and automates.
    fakehost::automations.clear();
    f.click(c.rect, 20000);
    f.click(c.rect, 20100);
    EXPECT_FLOAT_EQ(f.effect->getParameter(c.index), 0.5f);
    ASSERT_FALSE(fakehost::automations.empty());
    EXPECT_EQ(fakehost::automations.back().index, c.index);
    EXPECT_FLOAT_EQ(fakehost::automations.back().value, 0.5f);
    f.idle();
    EXPECT_FLOAT_EQ(f.editor->getParameterControl(c.index)->getValue(), 0.5f);
  }
}

TEST(TemplateEditor, RightAndCommandClicksLeaveTheControlAlone) {
  Fixture f;
  f.open();
  fakehost::automations.clear();
  for (long buttons : {long(kRButton), long(kLButton | kApple)}) {
    SystemClock::setTickCount(unsigned(1000 + 10000 * buttons));
    CPoint where(74, 70);
    EXPECT_EQ(f.frame()->onMouseDown(where, buttons), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    CPoint to(74, 20);
    f.frame()->onMouseMoved(to, buttons);
    f.frame()->onMouseUp(to, 0);
    CPoint slider(130, 40);
    EXPECT_EQ(f.frame()->onMouseDown(slider, buttons), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  }
  EXPECT_TRUE(fakehost::automations.empty());
  EXPECT_EQ(f.effect->getParameter(PartnerTestEffect::kGain), 0.5f);
}

TEST(TemplateEditor, LettingGoHidesTheValueLabelWhichCanComeBack) {
  Fixture f;
  f.open();
  CStaticText* label = f.editor->getValueLabel(PartnerTestEffect::kGain);
  CViewContainer* container = f.editor->getViewContainer();
  ASSERT_TRUE(container->isChild(label));
  f.drag(PartnerTestEditor::kGainKnob, -10, 1000);
  EXPECT_FALSE(container->isChild(label));
  EXPECT_EQ(label->getNbReference(), 1);  // the editor's now
  f.drag(PartnerTestEditor::kGainKnob, -10, 9000);  // hiding twice is harmless
  container->addView(label);
  EXPECT_TRUE(container->isChild(label));
  f.editor->hideValueLabel(PartnerTestEffect::kGain);
  f.editor->hideValueLabel(0);
  f.editor->hideValueLabel(PartnerTestEffect::kNumParams);
  EXPECT_FALSE(container->isChild(label));
  // Closing releases a label that is out of the container (the sanitizer
  // build would report a leak or a double release).
  f.close();
}
