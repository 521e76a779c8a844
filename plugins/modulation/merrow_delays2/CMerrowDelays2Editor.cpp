/*
 * Lays out the delay editor from constant tables and mirrors parameter changes into its controls.
 * Buttons, number boxes, meters and LFO displays go through helpers of the base editor, while the
 * order menu, wave switch, time switches and sliders are created here. open() builds everything
 * and then picks the number formats that depend on the two sync settings. Afterwards setParameter
 * carries changes from the effect to the screen, and valueChanged carries the user's changes back,
 * with a conversion of its own for the order menu.
 */
#include "CMerrowDelays2Editor.h"

#include "MerrowControls.h"

#include "CBitmap.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CMerrowDelays2Effect.h"
#include "CNumberBox.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CTarnwellVST.h"
#include "CVerticalMerrowSlider.h"
#include "CVerticalSwitch.h"
#include "MerrowDelays2Texts.h"
#include "ValueFormatters.h"

namespace {

using E = CMerrowDelays2Effect;

const CColor kBoxText = {0, 0, 0, 255};

// One slider: the parameter it edits, its place, and two values handed unchanged to the slider's
// constructor.
struct SliderRow {
  VstInt32 tag;
  CRect rect;
  long colourType;
  long fillOrigin;
};

// Several buttons share a bitmap number, so replacing picture 10003, for example, changes all the
// plain on/off switches at once.
const MerrowButtonRow kButtons[] = {
    {E::kBypass, 10303, CRect(561, 452, 639, 474)},      {E::kFilter, 10003, CRect(61, 92, 82, 102)},
    {E::kLfoOn, 10003, CRect(78, 198, 99, 208)},         {E::kLfoSync, 10002, CRect(203, 187, 257, 218)},
    {E::kPeakLimit, 10006, CRect(396, 187, 450, 218)},   {E::kDelaySync, 10003, CRect(63, 326, 84, 336)},
    {E::kLeftOn, 10003, CRect(212, 326, 233, 336)},      {E::kRightOn, 10003, CRect(412, 326, 433, 336)},
    {E::kLeftTriplet, 10009, CRect(261, 364, 275, 376)}, {E::kRightTriplet, 10009, CRect(467, 364, 481, 376)},
    {E::kLeftDot, 10008, CRect(261, 377, 275, 389)},     {E::kRightDot, 10008, CRect(467, 377, 481, 389)},
    {E::kInLoop, 10003, CRect(390, 64, 411, 74)},
};
// Each slider is 5 wide and 44 high, and each tag also has a row in kBoxes, so one parameter is
// shown both as a bar and as a number.
const SliderRow kSliders[] = {
    {E::kLowCut, CRect(166, 87, 171, 131), 3, 0},       {E::kResonance, CRect(266, 87, 271, 131), 5, 0},
    {E::kHighCut, CRect(366, 87, 371, 131), 3, 1},      {E::kOverdrive, CRect(466, 87, 471, 131), 4, 0},
    {E::kLfoRate, CRect(148, 237, 153, 281), 6, 0},     {E::kLfoDepth, CRect(248, 237, 253, 281), 0, 0},
    {E::kStereoWidth, CRect(472, 237, 477, 281), 8, 0}, {E::kDelayTempo, CRect(139, 347, 144, 391), 4, 0},
    {E::kFeedback, CRect(356, 347, 361, 391), 7, 0},
};
// The last three rows, the two levels and the mix, have no slider. The formatters given for
// kLfoRate and kDelayTempo are just starting values, since open() replaces them according to the
// sync settings.
const MerrowBoxRow kBoxes[] = {
    {E::kLowCut, CRect(90, 100, 164, 128), delaysLowCutText, 600, kBoxText},
    {E::kResonance, CRect(190, 100, 264, 128), formatPercentOrOff, 600, kBoxText},
    {E::kHighCut, CRect(290, 100, 364, 128), delaysHighCutText, 600, kBoxText},
    {E::kOverdrive, CRect(390, 100, 464, 128), formatPercentOrOff, 600, kBoxText},
    {E::kLfoRate, CRect(72, 250, 146, 278), formatHertzLfo, 600, kBoxText},
    {E::kLfoDepth, CRect(172, 250, 246, 278), formatPercentOrOff, 600, kBoxText},
    {E::kStereoWidth, CRect(396, 250, 470, 278), formatPercent, 600, kBoxText},
    {E::kDelayTempo, CRect(62, 360, 136, 388), delaysTempoText, 6000, kBoxText},
    {E::kFeedback, CRect(279, 360, 353, 388), formatPercentOrOff, 600, kBoxText},
    {E::kInputLevel, CRect(562, 79, 637, 98), formatDecibels48, 300, kBoxText},
    {E::kOutputLevel, CRect(562, 121, 637, 140), formatDecibels48, 300, kBoxText},
    {E::kMix, CRect(562, 163, 637, 182), formatPercent, 300, kBoxText},
};
// The counts come from the tables themselves, and both the constructor and open() use them, so a
// new row is picked up without editing a number.
constexpr std::size_t kButtonCount = sizeof(kButtons) / sizeof(kButtons[0]);
constexpr std::size_t kSliderCount = sizeof(kSliders) / sizeof(kSliders[0]);
constexpr std::size_t kBoxCount = sizeof(kBoxes) / sizeof(kBoxes[0]);

// The position in this list is the mode: entry n stands for the parameter value n / 5. Moving a
// text would label the wrong signal order.
const char* const kOrders[6] = {"Drive -> Filters -> Delays", "Drive -> Delays -> Filters",
                                "Delays -> Filters -> Drive", "Delays -> Drive -> Filters",
                                "Filters -> Delays -> Drive", "Filters -> Drive -> Delays"};

const MerrowPresetRow kPresetRow = {CRect(124, 21, 163, 38), CRect(186, 22, 356, 36), CRect(165, 21, 184, 39),
                                   CRect(359, 21, 378, 39), CRect(379, 21, 418, 38)};
const CRect kOrderMenu(323, 443, 493, 458);
const CRect kWave(276, 201, 297, 267);
// Left first, then right, matching timeTags in open() and the indexes used in setParameter.
const CRect kTimeSwitches[2] = {CRect(164, 364, 259, 389), CRect(370, 364, 465, 389)};
const CRect kLfoDisplay(321, 189, 325, 234);
// Same size as kLfoDisplay and placed one pixel below it, so the two should be moved together.
const CRect kLfoMirror(321, 235, 325, 280);
const CRect kLevelMeters[4] = {CRect(562, 222, 569, 423), CRect(575, 222, 582, 423), CRect(616, 222, 623, 423),
                               CRect(629, 222, 636, 423)};
const long kWavePositions = 5;
const long kTimePositions = 6;
const long kOrderMenuStyle = 1024;

// Maps the normalised mode to a menu entry from 0 to 5, with NaN and negative values giving 0. The
// small addition keeps a product that rounds to just under a whole number from dropping to the
// entry below: 0.6 gives about 3.001 and so entry 3. It also means 1.0 is needed, near enough, to
// reach entry 5.
long orderEntry(float value) {
  const float v = value > 1.f ? 1.f : (value >= 0.f ? value : 0.f);
  return (long)(v * 5.f + 0.001f);
}

}  // namespace

