/*
 * Builds the K-Vintage Maximizer's window and keeps it in step with the effect. open creates the
 * controls from the tables below and loads them with the effect's current values. User moves then
 * travel through valueChanged to the effect, and parameter changes come back through setParameter,
 * while idle polls the meters. The control pointers are valid only between open and close, so code
 * that runs at other times tests frame, editorOpen or the pointer first.
 */
#include "CKVintageMaximizerEditor.h"

#include <cstdio>

#include "CBitmap.h"
#include "CColor.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CHorizontalRangeSlider.h"
#include "CKVintageMaximizerEffect.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CTarnwellVerticalSlider.h"
#include "CVuMeter.h"
#include "ValueFormatters.h"

namespace {

enum : long {
  kFaderBackground = 129,
  kOutputHandle = 130,
  kThresholdBackground = 131,
  kThresholdHandle = 132,
  kLevelHandle = 133,
  kBypassBitmap = 134,
  kCrossoverSize = 200,
  kFirstHandle = 201,
  kSecondHandle = 202,
  kLedDark = 500,
  kLedLit = 501,
  kLedGainDark = 502,
};

const CColor kTextColour = {255, 153, 0, 255};
// The faders and meters span 196 to 366, but the handle's position stops at 362.
const CCoord kFaderTop = 196, kFaderBottom = 366, kHandleMin = 196, kHandleMax = 362;
const long kLeds = 100;

// One fader's place and pictures. Row k belongs to parameter kLowLevel + k, so the rows must stay
// in parameter order. Threshold is the one row with the kTop style.
struct FaderRow {
  CCoord left;
  long handle, background, style;
};
// Parameters 2 to 7.
const FaderRow kFaders[CKVintageMaximizerEditor::kFaderCount] = {
    {39, kLevelHandle, kFaderBackground, kBottom},         {65, kLevelHandle, kFaderBackground, kBottom},
    {91, kLevelHandle, kFaderBackground, kBottom},         {159, kThresholdHandle, kThresholdBackground, kTop},
    {252, kOutputHandle, kFaderBackground, kBottom},       {330, kOutputHandle, kFaderBackground, kBottom},
};

// One meter's place and source. index is a meter index for getParameter, not a settable parameter,
// and open gives the last row the gain pictures.
struct MeterRow {
  CCoord left;
  VstInt32 index;
};
// Left to right: input left, right, output left, right, gain (left only).
const MeterRow kMeters[CKVintageMaximizerEditor::kMeterCount] = {
    {135, CKVintageMaximizerEffect::kInputLeft},  {188, CKVintageMaximizerEffect::kInputRight},
    {228, CKVintageMaximizerEffect::kOutputLeft}, {281, CKVintageMaximizerEffect::kOutputRight},
    {408, CKVintageMaximizerEffect::kGainLeft}};

// Relies on the low, mid and high levels having consecutive indexes.
bool isBandLevel(VstInt32 index) {
  return index >= CKVintageMaximizerEffect::kLowLevel && index <= CKVintageMaximizerEffect::kHighLevel;
}

}  // namespace

void CKVintageMaximizerEditor::frequencyText(float value, char* text) {
  CKVintageMaximizerEffect::frequencyText(value, text);
}

void CKVintageMaximizerEditor::levelText(float value, char* text) { formatDecibels24(value, text); }

// 0.2 shows as -6.0 dB. Zero is handled apart because -30 * 0 is negative zero, which would print
// as -0.0.
void CKVintageMaximizerEditor::thresholdText(float value, char* text) {
  std::snprintf(text, kFormattedTextSize, "%.1f dB", value == 0.f ? 0.0 : (double)(-30.f * value));
}

// One third shows as 3.0 dB. The zero case also catches -0, which would otherwise keep its sign in
// the text.
void CKVintageMaximizerEditor::outputText(float value, char* text) {
  std::snprintf(text, kFormattedTextSize, "%.1f dB", value == 0.f ? 0.0 : (double)(9.f * value));
}

void CKVintageMaximizerEditor::releaseText(float value, char* text) { formatMilliseconds2500(value, text); }

CKVintageMaximizerEditor::CKVintageMaximizerEditor(CTarnwellVST* effect) : CVSTEditor(effect) {}

// Closes a window that is still open; after a normal close frame is expected to be null and
// nothing is left to do.
CKVintageMaximizerEditor::~CKVintageMaximizerEditor() {
  if (frame) close();
}

// Parameter 5 gives faders[3]. An index outside 2 to 7 gives null, as does any index while the
// editor is closed.
CTarnwellVerticalSlider* CKVintageMaximizerEditor::getFader(VstInt32 index) const {
  const VstInt32 k = index - CKVintageMaximizerEffect::kLowLevel;
  return k >= 0 && k < kFaderCount ? faders[k] : nullptr;
}

