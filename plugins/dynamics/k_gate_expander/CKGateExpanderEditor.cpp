/*
 * Builds the gate's window and keeps its controls showing what the effect holds. open creates the
 * two switches singly and the faders, meters, needles and texts from tables, whose row numbers
 * match the slots in the pointer arrays. After that there are two update paths: setParameter
 * refreshes the control and text of one parameter, and idle polls the needles and bar meters.
 * close runs the base close and then drops the stored pointers, so the lookups return null
 * afterwards.
 */
#include "CKGateExpanderEditor.h"

#include "CBitmap.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CKGateExpanderEffect.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CTarnwellSlider.h"
#include "CVuMeter.h"
#include "KEditorParts.h"

namespace {

using Fx = CKGateExpanderEffect;

// The level faders first: open adds them before the gate faders.
const kedit::FaderRow kFaderRows[CKGateExpanderEditor::kFaders] = {
    {Fx::kInputLevel, false, CRect(455, 219, 556, 227), 455, 552, 133, 134, CPoint(0, 0), kLeft, false},
    {Fx::kOutputLevel, false, CRect(455, 243, 556, 251), 455, 552, 133, 134, CPoint(0, 0), kLeft, false},
    {Fx::kThreshold, true, CRect(55, 71, 63, 241), 71, 237, 130, 129, CPoint(0, 0), kBottom, false},
    {Fx::kAttack, true, CRect(127, 71, 135, 241), 71, 237, 130, 129, CPoint(0, 0), kBottom, false},
    {Fx::kHold, true, CRect(187, 71, 195, 241), 71, 237, 130, 129, CPoint(0, 0), kBottom, false},
    {Fx::kRelease, true, CRect(247, 71, 255, 241), 71, 237, 130, 129, CPoint(0, 0), kBottom, false},
    {Fx::kRange, true, CRect(319, 71, 327, 241), 71, 237, 132, 131, CPoint(0, 0), kBottom, false},
};

struct MeterRow {
  CRect rect;
  long lit, unlit, segments;
  VstInt32 index;
};
// The index column names meter values that idle polls through getParameter; no bar is registered
// as a parameter control.
const MeterRow kMeterRows[CKGateExpanderEditor::kMeters] = {
    {CRect(32, 71, 35, 241), 501, 500, 3000, Fx::kMeterInputLeft},
    {CRect(82, 71, 85, 241), 501, 500, 100, Fx::kMeterInputRight},
    {CRect(296, 71, 299, 241), 501, 500, 100, Fx::kMeterOutputLeft},
    {CRect(346, 71, 349, 241), 501, 500, 100, Fx::kMeterOutputRight},
    {CRect(406, 71, 409, 241), 502, 503, 100, Fx::kMeterGainLeft},
};

// Both rectangles are 109 by 45 pixels, and their height has to agree with kNeedleFrameHeight. The
// first belongs to kMeterDisplayLeft, the second to the index after it.
const CRect kNeedleRects[CKGateExpanderEditor::kNeedles] = {CRect(478, 48, 587, 93), CRect(478, 140, 587, 185)};
const long kNeedleBitmap = 504;
// The frames are stacked vertically in one bitmap, so 131 frames of 45 pixels take up 5895 rows.
const long kNeedleFrames = 131;
const CCoord kNeedleFrameHeight = 45;

struct TextRow {
  long tag;
  CRect rect;
  CHoriTxtAlign align;
  CParamDisplay::StringConvert convert;
};
// Each tag appears once, which lets getText stop at the first match. The converters are the
// effect's own static functions, so the wording of a value is decided there.
const TextRow kTextRows[CKGateExpanderEditor::kTexts] = {
    {Fx::kInputLevel, CRect(565, 217, 608, 228), kRightText, Fx::formatLevel},
    {Fx::kOutputLevel, CRect(565, 242, 608, 253), kRightText, Fx::formatLevel},
    {Fx::kThreshold, CRect(36, 251, 82, 262), kCenterText, Fx::formatThreshold},
    {Fx::kAttack, CRect(108, 251, 154, 262), kCenterText, Fx::formatAttack},
    {Fx::kHold, CRect(168, 251, 214, 262), kCenterText, Fx::formatHold},
    {Fx::kRelease, CRect(228, 251, 274, 262), kCenterText, Fx::formatRelease},
    {Fx::kRange, CRect(300, 251, 346, 262), kCenterText, Fx::formatRange},
};

}  // namespace

CKGateExpanderEditor::CKGateExpanderEditor(CKGateExpanderEffect* effect) : CVSTEditor(effect) {}

// Closes a window that is still up when the editor is destroyed. The call cannot reach an override
// in a derived class, because that part is already gone.
CKGateExpanderEditor::~CKGateExpanderEditor() {
  if (frame) close();
}

