/*
 * Builds the window's controls from the tables below and keeps them in step with the effect. open
 * creates each control with the effect's present value and enters the adjustable ones in
 * parameterControls under their tags; setParameter finds them there, and the texts through
 * getText. idle polls what no parameter change announces, the two meters and the turning reels.
 * close clears the control pointers, which are null until the window opens again.
 */
#include "CKTapeWarmerEditor.h"

#include <cstdio>

#include "CBitmap.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CKTapeWarmerEffect.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CTapeAnimation.h"
#include "CTarnwellSlider.h"
#include "KEditorParts.h"
#include "KTexts.h"
#include "SystemClock.h"

namespace {

using Fx = CKTapeWarmerEffect;
using Editor = CKTapeWarmerEditor;

// Bitmap numbers shared by the tables and open, followed by the frame counts of the two film
// strips.
const long kFaderTrack = 129, kFaderHandle = 130, kLevelHandle = 138, kLevelTrack = 139;
const long kMeterSwitchBitmap = 200, kMeterBitmap = 500, kReelBitmap = 501;
const long kMeterFrames = 131, kReelFrames = 6, kReelFrameHeight = 49;

// The tag serves three times: as the control's tag, as the parameter read for its first value and
// as its place in parameterControls.
struct ButtonRow {
  long tag;
  CRect rect;
  long bitmap;
};
// The compiler rejects a row too many but accepts a missing one, so kButtons has to change
// together with this table.
const ButtonRow kButtonRows[Editor::kButtons] = {
    {Fx::kTubeA, CRect(202, 268, 251, 283), 134}, {Fx::kTubeB, CRect(264, 268, 313, 283), 135},
    {Fx::kTape, CRect(326, 268, 375, 283), 136},  {Fx::kTapeSpeed, CRect(264, 142, 313, 157), 137},
    {Fx::kBypass, CRect(457, 262, 506, 277), 133},
};

// Horizontal sliders first, as open creates them.
const kedit::FaderRow kFaderRows[Editor::kFaders] = {
    {Fx::kInputLevel, false, CRect(403, 219, 504, 227), 403, 500, kLevelHandle, kLevelTrack, CPoint(0, 0), kLeft, false},
    {Fx::kOutputLevel, false, CRect(403, 243, 504, 251), 403, 500, kLevelHandle, kLevelTrack, CPoint(0, 0), kLeft, false},
    {Fx::kDriveA, true, CRect(37, 69, 45, 239), 69, 235, kFaderHandle, kFaderTrack, CPoint(0, 0), kBottom, true},
    {Fx::kDriveB, true, CRect(83, 69, 91, 239), 69, 235, kFaderHandle, kFaderTrack, CPoint(0, 0), kBottom, true},
    {Fx::kTone, true, CRect(143, 69, 151, 239), 69, 235, kFaderHandle, kFaderTrack, CPoint(0, 0), kBottom, true},
};

// Takes the raw 0 to 1 value: 24/29 reads as 0 dB, 0 as -24 and 1 as +5. The span and offset have
// to match those the effect computes its gains with.
void levelText(float value, char* text) { ktext::decibels(value, 29.f, 24.f, text); }
// Same mapping as the effect's own display: 0 shows 0.1, 19/99 shows 2.0 and 1 shows 10.0.
void driveText(float value, char* text) {
  std::snprintf(text, kFormattedTextSize, "%.1f", (double)(9.9f * value + 0.1f));
}

// A text has the tag of the fader it describes, so it cannot also stand in parameterControls;
// getText searches this table instead.
struct TextRow {
  long tag;
  CRect rect;
  CHoriTxtAlign align;
  CParamDisplay::StringConvert convert;
};
const TextRow kTextRows[Editor::kTexts] = {
    {Fx::kInputLevel, CRect(514, 216, 556, 227), kRightText, levelText},
    {Fx::kOutputLevel, CRect(514, 242, 556, 252), kRightText, levelText},
    {Fx::kDriveA, CRect(27, 249, 55, 260), kCenterText, driveText},
    {Fx::kDriveB, CRect(73, 249, 102, 260), kCenterText, driveText},
    {Fx::kTone, CRect(123, 249, 168, 260), kCenterText, Fx::formatTone},
};

// Left, then right. Each is 45 high, the frame height open gives to CMovieBitmap.
const CRect kMeterRects[2] = {CRect(426, 48, 535, 93), CRect(426, 140, 535, 185)};

}  // namespace

CKTapeWarmerEditor::CKTapeWarmerEditor(CKTapeWarmerEffect* effect) : CVSTEditor(effect) {}

// Closes a window still open at destruction. It has to happen here, because a base class
// destructor no longer reaches this class's close.
CKTapeWarmerEditor::~CKTapeWarmerEditor() {
  if (frame) close();
}

