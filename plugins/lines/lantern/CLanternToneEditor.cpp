/*
 * Builds the window's controls in open, keeps them in step with the effect, and drops its pointers
 * to them in close. Values arrive two ways: setParameter pushes a change to its control, the lamp
 * and the status line, while idle polls the effect for the meter and the focused control. The
 * status text is made from the shared statusIndex plus a value, so the index has to be set before
 * the display redraws.
 */
#include "CLanternToneEditor.h"

#include <cstdio>

#include "CAboutScreen.h"
#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CButtonMenu.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CKickButton.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CStaticText.h"
#include "CTarnwellVST.h"
#include "KitConstants.h"
#include "TextBuffer.h"

namespace {

using E = CLanternToneEffect;

const CColor kTextColour = {232, 204, 150, 255};
const long kAboutBitmap = 10002;
const long kPhaseBitmap = 10050;
const long kPowerBitmap = 10200;
const long kLampBitmap = 10201;
const long kMeterBitmap = 30000;
const long kMeterFrames = 101;
const long kPreviousBitmap = 10300;
const long kNextBitmap = 10301;
const long kKnobFrames = 101;

struct KnobRow {
  VstInt32 tag;
  CCoord x, y;
  long bitmap;
};

// The seven band knobs sit 93 pixels apart and take consecutive tags from kFirstBandIndex. Each
// row has its own bitmap strip, and open expects kKnobFrames frames in it.
const KnobRow kKnobs[] = {
    {E::kFirstBandIndex + 0, 63, 78, 10010},
    {E::kFirstBandIndex + 1, 156, 78, 10011},
    {E::kFirstBandIndex + 2, 249, 78, 10012},
    {E::kFirstBandIndex + 3, 342, 78, 10013},
    {E::kFirstBandIndex + 4, 435, 78, 10014},
    {E::kFirstBandIndex + 5, 528, 78, 10015},
    {E::kFirstBandIndex + 6, 621, 78, 10016},
    {E::kOutputIndex, 769, 93, 10017},
};

}  // namespace

CLanternToneEditor::CLanternToneEditor(CTarnwellVST* effect) : CVSTEditor(effect) {}

CLanternToneEditor::~CLanternToneEditor() {
  // Covers an editor deleted while its window is still open. In a destructor the call resolves to
  // this class's close.
  if (frame) close();
}

void CLanternToneEditor::statusDisplayText(float value, char* text, VstInt32 index) {
  if (index == kPowerTag) {
    // The switch reads inverted: a value below 0.5 means the unit is on.
    TextBuffer::copyCut(text, kStatusTextSize, value < 0.5f ? "On" : "Off");
  } else if (index >= 2 && index <= 9) {
    // Maps 0..1 to -8..+8 dB: 0.75 reads "+4.0 dB", and 0.5 reads "0.0 dB" without a plus. The
    // range 2..9 spans eight tags, as many as kKnobs has rows.
    const float gain = 16.f * value - 8.f;
    std::snprintf(text, kStatusTextSize, gain > 0.f ? "Gain : +%.1f dB" : "Gain : %.1f dB", gain);
  } else if (index == kPhaseTag) {
    TextBuffer::copyCut(text, kStatusTextSize, value < 0.5f ? "Normal" : "Inverted");
  } else {
    text[0] = 0;
  }
}

void CLanternToneEditor::convertStatus(float value, char* text, void* statusIndex) {
  statusDisplayText(value, text, *static_cast<VstInt32*>(statusIndex));
}

