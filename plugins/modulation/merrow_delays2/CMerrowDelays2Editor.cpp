#include "CMerrowDelays2Editor.h"

#include "MerrowControls.h"

#include "CBitmap.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CLFOMeter.h"
#include "CMerrowDelays2Effect.h"
#include "CNumberBox.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CStaticText.h"
#include "CTarnwellVST.h"
#include "CVerticalMerrowSlider.h"
#include "CVerticalSwitch.h"
#include "CVuMeter.h"
#include "MerrowDelays2Texts.h"
#include "ValueFormatters.h"

namespace {

using E = CMerrowDelays2Effect;

struct ButtonRow {
  VstInt32 tag;
  long bitmap;
  CRect rect;
};
struct SliderRow {
  VstInt32 tag;
  CRect rect;
  long colourType;
  long fillOrigin;
};
struct BoxRow {
  VstInt32 tag;
  CRect rect;
  void (*text)(float, char*);
  long dragLength;
};

const ButtonRow kButtons[] = {
    {E::kBypass, 10303, CRect(561, 452, 639, 474)},      {E::kFilter, 10003, CRect(61, 92, 82, 102)},
    {E::kLfoOn, 10003, CRect(78, 198, 99, 208)},         {E::kLfoSync, 10002, CRect(203, 187, 257, 218)},
    {E::kPeakLimit, 10006, CRect(396, 187, 450, 218)},   {E::kDelaySync, 10003, CRect(63, 326, 84, 336)},
    {E::kLeftOn, 10003, CRect(212, 326, 233, 336)},      {E::kRightOn, 10003, CRect(412, 326, 433, 336)},
    {E::kLeftTriplet, 10009, CRect(261, 364, 275, 376)}, {E::kRightTriplet, 10009, CRect(467, 364, 481, 376)},
    {E::kLeftDot, 10008, CRect(261, 377, 275, 389)},     {E::kRightDot, 10008, CRect(467, 377, 481, 389)},
    {E::kInLoop, 10003, CRect(390, 64, 411, 74)},
};
const SliderRow kSliders[] = {
    {E::kLowCut, CRect(166, 87, 171, 131), 3, 0},       {E::kResonance, CRect(266, 87, 271, 131), 5, 0},
    {E::kHighCut, CRect(366, 87, 371, 131), 3, 1},      {E::kOverdrive, CRect(466, 87, 471, 131), 4, 0},
    {E::kLfoRate, CRect(148, 237, 153, 281), 6, 0},     {E::kLfoDepth, CRect(248, 237, 253, 281), 0, 0},
    {E::kStereoWidth, CRect(472, 237, 477, 281), 8, 0}, {E::kDelayTempo, CRect(139, 347, 144, 391), 4, 0},
    {E::kFeedback, CRect(356, 347, 361, 391), 7, 0},
};
const BoxRow kBoxes[] = {
    {E::kLowCut, CRect(90, 100, 164, 128), delaysLowCutText, 600},
    {E::kResonance, CRect(190, 100, 264, 128), formatPercentOrOff, 600},
    {E::kHighCut, CRect(290, 100, 364, 128), delaysHighCutText, 600},
    {E::kOverdrive, CRect(390, 100, 464, 128), formatPercentOrOff, 600},
    {E::kLfoRate, CRect(72, 250, 146, 278), formatHertzLfo, 600},
    {E::kLfoDepth, CRect(172, 250, 246, 278), formatPercentOrOff, 600},
    {E::kStereoWidth, CRect(396, 250, 470, 278), formatPercent, 600},
    {E::kDelayTempo, CRect(62, 360, 136, 388), delaysTempoText, 6000},
    {E::kFeedback, CRect(279, 360, 353, 388), formatPercentOrOff, 600},
    {E::kInputLevel, CRect(562, 79, 637, 98), formatDecibels48, 300},
    {E::kOutputLevel, CRect(562, 121, 637, 140), formatDecibels48, 300},
    {E::kMix, CRect(562, 163, 637, 182), formatPercent, 300},
};
constexpr std::size_t kButtonCount = sizeof(kButtons) / sizeof(kButtons[0]);
constexpr std::size_t kSliderCount = sizeof(kSliders) / sizeof(kSliders[0]);
constexpr std::size_t kBoxCount = sizeof(kBoxes) / sizeof(kBoxes[0]);

const char* const kOrders[6] = {"Drive -> Filters -> Delays", "Drive -> Delays -> Filters",
                                "Delays -> Filters -> Drive", "Delays -> Drive -> Filters",
                                "Filters -> Delays -> Drive", "Filters -> Drive -> Delays"};

const CRect kManageMenu(124, 21, 163, 38);
const CRect kProgramName(186, 22, 356, 36);
const CRect kPrevious(165, 21, 184, 39);
const CRect kNext(359, 21, 378, 39);
const CRect kAboutMenu(379, 21, 418, 38);
const CRect kOrderMenu(323, 443, 493, 458);
const CRect kWave(276, 201, 297, 267);
const CRect kTimeSwitches[2] = {CRect(164, 364, 259, 389), CRect(370, 364, 465, 389)};
const CRect kLfoDisplay(321, 189, 325, 234);
const CRect kLfoMirror(321, 235, 325, 280);
const CRect kLevelMeters[4] = {CRect(562, 222, 569, 423), CRect(575, 222, 582, 423), CRect(616, 222, 623, 423),
                               CRect(629, 222, 636, 423)};
const long kSteps = 100;
const long kWavePositions = 5;
const long kTimePositions = 6;
const long kOrderMenuStyle = 1024;
const CColor kBoxText = {0, 0, 0, 255};
const CColor kProgramNameColour = {127, 127, 127, 255};

long orderEntry(float value) {
  const float v = value > 1.f ? 1.f : (value >= 0.f ? value : 0.f);
  return (long)(v * 5.f + 0.001f);
}

}  // namespace

