// Value logic of the kit's controls under simulated mouse and keys, driven
// through a frame as the window system would.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "KitTestSupport.h"

namespace {

// Gives each test a fresh frame with a mouse bound to it and a listener that notes every change it
// is told of. The listener is a member, so it outlives the controls that point to it.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new CFrame(CRect(0, 0, 300, 200), nullptr, nullptr);
    mouse.frame = frame;
  }
  // Deleting the frame also releases the views still in it. A test that deletes the frame itself
  // must set the pointer to null, which makes this a no-op.
  void TearDown() override { delete frame; }
  // The mode outlasts the temporary editor it is set through and applies to knobs in general.
  // Tests that switch to linear therefore put circular back at their end.
  void setKnobMode(VstInt32 mode) {
    AEffGUIEditor modeSetter(nullptr);
    modeSetter.setKnobMode(mode);
  }

  CFrame* frame = nullptr;
  Mouse mouse{nullptr};
  RecordingListener listener;
};

// Up and right count as positive: a drag by (-30, -10) is 10 up and 30 left, so 0.5 - 20 / 200 =
// 0.4. With Shift, 100 px up adds only 100 / 2000 = 0.05.
TEST_F(ControlsTest, LinearKnobFollowsVerticalAndRightwardDrag) {
  setKnobMode(kLinearMode);
  struct Case {
    CCoord dx, dy;
    long modifiers;
    float expected;  // 0.5 + (up + right) / (200 px, x10 with Shift), within 0..1
  } cases[] = {
      {0, -50, 0, 0.75f}, {0, 100, 0, 0.0f},  {0, 50, 0, 0.25f}, {20, 0, 0, 0.6f},
      {0, -150, 0, 1.0f}, {0, 400, 0, 0.0f},  {-30, -10, 0, 0.4f}, {0, -100, kShift, 0.55f},
  };
  for (const Case& c : cases) {
    CAnimKnob* knob = new CAnimKnob(CRect(10, 10, 40, 40), &listener, 7, 5, 30, nullptr);
    knob->setValue(0.5f);
    frame->addView(knob);
    mouse.drag(25, 25, c.dx, c.dy, kLButton | c.modifiers);
    EXPECT_NEAR(knob->getValue(), c.expected, 1e-5f) << "drag " << c.dx << "," << c.dy;
    // Releases the knob, so the next case's knob, on the same spot, receives the press alone.
    frame->removeView(knob);
  }
  setKnobMode(kCircularMode);
}

// The change of scale must count only from where Shift was pressed. Applied to the whole drag, 40
// px at the fine scale would throw the value back from 0.7 to 0.52.
TEST_F(ControlsTest, KnobShiftMidDragKeepsValueContinuous) {
  setKnobMode(kLinearMode);
  CKnob* knob = new CKnob(CRect(0, 0, 40, 40), &listener, 1, nullptr, nullptr);
  knob->setValue(0.5f);
  frame->addView(knob);
  mouse.down(20, 20);
  mouse.move(20, -20);  // 40 px up: 0.7
  EXPECT_NEAR(knob->getValue(), 0.7f, 1e-5f);
  mouse.move(20, -20, kLButton | kShift);  // pressing Shift alone moves nothing
  EXPECT_NEAR(knob->getValue(), 0.7f, 1e-5f);
  // 100 / 2000 adds 0.05 to the 0.7 already reached.
  mouse.move(20, -120, kLButton | kShift);  // 100 px more, ten times finer
  EXPECT_NEAR(knob->getValue(), 0.75f, 1e-5f);
  mouse.up(20, -120);
  setKnobMode(kCircularMode);
}

