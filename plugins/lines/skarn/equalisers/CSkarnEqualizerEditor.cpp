/*
 * Builds the equaliser window from a layout table and keeps it in step with the effect. open()
 * lays out the header strip, then turns each control row into a control, storing it in the vector
 * at the row's own index so that later loops can read kind and tag from the layout. Parameter
 * changes arrive through setParameter, while meters are polled in idle(). The status display holds
 * just a value, and its converter combines that with lastIndex to ask the effect for the text.
 */
#include "CSkarnEqualizerEditor.h"

#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CButtonMenu.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CSkarnEqualizerEffect.h"
#include "CStaticText.h"
#include "CVerticalSwitch.h"
#include "CVuMeter.h"

const CColor CSkarnEqualizerEditor::kStatusColour = {187, 187, 187, 255};
const CColor CSkarnEqualizerEditor::kProgramNameColour = {127, 127, 127, 255};

namespace {

// The header strip of the Skarn equaliser editors.
const SkarnEqHeader kHeader = {CRect(252, 6, 291, 23), CRect(314, 7, 484, 21), CRect(293, 6, 312, 24),
                               CRect(487, 6, 506, 24), CRect(507, 6, 546, 22), CRect(555, 5, 738, 26)};

}  // namespace

// The layout is kept by reference, so it must outlive the editor. The control vector gets its full
// size here and is never resized, which keeps its indexes equal to the row indexes.
CSkarnEqualizerEditor::CSkarnEqualizerEditor(CSkarnEqualizerEffect* effect, const SkarnEqEditorLayout& editorLayout)
    : CVSTEditor(effect), eqEffect(effect), layout(editorLayout), controls(editorLayout.controlCount, nullptr) {}

// A window still open is closed here, while the vector and the other members that close() writes
// to still exist.
CSkarnEqualizerEditor::~CSkarnEqualizerEditor() {
  if (frame) close();
}

// Linear search returning the first match; null means the id is not in the table, and makeControl
// then falls back to an empty size.
const SkarnEqBitmap* CSkarnEqualizerEditor::findBitmap(long id) const {
  for (std::size_t i = 0; i < layout.bitmapCount; ++i)
    if (layout.bitmaps[i].id == id) return &layout.bitmaps[i];
  return nullptr;
}

// The display's callback is a plain function pointer, so the editor travels as the user pointer
// set in open() and is cast back here.
void CSkarnEqualizerEditor::convertStatus(float value, char* text, void* editor) {
  static_cast<CSkarnEqualizerEditor*>(editor)->statusText(value, text);
}

void CSkarnEqualizerEditor::statusText(float value, char* text) { eqEffect->getStatusText(lastIndex, value, text); }

// Turns one layout row into a control sized to a single frame of its bitmap, not the whole strip.
// For a row at left 10, top 20 with 40 by 30 frames the rectangle is (10, 20, 50, 50). An unlisted
// bitmap gives one frame and an empty rectangle. The caller sets the value and adds the control to
// the frame.
CControl* CSkarnEqualizerEditor::makeControl(const SkarnEqControlRow& row) {
  const SkarnEqBitmap* b = findBitmap(row.bitmap);
  const long frames = b ? b->frames : 1;
  const CCoord height = b ? b->frameHeight : 0;
  const CRect r(row.left, row.top, row.left + (b ? b->width : 0), row.top + height);
  const BitmapHandle bitmap(row.bitmap);
  CControl* control = nullptr;
  switch (row.kind) {
    case SkarnEqControlKind::kOnOffButton: control = new COnOffButton(r, this, row.tag, bitmap); break;
    case SkarnEqControlKind::kKnob: {
      // The skin paints a knob's surroundings green.
      bitmap->setTransparentColor(kGreenCColor);
      CAnimKnob* knob = new CAnimKnob(r, this, row.tag, frames, height, bitmap);
      knob->setTransparency(true);
      control = knob;
      break;
    }
    case SkarnEqControlKind::kVerticalSwitch:
      // The frame count is passed twice because the strip has one image per switch position.
      control = new CVerticalSwitch(r, this, row.tag, frames, height, frames, bitmap);
      break;
    case SkarnEqControlKind::kHorizontalSwitch:
      control = new CHorizontalSwitch(r, this, row.tag, frames, height, frames, bitmap);
      break;
    case SkarnEqControlKind::kMovieMeter: control = new CMovieBitmap(r, this, row.tag, frames, height, bitmap); break;
    case SkarnEqControlKind::kLedMeter: {
      // LED meters need two pictures: the row's litBitmap goes first, and the ordinary bitmap
      // serves as the unlit one and also sets the size.
      const BitmapHandle lit(row.litBitmap);
      control = new CVuMeter(r, lit, bitmap, kLedCount, kVertical);
      break;
    }
  }
  return control;
}

