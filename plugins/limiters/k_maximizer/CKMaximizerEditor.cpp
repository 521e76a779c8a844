/*
 * Builds the maximiser's window and keeps it current along two paths. Parameter changes come in
 * through setParameter and reach the sliders, switches and value boxes in showParameter. Levels
 * are not announced: idle polls them from the effect for the LED columns and needles. Sliders 0 to
 * 4 use one number as parameter index, control tag and position in kSliders, boxes and valueBoxes,
 * so these orders must agree. Control pointers are set in open and cleared in close.
 */
#include "CKMaximizerEditor.h"

#include <cstdio>

#include "CBitmap.h"
#include "CColor.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CKMaximizerEffect.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CTarnwellVST.h"
#include "CTarnwellVerticalSlider.h"
#include "CVuMeter.h"
#include "ValueFormatters.h"

namespace {

enum : long {
  kTrimBackground = 129,
  kTrimHandle = 130,
  kDriveBackground = 131,
  kDriveHandle = 132,
  kBypassBitmap = 133,
  kMeterSwitchBitmap = 200,
  kLedDark = 500,
  kLedLit = 501,
  kLedGainDark = 502,
  kNeedleFilm = 503,
};

const CColor kValueColour = {255, 153, 0, 255};
const CCoord kSliderTop = 68, kSliderBottom = 238, kHandleMin = 68, kHandleMax = 234;
const long kLeds = 100;
const long kNeedleImages = 131;
const CCoord kNeedleImageHeight = 45;

struct SliderRow {
  CCoord left;
  bool drive;  // threshold and ceiling: the drive bitmaps, minimum at the top
};
// One row per parameter 0 to 4. Rows 2 and 3, the drive ones, pair with decibelText in open, and
// the last with releaseText.
const SliderRow kSliders[CKMaximizerEditor::kSliderCount] = {
    {37, false}, {83, false}, {155, true}, {249, true}, {328, false}};

// One LED column: its x position and the index idle reads for it. The gain row must stay last,
// because open picks its bitmaps by that position.
struct MeterRow {
  CCoord left;
  VstInt32 index;
};
// Table order: maximiser output left, right, output left, right, gain.
const MeterRow kMeters[CKMaximizerEditor::kMeterCount] = {
    {131, CKMaximizerEffect::kMaximizerLeft}, {184, CKMaximizerEffect::kMaximizerRight},
    {225, CKMaximizerEffect::kOutputLeft},    {278, CKMaximizerEffect::kOutputRight},
    {408, CKMaximizerEffect::kGainLeft}};

struct BoxRow {
  CRect rect;
  CParamDisplay::StringConvert convert;
};

// Width comes from the bitmap, but height from the caller, since a bitmap may stack several images
// and only one of them is visible at a time.
CRect atCorner(CCoord x, CCoord y, CBitmap* bitmap, CCoord height) {
  return CRect(x, y, x + bitmap->getWidth(), y + height);
}

}  // namespace

// Linear from -30.0 at 0 through -15.0 at 0.5 to 0.0 at 1; the unit is left out.
void CKMaximizerEditor::inputText(float value, char* text) {
  std::snprintf(text, kFormattedTextSize, "%.1f", (double)(30.f * value - 30.f));
}

// Runs against inputText: 0 reads 0.0 dB, 0.5 reads -15.0 dB and 1 reads -30.0 dB. This suits the
// drive sliders, whose minimum is at the top.
void CKMaximizerEditor::decibelText(float value, char* text) {
  const float db = value == 0.f ? 0.f : -30.f * value;  // no "-0.0 dB" at the top
  std::snprintf(text, kFormattedTextSize, "%.1f dB", (double)db);
}

void CKMaximizerEditor::releaseText(float value, char* text) {
  const float r = value * value * value * 999.9f + 0.1f;
  std::snprintf(text, kFormattedTextSize, r > 99.9f ? "%.f ms" : "%.1f ms", (double)r);
}

CKMaximizerEditor::CKMaximizerEditor(CTarnwellVST* effect) : CVSTEditor(effect) {}