// The press alone sets the value, without any drag. The point (0, 20) lies straight left, 45
// degrees clockwise from the minimum, so 45 / 270 = 1/6; straight right is 225 / 270 = 5/6.
TEST_F(ControlsTest, CircularKnobTakesThePointerAngle) {
  setKnobMode(kCircularMode);
  CKnob* knob = new CKnob(CRect(0, 0, 41, 41), &listener, 1, nullptr, nullptr);
  frame->addView(knob);
  // Centre (20, 20); the minimum lies down-left (225 degrees), the sweep 270 degrees clockwise.
  struct Case {
    CCoord x, y;
    float expected;
  } cases[] = {{0, 40, 0.f}, {20, 0, 0.5f}, {40, 40, 1.f}, {0, 20, 1.f / 6.f}, {40, 20, 5.f / 6.f}};
  for (const Case& c : cases) {
    mouse.down(c.x, c.y);
    mouse.up(c.x, c.y);
    EXPECT_NEAR(knob->getValue(), c.expected, 1e-4f) << c.x << "," << c.y;
  }
}

// A step is 0.1, or 0.01 with Shift, and up and right both raise the value. The last step would go
// from 0.99 to 1.09 and is held at 1.
TEST_F(ControlsTest, KnobKeysAndWheelStepByTheWheelIncrement) {
  CKnob* knob = new CKnob(CRect(0, 0, 40, 40), &listener, 3, nullptr, nullptr);
  knob->setValue(0.5f);
  frame->addView(knob);
  mouse.down(20, 20);  // gives the knob the focus
  mouse.up(20, 20);
  // The press that gave the focus may have turned the knob in circular mode, so the starting value
  // is set again.
  knob->setValue(0.5f);
  struct Step {
    unsigned char virt, modifier;
    float expected;
  } steps[] = {{VKEY_UP, 0, 0.6f},   {VKEY_RIGHT, 0, 0.7f}, {VKEY_DOWN, MODIFIER_SHIFT, 0.69f},
               {VKEY_LEFT, 0, 0.59f}, {VKEY_UP, 0, 0.69f},   {VKEY_UP, 0, 0.79f},
               {VKEY_UP, 0, 0.89f},  {VKEY_UP, 0, 0.99f},   {VKEY_UP, 0, 1.0f}};
  for (const Step& s : steps) {
    VstKeyCode k = key(s.virt, s.modifier);
    // 1 means the key was used; a key nobody wants gives -1, as with VKEY_HOME below.
    EXPECT_EQ(frame->onKeyDown(k), 1);
    EXPECT_NEAR(knob->getValue(), s.expected, 1e-5f);
  }
  VstKeyCode other = key(VKEY_HOME);
  EXPECT_EQ(frame->onKeyDown(other), -1);
  // Two wheel notches down from 1.0 take off 0.2.
  EXPECT_TRUE(frame->onWheel(CPoint(20, 20), -2.f, 0));
  EXPECT_NEAR(knob->getValue(), 0.8f, 1e-5f);
}

// The 60 px are split evenly and the value is index / (positions - 1). With three positions a part
// is 20 px, so offset 19 is still part 0 and offset 20 is part 1, value 0.5. Offsets outside the
// control go to the nearest end, and a single position gives 0 rather than a division by zero.
TEST_F(ControlsTest, SwitchesSelectThePartUnderThePointer) {
  struct Case {
    bool vertical;
    long positions;
    CCoord along;  // pointer offset from the control's start
    float expected;
  } cases[] = {
      {false, 3, 0, 0.f},   {false, 3, 19, 0.f}, {false, 3, 20, 0.5f}, {false, 3, 59, 1.f},
      {false, 3, -15, 0.f}, {false, 3, 90, 1.f}, {true, 5, 0, 0.f},    {true, 5, 12, 0.25f},
      {true, 5, 36, 0.75f}, {true, 5, 59, 1.f},  {false, 1, 40, 0.f},  {true, 2, 31, 1.f},
  };
  for (const Case& c : cases) {
    CControl* sw;
    if (c.vertical)
      sw = new CVerticalSwitch(CRect(100, 20, 120, 80), &listener, 4, c.positions, 20, c.positions, nullptr);
    else
      sw = new CHorizontalSwitch(CRect(100, 20, 160, 40), &listener, 4, c.positions, 20, c.positions, nullptr);
    // Starts from neither end, so the cases expecting 0 or 1 see a real change.
    sw->setValue(0.5f);
    frame->addView(sw);
    // Press at the start, then drag to the point: the drag must select too.
    mouse.down(100, 20);
    mouse.move(c.vertical ? 105 : 100 + c.along, c.vertical ? 20 + c.along : 25);
    // The release lies outside the switch and must leave the selected part as it is.
    mouse.up(0, 0);
    EXPECT_FLOAT_EQ(sw->getValue(), c.expected) << (c.vertical ? "vertical " : "horizontal ") << c.along;
    frame->removeView(sw);
  }
}