bool CLanternToneEditor::open(void* ptr) {
  CVSTEditor::open(ptr);
  frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
  frame->setBackground(backgroundBitmap);

  addManageMenu(CRect(314, 2, 352, 19));
  CStaticText* name = addProgramNameText(CRect(376, 2, 546, 17), nullptr, 1);
  name->setFont(kNormalFont);
  name->setFontColor(kTextColour);
  // The display shows the current program's name from the start.
  char programName[CTarnwellVST::kNameSize] = {0};
  tarnwellEffect->getProgramRecordName(programName);
  name->setText(programName);
  addPresetMenu(CRect(376, 2, 546, 17));
  const BitmapHandle previous(kPreviousBitmap);
  // The strip holds two states stacked vertically, so the button is half the bitmap's height.
  addPreviousButton(CRect(355, 1, 355 + previous->getWidth(), 1 + previous->getHeight() / 2), previous);
  previousButton->setValue(0.f);
  const BitmapHandle next(kNextBitmap);
  addNextButton(CRect(549, 1, 549 + next->getWidth(), 1 + next->getHeight() / 2), next);
  nextButton->setValue(0.f);
  addAboutMenu(CRect(569, 2, 608, 19));

  const CRect statusRect(622, 1, 869, 19);
  statusDisplay = new CParamDisplay(statusRect, backgroundBitmap);
  statusDisplay->setBackOffset(CPoint(statusRect.left, statusRect.top));
  statusDisplay->setHoriAlign(kLeftText);
  statusDisplay->setFont(kNormalFontSmaller);
  statusDisplay->setFontColor(kTextColour);
  // Registers the address of statusIndex, not its current value, so the converter sees whichever
  // parameter is selected when the text is made.
  statusDisplay->setStringConvert(&CLanternToneEditor::convertStatus, &statusIndex);
  statusDisplay->setValue(0.f);
  frame->addView(statusDisplay);

  const BitmapHandle power(kPowerBitmap);
  makeSwitch(722, 110, kPowerTag, power, false, true);

  const BitmapHandle lamp(kLampBitmap);
  const CCoord lampHeight = lamp->getHeight() / 2;
  // The lamp shares the power switch's tag but is a separate control, which is why setParameter
  // updates it by its own pointer.
  powerLamp = new CMovieBitmap(CRect(735, 95, 735 + lamp->getWidth(), 95 + lampHeight), this, kPowerTag, 2,
                               lampHeight, lamp);
  powerLamp->setValue(tarnwellEffect->getParameter(kPowerTag));
  frame->addView(powerLamp);

  for (const KnobRow& row : kKnobs) {
    const BitmapHandle strip(row.bitmap);
    makeKnob(row.x, row.y, row.tag, kKnobFrames, strip, false, true);
  }

  const BitmapHandle phase(kPhaseBitmap);
  makeSwitch(724, 32, kPhaseTag, phase, false, true);

  const BitmapHandle vu(kMeterBitmap);
  // The strip stacks 101 meter pictures, so this is the height of one.
  const CCoord vuHeight = vu->getHeight() / kMeterFrames;
  meter = new CMovieBitmap(CRect(765, 37, 765 + vu->getWidth(), 37 + vuHeight), this, kMeterTag, kMeterFrames,
                           vuHeight, vu);
  meter->setValue(0.f);
  frame->addView(meter);

  const BitmapHandle about(kAboutBitmap);
  // Added after the other controls so that the overlay draws above them. The first rectangle is
  // its place in the window, the last the area the overlay covers.
  aboutScreen = new CAboutScreen(CRect(9, 78, 47, 158), this, kAboutTag, about, CRect(0, 0, 923, 214));
  frame->addView(aboutScreen);

  finishOpen();
  return true;
}

// Clearing the pointers makes the null checks in updateMeter, idle and setParameter hold once the
// controls are gone.
void CLanternToneEditor::close() {
  CVSTEditor::close();
  statusDisplay = nullptr;
  powerLamp = nullptr;
  meter = nullptr;
  aboutScreen = nullptr;
}

bool CLanternToneEditor::aboutShown() const { return aboutScreen && aboutScreen->isAboutShown(); }

void CLanternToneEditor::updateMeter() {
  if (!editorOpen || aboutShown() || !meter) return;
  const float value = tarnwellEffect->getParameter(kMeterTag);
  // Redraws only when the reading has moved, since this runs on every idle call while the editor
  // is open.
  if (value != meter->getValue()) {
    meter->setValue(value);
    meter->setDirty();
  }
}

void CLanternToneEditor::idle() {
  if (!editorOpen || aboutShown()) return;
  CVSTEditor::idle();
  updateMeter();
  // While a button or modifier is held, the status line is left as setParameter last set it.
  if (isMouseOrModifierDown() || !frame || !statusDisplay) return;
  // The cast gives null when nothing has focus or the focused view is not a control; index and
  // value then both stay 0.
  CControl* focused = dynamic_cast<CControl*>(frame->getFocusView());
  float value = 0.f;
  statusIndex = 0;
  if (focused) {
    statusIndex = (VstInt32)focused->getTag();
    value = tarnwellEffect->getParameter(statusIndex);
    // Keeps a focused parameter at 0 distinct from the 0 used for no focus. The text does not
    // change: a gain still reads -8.0 dB.
    if (value == 0.f) value = 1e-8f;
  }
  statusDisplay->setValue(value);
  statusDisplay->setDirty();
}

void CLanternToneEditor::setParameter(VstInt32 index, float value) {
  // Index 0 and index numParams() pass this check, but they only move statusIndex and redraw the
  // frame.
  if (!frame || !editorOpen || index < 0 || index > numParams()) return;
  statusIndex = index;
  if (index >= 1 && index < numParams()) {
    if (CControl* control = getParameterControl(index)) control->setValue(value);
    if (statusDisplay) {
      statusDisplay->setValue(value);
      statusDisplay->setDirty();
    }
    if (index == kPowerTag && powerLamp) powerLamp->setValue(value);
  }
  redrawFrame();
}
