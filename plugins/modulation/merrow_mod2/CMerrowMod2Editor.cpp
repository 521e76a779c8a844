/*
 * Builds the plug-in window from tables of positions and keeps its controls in step with the
 * effect's parameters. open creates the frame first, since the controls are added to it, and gives
 * buttons and switches their starting values from the effect. Later changes arrive through
 * setParameter, which passes them on to the matching controls. The text of the LFO rate box
 * depends on a second parameter, LFO Sync, so applyRateFormat runs both on opening and when that
 * switch changes.
 */
#include "CMerrowMod2Editor.h"

#include "MerrowControls.h"

#include "CBitmap.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CMerrowMod2Effect.h"
#include "CNumberBox.h"
#include "COnOffButton.h"
#include "CStaticText.h"
#include "CTarnwellVST.h"
#include "CVerticalMerrowSlider.h"
#include "CVerticalSwitch.h"
#include "MerrowMod2Texts.h"
#include "ValueFormatters.h"

namespace {

using E = CMerrowMod2Effect;

const CColor kBoxText = {0, 0, 0, 255};
const CColor kMixText = {179, 196, 214, 255};

struct ButtonRow {
  VstInt32 tag;
  long bitmap;
  CPoint at;
};

// Only the top left corner is given here; frameRect takes the size from the bitmap. The row count
// must match kButtons in the header, which bounds the loop in open.
const ButtonRow kButtonRows[] = {
    {E::kBypass, 10303, CPoint(489, 360)},
    {E::kLfoSync, 10002, CPoint(276, 213)},
    {E::kDigitalAnalog, 10005, CPoint(35, 161)},
};
const MerrowSliderRow kSliderRows[] = {
    {E::kLfoRate, CRect(221, 263, 226, 307), 0.f, 4},  {E::kLfoDepth, CRect(321, 263, 326, 307), 0.f, 1},
    {E::kFeedback, CRect(121, 81, 126, 125), 0.f, 1},  {E::kOverdrive, CRect(221, 81, 226, 125), 0.f, 4},
    {E::kStereoWidth, CRect(321, 81, 326, 125), 0.f, 3}, {E::kOutputLevel, CRect(421, 81, 426, 125), 0.f, 4},
};
// The number of rows must equal kBoxes, which open passes along with the table. Mix has a box but
// no bar slider. The Hertz format of the rate box is only a start value that applyRateFormat may
// replace.
const MerrowBoxRow kBoxRows[] = {
    {E::kLfoRate, CRect(145, 275, 219, 303), formatHertzLfo, 600, kBoxText},
    {E::kLfoDepth, CRect(245, 275, 319, 303), formatPercentOrOff, 600, kBoxText},
    {E::kFeedback, CRect(45, 94, 119, 122), formatPercentOrOff, 600, kBoxText},
    {E::kOverdrive, CRect(145, 94, 219, 122), formatPercentOrOff, 600, kBoxText},
    {E::kStereoWidth, CRect(245, 94, 319, 122), formatDegrees, 600, kBoxText},
    {E::kOutputLevel, CRect(345, 94, 419, 122), formatOutputLevel, 300, kBoxText},
    {E::kMix, CRect(490, 79, 565, 98), formatPercent, 300, kMixText},
};

const CRect kManageMenu(88, 21, 127, 38);
const CRect kProgramName(150, 22, 320, 36);
const CPoint kPrevious(129, 21);
const CPoint kNext(323, 21);
const CRect kAboutMenu(343, 21, 382, 38);
const CPoint kXDelayAt(52, 235);
const CPoint kWaveAt(349, 227);
const CPoint kModeAt(354, 351);
const CPoint kLfoAt[2] = {CPoint(394, 214), CPoint(394, 261)};
const CPoint kMeterAt[4] = {CPoint(490, 132), CPoint(503, 132), CPoint(544, 132), CPoint(557, 132)};
const CColor kProgramNameColour = {127, 127, 127, 255};

// A control as wide as its bitmap and as high as one of its frames.
CRect frameRect(const CPoint& at, CBitmap* bitmap, long frames) {
  // The frames are stacked vertically, so a bitmap 60 high with 2 frames gives a control 30 high.
  return CRect(at.x, at.y, at.x + bitmap->getWidth(), at.y + bitmap->getHeight() / frames);
}

}  // namespace

CMerrowMod2Editor::CMerrowMod2Editor(CTarnwellVST* effect)
    : CMerrowEditor(effect, kButtons, kSliders, kBoxes) {}