// The third case traced: the press gives 1, sliding off to (50, 50) gives 0, coming back to (8, 8)
// gives 1 again, and the release gives 0.
TEST_F(ControlsTest, KickButtonIsUpExceptWhilePressedOverIt) {
  struct Case {
    std::vector<CPoint> moves;  // while the button is held
    CPoint release;
    std::vector<float> heard;
  } cases[] = {
      {{}, CPoint(5, 5), {1.f, 0.f}},
      {{CPoint(50, 50)}, CPoint(50, 50), {1.f, 0.f}},  // let up by sliding off; no second release
      {{CPoint(50, 50), CPoint(8, 8)}, CPoint(8, 8), {1.f, 0.f, 1.f, 0.f}},
  };
  for (const Case& c : cases) {
    CKickButton* kick = new CKickButton(CRect(0, 0, 19, 18), &listener, 9, 18, nullptr, CPoint(0, 0));
    frame->addView(kick);
    // The listener is shared by all cases, so what the previous one left is dropped.
    listener.changes.clear();
    mouse.down(5, 5);
    EXPECT_EQ(kick->getValue(), 1.f);
    for (const CPoint& p : c.moves) mouse.move(p.x, p.y);
    mouse.up(c.release.x, c.release.y);
    EXPECT_EQ(kick->getValue(), 0.f);
    EXPECT_EQ(listener.values(), c.heard);
    frame->removeView(kick);
  }
}

// The flip happens on the press, so no releases are needed between the clicks. The right button in
// the middle leaves no trace in the heard values.
TEST_F(ControlsTest, OnOffButtonFlipsOnEachLeftClickOnly) {
  COnOffButton* button = new COnOffButton(CRect(0, 0, 20, 10), &listener, 2, nullptr);
  frame->addView(button);
  mouse.down(3, 3);
  mouse.down(3, 3, kRButton);
  mouse.down(3, 3);
  mouse.down(3, 3);
  EXPECT_EQ(listener.values(), (std::vector<float>{1.f, 0.f, 1.f}));
  // From here the listener claims clicks with a modifier. The control has to ask it first and,
  // once claimed, keep its value.
  listener.takeModifierClicks = true;
  mouse.down(3, 3, kLButton | kControl);
  EXPECT_EQ(button->getValue(), 1.f);
  EXPECT_EQ(listener.modifierClicks, 1);
}

// The pointer holds the middle of the handle, so the ends of the travel lie half a handle inside
// the track: vertically 20 + 7 = 27 to 93, horizontally 20 + 5 = 25 to 91. The style names the end
// where the value is 0; positions beyond either end are clamped.
TEST_F(ControlsTest, SlidersStayWithinTheirTravel) {
  // Handle 10 x 14 travelling 66 pixels; frame coordinates of the track start at 20.
  struct Case {
    long style;
    bool vertical;
    CCoord pointer;  // along the slider, frame coordinates
    float expected;
  } cases[] = {
      {kBottom, true, 27, 1.f},   {kBottom, true, 93, 0.f},  {kBottom, true, 60, 0.5f},
      {kBottom, true, -40, 1.f},  {kBottom, true, 400, 0.f}, {kTop, true, 27, 0.f},
      {kTop, true, 93, 1.f},      {kLeft, false, 25, 0.f},   {kLeft, false, 91, 1.f},
      {kLeft, false, 58, 0.5f},   {kLeft, false, -9, 0.f},   {kRight, false, 25, 1.f},
      {kRight, false, 300, 0.f},
  };
  for (const Case& c : cases) {
    CBitmap* handle = c.vertical ? makeSolid(10, 14, kWhiteCColor) : makeSolid(10, 14, kWhiteCColor);
    CSlider* slider;
    if (c.vertical)
      slider = new CVerticalSlider(CRect(50, 20, 60, 100), &listener, 5, 20, 86, handle, nullptr, CPoint(0, 0), c.style);
    else
      slider = new CHorizontalSlider(CRect(20, 50, 96, 64), &listener, 5, 20, 86, handle, nullptr, CPoint(0, 0), c.style);
    // Drops the test's own reference; the slider holds another for as long as it needs the
    // picture.
    handle->forget();
    frame->addView(slider);
    // Press in the middle of the track, drag to the pointer position.
    CCoord pressX = c.vertical ? 55 : 58, pressY = c.vertical ? 60 : 57;
    mouse.down(pressX, pressY);
    mouse.move(c.vertical ? 55 : c.pointer, c.vertical ? c.pointer : 57);
    mouse.up(0, 0);
    EXPECT_NEAR(slider->getValue(), c.expected, 1e-5f) << "style " << c.style << " at " << c.pointer;
    frame->removeView(slider);
  }
}