// Closes a window that is still open when the editor is destroyed.
CKMaximizerEditor::~CKMaximizerEditor() {
  if (frame) close();
}

bool CKMaximizerEditor::open(void* ptr) {
  CVSTEditor::open(ptr);
  setKnobMode(kLinearMode);
  frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
  frame->setBackground(backgroundBitmap);

  const BitmapHandle bypassBitmap(kBypassBitmap);
  // Half the bitmap's height, as it stacks the off and on images.
  bypassSwitch = new COnOffButton(atCorner(372, 246, bypassBitmap, bypassBitmap->getHeight() / 2), this,
                                  CKMaximizerEffect::kBypass, bypassBitmap);
  bypassSwitch->setValue(tarnwellEffect->getParameter(CKMaximizerEffect::kBypass));
  frame->addView(bypassSwitch);
  parameterControls[CKMaximizerEffect::kBypass] = bypassSwitch;

  const BitmapHandle switchBitmap(kMeterSwitchBitmap);
  // The bitmap holds one image for each of the three switch positions, so a third of its height is
  // one image.
  const CCoord switchHeight = switchBitmap->getHeight() / 3;
  meterSwitch = new CHorizontalSwitch(atCorner(482, 103, switchBitmap, switchHeight), this,
                                      CKMaximizerEffect::kMeterSwitch, 3, switchHeight, 3, switchBitmap);
  meterSwitch->setValue(tarnwellEffect->getParameter(CKMaximizerEffect::kMeterSwitch));
  frame->addView(meterSwitch);
  parameterControls[CKMaximizerEffect::kMeterSwitch] = meterSwitch;

  const BitmapHandle trimBackground(kTrimBackground);
  const BitmapHandle trimHandle(kTrimHandle);
  const BitmapHandle driveBackground(kDriveBackground);
  const BitmapHandle driveHandle(kDriveHandle);
  for (int i = 0; i < kSliderCount; ++i) {
    const SliderRow& row = kSliders[i];
    const CRect r(row.left, kSliderTop, row.left + 8, kSliderBottom);
    // Drive sliders count from the top, so moving one down raises its value and lowers the dB
    // shown. The others count from the bottom.
    CTarnwellVerticalSlider* slider =
        new CTarnwellVerticalSlider(r, this, i, (long)kHandleMin, (long)kHandleMax, row.drive ? driveHandle : trimHandle,
                                    row.drive ? driveBackground : trimBackground, CPoint(0, 0),
                                    row.drive ? kTop : kBottom);
    const float value = tarnwellEffect->getParameter(i);
    slider->setValue(value);
    // The default is whatever value the effect holds at opening, so it can differ from one opening
    // to the next.
    slider->setDefaultValue(value);
    slider->setDrawTransparentHandle(false);
    frame->addView(slider);
    sliders[i] = slider;
    parameterControls[(size_t)i] = slider;
  }

  const BitmapHandle ledDark(kLedDark);
  const BitmapHandle ledLit(kLedLit);
  const BitmapHandle ledGainDark(kLedGainDark);
  for (int i = 0; i < kMeterCount; ++i) {
    const bool gain = i == kMeterCount - 1;
    const CRect r(kMeters[i].left, kSliderTop, kMeters[i].left + 3, kSliderBottom);
    // CVuMeter takes the lit bitmap first and the unlit one second. The gain column puts the dark
    // strip in the lit place, so as its value falls, more of kLedGainDark appears from the top
    // down.
    meters[i] = new CVuMeter(r, gain ? ledDark : ledLit, gain ? ledGainDark : ledDark, kLeds, kVertical);
    frame->addView(meters[i]);
  }

  const BitmapHandle needleFilm(kNeedleFilm);
  const CCoord needleTops[2] = {45, 137};
  for (int c = 0; c < 2; ++c) {
    const VstInt32 tag = c == 0 ? CKMaximizerEffect::kNeedleLeft : CKMaximizerEffect::kNeedleRight;
    // The needles only display, so unlike the sliders and switches they are not entered in
    // parameterControls.
    needles[c] = new CMovieBitmap(atCorner(478, needleTops[c], needleFilm, kNeedleImageHeight), this, tag,
                                  kNeedleImages, kNeedleImageHeight, needleFilm);
    needles[c]->setValue(tarnwellEffect->getParameter(tag));
    frame->addView(needles[c]);
  }

  const BoxRow boxes[kSliderCount] = {
      {CRect(28, 248, 55, 259), &CKMaximizerEditor::inputText},
      {CRect(73, 248, 100, 259), &CKMaximizerEditor::inputText},
      {CRect(135, 248, 185, 259), &CKMaximizerEditor::decibelText},
      {CRect(230, 248, 279, 259), &CKMaximizerEditor::decibelText},
      {CRect(308, 248, 353, 259), &CKMaximizerEditor::releaseText},
  };
  for (int i = 0; i < kSliderCount; ++i) {
    CParamDisplay* box = new CParamDisplay(boxes[i].rect, backgroundBitmap);
    // Matching the offset to the box's corner makes it repaint the background beneath it, which
    // clears the previous text.
    box->setBackOffset(CPoint(boxes[i].rect.left, boxes[i].rect.top));
    box->setHoriAlign(kCenterText);
    box->setFont(kNormalFontSmall);
    box->setFontColor(kValueColour);
    box->setStringConvert(boxes[i].convert);
    frame->addView(box);
    valueBoxes[i] = box;
    // Calls showParameter directly, so the first value does not depend on the editorOpen test in
    // setParameter. The box has to be in valueBoxes by now, or its value would be skipped.
    showParameter(i, tarnwellEffect->getParameter(i));
  }

  finishOpen();
  return true;
}

