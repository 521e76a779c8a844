#include "CMerrowDynamicsEditor.h"

#include "CBitmap.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CNumberBox.h"
#include "COnOffButton.h"
#include "CStaticText.h"
#include "CTarnwellVST.h"
#include "CVerticalMerrowSlider.h"
#include "CVuMeter.h"

namespace {

// The preset row along the top edge.
const CRect kManageMenu(88, 21, 127, 38);
const CRect kProgramName(150, 22, 320, 36);
const CRect kPrevious(129, 21, 148, 39);
const CRect kNext(323, 21, 342, 39);
const CRect kAboutMenu(343, 21, 382, 38);
const long kProgramNameStyle = 1;

const CRect kLevelMeters[4] = {CRect(490, 132, 497, 333), CRect(503, 132, 510, 333), CRect(544, 132, 551, 333),
                               CRect(557, 132, 564, 333)};
// The meters' getParameter indexes lie this far above the parameter count.
const VstInt32 kFirstMeterOffset = 6;

const long kSliderSpareA = 0;
const long kSliderSpareB = 15;
const long kBoxStyle = 0;

}  // namespace

const CColor CMerrowDynamicsEditor::kProgramNameColour = {127, 127, 127, 255};

CMerrowDynamicsEditor::CMerrowDynamicsEditor(CTarnwellVST* effect, const MerrowEditorLayout& editorLayout)
    : CVSTEditor(effect),
      layout(editorLayout),
      buttons(editorLayout.buttonCount, nullptr),
      sliders(editorLayout.sliderCount, nullptr),
      boxes(editorLayout.boxCount, nullptr) {}

CMerrowDynamicsEditor::~CMerrowDynamicsEditor() {
  if (frame) close();
}

bool CMerrowDynamicsEditor::open(void* ptr) {
  CVSTEditor::open(ptr);
  setKnobMode(2);
  frame = new CFrame(CRect(0, 0, kWidth, kHeight), ptr, this);
  frame->setBackground(backgroundBitmap);

  addManageMenu(kManageMenu);
  CStaticText* name = addProgramNameText(kProgramName, nullptr, kProgramNameStyle);
  name->setFont(kNormalFont);
  name->setFontColor(kProgramNameColour);
  addPresetMenu(kProgramName);
  const BitmapHandle previous(kMerrowPreviousBitmap);
  addPreviousButton(kPrevious, previous);
  const BitmapHandle next(kMerrowNextBitmap);
  addNextButton(kNext, next);
  addAboutMenu(kAboutMenu);

  for (std::size_t i = 0; i < layout.buttonCount; ++i) {
    const MerrowButtonRow& row = layout.buttons[i];
    const BitmapHandle bitmap(row.bitmap);
    COnOffButton* button = new COnOffButton(row.rect, this, row.tag, bitmap, 0);
    button->setValue(tarnwellEffect->getParameter(row.tag));
    buttons[i] = button;
    frame->addView(button);
  }
  for (std::size_t i = 0; i < layout.sliderCount; ++i) {
    const MerrowSliderRow& row = layout.sliders[i];
    CVerticalMerrowSlider* slider = new CVerticalMerrowSlider(row.rect, this, row.tag, row.origin, CPoint(0, 0),
                                                              row.colourType, kSliderSpareA, kSliderSpareB);
    slider->setValue(tarnwellEffect->getParameter(row.tag));
    slider->setDefaultValue(slider->getValue());
    sliders[i] = slider;
    frame->addView(slider);
  }
  for (std::size_t i = 0; i < layout.boxCount; ++i) {
    const MerrowBoxRow& row = layout.boxes[i];
    CNumberBox* box = new CNumberBox(row.rect, this, row.tag, backgroundBitmap, kBoxStyle, CNumberBox::kDragVertical);
    box->setBackOffset(CPoint(row.rect.left, row.rect.top));
    box->setHoriAlign(kCenterText);
    box->setFont(kNormalFont);
    box->setFontColor(row.fontColour);
    box->setStringConvert(row.text);
    box->setDragRange(row.dragLength);
    box->setValue(tarnwellEffect->getParameter(row.tag));
    box->setDefaultValue(box->getValue());
    boxes[i] = box;
    frame->addView(box);
  }
  const BitmapHandle levelLit(kMerrowLevelLitBitmap);
  const BitmapHandle levelUnlit(kMerrowLevelUnlitBitmap);
  for (int k = kInputLeftMeter; k <= kOutputRightMeter; ++k) {
    meters[k] = new CVuMeter(kLevelMeters[k], levelLit, levelUnlit, kMeterSegments, kVertical);
    frame->addView(meters[k]);
  }
  const BitmapHandle gainLit(kMerrowGainLitBitmap);
  const BitmapHandle gainUnlit(kMerrowGainUnlitBitmap);
  meters[kGainMeter] = new CVuMeter(layout.gainMeter, gainLit, gainUnlit, kMeterSegments, kVertical);
  frame->addView(meters[kGainMeter]);

  finishOpen();
  return true;
}

void CMerrowDynamicsEditor::clearPointers() {
  for (COnOffButton*& c : buttons) c = nullptr;
  for (CVerticalMerrowSlider*& c : sliders) c = nullptr;
  for (CNumberBox*& c : boxes) c = nullptr;
  for (CVuMeter*& m : meters) m = nullptr;
}

void CMerrowDynamicsEditor::close() {
  CVSTEditor::close();
  clearPointers();
}

COnOffButton* CMerrowDynamicsEditor::getButton(VstInt32 tag) const {
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (layout.buttons[i].tag == tag) return buttons[i];
  return nullptr;
}

CVerticalMerrowSlider* CMerrowDynamicsEditor::getSlider(VstInt32 tag) const {
  for (std::size_t i = 0; i < sliders.size(); ++i)
    if (layout.sliders[i].tag == tag) return sliders[i];
  return nullptr;
}

CNumberBox* CMerrowDynamicsEditor::getBox(VstInt32 tag) const {
  for (std::size_t i = 0; i < boxes.size(); ++i)
    if (layout.boxes[i].tag == tag) return boxes[i];
  return nullptr;
}

void CMerrowDynamicsEditor::setParameter(VstInt32 index, float value) {
  if (!frame || !editorOpen) return;
  if (COnOffButton* b = getButton(index)) b->setValue(value);
  if (CVerticalMerrowSlider* s = getSlider(index)) s->setValue(value);
  if (CNumberBox* b = getBox(index)) b->setValue(value);
  frame->setDirty();
}

void CMerrowDynamicsEditor::idle() {
  if (!editorOpen) return;
  CVSTEditor::idle();
  const VstInt32 first = tarnwellEffect->getNumParams() + kFirstMeterOffset;
  for (int k = 0; k < kMeterSlots; ++k) {
    if (meters[k]) meters[k]->setValue(tarnwellEffect->getParameter(first + k));
  }
}