// Without free click only the handle takes a press, and the value then follows the distance moved
// since the grab, not the pointer's position.
TEST_F(ControlsTest, SliderWithoutFreeClickDragsFromTheHandle) {
  CBitmap* handle = makeSolid(10, 14, kWhiteCColor);
  CVerticalSlider* slider = new CVerticalSlider(CRect(0, 0, 10, 80), &listener, 5, 0, 66, handle, nullptr);
  handle->forget();
  slider->setFreeClick(false);
  slider->setValue(1.f);  // handle at the top: 0..14
  frame->addView(slider);
  EXPECT_EQ(mouse.down(5, 60), kMouseEventNotHandled);  // off the handle
  EXPECT_EQ(slider->getValue(), 1.f);
  mouse.down(5, 2);
  EXPECT_EQ(slider->getValue(), 1.f);  // grabbing does not make it jump
  mouse.move(5, 35);                   // 33 of 66 pixels down
  EXPECT_NEAR(slider->getValue(), 0.5f, 1e-5f);
  // Shift goes down with the pointer at rest, so the fine scale starts here: the next 33 px take
  // off 33 / 660 = 0.05.
  mouse.move(5, 35, kLButton | kShift);
  mouse.move(5, 68, kLButton | kShift);  // another 33 pixels, ten times finer
  EXPECT_NEAR(slider->getValue(), 0.45f, 1e-5f);
  mouse.up(5, 68);
}