bool CSkarnEqualizerEditor::open(void* ptr) {
  CVSTEditor::open(ptr);
  setKnobMode(kLinearMode);
  frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
  frame->setBackground(backgroundBitmap);

  const SkarnEqHeader& header = layout.header ? *layout.header : kHeader;
  addManageMenu(header.saveMenu);
  CStaticText* name = addProgramNameText(header.programName);
  name->setFont(kNormalFont);
  name->setFontColor(kProgramNameColour);
  // The preset menu takes the same rectangle as the program name and is added after it, so it lies
  // on top and receives the clicks.
  addPresetMenu(header.programName);
  const BitmapHandle previous(kSkarnEqPreviousBitmap);
  addPreviousButton(header.previous, previous);
  const BitmapHandle next(kSkarnEqNextBitmap);
  addNextButton(header.next, next);
  addAboutMenu(header.aboutMenu);

  const CRect& statusRect = header.statusDisplay;
  statusDisplay = new CParamDisplay(statusRect, backgroundBitmap);
  // The display paints the window background behind its text; the offset selects the part at its
  // own position, so no seam shows.
  statusDisplay->setBackOffset(CPoint(statusRect.left, statusRect.top));
  statusDisplay->setHoriAlign(kLeftText);
  statusDisplay->setFont(kNormalFontSmaller);
  statusDisplay->setFontColor(kStatusColour);
  statusDisplay->setStringConvert(&CSkarnEqualizerEditor::convertStatus, this);
  statusDisplay->setValue(0.f);
  frame->addView(statusDisplay);

  for (std::size_t i = 0; i < layout.controlCount; ++i) {
    const SkarnEqControlRow& row = layout.controls[i];
    CControl* control = makeControl(row);
    const bool meter = row.kind == SkarnEqControlKind::kMovieMeter || row.kind == SkarnEqControlKind::kLedMeter;
    // Meters start at zero and stay out of parameterControls, so they are refreshed by idle() and
    // not by setParameter.
    if (meter) {
      control->setValue(0.f);
    } else {
      control->setValue(tarnwellEffect->getParameter(row.tag));
      // The default of a knob or switch is the value it has when the window opens, so it can
      // differ from one opening to the next.
      if (row.kind != SkarnEqControlKind::kOnOffButton) control->setDefaultValue(control->getValue());
      if (row.tag >= 0 && row.tag < numParams()) parameterControls[(size_t)row.tag] = control;
    }
    controls[i] = control;
    frame->addView(control);
  }
  finishOpen();
  return true;
}

// The pointers are cleared after the base class has closed, so getControlByTag then returns null
// instead of a stale control.
void CSkarnEqualizerEditor::close() {
  CVSTEditor::close();
  for (CControl*& c : controls) c = nullptr;
  statusDisplay = nullptr;
}

CControl* CSkarnEqualizerEditor::getControlByTag(VstInt32 tag) const {
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i] && layout.controls[i].tag == tag) return controls[i];
  return nullptr;
}

void CSkarnEqualizerEditor::idle() {
  if (!editorOpen) return;
  CVSTEditor::idle();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const SkarnEqControlKind kind = layout.controls[i].kind;
    if (!controls[i] || (kind != SkarnEqControlKind::kMovieMeter && kind != SkarnEqControlKind::kLedMeter)) continue;
    const float value = eqEffect->getParameter(layout.controls[i].tag);
    // Only a meter whose value has moved is marked for redrawing, which keeps idle cheap when the
    // levels are steady.
    if (value != controls[i]->getValue()) {
      controls[i]->setValue(value);
      controls[i]->setDirty();
    }
  }
}

void CSkarnEqualizerEditor::setParameter(VstInt32 index, float value) {
  if (!editorOpen || !frame) return;
  // Set before the display gets its value, because the converter receives no index and would
  // otherwise format the number as the previous parameter.
  lastIndex = index;
  if (CControl* control = getParameterControl(index)) {
    control->setValue(value);
    statusDisplay->setValue(value);
    statusDisplay->setDirty();
  }
  frame->setDirty();
}
