/*
 * Builds the plug-in's window from bitmaps and keeps it in step with the effect. One tag table
 * drives both the knobs and the text displays, and knobPlace turns a tag into a grid cell for the
 * rectangles of both. open creates the controls after the base has opened, setParameter carries a
 * changed value to its display, and idle polls the meters. The display and meter pointers are set
 * by open and cleared by close.
 */
#include "CCaddowReverbEditor.h"

#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CCaddowReverbEffect.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CParamDisplay.h"
#include "CVuMeter.h"
#include "CaddowReverbTexts.h"

using E = CCaddowReverbEffect;

namespace {

const CColor kCyan = {0, 255, 255, 255};
const CCoord kKnobLeft = 79;
const CCoord kKnobPitch = 88;
const CCoord kTopKnobRow = 114;
const CCoord kBottomKnobRow = 302;
const CCoord kDisplayInset = 9;
const CCoord kTopDisplayRow = 185;
const CCoord kBottomDisplayRow = 374;
const CCoord kDisplayWidth = 44;
const CCoord kDisplayHeight = 11;
const CCoord kMeterLeft = 696;
const CCoord kMeterPitch = 7;
const CCoord kMeterTop = 286;
const CCoord kMeterWidth = 4;
const CCoord kMeterHeight = 91;
const long kQualityImages = 3;
const long kQualityPositions = 2;
const CCoord kQualityImageHeight = 15;

// The parameter each display shows, also the converter's data.
const VstInt32 kDisplayTags[CCaddowReverbEditor::kKnobsPerRow * 2] = {
    E::kPreDelay, E::kAmbiance, E::kAmbLevel, E::kDecay, E::kDamping, E::kTailLevel, E::kWidth,
    E::kLoGain,   E::kLoFreq,   E::kHiGain,   E::kHiFreq, E::kInputLevel, E::kOutputLevel, E::kMix};

// Row and column of a knob's tag: tags 2 to 8 on top, 11 to 17 below.
bool knobPlace(VstInt32 tag, int& row, int& column) {
  // Relies on each row's tags being consecutive in the effect's enum. Tag 5 gives row 0, column 3,
  // and so a knob whose left edge is at 79 + 88 * 3 = 343. For any other tag row and column stay
  // unwritten, so a caller must set them beforehand or test the result.
  if (tag >= E::kPreDelay && tag <= E::kWidth) {
    row = 0;
    column = tag - E::kPreDelay;
    return true;
  }
  if (tag >= E::kLoGain && tag <= E::kMix) {
    row = 1;
    column = tag - E::kLoGain;
    return true;
  }
  return false;
}

// data points into kDisplayTags, which outlives the displays, so the address given in open stays
// valid.
void showValue(float value, char* text, void* data) {
  CaddowReverbTexts::valueText(*static_cast<const VstInt32*>(data), value, text);
}

}  // namespace

bool CCaddowReverbEditor::isKnob(VstInt32 tag) {
  int row, column;
  return knobPlace(tag, row, column);
}

CRect CCaddowReverbEditor::knobRect(VstInt32 tag) {
  int row = 0, column = 0;
  if (!knobPlace(tag, row, column)) return CRect();
  const CCoord left = kKnobLeft + kKnobPitch * column;
  const CCoord top = row == 0 ? kTopKnobRow : kBottomKnobRow;
  return CRect(left, top, left + kKnobSize, top + kKnobSize);
}

CRect CCaddowReverbEditor::displayRect(VstInt32 tag) {
  int row = 0, column = 0;
  if (!knobPlace(tag, row, column)) return CRect();
  const CCoord left = kKnobLeft + kDisplayInset + kKnobPitch * column;
  const CCoord top = row == 0 ? kTopDisplayRow : kBottomDisplayRow;
  return CRect(left, top, left + kDisplayWidth, top + kDisplayHeight);
}

// Bars 4 wide at a pitch of 7 leave gaps of 3: k = 0 .. 3 start at 696, 703, 710 and 717.
CRect CCaddowReverbEditor::meterRect(int k) {
  const CCoord left = kMeterLeft + kMeterPitch * k;
  return CRect(left, kMeterTop, left + kMeterWidth, kMeterTop + kMeterHeight);
}

CCaddowReverbEditor::CCaddowReverbEditor(CTarnwell* effect) : CTarnwellEditor(effect, kBackground) {}

