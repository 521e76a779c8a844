#include "CSkarnDynamicsEditor.h"

#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CButtonMenu.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CSkarnDynamicsEffect.h"
#include "CStaticText.h"
#include "CVerticalSlider.h"

const CColor CSkarnDynamicsEditor::kStatusColour = {187, 187, 187, 255};
const CColor CSkarnDynamicsEditor::kProgramNameColour = {127, 127, 127, 255};

CSkarnDynamicsEditor::CSkarnDynamicsEditor(CSkarnDynamicsEffect* effect, const SkarnEditorLayout& editorLayout)
    : CVSTEditor(effect), skarnEffect(effect), layout(editorLayout), controls(editorLayout.controlCount, nullptr) {}

CSkarnDynamicsEditor::~CSkarnDynamicsEditor() {
  if (frame) close();
}

const SkarnBitmap* CSkarnDynamicsEditor::findBitmap(long id) const {
  for (std::size_t i = 0; i < layout.bitmapCount; ++i)
    if (layout.bitmaps[i].id == id) return &layout.bitmaps[i];
  return nullptr;
}

CRect CSkarnDynamicsEditor::rectOf(const SkarnControlRow& row) const {
  const SkarnBitmap* b = findBitmap(row.bitmap);
  const CCoord width = b ? b->width : 0, height = b ? b->frameHeight : 0;
  return CRect(row.left, row.top, row.left + width, row.top + height);
}

void CSkarnDynamicsEditor::convertStatus(float value, char* text, void* editor) {
  static_cast<CSkarnDynamicsEditor*>(editor)->statusText(value, text);
}

void CSkarnDynamicsEditor::statusText(float value, char* text) { skarnEffect->getStatusText(lastIndex, value, text); }

bool CSkarnDynamicsEditor::open(void* ptr) {
  CVSTEditor::open(ptr);
  frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
  frame->setBackground(backgroundBitmap);

  const SkarnPresetLayout& top = *layout.preset;
  addManageMenu(top.saveMenu);
  CStaticText* name = addProgramNameText(top.programName);
  name->setFont(kNormalFont);
  name->setFontColor(kProgramNameColour);
  addPresetMenu(top.programName);
  const SkarnBitmap* stepSize = findBitmap(kSkarnPreviousBitmap);
  const CCoord stepWidth = stepSize ? stepSize->width : 19, stepHeight = stepSize ? stepSize->frameHeight : 18;
  const BitmapHandle previous(kSkarnPreviousBitmap);
  addPreviousButton(CRect(top.previous.x, top.previous.y, top.previous.x + stepWidth, top.previous.y + stepHeight),
                    previous);
  const BitmapHandle next(kSkarnNextBitmap);
  addNextButton(CRect(top.next.x, top.next.y, top.next.x + stepWidth, top.next.y + stepHeight), next);
  addAboutMenu(top.aboutMenu);

  statusDisplay = new CParamDisplay(top.statusDisplay, backgroundBitmap);
  statusDisplay->setBackOffset(CPoint(top.statusDisplay.left, top.statusDisplay.top));
  statusDisplay->setHoriAlign(kLeftText);
  statusDisplay->setFont(kNormalFontSmaller);
  statusDisplay->setFontColor(kStatusColour);
  statusDisplay->setStringConvert(&CSkarnDynamicsEditor::convertStatus, this);
  statusDisplay->setValue(0.f);
  frame->addView(statusDisplay);

  for (std::size_t i = 0; i < layout.controlCount; ++i) {
    const SkarnControlRow& row = layout.controls[i];
    const SkarnBitmap* b = findBitmap(row.bitmap);
    const long frames = b ? b->frames : 1;
    const CCoord height = b ? b->frameHeight : 0;
    const CRect r = rectOf(row);
    const BitmapHandle bitmap(row.bitmap);
    CControl* control = nullptr;
    switch (row.kind) {
      case SkarnControlKind::kOnOffButton: control = new COnOffButton(r, this, row.tag, bitmap); break;
      case SkarnControlKind::kKnob: {
        bitmap->setTransparentColor(kGreenCColor);
        CAnimKnob* knob = new CAnimKnob(r, this, row.tag, frames, height, bitmap);
        knob->setTransparency(true);
        control = knob;
        break;
      }
      case SkarnControlKind::kHorizontalSwitch:
        control = new CHorizontalSwitch(r, this, row.tag, frames, height, frames, bitmap);
        break;
      case SkarnControlKind::kMovie: control = new CMovieBitmap(r, this, row.tag, frames, height, bitmap); break;
      case SkarnControlKind::kVerticalSlider: {
        // The handle travels the groove's height; the minimum is at the bottom.
        const SkarnBitmap* h = findBitmap(row.handleBitmap);
        const CCoord handleHeight = h ? h->frameHeight : 0;
        const BitmapHandle handle(row.handleBitmap);
        CVerticalSlider* slider = new CVerticalSlider(r, this, row.tag, (long)r.top, (long)(r.bottom - handleHeight),
                                                      handle, bitmap, CPoint(0, 0), kBottom);
        slider->setDrawTransparentHandle(false);
        control = slider;
        break;
      }
    }
    if (row.kind == SkarnControlKind::kMovie) {
      control->setValue(0.f);
    } else {
      control->setValue(tarnwellEffect->getParameter(row.tag));
      if (row.kind == SkarnControlKind::kKnob || row.kind == SkarnControlKind::kVerticalSlider)
        control->setDefaultValue(control->getValue());
      if (row.tag >= 0 && row.tag < numParams()) parameterControls[(size_t)row.tag] = control;
    }
    controls[i] = control;
    frame->addView(control);
  }
  finishOpen();
  return true;
}

void CSkarnDynamicsEditor::close() {
  CVSTEditor::close();
  for (CControl*& c : controls) c = nullptr;
  statusDisplay = nullptr;
}

CControl* CSkarnDynamicsEditor::getControlByTag(VstInt32 tag) const {
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i] && layout.controls[i].tag == tag) return controls[i];
  return nullptr;
}

void CSkarnDynamicsEditor::idle() {
  if (!editorOpen) return;
  CVSTEditor::idle();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (!controls[i] || layout.controls[i].kind != SkarnControlKind::kMovie) continue;
    const float value = skarnEffect->getParameter(layout.controls[i].tag);
    if (value != controls[i]->getValue()) {
      controls[i]->setValue(value);
      controls[i]->setDirty();
    }
  }
}

void CSkarnDynamicsEditor::setParameter(VstInt32 index, float value) {
  if (!editorOpen) return;
  lastIndex = index;
  if (CControl* control = getParameterControl(index)) {
    control->setValue(value);
    statusDisplay->setValue(value);
    statusDisplay->setDirty();
  }
  if (frame) frame->setDirty();
}
