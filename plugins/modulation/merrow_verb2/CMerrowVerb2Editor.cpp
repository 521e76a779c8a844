#include "CMerrowVerb2Editor.h"

#include "MerrowControls.h"

#include "CBitmap.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CMerrowVerb2Effect.h"
#include "CNumberBox.h"
#include "COnOffButton.h"
#include "CStaticText.h"
#include "CTarnwellVST.h"
#include "CVerticalMerrowSlider.h"
#include "CVuMeter.h"
#include "MerrowVerb2Texts.h"
#include "ValueFormatters.h"

namespace {

using E = CMerrowVerb2Effect;

struct ButtonRow {
  VstInt32 tag;
  long bitmap;
  CRect rect;
};
struct SliderRow {
  VstInt32 tag;
  CRect rect;
  long colourType;
  float fillOrigin;
};
struct BoxRow {
  VstInt32 tag;
  CRect rect;
  void (*text)(float, char*);
  long dragRange;
  CColor colour;
};

const CColor kBlack = {0, 0, 0, 255};
const CColor kLevelText = {179, 196, 214, 255};
const CColor kProgramNameColour = {127, 127, 127, 255};

const ButtonRow kButtons[] = {
    {E::kBypass, 10303, CRect(537, 394, 615, 416)},      {E::kEqOnOff, 10003, CRect(48, 91, 69, 101)},
    {E::kPreDelayOnOff, 10003, CRect(48, 185, 69, 195)}, {E::kEqPost, 10002, CRect(392, 92, 446, 123)},
    {E::kFiltersOnOff, 10003, CRect(48, 301, 69, 311)},
};

CRect sliderRect(int k, CCoord top) { return CRect(153 + 100 * k, top, 158 + 100 * k, top + 44); }
CRect boxRect(int k, CCoord top) { return CRect(73 + 100 * k, top, 150 + 100 * k, top + 28); }

const SliderRow kSliders[] = {
    {E::kBass, sliderRect(0, 86), 3, 0.5f},        {E::kMiddle, sliderRect(1, 86), 3, 0.5f},
    {E::kTreble, sliderRect(2, 86), 3, 0.5f},      {E::kPreDelay, sliderRect(0, 180), 2, 0.f},
    {E::kReverbTime, sliderRect(1, 180), 6, 0.f},  {E::kDamper, sliderRect(2, 180), 1, 0.f},
    {E::kStereoWidth, sliderRect(3, 180), 3, 0.f}, {E::kHighPass, sliderRect(0, 296), 0, 0.f},
    {E::kLowPass, sliderRect(1, 296), 0, 1.f},     {E::kReverbLevel, sliderRect(2, 296), 3, 0.f},
    {E::kDryLevel, sliderRect(3, 296), 7, 0.f},
};
const BoxRow kBoxes[] = {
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
constexpr std::size_t kButtonCount = sizeof(kButtons) / sizeof(kButtons[0]);
constexpr std::size_t kSliderCount = sizeof(kSliders) / sizeof(kSliders[0]);
constexpr std::size_t kBoxCount = sizeof(kBoxes) / sizeof(kBoxes[0]);

const CRect kManageMenu(111, 21, 150, 38);
const CRect kProgramName(173, 22, 343, 36);
const CRect kPrevious(152, 21, 171, 39);
const CRect kNext(346, 21, 365, 39);
const CRect kAboutMenu(366, 21, 405, 38);
const CRect kRoomSwitch(341, 380, 478, 404);
const CCoord kMeterLeft[4] = {538, 551, 592, 605};
const CCoord kMeterTop = 167;
const long kSegments = 100;
const long kRoomPositions = 3;

}  // namespace

CMerrowVerb2Editor::CMerrowVerb2Editor(CTarnwellVST* effect)
    : CVSTEditor(effect), buttons(kButtonCount, nullptr), sliders(kSliderCount, nullptr), boxes(kBoxCount, nullptr) {}

CMerrowVerb2Editor::~CMerrowVerb2Editor() {
  if (frame) close();
}

bool CMerrowVerb2Editor::open(void* ptr) {
  CVSTEditor::open(ptr);
  setKnobMode(2);
  frame = new CFrame(CRect(0, 0, kWidth, kHeight), ptr, this);
  frame->setBackground(backgroundBitmap);

  addManageMenu(kManageMenu);
  CStaticText* name = addProgramNameText(kProgramName, nullptr, 1);
  name->setFont(kNormalFont);
  name->setFontColor(kProgramNameColour);
  addPresetMenu(kProgramName);
  CBitmap* previous = new CBitmap(10300);
  addPreviousButton(kPrevious, previous);
  previous->forget();
  CBitmap* next = new CBitmap(10301);
  addNextButton(kNext, next);
  next->forget();
  addAboutMenu(kAboutMenu);

  for (std::size_t i = 0; i < kButtonCount; ++i) {
    CBitmap* bitmap = new CBitmap(kButtons[i].bitmap);
    buttons[i] = new COnOffButton(kButtons[i].rect, this, kButtons[i].tag, bitmap, 0);
    bitmap->forget();
    buttons[i]->setValue(tarnwellEffect->getParameter(kButtons[i].tag));
    frame->addView(buttons[i]);
  }
  for (std::size_t i = 0; i < kSliderCount; ++i) {
    const SliderRow& row = kSliders[i];
    sliders[i] = makeMerrowBarSlider(row.rect, this, row.tag, row.fillOrigin, row.colourType,
                                     tarnwellEffect->getParameter(row.tag));
    frame->addView(sliders[i]);
  }
  for (std::size_t i = 0; i < kBoxCount; ++i) {
    const BoxRow& row = kBoxes[i];
    CNumberBox* box = makeMerrowNumberBox(row.rect, this, row.tag, backgroundBitmap, row.text, row.dragRange,
                                          row.colour, tarnwellEffect->getParameter(row.tag));
    boxes[i] = box;
    frame->addView(box);
  }
  applyRoomTimeText();

  CBitmap* rooms = new CBitmap(10004);
  roomSwitch = new CHorizontalSwitch(kRoomSwitch, this, E::kRevSize, kRoomPositions, kRoomSwitch.height(),
                                     kRoomPositions, rooms);
  rooms->forget();
  roomSwitch->setValue(tarnwellEffect->getParameter(E::kRevSize));
  frame->addView(roomSwitch);

  CBitmap* lit = new CBitmap(10501);
  CBitmap* unlit = new CBitmap(10500);
  for (int k = 0; k < 4; ++k) {
    meters[k] = new CVuMeter(CRect(kMeterLeft[k], kMeterTop, kMeterLeft[k] + 7, kMeterTop + 201), lit, unlit, kSegments,
                             kVertical);
    frame->addView(meters[k]);
  }
  lit->forget();
  unlit->forget();

  finishOpen();
  return true;
}

// The "Reverb Time" text follows the room the effect's "Rev-Size" holds.
void CMerrowVerb2Editor::applyRoomTimeText() {
  CNumberBox* box = getBox(E::kReverbTime);
  if (!box) return;
  const float room = tarnwellEffect->getDefinition(E::kRevSize)->value;
  box->setStringConvert(room == 2.f ? verbLargeRoomTime : room == 1.f ? verbMediumRoomTime : verbSmallRoomTime);
  box->setDirty();
}

void CMerrowVerb2Editor::clearPointers() {
  for (COnOffButton*& c : buttons) c = nullptr;
  for (CVerticalMerrowSlider*& c : sliders) c = nullptr;
  for (CNumberBox*& c : boxes) c = nullptr;
  for (CVuMeter*& m : meters) m = nullptr;
  roomSwitch = nullptr;
}

void CMerrowVerb2Editor::close() {
  CVSTEditor::close();
  clearPointers();
}

COnOffButton* CMerrowVerb2Editor::getButton(VstInt32 tag) const { return controlForTag(kButtons, buttons, tag); }

CVerticalMerrowSlider* CMerrowVerb2Editor::getSlider(VstInt32 tag) const { return controlForTag(kSliders, sliders, tag); }

CNumberBox* CMerrowVerb2Editor::getBox(VstInt32 tag) const { return controlForTag(kBoxes, boxes, tag); }

void CMerrowVerb2Editor::setParameter(VstInt32 index, float value) {
  if (!frame || !editorOpen) return;
  if (COnOffButton* b = getButton(index)) b->setValue(value);
  if (CVerticalMerrowSlider* s = getSlider(index)) s->setValue(value);
  if (CNumberBox* b = getBox(index)) b->setValue(value);
  if (index == E::kRevSize) {
    if (roomSwitch) roomSwitch->setValue(value);
    applyRoomTimeText();
  }
  frame->setDirty();
}

void CMerrowVerb2Editor::idle() {
  if (!editorOpen) return;
  CVSTEditor::idle();
  for (int k = 0; k < 4; ++k)
    if (meters[k]) meters[k]->setValue(tarnwellEffect->getParameter(26 + k));
}