bool CKVintageMaximizerEditor::open(void* ptr) {
  CVSTEditor::open(ptr);
  setKnobMode(kLinearMode);
  frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
  frame->setBackground(backgroundBitmap);
  CTarnwellVST* fx = tarnwellEffect;

  // 1. The crossover slider: tags 0 and 1 on one track.
  const BitmapHandle sizeBitmap(kCrossoverSize);
  const BitmapHandle firstHandle(kFirstHandle);
  const BitmapHandle secondHandle(kSecondHandle);
  firstHandle->setTransparentColor(kWhiteCColor);
  secondHandle->setTransparentColor(kWhiteCColor);
  const CRect crossoverRect(36, 69, 36 + sizeBitmap->getWidth(), 69 + sizeBitmap->getHeight());
  // One control carries two parameters, so it is addressed by tag. It is not entered in
  // parameterControls as the bypass switch and the faders are; setParameter reaches it through its
  // own pointer.
  crossover = new CHorizontalRangeSlider(crossoverRect, this, CKVintageMaximizerEffect::kLowMidFreq,
                                         CKVintageMaximizerEffect::kHiMidFreq, 36, 411, firstHandle,
                                         backgroundBitmap, CPoint(36, 69), kLeft,
                                         CHorizontalRangeSlider::kPushUpper, secondHandle);
  crossover->setTransparency(true);
  crossover->setDrawTransparentHandle(true);
  crossover->setValueOfTag(CKVintageMaximizerEffect::kHiMidFreq, fx->getParameter(CKVintageMaximizerEffect::kHiMidFreq));
  crossover->setValueOfTag(CKVintageMaximizerEffect::kLowMidFreq, fx->getParameter(CKVintageMaximizerEffect::kLowMidFreq));
  // The defaults are the values found at opening, not those of a factory program. The faders below
  // do the same.
  crossover->setDefaultValueOfTag(CKVintageMaximizerEffect::kHiMidFreq, fx->getParameter(CKVintageMaximizerEffect::kHiMidFreq));
  crossover->setDefaultValueOfTag(CKVintageMaximizerEffect::kLowMidFreq, fx->getParameter(CKVintageMaximizerEffect::kLowMidFreq));
  frame->addView(crossover);

  // 2. The crossover texts.
  const CRect frequencyRects[2] = {CRect(160, 42, 207, 55), CRect(240, 42, 287, 55)};
  const CRect valueRects[4] = {CRect(45, 375, 95, 386), CRect(138, 375, 187, 386), CRect(232, 375, 281, 386),
                               CRect(311, 375, 358, 386)};
  const CParamDisplay::StringConvert converts[kTextCount] = {
      &frequencyText, &frequencyText, &levelText, &thresholdText, &outputText, &releaseText};
  // Makes one text and records it in texts; the caller still has to add it to the frame. which
  // selects both the slot and the converter, so converts must follow the order of the text enum.
  // The back offset equals the box's own corner, so the box repaints the part of the backdrop it
  // covers.
  auto makeText = [&](int which, const CRect& r, float value) {
    CParamDisplay* text = new CParamDisplay(r, backgroundBitmap);
    text->setBackOffset(CPoint(r.left, r.top));
    text->setHoriAlign(kCenterText);
    text->setFont(kNormalFontSmall);
    text->setFontColor(kTextColour);
    text->setStringConvert(converts[which]);
    text->setValue(value);
    texts[which] = text;
  };
  // i serves as text slot and parameter index at once, since both number the two frequencies 0 and
  // 1.
  for (int i = 0; i < 2; ++i) {
    makeText(i, frequencyRects[i], fx->getParameter(i));
    frame->addView(texts[i]);
  }

  // 3. Bypass.
  const BitmapHandle bypassBitmap(kBypassBitmap);
  bypassSwitch = new COnOffButton(CRect(373, 374, 422, 389), this, CKVintageMaximizerEffect::kBypass, bypassBitmap);
  bypassSwitch->setValue(fx->getParameter(CKVintageMaximizerEffect::kBypass));
  frame->addView(bypassSwitch);
  parameterControls[CKVintageMaximizerEffect::kBypass] = bypassSwitch;

  // 4. Faders of parameters 2 to 7.
  const BitmapHandle bitmaps[4] = {BitmapHandle(kFaderBackground), BitmapHandle(kOutputHandle),
                                   BitmapHandle(kThresholdBackground), BitmapHandle(kThresholdHandle)};
  const BitmapHandle levelHandle(kLevelHandle);
  // An id that is not listed gets the level handle, which is how the three band faders find
  // theirs.
  auto bitmapOf = [&](long id) -> CBitmap* {
    switch (id) {
      case kFaderBackground: return bitmaps[0];
      case kOutputHandle: return bitmaps[1];
      case kThresholdBackground: return bitmaps[2];
      case kThresholdHandle: return bitmaps[3];
      default: return levelHandle;
    }
  };
  for (int k = 0; k < kFaderCount; ++k) {
    const FaderRow& row = kFaders[k];
    const VstInt32 tag = CKVintageMaximizerEffect::kLowLevel + k;
    CTarnwellVerticalSlider* fader = new CTarnwellVerticalSlider(
        CRect(row.left, kFaderTop, row.left + 8, kFaderBottom), this, tag, (long)kHandleMin, (long)kHandleMax,
        bitmapOf(row.handle), bitmapOf(row.background), CPoint(0, 0), row.style);
    fader->setOffsetHandle(CPoint(0, 0));
    fader->setValue(fx->getParameter(tag));
    fader->setDefaultValue(fx->getParameter(tag));
    fader->setFreeClick(false);
    frame->addView(fader);
    faders[k] = fader;
    parameterControls[(size_t)tag] = fader;
  }

  // 5. Meters.
  const BitmapHandle ledDark(kLedDark);
  const BitmapHandle ledLit(kLedLit);
  const BitmapHandle ledGainDark(kLedGainDark);
  for (int i = 0; i < kMeterCount; ++i) {
    // The gain meter uses the dark picture as its lit one. A gain of 1 covers the whole bar with
    // it, and a falling gain uncovers the other picture from the top down.
    const bool gain = i == kMeterCount - 1;
    meters[i] = new CVuMeter(CRect(kMeters[i].left, kFaderTop, kMeters[i].left + 3, kFaderBottom),
                             gain ? ledDark : ledLit, gain ? ledGainDark : ledDark, kLeds, kVertical);
    frame->addView(meters[i]);
  }

  // 6. Value texts.
  for (int i = 0; i < 4; ++i) {
    // Texts 0 to 3 belong to parameters 2, 5, 6 and 7. The mid and high levels are skipped because
    // they share the low level's text, which therefore starts with the low level.
    const VstInt32 index = CKVintageMaximizerEffect::kLowLevel + (i == 0 ? 0 : i + 2);
    makeText(kBandLevelText + i, valueRects[i], fx->getParameter(index));
    frame->addView(texts[kBandLevelText + i]);
  }

  finishOpen();
  return true;
}

