/*
 * Builds the skin from constant tables and keeps it in step with the effect. open creates each
 * control, seeds it with the effect's current value and files the parameter controls in
 * parameterControls under their tags. A user's move reaches the effect through valueChanged; a
 * parameter change comes back through setParameter, which refreshes the control and its text. The
 * meters have no such path, so idle polls them. Control pointers hold only between open and close,
 * hence the tests of editorOpen and of null.
 */
#include "CKSepiaEditor.h"

#include <cstdio>

#include "CBitmap.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CKSepiaEffect.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CTarnwellSlider.h"
#include "CVuMeter.h"
#include "KEditorParts.h"
#include "KTexts.h"
#include "XYbox.h"

namespace {

using Fx = CKSepiaEffect;
using Editor = CKSepiaEditor;

const long kFaderTrack = 129, kFaderHandle = 130, kCompTrack = 131, kCompHandle = 132;
const long kLevelHandle = 137, kLevelTrack = 138;
const long kMeterSwitchBitmap = 200, kPadSize = 400;
const long kCompMeterLit = 500, kGateMeterLit = 501, kGainMeterUnlit = 502, kLevelFilm = 503;
const char kPadHandle[] = "bmp00401.png";

kedit::FaderRow vertical(long tag, CCoord x, long handle, long track, long style) {
  return {tag, true, CRect(x, 69, x + 8, 239), 69, 235, handle, track, CPoint(0, 0), style, true};
}
// Travel is 97 in a rectangle 101 wide: a row at x 268 runs from 268 to 365 while its rectangle
// ends at 369.
kedit::FaderRow horizontal(long tag, CCoord x, CCoord y) {
  return {tag,   false, CRect(x, y, x + 101, y + 8), (long)x, (long)x + 97, kLevelHandle, kLevelTrack, CPoint(0, 0),
          kLeft, true};
}

// Row order matches faders[] and is free otherwise, since open files each control by its tag. Comp
// alone is laid out with kTop; its text falls from 0 to -30 dB as the value rises.
const kedit::FaderRow kFaderRows[Editor::kFaders] = {
    vertical(Fx::kGate, 30, kFaderHandle, kFaderTrack, kBottom),
    vertical(Fx::kComp, 101, kCompHandle, kCompTrack, kTop),
    vertical(Fx::kBass, 177, kFaderHandle, kFaderTrack, kBottom),
    vertical(Fx::kTreble, 223, kFaderHandle, kFaderTrack, kBottom),
    horizontal(Fx::kVinylAmount, 268, 70),
    horizontal(Fx::kCrackleSpeed, 268, 94),
    horizontal(Fx::kDrive, 268, 118),
    horizontal(Fx::kInputLevel, 458, 161),
    horizontal(Fx::kOutputLevel, 458, 185),
    horizontal(Fx::kMix, 458, 209),
};

struct ButtonRow {
  long tag;
  CRect rect;
  long bitmap;
};
const ButtonRow kButtonRows[Editor::kButtons] = {
    {Fx::kGateActive, CRect(18, 39, 30, 51), 136},  {Fx::kCompActive, CRect(89, 39, 101, 51), 136},
    {Fx::kTone, CRect(179, 36, 228, 51), 133},      {Fx::kGramophone, CRect(267, 39, 279, 51), 136},
    {Fx::kLimiter, CRect(561, 235, 610, 250), 135}, {Fx::kBypass, CRect(561, 256, 610, 271), 134},
};

void print(char* text, const char* format, float v) { std::snprintf(text, kFormattedTextSize, format, (double)v); }
void gateText(float x, char* t) { print(t, "%.1f", 100.f * x - 100.f); }
// Zero is handled apart because -30 * 0 is -0, which would print as -0.0 dB.
void compText(float x, char* t) { print(t, "%.1f dB", x == 0.f ? 0.f : -30.f * x); }
void shelfText(float x, char* t) { print(t, "%.1f", 36.f * x - 18.f); }
void percentText(float x, char* t) { print(t, "%.1f", 100.f * x); }
// The cast drops the fraction: 0.5 gives 62 * 0.5 + 16 = 47 rpm, and the ends are 16 and 78.
void speedText(float x, char* t) { std::snprintf(t, kFormattedTextSize, "%d rpm", (int)(62.f * x + 16.f)); }
void levelText(float x, char* t) { ktext::decibels(x, 36.f, 24.f, t); }
// The band-pass centre the pad's x sets.
void centreText(float x, char* t) { print(t, "%.1f Hz", x * x * x * x * 19980.f + 20.f); }

struct TextRow {
  long tag;
  CRect rect;
  CHoriTxtAlign align;
  CParamDisplay::StringConvert convert;
};
// getText searches this table and uses the position it finds in texts[], so both share one order.
// The switches have no row and so no text.
const TextRow kTextRows[Editor::kTexts] = {
    {Fx::kGate, CRect(29, 251, 75, 262), kCenterText, gateText},
    {Fx::kComp, CRect(101, 251, 146, 262), kCenterText, compText},
    {Fx::kBass, CRect(168, 251, 195, 262), kCenterText, shelfText},
    {Fx::kTreble, CRect(213, 251, 240, 262), kCenterText, shelfText},
    {Fx::kVinylAmount, CRect(377, 68, 418, 81), kCenterText, percentText},
    {Fx::kCrackleSpeed, CRect(377, 92, 418, 105), kCenterText, speedText},
    {Fx::kDrive, CRect(377, 116, 418, 129), kCenterText, percentText},
    {Fx::kInputLevel, CRect(568, 160, 606, 171), kRightText, levelText},
    {Fx::kOutputLevel, CRect(568, 183, 606, 196), kRightText, levelText},
    {Fx::kMix, CRect(568, 207, 606, 220), kRightText, percentText},
    {Fx::kHpf, CRect(350, 249, 416, 260), kRightText, centreText},
    {Fx::kLpf, CRect(270, 249, 300, 260), kLeftText, percentText},
};

}  // namespace

