/*
 * Builds the compressor's window from constant tables and keeps it in step with the effect. A
 * table row shares its index with a slot in the matching pointer array, so open, idle and the
 * lookups pair a control with its tag by position. Parameter changes arrive through setParameter
 * and reach the faders, markers, switches and texts bound to the tag, while the meters are polled
 * in idle. Both return early while editorOpen is false, and close drops the stored pointers.
 */
#include "CKCompressorEditor.h"

#include "CBitmap.h"
#include "CFrame.h"
#include "CKCompressorEffect.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CTarnwellSlider.h"
#include "CVuMeter.h"
#include "KEditorParts.h"
#include "ValueFormatters.h"

namespace {

using Fx = CKCompressorEffect;

// Rows 0 to 6 are the faders proper; rows 7 and 8 reuse the threshold and ratio tags for the
// markers. Inserting a row shifts these positions, so kThresholdMarker and kRatioMarker must move
// with it.
const kedit::FaderRow kFaderRows[CKCompressorEditor::kFaders] = {
    {Fx::kThreshold, true, CRect(55, 71, 63, 241), 71, 237, 132, 131, CPoint(0, 0), kTop, true},
    {Fx::kRatio, true, CRect(127, 71, 135, 241), 71, 237, 133, 129, CPoint(0, 0), kBottom, true},
    {Fx::kAttack, true, CRect(187, 71, 195, 241), 71, 237, 130, 129, CPoint(0, 0), kBottom, true},
    {Fx::kRelease, true, CRect(247, 71, 255, 241), 71, 237, 130, 129, CPoint(0, 0), kBottom, true},
    {Fx::kMakeUp, true, CRect(319, 71, 327, 241), 71, 237, 130, 129, CPoint(0, 0), kBottom, true},
    {Fx::kInputLevel, false, CRect(455, 219, 556, 227), 455, 552, 134, 135, CPoint(0, 0), kLeft, false},
    {Fx::kOutputLevel, false, CRect(455, 243, 556, 251), 455, 552, 134, 135, CPoint(0, 0), kLeft, false},
    // The markers over the transfer display draw on the skin itself.
    {Fx::kThreshold, false, CRect(460, 182, 595, 193), 460, 583, 400, 0, CPoint(460, 182), kRight, false},
    {Fx::kRatio, true, CRect(453, 37, 590, 175), 37, 160, 0, 0, CPoint(453, 37), kTop, true},
};
const int kRatioMarker = 8;
const int kThresholdMarker = 7;

struct SwitchRow {
  long tag;
  CRect rect;
  long bitmap;
};
// Bypass first: open adds them in this order.
const SwitchRow kSwitchRows[CKCompressorEditor::kSwitches] = {
    {Fx::kBypass, CRect(508, 262, 557, 277), 139},
    {Fx::kProcess, CRect(34, 30, 83, 45), 136},
    {Fx::kMode, CRect(106, 30, 155, 45), 137},
    {Fx::kLimiter, CRect(373, 252, 422, 267), 138},
};

struct MeterRow {
  CRect rect;
  long lit, unlit;
  VstInt32 index;
};
// The index column holds getParameter meter indices, not automatable parameters. The effect
// publishes gain for both channels, but the last bar follows the left one only.
const MeterRow kMeterRows[CKCompressorEditor::kMeters] = {
    {CRect(32, 71, 35, 241), 501, 500, Fx::kMeterInputLeft},
    {CRect(82, 71, 85, 241), 501, 500, Fx::kMeterInputRight},
    {CRect(296, 71, 299, 241), 501, 500, Fx::kMeterOutputLeft},
    {CRect(346, 71, 349, 241), 501, 500, Fx::kMeterOutputRight},
    {CRect(406, 71, 409, 241), 500, 502, Fx::kMeterGainLeft},
};

// The threshold readout is a bare negative number.
void thresholdText(float value, char* text) {
  // Zero takes the other branch because 0 times -100 is negative zero in floating point, which can
  // print with a minus sign.
  if (value > 0.f)
    formatPlainScale(value, -100.f, text);
  else
    formatPlainScale(0.f, 1.f, text);
}

// Control position x reads as 48x - 24 dB: 0.5 gives 0 dB and 0.75 gives 12 dB.
void levelText(float value, char* text) { formatDecibelsLinear(value, 48.f, 24.f, text); }

struct TextRow {
  long tag;
  CRect rect;
  CHoriTxtAlign align;
  CParamDisplay::StringConvert convert;
};
const TextRow kTextRows[CKCompressorEditor::kTexts] = {
    {Fx::kThreshold, CRect(36, 251, 82, 262), kCenterText, thresholdText},
    {Fx::kRatio, CRect(108, 251, 154, 262), kCenterText, Fx::formatRatio},
    {Fx::kAttack, CRect(168, 251, 214, 262), kCenterText, Fx::formatAttack},
    {Fx::kRelease, CRect(228, 251, 274, 262), kCenterText, Fx::formatRelease},
    {Fx::kMakeUp, CRect(300, 251, 346, 262), kCenterText, Fx::formatMakeUp},
    {Fx::kInputLevel, CRect(565, 215, 608, 228), kRightText, levelText},
    {Fx::kOutputLevel, CRect(565, 240, 608, 253), kRightText, levelText},
};

const char kRatioMarkerPicture[] = "bmp00401.png";

}  // namespace