// Only forgets the pointers. Views added to a frame belong to it, so deleting them here would free
// them twice.
void CKVintageMaximizerEditor::clearControls() {
  crossover = nullptr;
  bypassSwitch = nullptr;
  for (auto& f : faders) f = nullptr;
  for (auto& m : meters) m = nullptr;
  for (auto& t : texts) t = nullptr;
}

void CKVintageMaximizerEditor::close() {
  CVSTEditor::close();
  clearControls();
}

// Ignores controls whose tag is not a parameter, and does nothing without an effect.
void CKVintageMaximizerEditor::valueChanged(CControl* control) {
  if (!control || !tarnwellEffect) return;
  const long tag = control->getTag();
  if (tag < 0 || tag > CKVintageMaximizerEffect::kBypass) return;
  // Both frequencies are sent whichever handle moved, because in kPushUpper mode one handle can
  // shift the other. Sending just the control's tag would leave the effect with an old value for
  // the pushed one.
  if (tag <= CKVintageMaximizerEffect::kHiMidFreq) {
    if (!crossover) return;
    tarnwellEffect->setParameterAutomated(CKVintageMaximizerEffect::kLowMidFreq, crossover->getValueOfTag(CKVintageMaximizerEffect::kLowMidFreq));
    tarnwellEffect->setParameterAutomated(CKVintageMaximizerEffect::kHiMidFreq, crossover->getValueOfTag(CKVintageMaximizerEffect::kHiMidFreq));
    crossover->setDirty();
    return;
  }
  tarnwellEffect->setParameterAutomated((VstInt32)tag, control->getValue());
}

// The crossover shows the value passed in. The other controls read the effect again, so they show
// what it holds: bypass comes back as 0 or 1 whatever was sent.
void CKVintageMaximizerEditor::setParameter(VstInt32 index, float value) {
  if (!frame || !editorOpen) return;
  if (index == CKVintageMaximizerEffect::kLowMidFreq || index == CKVintageMaximizerEffect::kHiMidFreq) {
    crossover->setValueOfTag(index, value);
    texts[index]->setValue(value);
  } else if (index >= CKVintageMaximizerEffect::kLowLevel && index <= CKVintageMaximizerEffect::kRelease) {
    const float current = tarnwellEffect->getParameter(index);
    getFader(index)->setValue(current);
    // The three band levels share one text; the rest map in order, so release, index 7, gives
    // kThresholdText + 2, which is kReleaseText.
    const int text = isBandLevel(index) ? kBandLevelText : kThresholdText + (index - CKVintageMaximizerEffect::kThreshold);
    texts[text]->setValue(current);
  } else if (index == CKVintageMaximizerEffect::kBypass) {
    bypassSwitch->setValue(tarnwellEffect->getParameter(index));
  }
  frame->setDirty();
}

void CKVintageMaximizerEditor::idle() {
  if (!editorOpen) return;
  CVSTEditor::idle();
  // Tested again because the base idle ran in between and the editor's state may have changed.
  if (!editorOpen || !frame) return;
  // The band-level text follows the band fader the user holds.
  const CView* focus = frame->getFocusView();
  // When no band fader has the focus the text is left alone, so it keeps the last band shown.
  for (int k = 0; k < 3; ++k)
    if (focus && focus == faders[k])
      texts[kBandLevelText]->setValue(tarnwellEffect->getParameter(CKVintageMaximizerEffect::kLowLevel + k));
  for (int i : {kMeterCount - 1, 0, 1, 2, 3})
    if (meters[i]) meters[i]->setValue(tarnwellEffect->getParameter(kMeters[i].index));
}
