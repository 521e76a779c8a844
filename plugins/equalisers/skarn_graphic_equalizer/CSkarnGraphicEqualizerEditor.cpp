/*
 * Builds the window in open and keeps it in step with the effect until close. Each parameter
 * control is recorded under its tag in parameterControls, where setParameter finds it again. The
 * status display holds only a number: to draw it, convertStatus asks the effect for the text of
 * lastParameter, so that index has to be set before the display is refreshed. The control pointers
 * are valid only between open and close.
 */
#include "CSkarnGraphicEqualizerEditor.h"

#include "CBitmap.h"
#include "CButtonMenu.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CKickButton.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CSkarnEqualizerEditor.h"
#include "CSkarnGraphicEqualizerEffect.h"
#include "CStaticText.h"
#include "CVerticalSlider.h"
#include "SkarnEqEditorLayout.h"

namespace {

using Fx = CSkarnGraphicEqualizerEffect;

const long kTrackBitmap = 10002;
const long kHandleBitmap = 10003;

const CRect kSaveMenu(183, 6, 222, 23);
const CRect kProgramName(245, 7, 415, 21);
const CRect kPrevious(224, 6, 243, 24);
const CRect kNext(418, 6, 437, 24);
const CRect kAboutMenu(438, 6, 477, 22);
const CRect kStatus(485, 5, 668, 26);

const CCoord kFaderTop = 66, kFaderWidth = 7, kFaderHeight = 95;
const long kHandleTop = 66, kHandleBottom = 148;

// Bands stand 33 pixels apart: tag 2 at 80, tag 3 at 113, tag 13 at 443. Q and Output Level sit
// apart from that grid.
CCoord faderLeft(VstInt32 tag) {
  if (tag == Fx::kQ) return 536;
  if (tag == Fx::kOutputLevel) return 593;
  return 80 + 33 * (tag - Fx::kBand0);
}

// The size is fixed at 61 by 15, whatever the bitmap measures. The caller adds the button to the
// frame.
COnOffButton* makeOnOff(CCoord x, CCoord y, CControlListener* listener, long tag, long id, float value) {
  const BitmapHandle bitmap(id);
  COnOffButton* button = new COnOffButton(CRect(x, y, x + 61, y + 15), listener, tag, bitmap);
  button->setValue(value);
  return button;
}

}  // namespace

CSkarnGraphicEqualizerEditor::CSkarnGraphicEqualizerEditor(CSkarnGraphicEqualizerEffect* effect)
    : CVSTEditor(effect), graphicEffect(effect) {}

// Covers an editor destroyed while its window is still open.
CSkarnGraphicEqualizerEditor::~CSkarnGraphicEqualizerEditor() {
  if (frame) close();
}

// The display takes a plain function pointer, so the editor comes back through the user pointer
// given to setStringConvert.
void CSkarnGraphicEqualizerEditor::convertStatus(float value, char* text, void* editor) {
  static_cast<CSkarnGraphicEqualizerEditor*>(editor)->statusDisplayText(value, text);
}

void CSkarnGraphicEqualizerEditor::statusDisplayText(float x, char* text) {
  graphicEffect->getStatusText(lastParameter, x, text);
}

bool CSkarnGraphicEqualizerEditor::open(void* ptr) {
  CVSTEditor::open(ptr);
  setKnobMode(kLinearMode);
  frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
  frame->setBackground(backgroundBitmap);

  addManageMenu(kSaveMenu);
  CStaticText* name = addProgramNameText(kProgramName);
  name->setFont(kNormalFont);
  name->setFontColor(CSkarnEqualizerEditor::kProgramNameColour);
  // The preset menu takes the same rectangle as the program name, so the two overlap exactly.
  addPresetMenu(kProgramName);
  const BitmapHandle previous(kSkarnEqPreviousBitmap);
  addPreviousButton(kPrevious, previous);
  const BitmapHandle next(kSkarnEqNextBitmap);
  addNextButton(kNext, next);
  addAboutMenu(kAboutMenu);

  statusDisplay = new CParamDisplay(kStatus, backgroundBitmap);
  // The offset equals the display's own corner, so it repaints the piece of background beneath it
  // and wipes the old text.
  statusDisplay->setBackOffset(CPoint(kStatus.left, kStatus.top));
  statusDisplay->setHoriAlign(kLeftText);
  statusDisplay->setFont(kNormalFontSmaller);
  statusDisplay->setFontColor(CSkarnEqualizerEditor::kStatusColour);
  statusDisplay->setStringConvert(&CSkarnGraphicEqualizerEditor::convertStatus, this);
  // lastParameter starts at 1, so the first opening shows Bypass. close leaves it alone, so a
  // reopened window shows the parameter last changed.
  statusDisplay->setValue(graphicEffect->getParameter(lastParameter));
  frame->addView(statusDisplay);

  bypassButton = makeOnOff(61, 44, this, Fx::kBypass, kSkarnEqBypassBitmap, graphicEffect->getParameter(Fx::kBypass));
  parameterControls[(size_t)Fx::kBypass] = bypassButton;
  frame->addView(bypassButton);
  limiterButton =
      makeOnOff(424, 44, this, Fx::kLimiter, kSkarnEqLimiterBitmap, graphicEffect->getParameter(Fx::kLimiter));
  parameterControls[(size_t)Fx::kLimiter] = limiterButton;
  frame->addView(limiterButton);

  const BitmapHandle track(kTrackBitmap);
  const BitmapHandle handle(kHandleBitmap);
  for (int k = 0; k < kFaders; ++k) {
    // Relies on the bands, Q and Output Level having consecutive tags, 2 to 15.
    const VstInt32 tag = Fx::kBand0 + k;
    const CCoord x = faderLeft(tag);
    CVerticalSlider* fader = new CVerticalSlider(CRect(x, kFaderTop, x + kFaderWidth, kFaderTop + kFaderHeight), this,
                                                 tag, kHandleTop, kHandleBottom, handle, track, CPoint(0, 0),
                                                 kFaderStyle);
    fader->setValue(graphicEffect->getParameter(tag));
    // The fader's default is the value at opening, not the default in the parameter table.
    fader->setDefaultValue(fader->getValue());
    faders[k] = fader;
    parameterControls[(size_t)tag] = fader;
    frame->addView(fader);
  }

  finishOpen();
  return true;
}

// The controls go with the frame, so the pointers are only cleared here, not deleted. The getters
// then return null until the next open.
void CSkarnGraphicEqualizerEditor::close() {
  CVSTEditor::close();
  statusDisplay = nullptr;
  for (auto& f : faders) f = nullptr;
  bypassButton = limiterButton = nullptr;
}

// Tag 2 gives faders[0] and tag 15 faders[13]; a tag outside that range gives null.
CVerticalSlider* CSkarnGraphicEqualizerEditor::getFader(VstInt32 tag) const {
  const VstInt32 k = tag - Fx::kBand0;
  return k >= 0 && k < kFaders ? faders[k] : nullptr;
}

void CSkarnGraphicEqualizerEditor::setParameter(VstInt32 index, float value) {
  // With the window closed nothing is recorded, lastParameter included.
  if (!editorOpen || !frame) return;
  lastParameter = index;
  if (index >= Fx::kBypass && index <= Fx::kLimiter) {
    if (CControl* control = getParameterControl(index)) control->setValue(value);
    statusDisplay->setValue(value);
    // The text depends on lastParameter as well as the value. Going from one band at 0.5 to
    // another at 0.5 leaves the number alone but changes the name, so a redraw is forced.
    statusDisplay->setDirty();
  }
  frame->setDirty();
}