// Entries are numbered without the separators: A is 0, B is 1, Sub is 2 and C is 3. The menus have
// the tags 10 and 50, which tells the listener where a choice was made.
TEST_F(ControlsTest, OptionMenuChoicesIncludingASubMenu) {
  COptionMenu* menu = new COptionMenu(CRect(0, 0, 100, 20), &listener, 10, nullptr, nullptr, kCheckStyle);
  COptionMenu* sub = new COptionMenu(CRect(0, 0, 100, 20), &listener, 50, nullptr, nullptr, 0);
  sub->addEntry("x");
  sub->addEntry("-");
  sub->addEntry("y");
  menu->addEntry("A");
  menu->addEntry("-");
  menu->addEntry("B");
  menu->addEntry(sub, "Sub");
  menu->addEntry("C");
  // The owning menu keeps the sub-menu alive from here on.
  sub->forget();
  frame->addView(menu);
  char text[256];
  ASSERT_EQ(menu->getNbEntries(), 4);  // separators do not count
  ASSERT_TRUE(menu->getEntry(1, text));
  EXPECT_STREQ(text, "B");
  EXPECT_EQ(menu->getSubMenu(2), sub);

  struct Case {
    // One index per menu level: {2, 1} opens Sub and picks y. An empty list, a sub-menu entry
    // without a further choice and an index past the end all count as no choice.
    std::vector<long> queued;
    long heardTag;    // -1: nothing heard
    float heardValue;
  } cases[] = {
      {{1}, 10, 1.f},     {{3}, 10, 3.f},   {{2, 1}, 50, 1.f}, {{2, 0}, 50, 0.f},
      {{}, -1, 0.f},      {{2}, -1, 0.f},   {{7}, -1, 0.f},    {{2, 5}, -1, 0.f},
  };
  for (const Case& c : cases) {
    listener.changes.clear();
    // Must be queued before the press, since the press opens the menu and takes the answer.
    frame->queueMenuChoice(c.queued);
    mouse.down(10, 10);
    if (c.heardTag < 0) {
      EXPECT_TRUE(listener.changes.empty());
    } else {
      ASSERT_EQ(listener.changes.size(), 1u);
      EXPECT_EQ(listener.changes[0].first, c.heardTag);
      EXPECT_EQ(listener.changes[0].second, c.heardValue);
    }
  }
  // The last valid choice was {2, 0}; the four failed ones after it must not disturb what is
  // remembered.
  long position = -1;
  EXPECT_EQ(menu->getLastItemMenu(position), sub);
  EXPECT_EQ(position, 0);
  // Entry 3 comes from the second case, the last one that chose in the outer menu itself.
  EXPECT_EQ(menu->getCurrent(text), 3);  // sub-menu choices leave the owner as it was
  EXPECT_STREQ(text, "C");
  EXPECT_TRUE(menu->isCheckEntry(3));
  EXPECT_FALSE(menu->isCheckEntry(1));

  // A host picks directly, by tag.
  listener.changes.clear();
  EXPECT_TRUE(frame->chooseMenuEntry(50, 1));
  // No menu has tag 77, so the call fails and the listener hears nothing.
  EXPECT_FALSE(frame->chooseMenuEntry(77, 0));
  ASSERT_EQ(listener.changes.size(), 1u);
  EXPECT_EQ(listener.changes[0], std::make_pair(50L, 1.f));

  // Values are taken to the nearest entry; out-of-range values are refused.
  struct Set {
    float value;
    long current;
  } sets[] = {{1.f / 3.f * 3.f, 1}, {2.4999f, 2}, {2.5f, 3}, {0.49f, 0}, {7.f, 0}, {-3.f, 0}};  // refused: stays at 0
  for (const Set& s : sets) {
    menu->setValue(s.value);
    EXPECT_EQ(menu->getCurrent(), s.current) << s.value;
    // The check mark follows the value in a check-style menu.
    for (long p = 0; p < menu->getNbEntries(); ++p) EXPECT_EQ(menu->isCheckEntry(p), p == s.current) << s.value;
  }
  // Dividing by 22 and multiplying back can land just below a whole number, where cutting off the
  // fraction would select the entry before.
  COptionMenu programs(CRect(0, 0, 10, 10), nullptr, 1);
  for (int i = 0; i < 22; ++i) programs.addEntry("program");
  for (int i = 0; i < 22; ++i) {
    programs.setValue(static_cast<float>(i) / 22.f * 22.f);
    EXPECT_EQ(programs.getCurrent(), i);
  }

  // Removing the entries also takes the sub-menu off the frame, so its tag is no longer found.
  menu->removeAllEntry();
  EXPECT_EQ(menu->getNbEntries(), 0);
  EXPECT_EQ(frame->findMenu(50), nullptr);
}

// The pressed control gets every move until the release, even over another view. At x = 120 the 40
// px switch is far past its end and settles on its last part. The current view, by contrast, is
// the one under the pointer.
TEST_F(ControlsTest, FrameRoutesMovesAndReleaseToThePressedControlAndTracksTheMouse) {
  CHorizontalSwitch* sw = new CHorizontalSwitch(CRect(0, 0, 40, 10), &listener, 1, 2, 10, 2, nullptr);
  frame->addView(sw);
  CKnob* other = new CKnob(CRect(100, 0, 140, 40), &listener, 2, nullptr, nullptr);
  frame->addView(other);
  mouse.down(5, 5);
  EXPECT_EQ(frame->getFocusView(), sw);
  mouse.move(120, 20);  // over the knob, but the switch keeps the drag
  CPoint where;
  frame->getCurrentMouseLocation(where);
  EXPECT_EQ(where, CPoint(120, 20));
  EXPECT_EQ(frame->getCurrentMouseButtons(), kLButton);
  EXPECT_EQ(frame->getCurrentView(), other);
  EXPECT_EQ(sw->getValue(), 1.f);
  EXPECT_EQ(other->getValue(), 0.f);
  mouse.up(120, 20);
  EXPECT_EQ(frame->getCurrentMouseButtons(), 0);
}

