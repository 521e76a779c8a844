/*
 * Builds the window from a table of controls and keeps it in step with the effect. The open method
 * makes the frame first, then the preset controls, the tabled knobs and switches, the two meters
 * and the about overlay. After that idle moves the meters and setParameter pushes changed values
 * into the controls. The about overlay holds back idle and the meters while it is shown, but not
 * setParameter.
 */
#include "CHovenTubeEQsEditor.h"

#include <cmath>

#include "CAboutScreen.h"
#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CButtonMenu.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CKickButton.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CStaticText.h"
#include "CTarnwellVST.h"
#include "CHovenTubeEQsEffect.h"
#include "KitConstants.h"

namespace {

using P = CHovenSignalPath;

const CColor kProgramNameColour = {226, 214, 186, 255};
const long kAboutBitmap = 10002;
const long kPreviousBitmap = 10300;
const long kNextBitmap = 10301;
const long kMeterBitmaps[2] = {30000, 30001};
// The height of a strip divided by this is the visible height of a meter, so the number has to
// match the frames drawn in both strips.
const long kMeterFrames = 151;
const char kTransparentSwitch[] = "bmp10039.png";

// A kTransparentSwitch loads its picture by file name instead of by number, which is why its row
// carries 0 as the bitmap.
enum class Kind { kKnob, kSwitch, kTransparentSwitch };

struct ControlRow {
  VstInt32 tag;
  Kind kind;
  CCoord x, y;
  // Handed on for knobs only; the switch rows state 2, but makeSwitch is not given it.
  long frames;
  long bitmap;
};

// Creation order.
const ControlRow kControls[] = {
    {P::kClipper, Kind::kSwitch, 62, 482, 2, 10012},
    {P::kInput, Kind::kKnob, 138, 495, 151, 10010},
    {P::kOutput, Kind::kKnob, 668, 496, 151, 10011},
    {P::kPower, Kind::kSwitch, 766, 462, 2, 10013},
    {P::kMeter, Kind::kSwitch, 408, 557, 2, 10014},
    {P::kMidVintage, Kind::kSwitch, 55, 71, 2, 10020},
    {P::kMidLowFreq, Kind::kKnob, 136, 61, 5, 10021},
    {P::kMidLowBoost, Kind::kKnob, 240, 61, 151, 10022},
    {P::kMidMidFreq, Kind::kKnob, 350, 61, 11, 10023},
    {P::kMidMidAtten, Kind::kKnob, 458, 61, 151, 10024},
    {P::kMidHighFreq, Kind::kKnob, 567, 61, 5, 10025},
    {P::kMidHighBoost, Kind::kKnob, 675, 61, 151, 10026},
    {P::kMidOn, Kind::kSwitch, 765, 33, 2, 10027},
    {P::kProgramVintage, Kind::kSwitch, 170, 333, 2, 10030},
    {P::kProgramLowBoost, Kind::kKnob, 216, 220, 151, 10031},
    {P::kProgramLowFreq, Kind::kKnob, 272, 329, 4, 10032},
    {P::kProgramLowAtten, Kind::kKnob, 330, 220, 151, 10033},
    {P::kBandwidth, Kind::kKnob, 404, 330, 151, 10034},
    {P::kProgramHighBoost, Kind::kKnob, 476, 220, 151, 10035},
    {P::kProgramHighFreq, Kind::kKnob, 534, 329, 7, 10036},
    {P::kProgramHighAtten, Kind::kKnob, 591, 220, 151, 10037},
    {P::kProgramAttenSelect, Kind::kKnob, 716, 219, 3, 10038},
    {P::kProgramOn, Kind::kTransparentSwitch, 700, 302, 2, 0},
};

}  // namespace

CHovenTubeEQsEditor::CHovenTubeEQsEditor(CHovenTubeEQsEffect* effect) : CVSTEditor(effect) {}

CHovenTubeEQsEditor::~CHovenTubeEQsEditor() {
  // A virtual call in a destructor stops at this class, so this runs the close below.
  if (frame) close();
}

// Follows a power law: level 1 gives 0.6533 and level 0.5 about 0.223. Nothing is capped here, so
// levels above about 1.32 give more than 1.
float CHovenTubeEQsEditor::meterDisplay(float level) {
  // Written as a negated test so that NaN also shows as 0, along with silence and negative levels,
  // for which pow with a fractional exponent has no real result.
  if (!(level > 0.f)) return 0.f;
  return (float)(0.6533 * (double)std::pow(level, 1.55f));
}