CKSepiaEditor::CKSepiaEditor(CKSepiaEffect* effect) : CVSTEditor(effect) {}

CKSepiaEditor::~CKSepiaEditor() {
  if (frame) close();
}

bool CKSepiaEditor::open(void* ptr) {
  CVSTEditor::open(ptr);
  setKnobMode(2);
  frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
  frame->setBackground(backgroundBitmap);

  for (int k = 0; k < kFaders; ++k) {
    const VstInt32 tag = (VstInt32)kFaderRows[k].tag;
    faders[k] = kedit::makeFader(kFaderRows[k], this, backgroundBitmap, tarnwellEffect->getParameter(tag));
    parameterControls[(size_t)tag] = faders[k];
    frame->addView(faders[k]);
  }
  for (int k = 0; k < kButtons; ++k) {
    const ButtonRow& row = kButtonRows[k];
    const BitmapHandle bitmap(row.bitmap);
    buttons[k] = new COnOffButton(row.rect, this, row.tag, bitmap);
    buttons[k]->setValue(tarnwellEffect->getParameter(row.tag));
    parameterControls[(size_t)row.tag] = buttons[k];
    frame->addView(buttons[k]);
  }
  const BitmapHandle switchBitmap(kMeterSwitchBitmap);
  // Three positions over a strip of three images, each 12 high. The effect compares the value with
  // exactly 0, 0.5 and 1, so the number of positions must stay 3.
  meterSwitch = new CHorizontalSwitch(CRect(482, 112, 582, 124), this, Fx::kMeterSwitch, 3, 12, 3, switchBitmap);
  meterSwitch->setValue(tarnwellEffect->getParameter(Fx::kMeterSwitch));
  parameterControls[(size_t)Fx::kMeterSwitch] = meterSwitch;
  frame->addView(meterSwitch);

  const long litIds[2] = {kGateMeterLit, kCompMeterLit};
  const CCoord meterX[2] = {53, 124};
  const BitmapHandle unlit(kGainMeterUnlit);
  for (int k = 0; k < 2; ++k) {
    const BitmapHandle lit(litIds[k]);
    gainMeters[k] = new CVuMeter(CRect(meterX[k], 69, meterX[k] + 3, 240), lit, unlit, 100, kVertical);
    // k is 0 for the gate and 1 for the compressor; the sum works because kMeterCompGain directly
    // follows kMeterGateGain.
    gainMeters[k]->setDefaultValue(tarnwellEffect->getParameter(Fx::kMeterGateGain + k));
    frame->addView(gainMeters[k]);
  }
  const BitmapHandle film(kLevelFilm);
  // 131 frames of 45 rows each, the height of the rectangle (99 - 54). Its tag lies above the
  // parameters, so valueChanged sends nothing for it.
  levelMeter = new CMovieBitmap(CRect(479, 54, 588, 99), this, Fx::kMeterLevel, 131, 45, film);
  frame->addView(levelMeter);

  // Bitmap 400 gives the pad's size only.
  const BitmapHandle padSize(kPadSize);
  const CCoord padWidth = padSize->getWidth(), padHeight = padSize->getHeight();
  const BitmapHandle handle(kPadHandle);
  pad = new XYbox(CRect(269, 144, 269 + padWidth, 144 + padHeight), this, Fx::kHpf, Fx::kLpf, 269, 405, 144, 234,
                  handle, backgroundBitmap, CPoint(269, 144), kLeft, kBottom);
  pad->setTransparency(true);
  for (VstInt32 tag : {Fx::kHpf, Fx::kLpf}) {
    pad->setValueOfTag(tag, tarnwellEffect->getParameter(tag));
    pad->setDefaultValueOfTag(tag, tarnwellEffect->getParameter(tag));
  }
  // One control stands under two tags, so its values are read and set by tag; setParameter
  // therefore keeps the pad out of the common path.
  parameterControls[(size_t)Fx::kHpf] = pad;
  parameterControls[(size_t)Fx::kLpf] = pad;
  frame->addView(pad);

  for (int k = 0; k < kTexts; ++k) {
    const TextRow& row = kTextRows[k];
    texts[k] =
        kedit::makeValueText(row.rect, backgroundBitmap, row.align, row.convert, tarnwellEffect->getParameter(row.tag));
    frame->addView(texts[k]);
  }
  finishOpen();
  return true;
}

