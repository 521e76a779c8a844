#include "CSkarnChannelEditor.h"

#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CHorizontalSlider.h"
#include "CHorizontalSwitch.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CStaticText.h"
#include "CVerticalSwitch.h"
#include "CTarnwellVST.h"

const CColor CSkarnChannelEditor::kStatusColour = {187, 187, 187, 255};
const CColor CSkarnChannelEditor::kProgramNameColour = {127, 127, 127, 255};

namespace {

const CRect kSaveMenu(252, 6, 291, 23);
const CRect kProgramName(314, 7, 484, 21);
const CRect kPrevious(293, 6, 312, 24);
const CRect kNext(487, 6, 506, 24);
const CRect kAboutMenu(507, 6, 546, 22);
const CRect kStatusLine(555, 5, 738, 26);

}  // namespace

CSkarnChannelEditor::CSkarnChannelEditor(CTarnwellVST* effect, const SkarnChannelLayout& editorLayout)
    : CVSTEditor(effect), layout(editorLayout), controls(editorLayout.controlCount, nullptr) {}

CSkarnChannelEditor::~CSkarnChannelEditor() {
  if (frame) close();
}

void CSkarnChannelEditor::convertStatus(float value, char* text, void* editor) {
  CSkarnChannelEditor* self = static_cast<CSkarnChannelEditor*>(editor);
  text[0] = 0;
  self->statusText(self->statusIndex, value, text);
}

CControl* CSkarnChannelEditor::makeControl(const SkarnChannelControlRow& row) {
  const BitmapHandle bitmap(row.bitmap);
  const CRect& r = row.rect;
  const CCoord imageHeight = r.bottom - r.top;
  CControl* control = nullptr;
  switch (row.kind) {
    case SkarnChannelControlKind::kOnOffButton:
      control = new COnOffButton(r, this, row.tag, bitmap);
      break;
    case SkarnChannelControlKind::kKnob: {
      // The skin paints a knob's surroundings green.
      bitmap->setTransparentColor(kGreenCColor);
      CAnimKnob* knob = new CAnimKnob(r, this, row.tag, row.frames, imageHeight, bitmap);
      knob->setTransparency(true);
      control = knob;
      break;
    }
    case SkarnChannelControlKind::kHorizontalSwitch:
      control = new CHorizontalSwitch(r, this, row.tag, row.frames, imageHeight, row.frames, bitmap);
      break;
    case SkarnChannelControlKind::kVerticalSwitch:
      control = new CVerticalSwitch(r, this, row.tag, row.frames, imageHeight, row.frames, bitmap);
      break;
    case SkarnChannelControlKind::kHorizontalSlider: {
      const BitmapHandle handle(row.secondBitmap);
      control =
          new CHorizontalSlider(r, this, row.tag, row.handleFirst, row.handleLast, handle, bitmap, CPoint(0, 0), kLeft);
      break;
    }
    case SkarnChannelControlKind::kMovie:
      control = new CMovieBitmap(r, this, row.tag, row.frames, imageHeight, bitmap);
      break;
  }
  return control;
}

bool CSkarnChannelEditor::open(void* ptr) {
  CVSTEditor::open(ptr);
  setKnobMode(kLinearMode);
  frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
  frame->setBackground(backgroundBitmap);
  // Loaded with the others; no control shows it.
  const BitmapHandle unused(kSkarnChannelUnusedBitmap);

  addManageMenu(kSaveMenu);
  CStaticText* name = addProgramNameText(kProgramName);
  name->setFont(kNormalFont);
  name->setFontColor(kProgramNameColour);
  addPresetMenu(kProgramName);
  const BitmapHandle previous(kSkarnChannelPreviousBitmap);
  addPreviousButton(kPrevious, previous);
  const BitmapHandle next(kSkarnChannelNextBitmap);
  addNextButton(kNext, next);
  addAboutMenu(kAboutMenu);

  statusDisplay = new CParamDisplay(kStatusLine, backgroundBitmap);
  statusDisplay->setBackOffset(CPoint(kStatusLine.left, kStatusLine.top));
  statusDisplay->setHoriAlign(kLeftText);
  statusDisplay->setFont(kNormalFontSmaller);
  statusDisplay->setFontColor(kStatusColour);
  statusDisplay->setStringConvert(&CSkarnChannelEditor::convertStatus, this);
  statusDisplay->setValue(tarnwellEffect->getParameter(statusIndex));
  frame->addView(statusDisplay);

  for (std::size_t i = 0; i < layout.controlCount; ++i) {
    const SkarnChannelControlRow& row = layout.controls[i];
    CControl* control = makeControl(row);
    control->setValue(tarnwellEffect->getParameter(row.tag));
    const bool takesDefault =
        row.kind == SkarnChannelControlKind::kKnob || row.kind == SkarnChannelControlKind::kHorizontalSlider ||
        row.kind == SkarnChannelControlKind::kVerticalSwitch;
    if (takesDefault) control->setDefaultValue(control->getValue());
    if (row.kind != SkarnChannelControlKind::kMovie && row.tag >= 0 && row.tag < numParams())
      parameterControls[(size_t)row.tag] = control;
    controls[i] = control;
    frame->addView(control);
  }
  finishOpen();
  return true;
}

void CSkarnChannelEditor::close() {
  CVSTEditor::close();
  for (CControl*& c : controls) c = nullptr;
  statusDisplay = nullptr;
}

CControl* CSkarnChannelEditor::getControlByTag(VstInt32 tag, SkarnChannelControlKind kind) const {
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i] && layout.controls[i].tag == tag && layout.controls[i].kind == kind) return controls[i];
  return nullptr;
}

void CSkarnChannelEditor::idle() {
  if (!editorOpen) return;
  CVSTEditor::idle();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (!controls[i] || layout.controls[i].kind != SkarnChannelControlKind::kMovie) continue;
    const float value = tarnwellEffect->getParameter(layout.controls[i].tag);
    if (value != controls[i]->getValue()) {
      controls[i]->setValue(value);
      controls[i]->setDirty();
    }
  }
}

void CSkarnChannelEditor::setParameter(VstInt32 index, float value) {
  if (!editorOpen || !frame) return;
  statusIndex = index;
  if (CControl* control = getParameterControl(index)) {
    control->setValue(value);
    statusDisplay->setValue(value);
  }
  statusDisplay->setDirty();
  frame->setDirty();
}