CMerrowDelays2Editor::CMerrowDelays2Editor(CTarnwellVST* effect)
    : CVSTEditor(effect), buttons(kButtonCount, nullptr), sliders(kSliderCount, nullptr), boxes(kBoxCount, nullptr) {
  stepOnPress = true;
}

CMerrowDelays2Editor::~CMerrowDelays2Editor() {
  if (frame) close();
}

bool CMerrowDelays2Editor::open(void* ptr) {
  CVSTEditor::open(ptr);
  setKnobMode(2);
  frame = new CFrame(CRect(0, 0, kWidth, kHeight), ptr, this);
  frame->setBackground(backgroundBitmap);

  addManageMenu(kManageMenu);
  CStaticText* name = addProgramNameText(kProgramName, nullptr, 1);
  name->setFont(kNormalFont);
  name->setFontColor(kProgramNameColour);
  addPresetMenu(kProgramName);
  const BitmapHandle previous(10300);
  addPreviousButton(kPrevious, previous);
  const BitmapHandle next(10301);
  addNextButton(kNext, next);
  addAboutMenu(kAboutMenu);

  const BitmapHandle menuBack(10007);
  orderMenu = new COptionMenu(kOrderMenu, this, E::kFxMode, menuBack, nullptr, kOrderMenuStyle);
  for (const char* entry : kOrders) orderMenu->addEntry(entry);
  orderMenu->setFont(kNormalFont);
  orderMenu->setCurrent(orderEntry(tarnwellEffect->getParameter(E::kFxMode)));
  frame->addView(orderMenu);

  for (std::size_t i = 0; i < kButtonCount; ++i) {
    const BitmapHandle bitmap(kButtons[i].bitmap);
    buttons[i] = new COnOffButton(kButtons[i].rect, this, kButtons[i].tag, bitmap, 0);
    buttons[i]->setValue(tarnwellEffect->getParameter(kButtons[i].tag));
    frame->addView(buttons[i]);
  }
  const BitmapHandle waves(10004);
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
    sliders[i]->setDefaultValue(sliders[i]->getValue());
    frame->addView(sliders[i]);
  }
  for (std::size_t i = 0; i < kBoxCount; ++i) {
    const BoxRow& row = kBoxes[i];
    CNumberBox* box = makeMerrowNumberBox(row.rect, this, row.tag, backgroundBitmap, row.text, row.dragLength,
                                          kBoxText, tarnwellEffect->getParameter(row.tag));
    boxes[i] = box;
    frame->addView(box);
  }
  applyRateFormat();
  applyTempoFormat();

  const BitmapHandle lfoOn(10701);
  const BitmapHandle lfoOff(10700);
  const BitmapHandle lfoMirrorOff(10702);
  lfoDisplays[0] = new CLFOMeter(kLfoDisplay, lfoOn, lfoOff, kSteps);
  lfoDisplays[1] = new CLFOMeter(kLfoMirror, lfoOff, lfoMirrorOff, kSteps);
  lfoDisplays[1]->setValue(1.f);
  frame->addView(lfoDisplays[0]);
  frame->addView(lfoDisplays[1]);

  const BitmapHandle lit(10501);
  const BitmapHandle unlit(10500);
  for (int k = 0; k < 4; ++k) {
    meters[k] = new CVuMeter(kLevelMeters[k], lit, unlit, kSteps, kVertical);
    frame->addView(meters[k]);
  }

  finishOpen();
  return true;
}

