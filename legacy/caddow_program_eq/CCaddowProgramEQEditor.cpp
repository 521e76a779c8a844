/*
 * Lays out the equaliser's window from constant tables and keeps it in step with the effect. open
 * walks the tables to create the knobs, switches, value displays, meters and lamp. From then on
 * values arrive in two ways: setParameter pushes a changed parameter to its text display and on to
 * the base editor, while idle polls the effect for the meters and the power lamp. The display,
 * meter and lamp pointers are borrowed from the frame and hold only between open and close, so
 * close clears them and their users test for null.
 */
#include "CCaddowProgramEQEditor.h"

#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CCaddowProgramEQEffect.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CKickButton.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CVerticalSwitch.h"
#include "CaddowProgramEQTexts.h"
#include "KitConstants.h"

namespace {

using Fx = CCaddowProgramEQEffect;
using Editor = CCaddowProgramEQEditor;

// A rectangle from its left, top, width and height.
CRect at(CCoord left, CCoord top, CCoord width, CCoord height) { return CRect(left, top, left + width, top + height); }

// bitmap selects the strip for the step knobs only; open gives the gain knobs the one gain strip
// without reading the field.
struct KnobRow {
  VstInt32 tag;
  long bitmap;
  CCoord left, top;
};
// In creation order: the 66-pixel knobs of 101 frames, then the 81-pixel
// knobs of 13.
const KnobRow kGainKnobs[] = {
    {Fx::kLowBoost, Editor::kGainKnob, 78, 72},         {Fx::kLowAtten, Editor::kGainKnob, 181, 72},
    {Fx::kHighBoost, Editor::kGainKnob, 552, 72},       {Fx::kHighAtten, Editor::kGainKnob, 655, 72},
    {Fx::kLoMidGain, Editor::kGainKnob, 203, 293},      {Fx::kLoMidBandwidth, Editor::kGainKnob, 306, 293},
    {Fx::kHiMidGain, Editor::kGainKnob, 429, 293},      {Fx::kHiMidBandwidth, Editor::kGainKnob, 532, 293},
};
const KnobRow kStepKnobs[] = {
    {Fx::kLowFreq, Editor::kLowFreqKnob, 124, 186}, {Fx::kHighFreq, Editor::kHighFreqKnob, 598, 186},
    {Fx::kInputLevel, Editor::kStepKnob, 78, 407},  {Fx::kLoMidFreq, Editor::kStepKnob, 249, 407},
    {Fx::kHiMidFreq, Editor::kStepKnob, 475, 407},  {Fx::kOutputLevel, Editor::kStepKnob, 643, 407},
};
// Frames lie one below the other in a strip, so the images are 101 x 66 = 6666 and 13 x 81 = 1053
// pixels tall.
constexpr CCoord kGainKnobSize = 66, kStepKnobSize = 81;
constexpr long kGainKnobFrames = 101, kStepKnobFrames = 13;

struct ButtonRow {
  VstInt32 tag;
  long bitmap;
  CRect rect;
};
// A bitmap named here must also stand in open's switches array, or the button is created with a
// null bitmap.
const ButtonRow kButtons[] = {
    {Fx::kPowerSwitch, Editor::kPowerSwitch, at(694, 307, 33, 44)},
    {Fx::kLowInsert, Editor::kSwitchB, at(210, 180, 36, 15)},
    {Fx::kHighInsert, Editor::kSwitchA, at(553, 180, 36, 15)},
    {Fx::kLoMidInsert, Editor::kSwitchA, at(207, 402, 36, 15)},
    {Fx::kHiMidInsert, Editor::kSwitchB, at(564, 402, 36, 15)},
    {Fx::kLoMidX10, Editor::kLoMidX10Switch, at(335, 402, 36, 15)},
    {Fx::kHiMidX10, Editor::kHiMidX10Switch, at(430, 402, 36, 15)},
    {Fx::kLowEqType, Editor::kLowModeSwitch, at(149, 49, 27, 12)},
    {Fx::kHighEqType, Editor::kHighModeSwitch, at(623, 49, 27, 12)},
    {Fx::kPhase, Editor::kPhaseSwitch, at(106, 325, 36, 15)},
};

const CRect kMeterSourceRect = at(351, 183, 99, 12);
constexpr long kMeterSources = 3;
constexpr CCoord kMeterSourceHeight = 12;
const ButtonRow kFilterSwitches[] = {
    {Fx::kHPF, Editor::kHighPassSwitch, at(70, 190, 36, 98)},
    {Fx::kLPF, Editor::kLowPassSwitch, at(694, 190, 36, 98)},
};
// Each frame shows the whole switch in one position, so a strip is 6 x 98 = 588 pixels tall.
constexpr long kFilterSteps = 6;
constexpr CCoord kFilterStepHeight = 98;

// What a value display writes: the host's text of its parameter, or one
// range of the mid-band frequency texts.
struct DisplayText {
  VstInt32 index;
  enum Range { kHostText, kTimesOne, kTimesTen } range;
};
// The displays keep pointers to these entries, so they need static storage. Each index equals its
// position, because open picks an entry by position and displayText formats by index. A parameter
// past 29 needs a row of its own: an entry left out is zero-filled and would be written as
// parameter 0.
const DisplayText kHostTexts[Fx::kNumParams] = {
    {0, DisplayText::kHostText},  {1, DisplayText::kHostText},  {2, DisplayText::kHostText},
    {3, DisplayText::kHostText},  {4, DisplayText::kHostText},  {5, DisplayText::kHostText},
    {6, DisplayText::kHostText},  {7, DisplayText::kHostText},  {8, DisplayText::kHostText},
    {9, DisplayText::kHostText},  {10, DisplayText::kHostText}, {11, DisplayText::kHostText},
    {12, DisplayText::kHostText}, {13, DisplayText::kHostText}, {14, DisplayText::kHostText},
    {15, DisplayText::kHostText}, {16, DisplayText::kHostText}, {17, DisplayText::kHostText},
    {18, DisplayText::kHostText}, {19, DisplayText::kHostText}, {20, DisplayText::kHostText},
    {21, DisplayText::kHostText}, {22, DisplayText::kHostText}, {23, DisplayText::kHostText},
    {24, DisplayText::kHostText}, {25, DisplayText::kHostText}, {26, DisplayText::kHostText},
    {27, DisplayText::kHostText}, {28, DisplayText::kHostText}, {29, DisplayText::kHostText},
};
// showRange indexes this with two tests: false for low-mid and true for high-mid, then false for
// x1 and true for x10. Rows and columns must keep this order.
const DisplayText kMidRanges[2][2] = {
    {{Fx::kLoMidFreq, DisplayText::kTimesOne}, {Fx::kLoMidFreq, DisplayText::kTimesTen}},
    {{Fx::kHiMidFreq, DisplayText::kTimesOne}, {Fx::kHiMidFreq, DisplayText::kTimesTen}},
};

// The callback a CParamDisplay uses to turn its value into text. data is the entry handed to
// setStringConvert, so giving a display another entry changes its range without a second function.
void displayText(float value, char* text, void* data) {
  const DisplayText& d = *static_cast<const DisplayText*>(data);
  if (d.range == DisplayText::kHostText)
    CaddowProgramEQTexts::valueText(d.index, value, text);
  else
    CaddowProgramEQTexts::midFrequencyText(d.index == Fx::kHiMidFreq, d.range == DisplayText::kTimesTen, value, text);
}

// The callback's data is a plain void*, hence the cast; displayText reads it back through a const
// reference, so the constant tables are not written.
void* userData(const DisplayText& d) { return const_cast<DisplayText*>(&d); }

struct DisplayRow {
  VstInt32 index;
  CCoord left, top;
};
// index is also the slot in valueDisplays; a parameter without a row here keeps a null slot.
const DisplayRow kDisplays[] = {
    {Fx::kLowBoost, 91, 153},        {Fx::kLowFreq, 142, 153},    {Fx::kLowAtten, 193, 153},
    {Fx::kHighBoost, 565, 153},      {Fx::kHighFreq, 616, 153},   {Fx::kHighAtten, 667, 153},
    {Fx::kLoMidGain, 216, 374},      {Fx::kLoMidFreq, 267, 374},  {Fx::kLoMidBandwidth, 318, 374},
    {Fx::kHiMidGain, 442, 374},      {Fx::kHiMidFreq, 493, 374},  {Fx::kHiMidBandwidth, 544, 374},
    {Fx::kInputLevel, 97, 379},      {Fx::kOutputLevel, 662, 379},
};
constexpr CCoord kDisplayWidth = 44, kDisplayHeight = 11;

// Paired with kMeterTags by position: 0 is left, 1 is right.
const CRect kMeterRects[2] = {at(292, 84, 76, 50), at(432, 84, 76, 50)};
const VstInt32 kMeterTags[2] = {Fx::kLeftMeter, Fx::kRightMeter};
constexpr long kMeterFrames = 130;
constexpr CCoord kMeterFrameHeight = 50;
const CRect kPowerLampRect = at(651, 311, 31, 31);
constexpr long kLampFrames = 2;
constexpr CCoord kLampFrameHeight = 31;

const CRect kFileMenuRect = at(253, 13, 38, 14), kProgramListRect = at(314, 12, 170, 14),
            kPreviousRect = at(294, 13, 18, 14), kNextRect = at(488, 13, 18, 14), kAboutMenuRect = at(507, 13, 38, 14);

// The display of a mid band's frequency and the x10 switch that sets its range.
VstInt32 rangeSwitchOf(VstInt32 frequencyIndex) {
  // Anything but kLoMidFreq maps to the high-mid switch, so callers may pass only the two mid
  // frequencies.
  return frequencyIndex == Fx::kLoMidFreq ? Fx::kLoMidX10 : Fx::kHiMidX10;
}

}  // namespace