void CKSepiaEditor::clearControls() {
  for (auto& f : faders) f = nullptr;
  for (auto& b : buttons) b = nullptr;
  for (auto& t : texts) t = nullptr;
  meterSwitch = nullptr;
  gainMeters[0] = gainMeters[1] = nullptr;
  levelMeter = nullptr;
  pad = nullptr;
}

void CKSepiaEditor::close() {
  CVSTEditor::close();
  // Cleared only after the base class has closed; from then on the null tests in the other methods
  // skip the old controls.
  clearControls();
}

CParamDisplay* CKSepiaEditor::getText(VstInt32 tag) const {
  for (int k = 0; k < kTexts; ++k)
    if (kTextRows[k].tag == tag) return texts[k];
  return nullptr;
}

// value isn't used, because the effect may store something other than it was given: a switch sent
// 0.3 is stored as 1, and the control has to show that 1. An index outside the parameters only
// marks the frame dirty.
void CKSepiaEditor::setParameter(VstInt32 index, float value) {
  if (!editorOpen || !frame) return;
  if (index >= 0 && index < Fx::kNumParams) {
    const float v = tarnwellEffect->getParameter(index);
    if (index == Fx::kHpf || index == Fx::kLpf) {
      if (pad) pad->setValueOfTag(index, v);
    } else if (CControl* control = getParameterControl(index)) {
      control->setValue(v);
    }
    if (CParamDisplay* text = getText(index)) text->setValue(v);
  }
  frame->setDirty();
}

void CKSepiaEditor::valueChanged(CControl* control) {
  if (!control || !tarnwellEffect) return;
  const long tag = control->getTag();
  if (control == pad || tag == Fx::kHpf || tag == Fx::kLpf) {
    if (!pad) return;
    // Both coordinates are read before the first is sent, so whatever that call brings back to the
    // pad cannot alter the second. Both go out even when only one has moved.
    const float x = pad->getValueOfTag(Fx::kHpf), y = pad->getValueOfTag(Fx::kLpf);
    tarnwellEffect->setParameterAutomated(Fx::kHpf, x);
    tarnwellEffect->setParameterAutomated(Fx::kLpf, y);
    return;
  }
  if (tag >= 0 && tag < Fx::kNumParams) tarnwellEffect->setParameterAutomated((VstInt32)tag, control->getValue());
}

void CKSepiaEditor::idle() {
  if (!editorOpen) return;
  CVSTEditor::idle();
  // The effect answers the meter indices with channel 0, so the second channel isn't shown.
  if (levelMeter) levelMeter->setValue(tarnwellEffect->getParameter(Fx::kMeterLevel));
  for (int k = 0; k < 2; ++k)
    if (gainMeters[k]) gainMeters[k]->setValue(tarnwellEffect->getParameter(Fx::kMeterGateGain + k));
}