bool CHovenTubeEQsEditor::open(void* ptr) {
  CVSTEditor::open(ptr);
  frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
  frame->setBackground(backgroundBitmap);

  addManageMenu(CRect(306, 2, 346, 19));
  CStaticText* name = addProgramNameText(CRect(370, 2, 538, 16), nullptr, 1);
  name->setFont(kNormalFont);
  name->setFontColor(kProgramNameColour);
  // The display shows the current program's name from the start.
  char programName[CTarnwellVST::kNameSize] = {0};
  tarnwellEffect->getProgramRecordName(programName);
  name->setText(programName);
  addPresetMenu(CRect(370, 2, 538, 16));
  const BitmapHandle previous(kPreviousBitmap);
  // The button is as wide as its bitmap but half as high, so the bitmap needs two pictures one
  // above the other.
  addPreviousButton(CRect(348, 2, 348 + previous->getWidth(), 2 + previous->getHeight() / 2), previous);
  previousButton->setValue(0.f);
  const BitmapHandle next(kNextBitmap);
  addNextButton(CRect(542, 2, 542 + next->getWidth(), 2 + next->getHeight() / 2), next);
  nextButton->setValue(0.f);
  addAboutMenu(CRect(562, 2, 601, 19));

  for (const ControlRow& row : kControls) {
    const BitmapHandle bitmap =
        row.kind == Kind::kTransparentSwitch ? BitmapHandle(kTransparentSwitch) : BitmapHandle(row.bitmap);
    if (row.kind == Kind::kKnob)
      makeKnob(row.x, row.y, row.tag, row.frames, bitmap, false, true);
    else
      makeSwitch(row.x, row.y, row.tag, bitmap, row.kind == Kind::kTransparentSwitch, true);
  }

  const CCoord meterLeft[2] = {285, 484};
  for (int c = 0; c < 2; ++c) {
    const BitmapHandle strip(kMeterBitmaps[c]);
    // A strip 15100 pixels high, for example, would give a meter 100 pixels high.
    const CCoord height = strip->getHeight() / kMeterFrames;
    // The tags 30 and 31 lie beyond the last parameter, 23, and equal the identifiers that the
    // effect's getMeterValue answers to.
    meters[c] = new CMovieBitmap(CRect(meterLeft[c], 470, meterLeft[c] + strip->getWidth(), 470 + height), this,
                                 c == 0 ? kLeftMeterTag : kRightMeterTag, kMeterFrames, height, strip);
    meters[c]->setValue(0.f);
    frame->addView(meters[c]);
  }

  const BitmapHandle about(kAboutBitmap);
  aboutScreen = new CAboutScreen(CRect(45, 277, 163, 344), this, kAboutTag, about, CRect(0, 0, 907, 616));
  // Added after the controls and meters, so that it is drawn above them.
  frame->addView(aboutScreen);

  finishOpen();
  return true;
}

void CHovenTubeEQsEditor::close() {
  CVSTEditor::close();
  // The views belonged to the frame, so the pointers are dropped here and not deleted; kept, they
  // would be handed out by getMeter and getAboutScreen after the window has gone.
  meters[0] = meters[1] = nullptr;
  aboutScreen = nullptr;
}

bool CHovenTubeEQsEditor::aboutShown() const { return aboutScreen && aboutScreen->isAboutShown(); }

void CHovenTubeEQsEditor::updateMeters() {
  // Tested here as well as in idle, because the effect's suspend calls this method directly.
  if (!editorOpen || aboutShown()) return;
  for (int c = 0; c < 2; ++c) {
    if (!meters[c]) continue;
    const float value = meterDisplay(tarnwellEffect->getMeterValue(c == 0 ? kLeftMeterTag : kRightMeterTag));
    // A meter that has not moved, as in silence, is not marked for redrawing.
    if (value != meters[c]->getValue()) {
      meters[c]->setValue(value);
      meters[c]->setDirty();
    }
  }
}

void CHovenTubeEQsEditor::idle() {
  if (!editorOpen || aboutShown()) return;
  CVSTEditor::idle();
  updateMeters();
}

void CHovenTubeEQsEditor::setParameter(VstInt32 index, float value) {
  if (!frame || !editorOpen) return;
  // Index 0 is left out because no row of kControls stands for it. The redraw below happens
  // whichever index was given.
  if (index >= 1 && index < numParams())
    if (CControl* control = getParameterControl(index)) control->setValue(value);
  redrawFrame();
}