CCaddowProgramEQEditor::CCaddowProgramEQEditor(CCaddowProgramEQEffect* effect) : CTarnwellEditor(effect, kBackground) {
  noControlUnderMouse = kNone;
}

CCaddowProgramEQEditor::~CCaddowProgramEQEditor() {
  // Done here because once the base destructor runs, a virtual call no longer reaches this class's
  // close.
  if (frame) close();
}

bool CCaddowProgramEQEditor::open(void* ptr) {
  // Comes first: frame and backgroundBitmap are used below and have to be there before a view is
  // added.
  CTarnwellEditor::open(ptr);
  // The handles last until open returns; a VSTGUI control keeps its own reference to its bitmap.
  const BitmapHandle gainKnob(kGainKnob);
  const BitmapHandle lowFreqKnob(kLowFreqKnob);
  const BitmapHandle highFreqKnob(kHighFreqKnob);
  const BitmapHandle stepKnob(kStepKnob);
  const BitmapHandle lamp(kPowerLamp);
  const BitmapHandle meterSource(kMeterSourceSwitch);
  const BitmapHandle meter(kMeter);
  const BitmapHandle previous(kPreviousButton);
  const BitmapHandle next(kNextButton);
  const BitmapHandle list(kProgramList);
  const BitmapHandle switches[] = {BitmapHandle(kPowerSwitch),   BitmapHandle(kHighPassSwitch),
                                   BitmapHandle(kLowPassSwitch),  BitmapHandle(kSwitchA),
                                   BitmapHandle(kSwitchB),        BitmapHandle(kPhaseSwitch),
                                   BitmapHandle(kLowModeSwitch),  BitmapHandle(kHighModeSwitch),
                                   BitmapHandle(kHiMidX10Switch), BitmapHandle(kLoMidX10Switch)};
  // Finds a table row's bitmap among the handles above by resource number, so the tables can stay
  // constant and hold numbers only.
  auto switchBitmap = [&switches](long id) -> CBitmap* {
    for (CBitmap* b : switches)
      if (b->getResourceID() == id) return b;
    return nullptr;
  };

  addFileMenu(kFileMenuRect);
  addProgramMenu(kProgramListRect, list);
  addPreviousButton(kPreviousRect, previous)->setTransparency(true);
  addNextButton(kNextRect, next)->setTransparency(true);
  addAboutMenu(kAboutMenuRect);

  for (const KnobRow& row : kGainKnobs) {
    CAnimKnob* knob = new CAnimKnob(at(row.left, row.top, kGainKnobSize, kGainKnobSize), this, row.tag,
                                    kGainKnobFrames, kGainKnobSize, gainKnob);
    knob->setTransparency(true);
    addParameterControl(knob);
  }
  for (const KnobRow& row : kStepKnobs) {
    // The low and high frequency knobs have strips of their own; the other four share stepKnob.
    CBitmap* strip = row.bitmap == kLowFreqKnob ? lowFreqKnob : (row.bitmap == kHighFreqKnob ? highFreqKnob : stepKnob);
    addParameterControl(new CAnimKnob(at(row.left, row.top, kStepKnobSize, kStepKnobSize), this, row.tag,
                                      kStepKnobFrames, kStepKnobSize, strip));
  }
  for (const ButtonRow& row : kButtons) {
    COnOffButton* button = new COnOffButton(row.rect, this, row.tag, switchBitmap(row.bitmap));
    // The power switch is the one opaque button.
    button->setTransparency(row.tag != Fx::kPowerSwitch);
    addParameterControl(button);
  }
  // kMeterSources goes in twice, as the number of frames and as the number of positions; the
  // filter switches use kFilterSteps the same way.
  addParameterControl(new CHorizontalSwitch(kMeterSourceRect, this, Fx::kMeterMode, kMeterSources,
                                            kMeterSourceHeight, kMeterSources, meterSource));
  for (const ButtonRow& row : kFilterSwitches) {
    CVerticalSwitch* filter = new CVerticalSwitch(row.rect, this, row.tag, kFilterSteps, kFilterStepHeight,
                                                  kFilterSteps, switchBitmap(row.bitmap));
    filter->setTransparency(true);
    addParameterControl(filter);
  }

  for (const DisplayRow& row : kDisplays) {
    const CRect rect = at(row.left, row.top, kDisplayWidth, kDisplayHeight);
    CParamDisplay* display = new CParamDisplay(rect, backgroundBitmap);
    // The display paints its patch of the window background behind the text, so the offset has to
    // be its own position, or the wrong piece would show.
    display->setBackOffset(CPoint(rect.left, rect.top));
    display->setFont(kNormalFontSmaller);
    display->setFontColor(kWhiteCColor);
    display->setHoriAlign(kCenterText);
    display->setStringConvert(displayText, userData(kHostTexts[row.index]));
    // Stored before showRange is called, which finds the display through this array and returns at
    // once on null.
    valueDisplays[row.index] = display;
    // Replaces the host text set above by the x1 or x10 text, so the window opens in the range the
    // effect is in.
    if (row.index == Fx::kLoMidFreq || row.index == Fx::kHiMidFreq)
      showRange(row.index, tarnwellEffect->getParameter(rangeSwitchOf(row.index)));
    display->setValue(tarnwellEffect->getParameter(row.index));
    frame->addView(display);
  }
  // Meters and lamp go straight into the frame and not through addParameterControl; they start at
  // 0 and idle feeds them.
  for (int c = 0; c < 2; ++c) {
    meters[c] = new CMovieBitmap(kMeterRects[c], this, kMeterTags[c], kMeterFrames, kMeterFrameHeight, meter);
    meters[c]->setValue(0.f);
    frame->addView(meters[c]);
  }
  // Shares its tag with the power button but only shows the state.
  powerLamp = new CMovieBitmap(kPowerLampRect, this, Fx::kPowerSwitch, kLampFrames, kLampFrameHeight, lamp);
  powerLamp->setValue(0.f);
  frame->addView(powerLamp);

  frame->setDirty(true);
  return true;
}

