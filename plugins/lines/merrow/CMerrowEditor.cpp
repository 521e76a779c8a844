/*
 * Supplies the window parts that the Merrow editors share: frame, preset row, buttons, sliders,
 * number boxes, meters and LFO displays. A derived editor calls openFrame first and then the add
 * methods, which create controls with their current values and keep pointers to them.
 * showParameter finds controls by tag, while idle polls the effect for meter and LFO levels. close
 * drops the pointers, so that nothing reaches a control of a closed window.
 */
#include "CMerrowEditor.h"

#include "CBitmap.h"
#include "CFrame.h"
#include "CLFOMeter.h"
#include "CMerrowEffect.h"
#include "CFontDesc.h"
#include "CNumberBox.h"
#include "COnOffButton.h"
#include "CStaticText.h"
#include "CVerticalMerrowSlider.h"
#include "CVuMeter.h"
#include "MerrowControls.h"

namespace {

const long kSteps = 100;
const long kKnobMode = 2;
const long kProgramNameStyle = 1;
const CColor kProgramNameColour = {127, 127, 127, 255};

// Lists start out filled with null and return to null on close, so empty entries are skipped. The
// first match wins, and null means that no control has the tag.
template <class Control>
Control* withTag(const std::vector<Control*>& controls, VstInt32 tag) {
  for (Control* c : controls)
    if (c && c->getTag() == tag) return c;
  return nullptr;
}

// Reads the size from the picture, which therefore must not be null.
CRect pictureRect(const CPoint& at, CBitmap* picture) {
  return CRect(at.x, at.y, at.x + picture->getWidth(), at.y + picture->getHeight());
}

}  // namespace

CMerrowEditor::CMerrowEditor(CTarnwellVST* effect, std::size_t buttonCount,
                                                 std::size_t sliderCount, std::size_t boxCount)
    : CVSTEditor(effect), buttons(buttonCount, nullptr), sliders(sliderCount, nullptr), boxes(boxCount, nullptr) {}

// The base open runs before the frame is made, and the frame must exist before any add method uses
// it.
void CMerrowEditor::openFrame(void* ptr, CCoord width, CCoord height) {
  CVSTEditor::open(ptr);
  setKnobMode(kKnobMode);
  frame = new CFrame(CRect(0, 0, width, height), ptr, this);
  frame->setBackground(backgroundBitmap);
}

void CMerrowEditor::addPresetRow(const MerrowPresetRow& row) {
  addManageMenu(row.manageMenu);
  CStaticText* name = addProgramNameText(row.programName, nullptr, kProgramNameStyle);
  name->setFont(kNormalFont);
  name->setFontColor(kProgramNameColour);
  // The menu gets the same rectangle as the program name and is added after it.
  addPresetMenu(row.programName);
  const BitmapHandle previous(kMerrowPreviousBitmap);
  addPreviousButton(row.previous, previous);
  const BitmapHandle next(kMerrowNextBitmap);
  addNextButton(row.next, next);
  addAboutMenu(row.aboutMenu);
}

void CMerrowEditor::addButtons(const MerrowButtonRow* rows, std::size_t count) {
  // The list was sized in the constructor, so rows beyond that size are dropped rather than
  // written past its end.
  for (std::size_t i = 0; i < count && i < buttons.size(); ++i) {
    const BitmapHandle bitmap(rows[i].bitmap);
    buttons[i] = new COnOffButton(rows[i].rect, this, rows[i].tag, bitmap, 0);
    buttons[i]->setValue(tarnwellEffect->getParameter(rows[i].tag));
    frame->addView(buttons[i]);
  }
}

void CMerrowEditor::addBarSliders(const MerrowSliderRow* rows, std::size_t count) {
  for (std::size_t i = 0; i < count && i < sliders.size(); ++i) {
    const MerrowSliderRow& row = rows[i];
    sliders[i] = makeMerrowBarSlider(row.rect, this, row.tag, row.origin, row.colourType,
                                     tarnwellEffect->getParameter(row.tag));
    frame->addView(sliders[i]);
  }
}

void CMerrowEditor::addNumberBoxes(const MerrowBoxRow* rows, std::size_t count) {
  for (std::size_t i = 0; i < count && i < boxes.size(); ++i) {
    const MerrowBoxRow& row = rows[i];
    boxes[i] = makeMerrowNumberBox(row.rect, this, row.tag, backgroundBitmap, row.text, row.dragLength,
                                   row.fontColour, tarnwellEffect->getParameter(row.tag));
    frame->addView(boxes[i]);
  }
}

