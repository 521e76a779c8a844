/*
 * Paints the bitmaps of a small editor in code, builds a frame of controls on them, and carries
 * values between those controls and the effect. A gesture reaches valueChanged, which automates
 * the matching parameter on the effect; the effect stores it and calls setParameter here, which
 * moves the control. The controls array is indexed by parameter number, also the control's tag,
 * and is filled only between open and close. Outside that span editorOpen makes timer ticks, idle
 * and setParameter do nothing.
 */
#include "KitTestEditor.h"

#include <cmath>
#include <cstdio>

#include "KitTestEffect.h"

const CColor KitTestEditor::kBackground = {48, 48, 56, 255};
const CColor KitTestEditor::kKnobFace = {90, 90, 100, 255};
const CColor KitTestEditor::kKnobPointer = {255, 255, 255, 255};
const CColor KitTestEditor::kSwitchOff = {60, 60, 60, 255};
const CColor KitTestEditor::kSwitchOn = {230, 120, 0, 255};
const CColor KitTestEditor::kSelectorLit = {0, 180, 255, 255};
const CColor KitTestEditor::kSelectorDim = {20, 40, 60, 255};
const CColor KitTestEditor::kGroove = {30, 30, 30, 255};
const CColor KitTestEditor::kHandle = {220, 220, 220, 255};
const CColor KitTestEditor::kLedOn = {0, 230, 0, 255};
const CColor KitTestEditor::kLedOff = {0, 60, 0, 255};
const CColor KitTestEditor::kKickUp = {120, 0, 0, 255};
const CColor KitTestEditor::kKickDown = {255, 60, 60, 255};
const CColor KitTestEditor::kStatusText = {255, 153, 0, 255};