const char* CCaddowReverbEditor::aboutVersion() const { return "Version 5.1r2 (08/2015)"; }

// Null for a tag without a display, such as Power, and for every tag while the editor is closed.
CParamDisplay* CCaddowReverbEditor::getDisplay(VstInt32 tag) const {
  for (int k = 0; k < kKnobsPerRow * 2; ++k)
    if (kDisplayTags[k] == tag) return displays[k];
  return nullptr;
}

bool CCaddowReverbEditor::open(void* ptr) {
  // The base comes first: the code below uses frame and backgroundBitmap without testing them.
  CTarnwellEditor::open(ptr);
  const BitmapHandle knob(kKnobFilm);
  const BitmapHandle power(kPowerButton);
  const BitmapHandle eq(kEqButton);
  const BitmapHandle quality(kQualitySwitch);
  const BitmapHandle unlit(kMeterUnlit);
  const BitmapHandle lit(kMeterLit);
  const BitmapHandle previous(kPreviousBitmap);
  const BitmapHandle next(kNextBitmap);
  const BitmapHandle menu(kProgramMenuBitmap);

  addFileMenu(fileMenuRect());
  COptionMenu* programs = addProgramMenu(programMenuRect(), menu);
  programs->setHoriAlign(kCenterText);
  programs->setFont(kSystemFont);
  programs->setTxtFace(kBoldFace);
  programs->setFontColor(kCyan);
  addPreviousButton(previousRect(), previous);
  addNextButton(nextRect(), next);
  addAboutMenu(aboutMenuRect());

  for (VstInt32 tag : kDisplayTags) {
    CAnimKnob* k = new CAnimKnob(knobRect(tag), this, tag, kKnobFrames, kKnobSize, knob);
    k->setTransparency(true);
    addParameterControl(k);
  }
  COnOffButton* powerButton = new COnOffButton(powerRect(), this, E::kPower, power);
  powerButton->setTransparency(true);
  addParameterControl(powerButton);
  COnOffButton* eqButton = new COnOffButton(eqRect(), this, E::kEqOnOff, eq);
  eqButton->setTransparency(true);
  addParameterControl(eqButton);
  addParameterControl(new CHorizontalSwitch(qualityRect(), this, E::kQuality, kQualityImages, kQualityImageHeight,
                                            kQualityPositions, quality));

  for (int k = 0; k < kKnobsPerRow * 2; ++k) {
    const CRect r = displayRect(kDisplayTags[k]);
    CParamDisplay* display = new CParamDisplay(r, backgroundBitmap);
    // Offsets the background by the display's own position, so that it paints the piece of skin it
    // covers behind its text.
    display->setBackOffset(CPoint(r.left, r.top));
    display->setHoriAlign(kCenterText);
    display->setFont(kNormalFontSmaller);
    display->setFontColor(kCyan);
    display->setStringConvert(showValue, const_cast<VstInt32*>(&kDisplayTags[k]));
    display->setValue(tarnwellEffect->getParameter(kDisplayTags[k]));
    frame->addView(display);
    displays[k] = display;
  }
  for (int k = 0; k < kMeters; ++k) {
    meters[k] = new CVuMeter(meterRect(k), lit, unlit, kMeterSegments, kVertical);
    frame->addView(meters[k]);
  }

  return true;
}

void CCaddowReverbEditor::close() {
  // Cleared before the base closes, since the views belong to the frame and these pointers would
  // dangle once it is gone.
  for (CParamDisplay*& d : displays) d = nullptr;
  for (CVuMeter*& m : meters) m = nullptr;
  CTarnwellEditor::close();
}

void CCaddowReverbEditor::idle() {
  CTarnwellEditor::idle();
  if (!frame || !tarnwellEffect->isEditorOpen()) return;
  // k follows the order of the effect's Meter enum, so index 25 + k is input left, input right,
  // output left, output right.
  for (int k = 0; k < kMeters; ++k)
    if (meters[k]) meters[k]->setValue(tarnwellEffect->getParameter(E::kInputLeftMeter + k));
}

void CCaddowReverbEditor::setParameter(VstInt32 index, float value) {
  // Buttons and the Quality switch have no display; their new value goes to the base alone.
  if (frame)
    if (CParamDisplay* display = getDisplay(index)) display->setValue(value);
  CTarnwellEditor::setParameter(index, value);
}
