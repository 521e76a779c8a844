#include "CMerrowPhase2Editor.h"

#include "MerrowControls.h"

#include "CBitmap.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CLFOMeter.h"
#include "CMerrowPhase2Effect.h"
#include "CNumberBox.h"
#include "COnOffButton.h"
#include "CStaticText.h"
#include "CTarnwellVST.h"
#include "CVerticalMerrowSlider.h"
#include "CVerticalSwitch.h"
#include "CVuMeter.h"
#include "MerrowPhase2Texts.h"
#include "ValueFormatters.h"

namespace {

using E = CMerrowPhase2Effect;

struct ButtonRow {
  VstInt32 tag;
  long bitmap;
  CRect rect;
};
struct SliderRow {
  VstInt32 tag;
  CRect rect;
  long colourType;
};
struct BoxRow {
  VstInt32 tag;
  CRect rect;
  void (*text)(float, char*);
  long dragLength;
};

const ButtonRow kButtons[] = {
    {E::kBypass, 10303, CRect(538, 389, 616, 411)},        {E::kLfoSync, 10002, CRect(319, 71, 373, 102)},
    {E::kDigitalAnalog, 10005, CRect(278, 216, 336, 247)}, {E::kInvertFeed, 10006, CRect(278, 257, 336, 288)},
    {E::kPeakLimit, 10007, CRect(278, 311, 336, 342)},
};
const SliderRow kSliders[] = {
    {E::kLfoRate, CRect(264, 121, 269, 165), 4},     {E::kLfoDepth, CRect(364, 121, 369, 165), 1},
    {E::kPhaserStage, CRect(141, 230, 146, 274), 5}, {E::kResonance, CRect(241, 230, 246, 274), 1},
    {E::kStereoWidth, CRect(440, 230, 445, 274), 3}, {E::kLowContour, CRect(141, 297, 146, 341), 7},
    {E::kHighContour, CRect(241, 297, 246, 341), 4}, {E::kOverdrive, CRect(440, 297, 445, 341), 4},
};
const BoxRow kBoxes[] = {
    {E::kLfoRate, CRect(188, 134, 262, 162), formatHertzLfo, 600},
    {E::kLfoDepth, CRect(288, 134, 362, 162), formatPercentOrOff, 600},
    {E::kPhaserStage, CRect(65, 244, 139, 272), phaseStageText, 600},
    {E::kResonance, CRect(165, 244, 239, 272), formatPercentOrOff, 400},
    {E::kStereoWidth, CRect(364, 244, 438, 272), phaseWidthText, 600},
    {E::kLowContour, CRect(65, 311, 139, 339), formatHertzContour, 600},
    {E::kHighContour, CRect(165, 311, 239, 339), formatHertzContour, 600},
    {E::kOverdrive, CRect(364, 311, 438, 339), formatPercentOrOff, 600},
    {E::kOutputLevel, CRect(538, 68, 613, 87), formatDecibels48, 300},
    {E::kMix, CRect(538, 108, 613, 127), formatPercent, 300},
};
constexpr std::size_t kButtonCount = sizeof(kButtons) / sizeof(kButtons[0]);
constexpr std::size_t kSliderCount = sizeof(kSliders) / sizeof(kSliders[0]);
constexpr std::size_t kBoxCount = sizeof(kBoxes) / sizeof(kBoxes[0]);

const CRect kManageMenu(109, 20, 148, 37);
const CRect kProgramName(171, 22, 341, 36);
const CRect kPrevious(150, 20, 169, 38);
const CRect kNext(344, 20, 363, 38);
const CRect kAboutMenu(364, 20, 403, 37);
const CRect kWave(392, 85, 413, 151);
const CRect kLfoDisplay(437, 72, 441, 117);
const CRect kLfoMirror(437, 119, 441, 164);
const CRect kLevelMeters[4] = {CRect(538, 162, 545, 363), CRect(551, 162, 558, 363), CRect(592, 162, 599, 363),
                               CRect(605, 162, 612, 363)};
const long kSteps = 100;
const long kWavePositions = 5;
const CColor kBoxText = {0, 0, 0, 255};
const CColor kProgramNameColour = {127, 127, 127, 255};

}  // namespace

CMerrowPhase2Editor::CMerrowPhase2Editor(CTarnwellVST* effect)
    : CVSTEditor(effect), buttons(kButtonCount, nullptr), sliders(kSliderCount, nullptr), boxes(kBoxCount, nullptr) {
  stepOnPress = true;
}

CMerrowPhase2Editor::~CMerrowPhase2Editor() {
  if (frame) close();
}

bool CMerrowPhase2Editor::open(void* ptr) {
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

  for (std::size_t i = 0; i < kSliderCount; ++i) {
    sliders[i] = makeMerrowBarSlider(kSliders[i].rect, this, kSliders[i].tag, 0.f, kSliders[i].colourType,
                                     tarnwellEffect->getParameter(kSliders[i].tag));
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

void CMerrowPhase2Editor::applyRateFormat() {
  if (CNumberBox* box = getBox(E::kLfoRate))
    box->setStringConvert(tarnwellEffect->getParameter(E::kLfoSync) != 0.f ? formatBarDivision : formatHertzLfo);
}

void CMerrowPhase2Editor::clearPointers() {
  for (COnOffButton*& c : buttons) c = nullptr;
  for (CVerticalMerrowSlider*& c : sliders) c = nullptr;
  for (CNumberBox*& c : boxes) c = nullptr;
  for (CVuMeter*& m : meters) m = nullptr;
  for (CLFOMeter*& m : lfoDisplays) m = nullptr;
  waveSwitch = nullptr;
}

void CMerrowPhase2Editor::close() {
  CVSTEditor::close();
  clearPointers();
}

COnOffButton* CMerrowPhase2Editor::getButton(VstInt32 tag) const { return controlForTag(kButtons, buttons, tag); }

CVerticalMerrowSlider* CMerrowPhase2Editor::getSlider(VstInt32 tag) const { return controlForTag(kSliders, sliders, tag); }

CNumberBox* CMerrowPhase2Editor::getBox(VstInt32 tag) const { return controlForTag(kBoxes, boxes, tag); }

void CMerrowPhase2Editor::setParameter(VstInt32 index, float value) {
  if (!frame || !editorOpen) return;
  if (COnOffButton* b = getButton(index)) b->setValue(value);
  if (CVerticalMerrowSlider* s = getSlider(index)) s->setValue(value);
  if (CNumberBox* b = getBox(index)) b->setValue(value);
  if (index == E::kLfoWave && waveSwitch) waveSwitch->setValue(value);
  if (index == E::kLfoSync) applyRateFormat();
  frame->setDirty();
}

void CMerrowPhase2Editor::idle() {
  if (!editorOpen) return;
  CVSTEditor::idle();
  for (int k = 0; k < 4; ++k)
    if (meters[k]) meters[k]->setValue(tarnwellEffect->getParameter(E::kFirstMeterIndex + k));
  const float lfo = tarnwellEffect->getParameter(E::kFirstMeterIndex + 4);
  if (lfoDisplays[0]) lfoDisplays[0]->setValue(lfo);
  if (lfoDisplays[1]) lfoDisplays[1]->setValue(1.f - lfo);
}