namespace {

// Eleven frames make ten steps of 27 degrees over the 270 degree sweep, and the odd count gives a
// middle frame, 5, whose pointer stands straight up.
const long kKnobFrames = 11;
const CCoord kKnobSize = 32;

// The caller owns the returned bitmap's first reference and has to forget it, as open does once
// the controls hold their own.
CBitmap* paint(CCoord width, CCoord height, void (*painter)(COffscreenContext&, CCoord, CCoord)) {
  COffscreenContext context(nullptr, width, height, kBlackCColor);
  painter(context, width, height);
  return new CBitmap(*context.getSurface());
}

void paintKnob(COffscreenContext& c, CCoord w, CCoord h) {
  const float pi = 3.14159265f;
  for (long f = 0; f < kKnobFrames; ++f) {
    const CCoord top = f * kKnobSize;
    c.setFillColor(KitTestEditor::kKnobFace);
    c.fillRect(CRect(2, top + 2, kKnobSize - 2, top + kKnobSize - 2));
    // The pointer turns from down-left (minimum) clockwise to down-right.
    const float angle = 1.25f * pi - 1.5f * pi * static_cast<float>(f) / static_cast<float>(kKnobFrames - 1);
    const CCoord cx = kKnobSize / 2, cy = top + kKnobSize / 2;
    c.setFrameColor(KitTestEditor::kKnobPointer);
    c.setLineWidth(2);
    // Surface y grows downward, so the sine is subtracted: frame 0, at 225 degrees, ends at (8,
    // top + 24), frame 5 at (16, top + 4) and frame 10 at (24, top + 24).
    c.drawLine(CPoint(cx, cy), CPoint(cx + static_cast<CCoord>(std::lround(std::cos(angle) * 12.f)),
                                      cy - static_cast<CCoord>(std::lround(std::sin(angle) * 12.f))));
  }
}

// Two 12-pixel frames, off above on, matching the button's 12-pixel height in open.
void paintSwitch(COffscreenContext& c, CCoord w, CCoord h) {
  c.setFillColor(KitTestEditor::kSwitchOff);
  c.fillRect(CRect(0, 0, w, h / 2));
  c.setFillColor(KitTestEditor::kSwitchOn);
  c.fillRect(CRect(0, h / 2, w, h));
}

// Three 16-pixel frames, each showing all three segments with segment f lit in frame f. For f = 1
// the lit one is (21, 17, 39, 31), a pixel short of its cell on every side.
void paintSelector(COffscreenContext& c, CCoord w, CCoord h) {
  const CCoord frameHeight = h / 3, part = w / 3;
  for (CCoord f = 0; f < 3; ++f)
    for (CCoord p = 0; p < 3; ++p) {
      c.setFillColor(p == f ? KitTestEditor::kSelectorLit : KitTestEditor::kSelectorDim);
      c.fillRect(CRect(p * part + 1, f * frameHeight + 1, (p + 1) * part - 1, (f + 1) * frameHeight - 1));
    }
}

void paintGroove(COffscreenContext& c, CCoord w, CCoord h) {
  c.setFillColor(KitTestEditor::kGroove);
  c.fillRect(CRect(0, 0, w, h));
  c.setFrameColor(KitTestEditor::kBackground);
  c.drawLine(CPoint(w / 2, 4), CPoint(w / 2, h - 5));
}

void paintHandle(COffscreenContext& c, CCoord w, CCoord h) {
  c.setFillColor(KitTestEditor::kHandle);
  c.fillRect(CRect(0, 0, w, h));
}

void paintLedsOn(COffscreenContext& c, CCoord w, CCoord h) {
  c.setFillColor(KitTestEditor::kLedOn);
  c.fillRect(CRect(0, 0, w, h));
}

void paintLedsOff(COffscreenContext& c, CCoord w, CCoord h) {
  c.setFillColor(KitTestEditor::kLedOff);
  c.fillRect(CRect(0, 0, w, h));
}

void paintKick(COffscreenContext& c, CCoord w, CCoord h) {
  c.setFillColor(KitTestEditor::kKickUp);
  c.fillRect(CRect(0, 0, w, h / 2));
  c.setFillColor(KitTestEditor::kKickDown);
  c.fillRect(CRect(0, h / 2, w, h));
}

void paintBackground(COffscreenContext& c, CCoord w, CCoord h) {
  c.setFillColor(KitTestEditor::kBackground);
  c.fillRect(CRect(0, 0, w, h));
  c.setFrameColor(KitTestEditor::kKnobFace);
  c.drawRect(CRect(0, 0, w, h));
}

// An area with nothing drawn that answers a double click: the knob goes
// back to its default, as the host sees through automation.
class DoubleClickPad : public CView {
 public:
  DoubleClickPad(const CRect& size, KitTestEditor* editor) : CView(size), editor(editor) {}
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override {
    // A single click is swallowed too, and this result spares the pad the move and release events.
    if (!(buttons & kDoubleClick)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    if (CControl* knob = editor->control(KitTestEffect::kKnob)) {
      // setValue does not tell the listener, so valueChanged is called by hand; beginEdit and
      // endEdit around it let the host see one complete gesture.
      knob->beginEdit();
      knob->setValue(knob->getDefaultValue());
      editor->valueChanged(knob);
      knob->endEdit();
    }
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }

 private:
  KitTestEditor* editor;
};

// Writes text such as "Knob : 0.50". The data pointer is the name registered through
// setStringConvert, and text must have room for 256 characters.
void statusText(float value, char* text, void* data) {
  std::snprintf(text, 256, "%s : %.2f", static_cast<const char*>(data), value);
}

}  // namespace

KitTestEditor::KitTestEditor(AudioEffect* effect) : AEffGUIEditor(effect) {
  rect.left = rect.top = 0;
  rect.right = static_cast<VstInt16>(kWidth);
  rect.bottom = static_cast<VstInt16>(kHeight);
  // The timer already runs before open; its ticks are ignored until editorOpen is set.
  timer = new CVSTGUITimer(this, 75);
  timer->start();
}

KitTestEditor::~KitTestEditor() {
  close();
  timer->forget();
}

bool KitTestEditor::open(void* ptr) {
  AEffGUIEditor::open(ptr);
  // Linear mode lets a knob follow a straight drag instead of the pointer's angle around its
  // centre.
  setKnobMode(kLinearMode);
  CBitmap* background = paint(kWidth, kHeight, paintBackground);
  frame = new CFrame(CRect(0, 0, kWidth, kHeight), ptr, this);
  frame->setBackground(background);

  CBitmap* knobStrip = paint(kKnobSize, kKnobSize * kKnobFrames, paintKnob);
  CBitmap* switchStrip = paint(24, 24, paintSwitch);
  CBitmap* selectorStrip = paint(60, 48, paintSelector);
  CBitmap* groove = paint(12, 80, paintGroove);
  CBitmap* handle = paint(12, 10, paintHandle);
  CBitmap* ledsOn = paint(6, 80, paintLedsOn);
  CBitmap* ledsOff = paint(6, 80, paintLedsOff);
  CBitmap* kick = paint(20, 32, paintKick);

  CAnimKnob* knob = new CAnimKnob(CRect(10, 10, 10 + kKnobSize, 10 + kKnobSize), this, KitTestEffect::kKnob,
                                  kKnobFrames, kKnobSize, knobStrip);
  COnOffButton* onOff = new COnOffButton(CRect(52, 10, 76, 22), this, KitTestEffect::kSwitch, switchStrip);
  CHorizontalSwitch* selector =
      new CHorizontalSwitch(CRect(86, 10, 146, 26), this, KitTestEffect::kSelector, 3, 16, 3, selectorStrip);
  // The handle's top travels from y 10 to y 80, so at the lower end the 10-pixel handle finishes
  // flush with the groove's bottom at 90.
  CVerticalSlider* slider =
      new CVerticalSlider(CRect(160, 10, 172, 90), this, KitTestEffect::kSlider, 10, 80, handle, groove);
  slider->setDrawTransparentHandle(false);
  CKickButton* kickButton = new CKickButton(CRect(10, 50, 30, 66), this, KitTestEffect::kKick, 16, kick);
  COptionMenu* menu = new COptionMenu(CRect(40, 50, 140, 66), this, KitTestEffect::kMenu);
  menu->addEntry("Low");
  // The separator takes up index 1, which puts Mid at 2 and High at 3; the factor 3 between menu
  // index and parameter value rests on this.
  menu->addEntry("-");
  menu->addEntry("Mid");
  menu->addEntry("High");
  // The submenu is not added to the frame, hence the empty rectangle. Its tag lies just past the
  // six parameters, so valueChanged can tell its entries from the main menu's.
  COptionMenu* more = new COptionMenu(CRect(0, 0, 0, 0), this, kSubMenuTag);
  more->addEntry("Extra 1");
  more->addEntry("Extra 2");
  menu->addEntry(more, "More");
  more->forget();
  menu->setFont(kNormalFontSmall);
  menu->setFontColor(kWhiteCColor);
  menu->setBackColor(kGroove);
  menu->setTextTransparency(false);
  menu->setHoriAlign(kLeftText);
  meter = new CVuMeter(CRect(180, 10, 186, 90), ledsOn, ledsOff, 20, kVertical);
  status = new CParamDisplay(CRect(10, 100, 150, 118), background);
  // The offset equals the display's own top left corner, so it redraws exactly the piece of
  // background it covers.
  status->setBackOffset(CPoint(10, 100));
  status->setFont(kNormalFontSmall);
  status->setFontColor(kStatusText);
  status->setHoriAlign(kLeftText);
  // The display keeps this pointer and uses it at later draws, so the name must outlive open.
  static char statusName[] = "Knob";
  status->setStringConvert(statusText, statusName);

  controls[KitTestEffect::kKnob] = knob;
  controls[KitTestEffect::kSwitch] = onOff;
  controls[KitTestEffect::kSelector] = selector;
  controls[KitTestEffect::kSlider] = slider;
  controls[KitTestEffect::kKick] = kickButton;
  controls[KitTestEffect::kMenu] = menu;
  for (long tag = 0; tag < 6; ++tag) {
    float v = effect->getParameter(static_cast<VstInt32>(tag));
    // The menu control holds an entry index, not a normalized value: 0.5 becomes floor(2.0) = 2,
    // Mid.
    if (tag == KitTestEffect::kMenu) v = std::floor(v * 3.f + 0.5f);
    controls[tag]->setValue(v);
    // The default is whatever the effect held when the editor opened, so a knob opened at 0.8 is
    // reset to 0.8 by the double click pad.
    controls[tag]->setDefaultValue(v);
    frame->addView(controls[tag]);
  }
  frame->addView(meter);
  status->setValue(effect->getParameter(KitTestEffect::kKnob));
  frame->addView(status);
  frame->addView(new DoubleClickPad(CRect(kPadLeft, kPadTop, kPadRight, kPadBottom), this));

  // Drops the references that new gave; the frame and controls keep the bitmaps alive with theirs,
  // and without this each open would leak all nine.
  for (CBitmap* b : {background, knobStrip, switchStrip, selectorStrip, groove, handle, ledsOn, ledsOff, kick})
    b->forget();
  editorOpen = true;
  return true;
}

// Deleting the frame also destroys the views added to it, so the stored pointers are cleared with
// it and control() returns null until the next open.
void KitTestEditor::close() {
  editorOpen = false;
  delete frame;
  frame = nullptr;
  for (CControl*& c : controls) c = nullptr;
  meter = nullptr;
  status = nullptr;
  AEffGUIEditor::close();
}

void KitTestEditor::idle() {
  if (!editorOpen) return;
  ++idleCount;
  AEffGUIEditor::idle();
  if (meter) meter->setValue(effect->getParameter(KitTestEffect::kKnob));
}

// Calls made while closed can be dropped because open reads all six values from the effect again.
// The status line repeats the knob, so it is updated here as well.
void KitTestEditor::setParameter(VstInt32 index, float value) {
  if (!editorOpen || index < 0 || index >= 6) return;
  controls[index]->setValue(index == KitTestEffect::kMenu ? std::floor(value * 3.f + 0.5f) : value);
  if (index == KitTestEffect::kKnob) status->setValue(value);
}

void KitTestEditor::valueChanged(CControl* control) {
  // The menu's index is scaled back, Mid giving 2 / 3. Any submenu entry sends 1, which returns
  // through setParameter as index 3 and leaves the menu on High.
  const long tag = control->getTag();
  if (tag == KitTestEffect::kMenu)
    effect->setParameterAutomated(KitTestEffect::kMenu, control->getValue() / 3.f);
  else if (tag == kSubMenuTag)
    effect->setParameterAutomated(KitTestEffect::kMenu, 1.f);
  else if (tag >= 0 && tag < 5)
    effect->setParameterAutomated(static_cast<VstInt32>(tag), control->getValue());
}

CMessageResult KitTestEditor::notify(CBaseObject* sender, const char* message) {
  // The message is compared by address with the library's constant, not by its text.
  if (message == CVSTGUITimer::kMsgTimer && editorOpen) {
    idle();
    return kMessageNotified;
  }
  return kMessageUnknown;
}