// The small rectangle is where a click opens the splash screen, the large one is where its picture
// appears, covering the button.
TEST_F(ControlsTest, ModalSplashScreenTakesEveryClickUntilHidden) {
  COnOffButton* button = new COnOffButton(CRect(0, 0, 20, 10), &listener, 2, nullptr);
  frame->addView(button);
  CSplashScreen* splash = new CSplashScreen(CRect(200, 0, 240, 20), &listener, 1100, nullptr, CRect(0, 0, 300, 200));
  frame->addView(splash);
  mouse.down(210, 10);
  EXPECT_EQ(frame->getModalView(), splash);
  EXPECT_EQ(splash->getValue(), 1.f);
  mouse.down(5, 5);  // lands on the picture, which hides it; the button stays off
  EXPECT_EQ(button->getValue(), 0.f);
  EXPECT_EQ(frame->getModalView(), nullptr);
  EXPECT_EQ(splash->getValue(), 0.f);
  mouse.down(5, 5);
  EXPECT_EQ(button->getValue(), 1.f);
  // The order shows that the click at (5, 5) went to the picture alone: the button is first heard
  // after the splash screen has gone.
  EXPECT_EQ(listener.changes, (std::vector<std::pair<long, float>>{{1100, 1.f}, {1100, 0.f}, {2, 1.f}}));
  EXPECT_TRUE(frame->setModalView(nullptr));  // clearing with none up is fine
}

// While shown, the splash screen is the frame's modal view, and hiding it must return it to its
// container. The second round catches anything the first left unrestored.
TEST_F(ControlsTest, SplashScreenInAContainerShowsAgainAndMayBeUpWhenTheFrameGoes) {
  CViewContainer* container = new CViewContainer(CRect(0, 0, 300, 200), frame, nullptr);
  frame->addView(container);
  CSplashScreen* splash = new CSplashScreen(CRect(200, 0, 240, 20), &listener, 1100, nullptr, CRect(0, 0, 300, 200));
  container->addView(splash);
  for (int round = 0; round < 2; ++round) {
    mouse.down(210, 10);
    EXPECT_EQ(frame->getModalView(), splash) << round;
    mouse.down(5, 5);
    EXPECT_EQ(frame->getModalView(), nullptr) << round;
    // Back in its container, on the frame.
    EXPECT_TRUE(container->isChild(splash));
    EXPECT_FALSE(frame->isChild(splash));
    EXPECT_EQ(splash->getFrame(), frame);
  }
  // Shown when the frame is deleted: the container alone releases it (the
  // sanitizer build sees a second release).
  mouse.down(210, 10);
  ASSERT_EQ(frame->getModalView(), splash);
  delete frame;
  // Keeps TearDown from deleting the frame a second time.
  frame = nullptr;
}