// Only forgets the pointers and deletes nothing, because the views belong to the frame.
void CKMaximizerEditor::clearControls() {
  bypassSwitch = nullptr;
  meterSwitch = nullptr;
  for (auto& s : sliders) s = nullptr;
  for (auto& m : meters) m = nullptr;
  for (auto& n : needles) n = nullptr;
  for (auto& b : valueBoxes) b = nullptr;
}

// The base takes the window down first; clearing afterwards leaves no pointer to a removed
// control.
void CKMaximizerEditor::close() {
  CVSTEditor::close();
  clearControls();
}

// Changes that arrive while the window is closed are dropped; open reads the current values from
// the effect instead.
void CKMaximizerEditor::setParameter(VstInt32 index, float value) {
  if (!frame || !editorOpen) return;
  showParameter(index, value);
}

// Sliders and switches take the effect's stored value, while the box shows the value passed in. An
// index without a control only causes a redraw. frame is used unchecked, so callers must make sure
// it exists: open creates it first and setParameter tests it.
void CKMaximizerEditor::showParameter(VstInt32 index, float value) {
  if (index >= 0 && index < kSliderCount) {
    if (sliders[index]) sliders[index]->setValue(tarnwellEffect->getParameter(index));
    if (valueBoxes[index]) valueBoxes[index]->setValue(value);
  } else if (index == CKMaximizerEffect::kMeterSwitch) {
    if (meterSwitch) meterSwitch->setValue(tarnwellEffect->getParameter(index));
  } else if (index == CKMaximizerEffect::kBypass) {
    if (bypassSwitch) bypassSwitch->setValue(tarnwellEffect->getParameter(index));
  }
  frame->setDirty();
}

void CKMaximizerEditor::idle() {
  if (!editorOpen) return;
  CVSTEditor::idle();
  // Tested again in case the window was closed during the base's idle. close leaves needles and
  // meters null, and the lines below use them unchecked.
  if (!editorOpen) return;
  needles[0]->setValue(tarnwellEffect->getParameter(CKMaximizerEffect::kNeedleLeft));
  needles[1]->setValue(tarnwellEffect->getParameter(CKMaximizerEffect::kNeedleRight));
  for (int i = 0; i < kMeterCount; ++i) meters[i]->setValue(tarnwellEffect->getParameter(kMeters[i].index));
}