CMerrowDelays2Editor::CMerrowDelays2Editor(CTarnwellVST* effect)
    : CMerrowEditor(effect, kButtonCount, kSliderCount, kBoxCount) {
  stepOnPress = true;
}

// Closing happens here if the window is still open, while this class's own part of the object
// still exists.
CMerrowDelays2Editor::~CMerrowDelays2Editor() {
  if (frame) close();
}

// The frame has to be created first because the other steps add views to it. The format calls have
// to follow addNumberBoxes, since they look up boxes by tag and do nothing when none is found.
bool CMerrowDelays2Editor::open(void* ptr) {
  openFrame(ptr, kWidth, kHeight);
  addPresetRow(kPresetRow);

  const BitmapHandle menuBack(10007);
  orderMenu = new COptionMenu(kOrderMenu, this, E::kFxMode, menuBack, nullptr, kOrderMenuStyle);
  // Entries are added before setCurrent, so that the index selected there already exists.
  for (const char* entry : kOrders) orderMenu->addEntry(entry);
  orderMenu->setFont(kNormalFont);
  orderMenu->setCurrent(orderEntry(tarnwellEffect->getParameter(E::kFxMode)));
  frame->addView(orderMenu);

  addButtons(kButtons, kButtonCount);
  const BitmapHandle waves(10004);
  // The control's own height, 66, is also passed as the height of one image, so resizing kWave
  // would shift which part of the strip each position shows.
  waveSwitch = new CVerticalSwitch(kWave, this, E::kLfoWave, kWavePositions, kWave.height(), kWavePositions, waves);
  waveSwitch->setValue(tarnwellEffect->getParameter(E::kLfoWave));
  frame->addView(waveSwitch);

  const BitmapHandle notes(10005);
  const VstInt32 timeTags[2] = {E::kLeftTime, E::kRightTime};
  for (int c = 0; c < 2; ++c) {
    timeSwitches[c] = new CHorizontalSwitch(kTimeSwitches[c], this, timeTags[c], kTimePositions,
                                            kTimeSwitches[c].height(), kTimePositions, notes);
    timeSwitches[c]->setValue(tarnwellEffect->getParameter(timeTags[c]));
    frame->addView(timeSwitches[c]);
  }

  for (std::size_t i = 0; i < kSliderCount; ++i) {
    sliders[i] = new CVerticalMerrowSlider(kSliders[i].rect, this, kSliders[i].tag, 0.f, CPoint(0, 0),
                                           kSliders[i].colourType, kSliders[i].fillOrigin, 15);
    sliders[i]->setValue(tarnwellEffect->getParameter(kSliders[i].tag));
    // The default is taken from the value just set, so it is the setting at the time of opening.
    sliders[i]->setDefaultValue(sliders[i]->getValue());
    frame->addView(sliders[i]);
  }
  addNumberBoxes(kBoxes, kBoxCount);
  applyRateFormat();
  applyTempoFormat();

  addLfoDisplays(kLfoDisplay, kLfoMirror);
  addLevelMeters(kLevelMeters);

  finishOpen();
  return true;
}