// Two backspaces turn 120.00 into 120., and the typed digits make it 120.50. The listener hears
// one change for the whole edit, on Return, not one per key.
TEST_F(ControlsTest, TextEditTypesAndCommitsOnReturn) {
  CTextEdit* edit = new CTextEdit(CRect(0, 0, 60, 14), &listener, 2, "120.00");
  frame->addView(edit);
  mouse.down(5, 5);
  ASSERT_TRUE(edit->isEditing());
  // Either virt or character is set, never both: special keys come by code, printable ones by
  // character.
  struct Keystroke {
    unsigned char virt;
    int character;
  } keys[] = {{VKEY_BACK, 0}, {VKEY_BACK, 0}, {0, '5'}, {0, '0'}, {VKEY_RETURN, 0}};
  for (const Keystroke& k : keys) {
    VstKeyCode code = key(k.virt, 0, k.character);
    EXPECT_EQ(frame->onKeyDown(code), 1);
  }
  char text[256];
  edit->getText(text);
  EXPECT_STREQ(text, "120.50");
  EXPECT_EQ(listener.changes.size(), 1u);
  EXPECT_FALSE(edit->isEditing());
  // Escape restores the text and tells nobody.
  mouse.down(5, 5);
  VstKeyCode digit = key(0, 0, '9'), escape = key(VKEY_ESCAPE);
  // The 9 must be thrown away by the Escape that follows.
  frame->onKeyDown(digit);
  frame->onKeyDown(escape);
  edit->getText(text);
  EXPECT_STREQ(text, "120.50");
  EXPECT_EQ(listener.changes.size(), 1u);
}

// Halfway cases matter here: 0.25 is exact in binary, and the tie goes to the even digit, giving
// 0.2.
void plainConvert(float value, char* text) { std::snprintf(text, 256, "plain %.1f", value); }
// The data pointer is read as a C string, so it must be null-terminated and still alive whenever
// the display asks for its text.
void dataConvert(float value, char* text, void* data) {
  std::snprintf(text, 256, "%s %.1f", static_cast<const char*>(data), value * 100.f);
}

// With no converter the value is shown with two decimals. Both converters are set by the end, and
// the one with user data is used: 0.25 * 100 prints as 25.0.
TEST_F(ControlsTest, ParamDisplayTextComesFromItsConverter) {
  CParamDisplay display(CRect(0, 0, 80, 14));
  char text[256];
  display.setValue(0.25f);
  display.getDisplayString(text);
  EXPECT_STREQ(text, "0.25");
  display.setStringConvert(plainConvert);
  display.getDisplayString(text);
  EXPECT_STREQ(text, "plain 0.2");
  static const char kName[] = "Mix :";
  display.setStringConvert(dataConvert, const_cast<char*>(kName));
  display.getDisplayString(text);
  EXPECT_STREQ(text, "Mix : 25.0");  // the converter with user data wins
}

// Five frames of 10 px are stacked in one strip that both controls share. 0.12 x 4 = 0.48 rounds
// to frame 0, 0.13 x 4 = 0.52 to frame 1, and 0.874 x 4 = 3.496 to frame 3.
TEST_F(ControlsTest, MovieBitmapAndAnimKnobShowTheNearestFrame) {
  std::vector<CColor> frames;
  for (int i = 0; i < 5; ++i) frames.push_back(MakeCColor(static_cast<unsigned char>(40 * i), 10, 200));
  CBitmap* strip = makeStrip(10, 10, frames);
  CMovieBitmap* movie = new CMovieBitmap(CRect(0, 0, 10, 10), nullptr, 1, 5, 10, strip);
  CAnimKnob* knob = new CAnimKnob(CRect(20, 0, 30, 10), &listener, 2, 5, 10, strip);
  strip->forget();
  frame->addView(movie);
  frame->addView(knob);
  struct Case {
    float value;
    int frame;  // round(value x 4), within 0..4
  } cases[] = {{0.f, 0}, {0.12f, 0}, {0.13f, 1}, {0.5f, 2}, {0.874f, 3}, {1.f, 4}, {1.5f, 4}, {-1.f, 0}};
  for (const Case& c : cases) {
    movie->setValue(c.value);
    knob->setValue(c.value);
    // Repaints what the new values made dirty; the pixels are read only after that.
    frame->idle();
    EXPECT_EQ(pixelAt(*frame, 5, 5), frames[c.frame]) << c.value;
    EXPECT_EQ(pixelAt(*frame, 25, 5), frames[c.frame]) << c.value;
  }
}