void CMerrowEditor::addLevelMeters(const CRect (&rects)[4]) {
  const BitmapHandle lit(kMerrowLevelLitBitmap);
  const BitmapHandle unlit(kMerrowLevelUnlitBitmap);
  for (int k = 0; k < 4; ++k) {
    // The order of the rectangles matters: idle feeds meter k from the effect's meter slot k.
    meters[k] = new CVuMeter(rects[k], lit, unlit, kSteps, kVertical);
    frame->addView(meters[k]);
  }
}

void CMerrowEditor::addLevelMeters(const CPoint (&corners)[4]) {
  const BitmapHandle lit(kMerrowLevelLitBitmap);
  CRect rects[4];
  // Only corners are given here, so the lit picture sets the size of all four meters.
  for (int k = 0; k < 4; ++k) rects[k] = pictureRect(corners[k], lit);
  addLevelMeters(rects);
}

void CMerrowEditor::addLfoDisplays(const CRect& display, const CRect& mirror) {
  const BitmapHandle on(kMerrowLfoOnBitmap);
  const BitmapHandle off(kMerrowLfoOffBitmap);
  const BitmapHandle mirrorOff(kMerrowLfoMirrorOffBitmap);
  // CLFOMeter takes its own references to the pictures, so the displays do not depend on these
  // local handles.
  lfoDisplays[0] = new CLFOMeter(display, on, off, kSteps);
  // The mirror uses the first display's unlit picture as its lit one and shows the complement. The
  // starting values 0 and 1 already agree with that.
  lfoDisplays[1] = new CLFOMeter(mirror, off, mirrorOff, kSteps);
  lfoDisplays[0]->setValue(0.f);
  lfoDisplays[1]->setValue(1.f);
  frame->addView(lfoDisplays[0]);
  frame->addView(lfoDisplays[1]);
}

void CMerrowEditor::addLfoDisplays(const CPoint& display, const CPoint& mirror) {
  const BitmapHandle on(kMerrowLfoOnBitmap);
  const CRect displayRect = pictureRect(display, on), mirrorRect = pictureRect(mirror, on);
  addLfoDisplays(displayRect, mirrorRect);
}

COnOffButton* CMerrowEditor::getButton(VstInt32 tag) const { return withTag(buttons, tag); }

CVerticalMerrowSlider* CMerrowEditor::getSlider(VstInt32 tag) const { return withTag(sliders, tag); }

CNumberBox* CMerrowEditor::getBox(VstInt32 tag) const { return withTag(boxes, tag); }

// A setting may have both a slider and a number box, so all three kinds are tried; an index
// without a control changes nothing.
void CMerrowEditor::showParameter(VstInt32 index, float value) {
  if (COnOffButton* b = getButton(index)) b->setValue(value);
  if (CVerticalMerrowSlider* s = getSlider(index)) s->setValue(value);
  if (CNumberBox* b = getBox(index)) b->setValue(value);
}

// Entries are set to null but the lists keep their length, which the add methods rely on when the
// window opens again.
void CMerrowEditor::clearPointers() {
  for (COnOffButton*& c : buttons) c = nullptr;
  for (CVerticalMerrowSlider*& c : sliders) c = nullptr;
  for (CNumberBox*& c : boxes) c = nullptr;
  for (CVuMeter*& m : meters) m = nullptr;
  for (CLFOMeter*& m : lfoDisplays) m = nullptr;
  clearOwnPointers();
}

void CMerrowEditor::close() {
  CVSTEditor::close();
  clearPointers();
}

void CMerrowEditor::idle() {
  if (!editorOpen) return;
  CVSTEditor::idle();
  // Meter readings are fetched through getParameter at indexes past the real parameters: four
  // levels, then the LFO at first + 4.
  const VstInt32 first = tarnwellEffect->getNumParams() + CMerrowEffect::kMeterIndexOffset;
  for (int k = 0; k < 4; ++k)
    if (meters[k]) meters[k]->setValue(tarnwellEffect->getParameter(first + k));
  // An editor without LFO displays stops here and leaves the fifth slot unread.
  if (!lfoDisplays[0]) return;
  const float lfo = tarnwellEffect->getParameter(first + 4);
  lfoDisplays[0]->setValue(lfo);
  // For an LFO level of 0.3 the mirror is set to 0.7.
  if (lfoDisplays[1]) lfoDisplays[1]->setValue(1.f - lfo);
}