bool CKTapeWarmerEditor::open(void* ptr) {
  CVSTEditor::open(ptr);
  setKnobMode(2);
  // The frame must exist before any control is made, since each is added to it straight away.
  frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
  frame->setBackground(backgroundBitmap);

  const BitmapHandle switchBitmap(kMeterSwitchBitmap);
  meterSwitch = new CHorizontalSwitch(CRect(430, 106, 530, 118), this, Fx::kMeterSwitch, 3, 12, 3, switchBitmap);
  meterSwitch->setValue(tarnwellEffect->getParameter(Fx::kMeterSwitch));
  parameterControls[(size_t)Fx::kMeterSwitch] = meterSwitch;
  frame->addView(meterSwitch);

  for (int k = 0; k < kButtons; ++k) {
    const ButtonRow& row = kButtonRows[k];
    const BitmapHandle bitmap(row.bitmap);
    buttons[k] = new COnOffButton(row.rect, this, row.tag, bitmap);
    buttons[k]->setValue(tarnwellEffect->getParameter(row.tag));
    parameterControls[(size_t)row.tag] = buttons[k];
    frame->addView(buttons[k]);
  }
  for (int k = 0; k < kFaders; ++k) {
    const VstInt32 tag = (VstInt32)kFaderRows[k].tag;
    faders[k] = kedit::makeFader(kFaderRows[k], this, backgroundBitmap, tarnwellEffect->getParameter(tag));
    parameterControls[(size_t)tag] = faders[k];
    frame->addView(faders[k]);
  }
  for (int k = 0; k < kTexts; ++k) {
    const TextRow& row = kTextRows[k];
    texts[k] =
        kedit::makeValueText(row.rect, backgroundBitmap, row.align, row.convert, tarnwellEffect->getParameter(row.tag));
    // Row k of the table and texts[k] belong together; getText relies on this order.
    frame->addView(texts[k]);
  }
  const BitmapHandle film(kMeterBitmap);
  for (int c = 0; c < 2; ++c) {
    // The meter indices lie outside the parameters, so the meters are not entered in
    // parameterControls; idle feeds them.
    const VstInt32 index = c == 0 ? Fx::kMeterLeft : Fx::kMeterRight;
    meters[c] = new CMovieBitmap(kMeterRects[c], this, index, kMeterFrames, 45, film);
    meters[c]->setValue(tarnwellEffect->getParameter(index));
    frame->addView(meters[c]);
  }
  const BitmapHandle reelFilm(kReelBitmap);
  // The rectangle is 109 - 60 = 49 high, equal to kReelFrameHeight.
  reels = new CTapeAnimation(CRect(235, 60, 338, 109), this, kReelTag, kReelFrames, kReelFrameHeight, reelFilm);
  reels->setValue(0.f);
  frame->addView(reels);
  finishOpen();
  return true;
}

// Only forgets the pointers and deletes nothing. Resetting lastReelStep lets the reels step
// without waiting when the window opens again.
void CKTapeWarmerEditor::clearControls() {
  meterSwitch = nullptr;
  for (auto& b : buttons) b = nullptr;
  for (auto& f : faders) f = nullptr;
  for (auto& t : texts) t = nullptr;
  meters[0] = meters[1] = nullptr;
  reels = nullptr;
  lastReelStep = 0;
}

void CKTapeWarmerEditor::close() {
  CVSTEditor::close();
  // Follows the base close, so the getters return null afterwards and not controls of the closed
  // window.
  clearControls();
}

// Null for a tag without a text, such as a button's; setParameter tests for that.
CParamDisplay* CKTapeWarmerEditor::getText(VstInt32 tag) const {
  for (int k = 0; k < kTexts; ++k)
    if (kTextRows[k].tag == tag) return texts[k];
  return nullptr;
}

// The value passed in is not used: the effect is asked instead, because it may have stored
// something else. A tube switch set to 0.3 is kept as 1, and the control has to show that.
void CKTapeWarmerEditor::setParameter(VstInt32 index, float value) {
  if (!editorOpen || !frame) return;
  if (index >= 0 && index < Fx::kNumParams) {
    const float v = tarnwellEffect->getParameter(index);
    if (CControl* control = getParameterControl(index)) control->setValue(v);
    if (CParamDisplay* text = getText(index)) text->setValue(v);
  }
  // Also reached for an index outside the parameters, which then only causes a redraw.
  frame->setDirty();
}

void CKTapeWarmerEditor::idle() {
  if (!editorOpen) return;
  CVSTEditor::idle();
  for (int c = 0; c < 2; ++c)
    if (meters[c]) meters[c]->setValue(tarnwellEffect->getParameter(c == 0 ? Fx::kMeterLeft : Fx::kMeterRight));
  // The reels turn only while the tape stage is heard.
  if (tarnwellEffect->getParameter(Fx::kTape) > 0.f && tarnwellEffect->getParameter(Fx::kBypass) == 0.f && reels &&
      reels->isRunning()) {
    // One frame at most per call, and only when more than the interval has passed: at 30 ms, a
    // step at 1000 is followed by one at 1031 or later. A late call does not catch up on missed
    // frames.
    const unsigned now = SystemClock::getTickCount();
    const unsigned interval = tarnwellEffect->getParameter(Fx::kTapeSpeed) > 0.f ? kFastStepMs : kSlowStepMs;
    if (now > lastReelStep + interval) {
      reels->nextFrame();
      lastReelStep = now;
    }
  }
}
