/*
 * Builds the plug-in's window from constant tables and keeps the room-dependent parts in step with
 * the effect. open creates the frame, hands the tables to the base class helpers and adds the room
 * switch, which is built by hand here. Later changes arrive through setParameter, which passes
 * them to showParameter and, for the room, also updates the switch and the reverb time text. That
 * text depends on two parameters, so applyRoomTimeText picks its formatter from the room the
 * effect currently holds.
 */
#include "CMerrowVerb2Editor.h"

#include "MerrowControls.h"

#include "CBitmap.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CMerrowVerb2Effect.h"
#include "CNumberBox.h"
#include "COnOffButton.h"
#include "CTarnwellVST.h"
#include "CVerticalMerrowSlider.h"
#include "MerrowVerb2Texts.h"
#include "ValueFormatters.h"

namespace {

using E = CMerrowVerb2Effect;


const CColor kBlack = {0, 0, 0, 255};
const CColor kLevelText = {179, 196, 214, 255};

const MerrowButtonRow kButtons[] = {
    {E::kBypass, 10303, CRect(537, 394, 615, 416)},      {E::kEqOnOff, 10003, CRect(48, 91, 69, 101)},
    {E::kPreDelayOnOff, 10003, CRect(48, 185, 69, 195)}, {E::kEqPost, 10002, CRect(392, 92, 446, 123)},
    {E::kFiltersOnOff, 10003, CRect(48, 301, 69, 311)},
};

// Column k lies 100 pixels to the right of column k - 1, with the slider just right of its box:
// for k = 2 the box spans x 273 to 350 and the slider 353 to 358.
CRect sliderRect(int k, CCoord top) { return CRect(153 + 100 * k, top, 158 + 100 * k, top + 44); }
CRect boxRect(int k, CCoord top) { return CRect(73 + 100 * k, top, 150 + 100 * k, top + 28); }

const MerrowSliderRow kSliders[] = {
    {E::kBass, sliderRect(0, 86), 0.5f, 3},        {E::kMiddle, sliderRect(1, 86), 0.5f, 3},
    {E::kTreble, sliderRect(2, 86), 0.5f, 3},      {E::kPreDelay, sliderRect(0, 180), 0.f, 2},
    {E::kReverbTime, sliderRect(1, 180), 0.f, 6},  {E::kDamper, sliderRect(2, 180), 0.f, 1},
    {E::kStereoWidth, sliderRect(3, 180), 0.f, 3}, {E::kHighPass, sliderRect(0, 296), 0.f, 0},
    {E::kLowPass, sliderRect(1, 296), 1.f, 0},     {E::kReverbLevel, sliderRect(2, 296), 0.f, 3},
    {E::kDryLevel, sliderRect(3, 296), 0.f, 7},
};
// The medium-room formatter on kReverbTime is only a start value; applyRoomTimeText replaces it
// while open is still running.
const MerrowBoxRow kBoxes[] = {
    {E::kBass, boxRect(0, 104), verbEqDecibels, 600, kBlack},
    {E::kMiddle, boxRect(1, 104), verbEqDecibels, 600, kBlack},
    {E::kTreble, boxRect(2, 104), verbEqDecibels, 600, kBlack},
    {E::kPreDelay, boxRect(0, 198), formatMilliseconds200, 600, kBlack},
    {E::kReverbTime, boxRect(1, 198), verbMediumRoomTime, 600, kBlack},
    {E::kDamper, boxRect(2, 198), formatScale10, 600, kBlack},
    {E::kStereoWidth, boxRect(3, 198), formatPercent, 600, kBlack},
    {E::kHighPass, CRect(73, 315, 150, 343), verbHighPassText, 600, kBlack},
    {E::kLowPass, CRect(173, 315, 250, 343), verbLowPassText, 600, kBlack},
    {E::kReverbLevel, CRect(273, 315, 350, 343), formatPercent, 600, kBlack},
    {E::kDryLevel, CRect(373, 315, 450, 343), formatPercent, 600, kBlack},
    {E::kInputLevel, CRect(539, 69, 614, 88), verbLevelDecibels, 300, kLevelText},
    {E::kOutputLevel, CRect(539, 111, 614, 130), verbLevelDecibels, 300, kLevelText},
};
// Taken from the tables, so a new row reaches both the constructor and open without a count to
// edit.
constexpr std::size_t kButtonCount = sizeof(kButtons) / sizeof(kButtons[0]);
constexpr std::size_t kSliderCount = sizeof(kSliders) / sizeof(kSliders[0]);
constexpr std::size_t kBoxCount = sizeof(kBoxes) / sizeof(kBoxes[0]);

const MerrowPresetRow kPresetRow = {CRect(111, 21, 150, 38), CRect(173, 22, 343, 36), CRect(152, 21, 171, 39),
                                   CRect(346, 21, 365, 39), CRect(366, 21, 405, 38)};
const CRect kRoomSwitch(341, 380, 478, 404);
const CRect kLevelMeters[4] = {CRect(538, 167, 545, 368), CRect(551, 167, 558, 368), CRect(592, 167, 599, 368),
                               CRect(605, 167, 612, 368)};
const long kRoomPositions = 3;

}  // namespace

CMerrowVerb2Editor::CMerrowVerb2Editor(CTarnwellVST* effect)
    : CMerrowEditor(effect, kButtonCount, kSliderCount, kBoxCount) {}

CMerrowVerb2Editor::~CMerrowVerb2Editor() {
  // Closed here because in the base destructor a virtual call would no longer reach this class's
  // clearOwnPointers.
  if (frame) close();
}

bool CMerrowVerb2Editor::open(void* ptr) {
  openFrame(ptr, kWidth, kHeight);
  addPresetRow(kPresetRow);

  addButtons(kButtons, kButtonCount);
  addBarSliders(kSliders, kSliderCount);
  addNumberBoxes(kBoxes, kBoxCount);
  applyRoomTimeText();

  const BitmapHandle rooms(10004);
  roomSwitch = new CHorizontalSwitch(kRoomSwitch, this, E::kRevSize, kRoomPositions, kRoomSwitch.height(),
                                     kRoomPositions, rooms);
  // The switch takes the 0 to 1 parameter value, whereas applyRoomTimeText reads the definition's
  // 0, 1 or 2.
  roomSwitch->setValue(tarnwellEffect->getParameter(E::kRevSize));
  frame->addView(roomSwitch);

  addLevelMeters(kLevelMeters);

  finishOpen();
  return true;
}

// The "Reverb Time" text follows the room the effect's "Rev-Size" holds.
void CMerrowVerb2Editor::applyRoomTimeText() {
  CNumberBox* box = getBox(E::kReverbTime);
  if (!box) return;
  const float room = tarnwellEffect->getDefinition(E::kRevSize)->value;
  // Only exactly 2 and 1 select large and medium; the rest reads as small. A Reverb Time of 36 %
  // shows 0.8, 2.7 or 6.2 Sec for small, medium and large.
  box->setStringConvert(room == 2.f ? verbLargeRoomTime : room == 1.f ? verbMediumRoomTime : verbSmallRoomTime);
  box->setDirty();
}

void CMerrowVerb2Editor::setParameter(VstInt32 index, float value) {
  // A change that comes while the window is not open is dropped; the next open reads the room from
  // the effect again.
  if (!frame || !editorOpen) return;
  showParameter(index, value);
  if (index == E::kRevSize) {
    if (roomSwitch) roomSwitch->setValue(value);
    // The text comes from the effect's definition, not from value, so the effect must already hold
    // the new room.
    applyRoomTimeText();
  }
  frame->setDirty();
}
