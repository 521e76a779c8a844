/*
 * Lays out the phaser's window from fixed tables and passes parameter changes on to its controls.
 * open creates the frame before anything is added, then places the preset row, buttons, wave
 * switch, sliders, boxes and displays, and calls finishOpen last. Sliders and boxes are tied to
 * parameters by the tags in their rows; the wave switch is held here and updated separately in
 * setParameter. The rate box changes its text format with LFO Sync.
 */
#include "CMerrowPhase2Editor.h"

#include "MerrowControls.h"

#include "CBitmap.h"
#include "CFrame.h"
#include "CMerrowPhase2Effect.h"
#include "CNumberBox.h"
#include "COnOffButton.h"
#include "CTarnwellVST.h"
#include "CVerticalMerrowSlider.h"
#include "CVerticalSwitch.h"
#include "MerrowPhase2Texts.h"
#include "ValueFormatters.h"

namespace {

using E = CMerrowPhase2Effect;

const CColor kBoxText = {0, 0, 0, 255};


const MerrowButtonRow kButtons[] = {
    {E::kBypass, 10303, CRect(538, 389, 616, 411)},        {E::kLfoSync, 10002, CRect(319, 71, 373, 102)},
    {E::kDigitalAnalog, 10005, CRect(278, 216, 336, 247)}, {E::kInvertFeed, 10006, CRect(278, 257, 336, 288)},
    {E::kPeakLimit, 10007, CRect(278, 311, 336, 342)},
};
const MerrowSliderRow kSliders[] = {
    {E::kLfoRate, CRect(264, 121, 269, 165), 0.f, 4},     {E::kLfoDepth, CRect(364, 121, 369, 165), 0.f, 1},
    {E::kPhaserStage, CRect(141, 230, 146, 274), 0.f, 5}, {E::kResonance, CRect(241, 230, 246, 274), 0.f, 1},
    {E::kStereoWidth, CRect(440, 230, 445, 274), 0.f, 3}, {E::kLowContour, CRect(141, 297, 146, 341), 0.f, 7},
    {E::kHighContour, CRect(241, 297, 246, 341), 0.f, 4}, {E::kOverdrive, CRect(440, 297, 445, 341), 0.f, 4},
};
// Output Level and Mix have a box but no row in kSliders. The rate box starts with the Hertz
// format, which applyRateFormat replaces when sync is on.
const MerrowBoxRow kBoxes[] = {
    {E::kLfoRate, CRect(188, 134, 262, 162), formatHertzLfo, 600, kBoxText},
    {E::kLfoDepth, CRect(288, 134, 362, 162), formatPercentOrOff, 600, kBoxText},
    {E::kPhaserStage, CRect(65, 244, 139, 272), phaseStageText, 600, kBoxText},
    {E::kResonance, CRect(165, 244, 239, 272), formatPercentOrOff, 400, kBoxText},
    {E::kStereoWidth, CRect(364, 244, 438, 272), phaseWidthText, 600, kBoxText},
    {E::kLowContour, CRect(65, 311, 139, 339), formatHertzContour, 600, kBoxText},
    {E::kHighContour, CRect(165, 311, 239, 339), formatHertzContour, 600, kBoxText},
    {E::kOverdrive, CRect(364, 311, 438, 339), formatPercentOrOff, 600, kBoxText},
    {E::kOutputLevel, CRect(538, 68, 613, 87), formatDecibels48, 300, kBoxText},
    {E::kMix, CRect(538, 108, 613, 127), formatPercent, 300, kBoxText},
};
// Taken from the tables, so a new row changes both the count given to the base constructor and the
// one used in open.
constexpr std::size_t kButtonCount = sizeof(kButtons) / sizeof(kButtons[0]);
constexpr std::size_t kSliderCount = sizeof(kSliders) / sizeof(kSliders[0]);
constexpr std::size_t kBoxCount = sizeof(kBoxes) / sizeof(kBoxes[0]);

const MerrowPresetRow kPresetRow = {CRect(109, 20, 148, 37), CRect(171, 22, 341, 36), CRect(150, 20, 169, 38),
                                   CRect(344, 20, 363, 38), CRect(364, 20, 403, 37)};
const CRect kWave(392, 85, 413, 151);
const CRect kLfoDisplay(437, 72, 441, 117);
// Lies directly below kLfoDisplay with the same height of 45 and a gap of 2.
const CRect kLfoMirror(437, 119, 441, 164);
const CRect kLevelMeters[4] = {CRect(538, 162, 545, 363), CRect(551, 162, 558, 363), CRect(592, 162, 599, 363),
                               CRect(605, 162, 612, 363)};
// Serves as both the number of switch positions and the number of bitmap frames, so the wave
// bitmap needs one frame for each position.
const long kWavePositions = 5;

}  // namespace

CMerrowPhase2Editor::CMerrowPhase2Editor(CTarnwellVST* effect)
    : CMerrowEditor(effect, kButtonCount, kSliderCount, kBoxCount) {
  stepOnPress = true;
}

CMerrowPhase2Editor::~CMerrowPhase2Editor() {
  if (frame) close();
}

bool CMerrowPhase2Editor::open(void* ptr) {
  openFrame(ptr, kWidth, kHeight);
  addPresetRow(kPresetRow);
  addButtons(kButtons, kButtonCount);
  const BitmapHandle waves(10004);
  waveSwitch = new CVerticalSwitch(kWave, this, E::kLfoWave, kWavePositions, kWave.height(), kWavePositions, waves);
  waveSwitch->setValue(tarnwellEffect->getParameter(E::kLfoWave));
  frame->addView(waveSwitch);

  addBarSliders(kSliders, kSliderCount);
  addNumberBoxes(kBoxes, kBoxCount);
  // Needs the boxes from addNumberBoxes, as it looks up the rate box by its tag.
  applyRateFormat();

  addLfoDisplays(kLfoDisplay, kLfoMirror);
  addLevelMeters(kLevelMeters);

  finishOpen();
  return true;
}

// Any sync value other than exactly zero shows bar divisions.
void CMerrowPhase2Editor::applyRateFormat() {
  if (CNumberBox* box = getBox(E::kLfoRate))
    box->setStringConvert(tarnwellEffect->getParameter(E::kLfoSync) != 0.f ? formatBarDivision : formatHertzLfo);
}

void CMerrowPhase2Editor::setParameter(VstInt32 index, float value) {
  // Changes that arrive without an open window are dropped here; open reads the wave and the sync
  // state from the effect again.
  if (!frame || !editorOpen) return;
  showParameter(index, value);
  if (index == E::kLfoWave && waveSwitch) waveSwitch->setValue(value);
  // applyRateFormat asks the effect for the sync state, so the new setting must be stored there
  // before this call.
  if (index == E::kLfoSync) applyRateFormat();
  frame->setDirty();
}