bool CKGateExpanderEditor::open(void* ptr) {
  CVSTEditor::open(ptr);
  setKnobMode(2);
  frame = new CFrame(CRect(0, 0, 628, 324), ptr, this);
  frame->setBackground(backgroundBitmap);

  const BitmapHandle bypassBitmap(135);
  bypassButton = new COnOffButton(CRect(509, 262, 558, 277), this, Fx::kBypass, bypassBitmap, 0);
  bypassButton->setValue(tarnwellEffect->getParameter(Fx::kBypass));
  parameterControls[Fx::kBypass] = bypassButton;
  frame->addView(bypassButton);

  const BitmapHandle switchBitmap(200);
  // The bitmap holds three frames 12 pixels high, matching the rectangle's height of 118 - 106,
  // and the switch has three positions.
  meterSwitch = new CHorizontalSwitch(CRect(482, 106, 582, 118), this, Fx::kMeterSwitch, 3, 12, 3, switchBitmap);
  meterSwitch->setValue(tarnwellEffect->getParameter(Fx::kMeterSwitch));
  parameterControls[Fx::kMeterSwitch] = meterSwitch;
  frame->addView(meterSwitch);

  for (int k = 0; k < kFaders; ++k) {
    faders[k] =
        kedit::makeFader(kFaderRows[k], this, backgroundBitmap, tarnwellEffect->getParameter(kFaderRows[k].tag));
    // No two rows share a tag, so every fader gets its own slot here, apart from those of the two
    // switches above.
    parameterControls[(size_t)kFaderRows[k].tag] = faders[k];
    frame->addView(faders[k]);
  }
  for (int k = 0; k < kMeters; ++k) {
    const MeterRow& row = kMeterRows[k];
    const BitmapHandle lit(row.lit);
    const BitmapHandle unlit(row.unlit);
    meters[k] = new CVuMeter(row.rect, lit, unlit, row.segments, kVertical);
    meters[k]->setValue(tarnwellEffect->getParameter(row.index));
    frame->addView(meters[k]);
  }
  const BitmapHandle needleBitmap(kNeedleBitmap);
  for (int k = 0; k < kNeedles; ++k) {
    // Adding k relies on the two display indices being consecutive. The needles are display only:
    // they stay out of parameterControls and getControl, and move through idle.
    needles[k] = new CMovieBitmap(kNeedleRects[k], this, Fx::kMeterDisplayLeft + k, kNeedleFrames, kNeedleFrameHeight,
                                  needleBitmap);
    needles[k]->setValue(tarnwellEffect->getParameter(Fx::kMeterDisplayLeft + k));
    frame->addView(needles[k]);
  }
  for (int k = 0; k < kTexts; ++k) {
    const TextRow& row = kTextRows[k];
    texts[k] =
        kedit::makeValueText(row.rect, backgroundBitmap, row.align, row.convert, tarnwellEffect->getParameter(row.tag));
    frame->addView(texts[k]);
  }
  // Comes after all views have been added and given their starting values.
  finishOpen();
  return true;
}

// The frame owns its views, so nothing is deleted here. Nulling the pointers matters because idle
// tests needles and meters before use, and the lookups hand out whatever is stored.
void CKGateExpanderEditor::close() {
  CVSTEditor::close();
  bypassButton = nullptr;
  meterSwitch = nullptr;
  for (auto& f : faders) f = nullptr;
  for (auto& m : meters) m = nullptr;
  for (auto& n : needles) n = nullptr;
  for (auto& t : texts) t = nullptr;
}

void CKGateExpanderEditor::setParameter(VstInt32 index, float value) {
  if (!editorOpen || !frame) return;
  // The controls show what the effect kept, not the value reported.
  const float kept = tarnwellEffect->getParameter(index);
  // Not every index has both parts: bypass and the meter switch have a control but no text, and an
  // index found in neither lookup changes nothing before the frame is marked dirty.
  if (CControl* control = getControl(index)) control->setValue(kept);
  if (CParamDisplay* text = getText(index)) text->setValue(kept);
  frame->setDirty();
}

// The needles and bars are skipped when their pointer is null, so a partly built window does no
// harm.
void CKGateExpanderEditor::idle() {
  if (!editorOpen) return;
  CVSTEditor::idle();
  for (int k = 0; k < kNeedles; ++k)
    if (needles[k]) needles[k]->setValue(tarnwellEffect->getParameter(Fx::kMeterDisplayLeft + k));
  for (int k = 0; k < kMeters; ++k)
    if (meters[k]) meters[k]->setValue(tarnwellEffect->getParameter(kMeterRows[k].index));
}

// The two switches have members of their own and are checked first; the rest are found by their
// row in kFaderRows. Null means either an unknown tag or a control that is not currently built.
CControl* CKGateExpanderEditor::getControl(VstInt32 tag) const {
  if (tag == Fx::kBypass) return bypassButton;
  if (tag == Fx::kMeterSwitch) return meterSwitch;
  for (int k = 0; k < kFaders; ++k)
    if (kFaderRows[k].tag == tag) return faders[k];
  return nullptr;
}

// Returns null for tags without a readout, which setParameter relies on to skip the text.
CParamDisplay* CKGateExpanderEditor::getText(VstInt32 tag) const {
  for (int k = 0; k < kTexts; ++k)
    if (kTextRows[k].tag == tag) return texts[k];
  return nullptr;
}