void CMerrowDelays2Editor::applyRateFormat() {
  if (CNumberBox* box = getBox(E::kLfoRate))
    box->setStringConvert(tarnwellEffect->getParameter(E::kLfoSync) != 0.f ? formatBarDivision : formatHertzLfo);
}

void CMerrowDelays2Editor::applyTempoFormat() {
  COnOffButton* sync = getButton(E::kDelaySync);
  if (CNumberBox* box = getBox(E::kDelayTempo))
    box->setStringConvert(sync && sync->getValue() > 0.5f ? delaysSyncText : delaysTempoText);
}

void CMerrowDelays2Editor::clearPointers() {
  for (COnOffButton*& c : buttons) c = nullptr;
  for (CVerticalMerrowSlider*& c : sliders) c = nullptr;
  for (CNumberBox*& c : boxes) c = nullptr;
  for (CVuMeter*& m : meters) m = nullptr;
  for (CLFOMeter*& m : lfoDisplays) m = nullptr;
  for (CHorizontalSwitch*& s : timeSwitches) s = nullptr;
  waveSwitch = nullptr;
  orderMenu = nullptr;
}

void CMerrowDelays2Editor::close() {
  CVSTEditor::close();
  clearPointers();
}

COnOffButton* CMerrowDelays2Editor::getButton(VstInt32 tag) const { return controlForTag(kButtons, buttons, tag); }

CVerticalMerrowSlider* CMerrowDelays2Editor::getSlider(VstInt32 tag) const { return controlForTag(kSliders, sliders, tag); }

CNumberBox* CMerrowDelays2Editor::getBox(VstInt32 tag) const { return controlForTag(kBoxes, boxes, tag); }

void CMerrowDelays2Editor::setParameter(VstInt32 index, float value) {
  if (!frame || !editorOpen) return;
  if (COnOffButton* b = getButton(index)) b->setValue(value);
  if (CVerticalMerrowSlider* s = getSlider(index)) s->setValue(value);
  if (CNumberBox* b = getBox(index)) b->setValue(value);
  if (index == E::kLfoWave && waveSwitch) waveSwitch->setValue(value);
  if (index == E::kLeftTime && timeSwitches[0]) timeSwitches[0]->setValue(value);
  if (index == E::kRightTime && timeSwitches[1]) timeSwitches[1]->setValue(value);
  if (index == E::kFxMode && orderMenu) orderMenu->setCurrent(orderEntry(value));
  if (index == E::kLfoSync) applyRateFormat();
  if (index == E::kDelaySync) applyTempoFormat();
  frame->setDirty();
}

void CMerrowDelays2Editor::valueChanged(CControl* control) {
  if (control && control == orderMenu) {
    tarnwellEffect->setParameterAutomated(E::kFxMode, (float)orderMenu->getCurrent() * 0.2f);
    return;
  }
  CVSTEditor::valueChanged(control);
}

void CMerrowDelays2Editor::idle() {
  if (!editorOpen) return;
  CVSTEditor::idle();
  for (int k = 0; k < 4; ++k)
    if (meters[k]) meters[k]->setValue(tarnwellEffect->getParameter(E::kFirstMeterIndex + k));
  const float lfo = tarnwellEffect->getParameter(E::kFirstMeterIndex + 4);
  if (lfoDisplays[0]) lfoDisplays[0]->setValue(lfo);
  if (lfoDisplays[1]) lfoDisplays[1]->setValue(1.f - lfo);
}