// Shows the LFO rate as a bar division when sync is on and in hertz otherwise. The state is read
// from the effect, not from an argument, so the effect must already hold the new value when
// setParameter calls this.
void CMerrowDelays2Editor::applyRateFormat() {
  if (CNumberBox* box = getBox(E::kLfoRate))
    box->setStringConvert(tarnwellEffect->getParameter(E::kLfoSync) != 0.f ? formatBarDivision : formatHertzLfo);
}

// Takes the sync state from the on-screen button instead of the effect, so it runs after
// addButtons in open() and after showParameter in setParameter. Without a button the tempo text is
// used.
void CMerrowDelays2Editor::applyTempoFormat() {
  COnOffButton* sync = getButton(E::kDelaySync);
  if (CNumberBox* box = getBox(E::kDelayTempo))
    box->setStringConvert(sync && sync->getValue() > 0.5f ? delaysSyncText : delaysTempoText);
}

// Covers the controls held in this class's own members; setParameter tests these for null before
// using them.
void CMerrowDelays2Editor::clearOwnPointers() {
  for (CHorizontalSwitch*& s : timeSwitches) s = nullptr;
  waveSwitch = nullptr;
  orderMenu = nullptr;
}

void CMerrowDelays2Editor::setParameter(VstInt32 index, float value) {
  if (!frame || !editorOpen) return;
  // The shared helper runs first; the lines after it serve the controls kept in this class's own
  // members and the two formats that depend on sync.
  showParameter(index, value);
  if (index == E::kLfoWave && waveSwitch) waveSwitch->setValue(value);
  if (index == E::kLeftTime && timeSwitches[0]) timeSwitches[0]->setValue(value);
  if (index == E::kRightTime && timeSwitches[1]) timeSwitches[1]->setValue(value);
  if (index == E::kFxMode && orderMenu) orderMenu->setCurrent(orderEntry(value));
  // Switching sync leaves the rate value alone but changes how it reads, so the box needs another
  // formatter, not another value.
  if (index == E::kLfoSync) applyRateFormat();
  if (index == E::kDelaySync) applyTempoFormat();
  frame->setDirty();
}

// The menu reports an entry number instead of a normalised value, so it is converted here and
// returns early; passing it on as well would send the change a second time.
void CMerrowDelays2Editor::valueChanged(CControl* control) {
  if (control && control == orderMenu) {
    // The inverse of orderEntry: entry 3 is sent as 0.6, which orderEntry turns back into 3.
    tarnwellEffect->setParameterAutomated(E::kFxMode, (float)orderMenu->getCurrent() * 0.2f);
    return;
  }
  CVSTEditor::valueChanged(control);
}