// Drops the pointers and deletes nothing, since the views belong to the frame.
void CCaddowProgramEQEditor::clearPointers() {
  for (CParamDisplay*& display : valueDisplays) display = nullptr;
  meters[0] = meters[1] = nullptr;
  powerLamp = nullptr;
}

void CCaddowProgramEQEditor::close() {
  // Has to precede the base's close, so that no pointer is left to a view that goes with the
  // frame.
  clearPointers();
  CTarnwellEditor::close();
}

CParamDisplay* CCaddowProgramEQEditor::getValueDisplay(VstInt32 index) const {
  // Null stands both for an index out of range and for a parameter without a display, so one test
  // is enough for the caller.
  return index >= 0 && index < Fx::kNumParams ? valueDisplays[index] : nullptr;
}

// Changes how the frequency is written, not the parameter. frequencyIndex is used as an array
// index and must be one of the two mid frequencies. kHiMidFreq with 1.0 picks kMidRanges[1][1];
// exactly 0.5 still counts as x1.
void CCaddowProgramEQEditor::showRange(VstInt32 frequencyIndex, float timesTen) {
  CParamDisplay* display = valueDisplays[frequencyIndex];
  if (!display) return;
  display->setStringConvert(displayText, userData(kMidRanges[frequencyIndex == Fx::kHiMidFreq][timesTen > 0.5f]));
  // The display's value is the same as before, so the redraw has to be asked for.
  display->setDirty(true);
}

void CCaddowProgramEQEditor::idle() {
  if (frame && tarnwellEffect->isEditorOpen()) {
    for (int c = 0; c < 2; ++c)
      if (meters[c]) meters[c]->setValue(tarnwellEffect->getParameter(kMeterTags[c]));
    if (powerLamp) powerLamp->setValue(tarnwellEffect->getParameter(Fx::kPowerSwitch));
  }
  CTarnwellEditor::idle();
}

void CCaddowProgramEQEditor::setParameter(VstInt32 index, float value) {
  if (!frame) return;
  // An x10 switch has no display of its own; it alters the text of another parameter, the band's
  // frequency.
  if (index == Fx::kLoMidX10) showRange(Fx::kLoMidFreq, value);
  if (index == Fx::kHiMidX10) showRange(Fx::kHiMidFreq, value);
  if (CParamDisplay* display = getValueDisplay(index)) display->setValue(value);
  CTarnwellEditor::setParameter(index, value);
}

long CCaddowProgramEQEditor::controlUnderMouse() {
  const long tag = CTarnwellEditor::controlUnderMouse();
  // The meter source switch is reported as no control, with the same kNone the constructor stores
  // in noControlUnderMouse.
  return tag == Fx::kMeterMode ? kNone : tag;
}
