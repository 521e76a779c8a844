/*
 * Places the controls at fixed points of the skin and mirrors the effect's values in them. While
 * opening, each control starts at its present value, and those that stand for parameters are
 * entered in parameterControls, where setParameter looks them up. The meter is not entered there;
 * idle fetches its level from the effect instead.
 */
#include "CKGraphicEQEditor.h"

#include "CBitmap.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CKGraphicEQEffect.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CTarnwellSlider.h"
#include "KEditorParts.h"

namespace {

using Fx = CKGraphicEQEffect;

const long kBandTrack = 129, kBandHandle = 130, kQTrack = 131, kQHandle = 132;
const long kLimiterBitmap = 133, kBypassBitmap = 134, kLevelHandle = 135, kLevelTrack = 136;
const long kMeterSwitchBitmap = 400, kMeterBitmap = 500;

// Gives the layout of one fader. Bands stand 25 pixels apart, from x 48 for tag 0 to x 398 for tag
// 14. Whatever is neither a band, Q nor the input level gets the output level's row, so the caller
// has to stay below kFaders.
kedit::FaderRow faderRow(VstInt32 tag) {
  if (tag < CEQ15::kBands) {
    const CCoord x = 48 + 25 * tag;
    return {tag, true, CRect(x, 51, x + 8, 221), 51, 217, kBandHandle, kBandTrack, CPoint(0, 0), kBottom, true};
  }
  if (tag == Fx::kQ) return {tag, true, CRect(467, 80, 475, 192), 80, 188, kQHandle, kQTrack, CPoint(0, 0), kBottom, true};
  const CCoord y = tag == Fx::kInputLevel ? 149 : 173;
  return {tag, false, CRect(510, y, 611, y + 8), 510, 607, kLevelHandle, kLevelTrack, CPoint(0, 0), kLeft, false};
}

// The button has its value before it is returned; adding it to the frame is left to the caller.
COnOffButton* makeButton(const CRect& r, CControlListener* listener, long tag, long id, float value) {
  const BitmapHandle bitmap(id);
  COnOffButton* button = new COnOffButton(r, listener, tag, bitmap);
  button->setValue(value);
  return button;
}

}  // namespace

CKGraphicEQEditor::CKGraphicEQEditor(CKGraphicEQEffect* effect) : CVSTEditor(effect) {}

CKGraphicEQEditor::~CKGraphicEQEditor() {
  if (frame) close();
}

bool CKGraphicEQEditor::open(void* ptr) {
  CVSTEditor::open(ptr);
  frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
  frame->setBackground(backgroundBitmap);

  limiterButton = makeButton(CRect(562, 193, 611, 208), this, Fx::kLimiter, kLimiterBitmap,
                             tarnwellEffect->getParameter(Fx::kLimiter));
  frame->addView(limiterButton);
  bypassButton = makeButton(CRect(562, 214, 611, 229), this, Fx::kBypass, kBypassBitmap,
                            tarnwellEffect->getParameter(Fx::kBypass));
  frame->addView(bypassButton);

  const BitmapHandle switchBitmap(kMeterSwitchBitmap);
  // The three positions stand for 0, 0.5 and 1, the values the effect's processStretch compares
  // the setting with.
  meterSwitch = new CHorizontalSwitch(CRect(533, 106, 633, 118), this, Fx::kMeterSwitch, 3, 12, 3, switchBitmap);
  meterSwitch->setValue(tarnwellEffect->getParameter(Fx::kMeterSwitch));
  frame->addView(meterSwitch);

  // Tags 0 to 17 are also the parameter indexes, so one number picks both the layout and the
  // starting value.
  for (VstInt32 tag = 0; tag < kFaders; ++tag) {
    faders[tag] = kedit::makeFader(faderRow(tag), this, backgroundBitmap, tarnwellEffect->getParameter(tag));
    frame->addView(faders[tag]);
  }

  const BitmapHandle film(kMeterBitmap);
  // The frame height of 45 equals the height of the rectangle, 93 - 48, so one whole frame shows
  // at a time.
  meter = new CMovieBitmap(CRect(529, 48, 638, 93), this, Fx::kMeterIndex, kMeterFrames, 45, film);
  meter->setValue(tarnwellEffect->getParameter(Fx::kMeterIndex));
  frame->addView(meter);

  inputText = kedit::makeValueText(CRect(620, 146, 665, 157), backgroundBitmap, kRightText, Fx::formatLevel,
                                   tarnwellEffect->getParameter(Fx::kInputLevel));
  frame->addView(inputText);
  outputText = kedit::makeValueText(CRect(620, 171, 665, 182), backgroundBitmap, kRightText, Fx::formatLevel,
                                    tarnwellEffect->getParameter(Fx::kOutputLevel));
  frame->addView(outputText);

  // The value texts are not entered here, since each shares its parameter with a fader;
  // setParameter updates them itself.
  for (VstInt32 tag = 0; tag < kFaders; ++tag) parameterControls[(size_t)tag] = faders[tag];
  parameterControls[(size_t)Fx::kLimiter] = limiterButton;
  parameterControls[(size_t)Fx::kBypass] = bypassButton;
  parameterControls[(size_t)Fx::kMeterSwitch] = meterSwitch;
  finishOpen();
  return true;
}

// Only forgets the views, which belong to the frame once added to it.
void CKGraphicEQEditor::clearControls() {
  for (auto& f : faders) f = nullptr;
  limiterButton = bypassButton = nullptr;
  meterSwitch = nullptr;
  meter = nullptr;
  inputText = outputText = nullptr;
}

void CKGraphicEQEditor::close() {
  // The base class closes the window first; the pointers are cleared after it, so the getters
  // return null from then on.
  CVSTEditor::close();
  clearControls();
}

void CKGraphicEQEditor::setParameter(VstInt32 index, float value) {
  if (!editorOpen || !frame) return;
  if (index >= 0 && index < Fx::kNumParams) {
    // Reads the value back instead of using the argument, so the controls show what the effect
    // holds: a switch set to 0.2, for instance, is stored as 1.
    const float v = tarnwellEffect->getParameter(index);
    if (CControl* control = getParameterControl(index)) control->setValue(v);
    if (index == Fx::kInputLevel && inputText) inputText->setValue(v);
    if (index == Fx::kOutputLevel && outputText) outputText->setValue(v);
  }
  // Marks the whole frame for redrawing, also when the index is no parameter.
  frame->setDirty();
}

void CKGraphicEQEditor::idle() {
  if (!editorOpen) return;
  CVSTEditor::idle();
  // kMeterIndex is no stored setting: getParameter works its value out from the running meter
  // level.
  if (meter) meter->setValue(tarnwellEffect->getParameter(Fx::kMeterIndex));
}