// A rise shows at once, a fall takes several drawings: a step of 0.2 on ten rows puts out two rows
// each time.
TEST_F(ControlsTest, VuMeterFallsBackByItsStepPerDrawing) {
  CBitmap* on = makeSolid(4, 10, kGreenCColor);
  CBitmap* off = makeSolid(4, 10, kBlackCColor);
  CVuMeter* meter = new CVuMeter(CRect(0, 0, 4, 10), on, off, 10, kVertical);
  on->forget();
  off->forget();
  meter->setDecreaseStepValue(0.2f);
  frame->addView(meter);
  meter->setValue(1.f);
  frame->idle();
  EXPECT_EQ(pixelAt(*frame, 1, 0), kGreenCColor);
  meter->setValue(0.f);
  const int litRowsAfter[] = {8, 6, 4, 2, 0, 0};
  for (int lit : litRowsAfter) {
    frame->idle();
    // The lit part stands at the bottom: with 8 rows lit, rows 2 to 9 are green.
    for (int y = 0; y < 10; ++y)
      EXPECT_EQ(pixelAt(*frame, 1, y), y >= 10 - lit ? kGreenCColor : kBlackCColor) << "lit " << lit << " row " << y;
  }
  // While falling the meter has to ask for another drawing each time; at rest it must stop, or it
  // would be repainted for ever.
  EXPECT_FALSE(meter->isDirty());
}

}  // namespace

namespace {

// The container starts at (50, 40), so the button at local (10, 10) appears at (60, 50) in the
// frame. Clicks, hit tests and drawing must all apply that same shift.
TEST(KitContainers, ChildrenLiveInTheContainersCoordinates) {
  RecordingListener listener;
  CFrame frame(CRect(0, 0, 120, 100), nullptr, nullptr);
  CBitmap* back = makeSolid(60, 50, MakeCColor(10, 20, 30));
  CViewContainer* container = new CViewContainer(CRect(50, 40, 110, 90), &frame, back);
  back->forget();
  CBitmap* strip = makeStrip(20, 10, {kBlackCColor, kWhiteCColor});
  COnOffButton* button = new COnOffButton(CRect(10, 10, 30, 20), &listener, 4, strip);
  strip->forget();
  EXPECT_TRUE(container->addView(button));
  EXPECT_FALSE(container->addView(button));  // already a child: nothing changes
  EXPECT_EQ(container->getNbViews(), 1);
  frame.addView(container);
  EXPECT_EQ(button->getFrame(), &frame);

  Mouse mouse{&frame};
  mouse.down(65, 55);  // container-local (15, 15)
  EXPECT_EQ(button->getValue(), 1.f);
  // The flag asks for the search to go on inside containers; without it the container itself is
  // the answer.
  EXPECT_EQ(frame.getViewAt(CPoint(65, 55), true), button);
  EXPECT_EQ(frame.getViewAt(CPoint(65, 55), false), container);
  EXPECT_EQ(frame.getViewAt(CPoint(51, 41), true), container);
  frame.idle();
  EXPECT_EQ(pixelAt(frame, 60, 50), kWhiteCColor);             // the button's "on" image
  EXPECT_EQ(pixelAt(frame, 55, 45), MakeCColor(10, 20, 30));   // the container's background
  EXPECT_EQ(pixelAt(frame, 20, 20), kBlackCColor);             // the frame's own colour
  CPoint p(0, 0);
  // The point is taken in the coordinates the button is placed in, so (0, 0) becomes the
  // container's corner and not the button's own.
  button->localToFrame(p);
  EXPECT_EQ(p, CPoint(50, 40));

  // Removing without forgetting hands the view back; it can come again.
  EXPECT_TRUE(container->removeView(button, false));
  EXPECT_EQ(button->getFrame(), nullptr);
  mouse.down(65, 55);
  // The press on the vacated spot must not reach the button, which keeps its value until it is
  // back and flips to 0.
  EXPECT_EQ(button->getValue(), 1.f);
  frame.idle();
  EXPECT_EQ(pixelAt(frame, 60, 50), MakeCColor(10, 20, 30));  // repainted without it
  EXPECT_TRUE(container->addView(button));
  mouse.down(65, 55);
  EXPECT_EQ(button->getValue(), 0.f);
}

}  // namespace