CKCompressorEditor::CKCompressorEditor(CKCompressorEffect* effect) : CVSTEditor(effect) {}

// Covers an editor destroyed while its window is still up. Inside a destructor the call resolves
// to this class's own close.
CKCompressorEditor::~CKCompressorEditor() {
  if (frame) close();
}

bool CKCompressorEditor::open(void* ptr) {
  CVSTEditor::open(ptr);
  setKnobMode(2);
  frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
  frame->setBackground(backgroundBitmap);

  // The faders, then the switches (Bypass first), then the markers, as the
  // skin stacks them.
  auto addFader = [&](int k) {
    // Stays empty for rows 0 to 6. The threshold marker loads its picture by the row's number, the
    // ratio marker by file name, and white is keyed out of both so the display shows through.
    BitmapHandle handle;
    if (k == kThresholdMarker) {
      handle = BitmapHandle(kFaderRows[k].handle);
      handle->setTransparentColor(kWhiteCColor);
    } else if (k == kRatioMarker) {
      handle = BitmapHandle(kRatioMarkerPicture);
      handle->setTransparentColor(kWhiteCColor);
    }
    faders[k] = kedit::makeFader(kFaderRows[k], this, backgroundBitmap, tarnwellEffect->getParameter(kFaderRows[k].tag),
                                 handle);
    // parameterControls has one slot per tag, so a marker stored here would displace the real
    // fader. The markers are reached through controlsOf instead.
    if (k < kThresholdMarker) parameterControls[(size_t)kFaderRows[k].tag] = faders[k];
    frame->addView(faders[k]);
  };
  for (int k = 0; k < kThresholdMarker; ++k) addFader(k);
  for (int k = 0; k < kSwitches; ++k) {
    const SwitchRow& row = kSwitchRows[k];
    const BitmapHandle bitmap(row.bitmap);
    switches[k] = new COnOffButton(row.rect, this, row.tag, bitmap);
    switches[k]->setValue(tarnwellEffect->getParameter(row.tag));
    parameterControls[(size_t)row.tag] = switches[k];
    frame->addView(switches[k]);
  }
  addFader(kThresholdMarker);
  addFader(kRatioMarker);
  for (int k = 0; k < kMeters; ++k) {
    const MeterRow& row = kMeterRows[k];
    const BitmapHandle lit(row.lit);
    const BitmapHandle unlit(row.unlit);
    meters[k] = new CVuMeter(row.rect, lit, unlit, 100, kVertical);
    meters[k]->setValue(tarnwellEffect->getParameter(row.index));
    frame->addView(meters[k]);
  }
  for (int k = 0; k < kTexts; ++k) {
    const TextRow& row = kTextRows[k];
    texts[k] =
        kedit::makeValueText(row.rect, backgroundBitmap, row.align, row.convert, tarnwellEffect->getParameter(row.tag));
    frame->addView(texts[k]);
  }
  finishOpen();
  return true;
}

// The frame owns the views added to it, so the pointers are only forgotten here, not deleted.
void CKCompressorEditor::clearControls() {
  for (auto& f : faders) f = nullptr;
  for (auto& s : switches) s = nullptr;
  for (auto& m : meters) m = nullptr;
  for (auto& t : texts) t = nullptr;
}

void CKCompressorEditor::close() {
  CVSTEditor::close();
  clearControls();
}

void CKCompressorEditor::setParameter(VstInt32 index, float value) {
  if (!editorOpen || !frame) return;
  CControl* bound[4];
  // Threshold and ratio each yield two controls, the fader and its marker, so four slots are
  // ample.
  const int n = controlsOf(index, bound, 4);
  for (int k = 0; k < n; ++k) bound[k]->setValue(value);
  if (CParamDisplay* text = getText(index)) text->setValue(value);
  frame->setDirty();
}

void CKCompressorEditor::idle() {
  if (!editorOpen) return;
  CVSTEditor::idle();
  for (int k = 0; k < kMeters; ++k)
    if (meters[k]) meters[k]->setValue(tarnwellEffect->getParameter(kMeterRows[k].index));
}

// Returns how many pointers were stored, which stops at capacity and so can be less than the
// number of matches. Threshold finds rows 0 and 7, in that order.
int CKCompressorEditor::controlsOf(VstInt32 tag, CControl** found, int capacity) const {
  int n = 0;
  for (int k = 0; k < kFaders && n < capacity; ++k)
    if (faders[k] && kFaderRows[k].tag == tag) found[n++] = faders[k];
  for (int k = 0; k < kSwitches && n < capacity; ++k)
    if (switches[k] && kSwitchRows[k].tag == tag) found[n++] = switches[k];
  return n;
}

// Switch tags have no readout and give null; so does a tag with a row once the controls are
// cleared.
CParamDisplay* CKCompressorEditor::getText(VstInt32 tag) const {
  for (int k = 0; k < kTexts; ++k)
    if (kTextRows[k].tag == tag) return texts[k];
  return nullptr;
}