// Closing here, while this class still exists, lets virtual calls reach its overrides; from a base
// destructor they no longer would.
CMerrowMod2Editor::~CMerrowMod2Editor() {
  if (frame) close();
}

bool CMerrowMod2Editor::open(void* ptr) {
  CVSTEditor::open(ptr);
  setKnobMode(2);
  frame = new CFrame(CRect(0, 0, kWidth, kHeight), ptr, this);
  frame->setBackground(backgroundBitmap);

  addManageMenu(kManageMenu);
  CStaticText* name = addProgramNameText(kProgramName, nullptr, 1);
  name->setFont(kNormalFont);
  name->setFontColor(kProgramNameColour);
  // The menu takes the same rectangle as the program name.
  addPresetMenu(kProgramName);
  const BitmapHandle previous(10300);
  addPreviousButton(frameRect(kPrevious, previous, 2), previous);
  const BitmapHandle next(10301);
  addNextButton(frameRect(kNext, next, 2), next);
  addAboutMenu(kAboutMenu);

  for (int i = 0; i < kButtons; ++i) {
    const BitmapHandle bitmap(kButtonRows[i].bitmap);
    buttons[i] = new COnOffButton(frameRect(kButtonRows[i].at, bitmap, 2), this, kButtonRows[i].tag, bitmap, 0);
    buttons[i]->setValue(tarnwellEffect->getParameter(kButtonRows[i].tag));
    frame->addView(buttons[i]);
  }
  const BitmapHandle steps(10003);
  CRect r = frameRect(kXDelayAt, steps, 4);
  // The four positions match the four delay ranges the effect chooses from; r is already one frame
  // high, so its height is the step between frames.
  xDelaySwitch = new CVerticalSwitch(r, this, E::kXDelay, 4, r.height(), 4, steps);
  xDelaySwitch->setValue(tarnwellEffect->getParameter(E::kXDelay));
  frame->addView(xDelaySwitch);
  const BitmapHandle waves(10004);
  r = frameRect(kWaveAt, waves, 5);
  waveSwitch = new CVerticalSwitch(r, this, E::kLfoWave, 5, r.height(), 5, waves);
  waveSwitch->setTransparency(true);
  waveSwitch->setValue(tarnwellEffect->getParameter(E::kLfoWave));
  frame->addView(waveSwitch);

  addBarSliders(kSliderRows, kSliders);
  addNumberBoxes(kBoxRows, kBoxes);
  // Has to follow addNumberBoxes, because it looks the rate box up and does nothing without one.
  applyRateFormat();

  addLfoDisplays(kLfoAt[0], kLfoAt[1]);

  const BitmapHandle modes(10006);
  r = frameRect(kModeAt, modes, 2);
  modeSwitch = new CHorizontalSwitch(r, this, E::kChorusFlanger, 2, r.height(), 2, modes);
  modeSwitch->setValue(tarnwellEffect->getParameter(E::kChorusFlanger));
  frame->addView(modeSwitch);

  addLevelMeters(kMeterAt);

  finishOpen();
  return true;
}

// Exactly zero selects Hertz, and every other sync value selects bar divisions.
void CMerrowMod2Editor::applyRateFormat() {
  if (CNumberBox* box = getBox(E::kLfoRate))
    box->setStringConvert(tarnwellEffect->getParameter(E::kLfoSync) == 0.f ? formatHertzLfo : formatBarDivision);
}

// Afterwards getSwitch returns null for these tags, so setParameter leaves the switches alone.
void CMerrowMod2Editor::clearOwnPointers() {
  xDelaySwitch = waveSwitch = nullptr;
  modeSwitch = nullptr;
}

CControl* CMerrowMod2Editor::getSwitch(VstInt32 tag) const {
  if (tag == E::kXDelay) return xDelaySwitch;
  if (tag == E::kLfoWave) return waveSwitch;
  if (tag == E::kChorusFlanger) return modeSwitch;
  return nullptr;
}

void CMerrowMod2Editor::setParameter(VstInt32 index, float value) {
  if (!frame || !editorOpen) return;
  showParameter(index, value);
  if (CControl* c = getSwitch(index)) c->setValue(value);
  // The sync state is read back from the effect, not taken from value, so the effect must already
  // hold the new setting.
  if (index == E::kLfoSync) applyRateFormat();
  frame->setDirty();
}
