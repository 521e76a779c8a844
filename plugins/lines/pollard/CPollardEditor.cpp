/*
 * Builds a window from a layout table and keeps it in step with the effect. open stores each row's
 * control in controls at the row's own index, so the lookups read row and control side by side.
 * While the window is open, idle polls the effect for meters and for the parameter under the
 * mouse, and setParameter brings in single changes. Both set lastParameter before touching the
 * status display, because convertStatus reads it to choose the text.
 */
#include "CPollardEditor.h"

#include "CAboutScreen.h"
#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CButtonMenu.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CKickButton.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CPollardEffect.h"
#include "CStaticText.h"
#include "CTarnwellVST.h"
#include "CVuMeter.h"
#include "KitConstants.h"

const CColor CPollardEditor::kTextColour = {187, 187, 187, 255};

// The layout is kept by reference and must outlive the editor. controls gets its full size here,
// with null entries until open.
CPollardEditor::CPollardEditor(CTarnwellVST* effect, const PollardEditorLayout& editorLayout)
    : CVSTEditor(effect), layout(editorLayout), controls(editorLayout.controlCount, nullptr) {}

// Inside a destructor this call reaches this class's close, not an override in a derived editor.
CPollardEditor::~CPollardEditor() {
  if (frame) close();
}

// Returns null for an unknown id; callers then fall back to a zero size.
const PollardBitmap* CPollardEditor::findBitmap(long id) const {
  for (std::size_t i = 0; i < layout.bitmapCount; ++i)
    if (layout.bitmaps[i].id == id) return &layout.bitmaps[i];
  return nullptr;
}

// Uses the height of a single frame, so a film strip's control covers one picture and not the
// whole strip.
CRect CPollardEditor::rectOf(long bitmap, CCoord left, CCoord top) const {
  const PollardBitmap* b = findBitmap(bitmap);
  const CCoord width = b ? b->width : 0, height = b ? b->frameHeight : 0;
  return CRect(left, top, left + width, top + height);
}

// The display hands back the editor pointer registered in open. The value alone is not enough,
// since the same number reads differently for each parameter.
void CPollardEditor::convertStatus(float value, char* text, void* editor) {
  CPollardEditor* self = static_cast<CPollardEditor*>(editor);
  self->statusText(self->lastParameter, value, text);
}

bool CPollardEditor::open(void* ptr) {
  CVSTEditor::open(ptr);
  setKnobMode(kLinearMode);
  frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
  frame->setBackground(backgroundBitmap);

  const PollardTopLayout& top = layout.top;
  addManageMenu(top.saveMenu);
  CStaticText* name = addProgramNameText(top.programName, nullptr, 1);
  name->setFont(kNormalFont);
  name->setFontColor(kTextColour);
  addPresetMenu(top.programName);
  const BitmapHandle previous(kPollardPreviousBitmap);
  addPreviousButton(rectOf(kPollardPreviousBitmap, top.previous.x, top.previous.y), previous);
  previousButton->setValue(0.f);
  const BitmapHandle next(kPollardNextBitmap);
  addNextButton(rectOf(kPollardNextBitmap, top.next.x, top.next.y), next);
  nextButton->setValue(0.f);
  addAboutMenu(top.aboutMenu);

  statusDisplay = new CParamDisplay(top.statusDisplay, backgroundBitmap);
  statusDisplay->setBackOffset(CPoint(top.statusDisplay.left, top.statusDisplay.top));
  statusDisplay->setHoriAlign(kLeftText);
  statusDisplay->setFont(kNormalFontSmaller);
  statusDisplay->setFontColor(kTextColour);
  statusDisplay->setStringConvert(&CPollardEditor::convertStatus, this);
  statusDisplay->setValue(0.f);
  frame->addView(statusDisplay);

  for (std::size_t i = 0; i < layout.controlCount; ++i) {
    const PollardControlRow& row = layout.controls[i];
    const PollardBitmap* b = findBitmap(row.bitmap);
    const long frames = b ? b->frames : 1;
    const CCoord height = b ? b->frameHeight : 0;
    const BitmapHandle bitmap(row.bitmap);
    CControl* control = nullptr;
    switch (row.kind) {
      case PollardControlKind::kKnob: control = makeKnob(row.left, row.top, row.tag, frames, bitmap, true, true); break;
      case PollardControlKind::kSwitch: control = makeSwitch(row.left, row.top, row.tag, bitmap, false, true); break;
      case PollardControlKind::kPowerLamp:
        control = new CMovieBitmap(rectOf(row.bitmap, row.left, row.top), this, row.tag, frames, height, bitmap);
        // The lamp runs opposite to its parameter: "Power" at 1 means bypass and puts the lamp at
        // 0.
        control->setValue(1.f - tarnwellEffect->getParameter(row.tag));
        frame->addView(control);
        break;
      case PollardControlKind::kMovie:
        control = new CMovieBitmap(rectOf(row.bitmap, row.left, row.top), this, row.tag, frames, height, bitmap);
        control->setValue(0.f);
        frame->addView(control);
        break;
      case PollardControlKind::kVuMeter: {
        const BitmapHandle off(row.offBitmap);
        // Sized by the unlit picture. The meter is given no tag, so it is found through its row's
        // meterIndex instead.
        control = new CVuMeter(rectOf(row.offBitmap, row.left, row.top), bitmap, off, 100, kVertical);
        frame->addView(control);
        break;
      }
      case PollardControlKind::kAbout: {
        const CRect area(row.left, row.top, row.right, row.bottom);
        // Only the picture's size matters here, so it starts at 0, 0; area is the overlay's place
        // in the window.
        const CRect picture = rectOf(row.bitmap, 0, 0);
        aboutScreen = new CAboutScreen(area, this, row.tag, bitmap, picture);
        control = aboutScreen;
        frame->addView(control);
        break;
      }
    }
    controls[i] = control;
  }
  finishOpen();
  return true;
}

void CPollardEditor::close() {
  CVSTEditor::close();
  // Entries are nulled but the vector keeps its size, because a later open writes by index without
  // resizing.
  for (CControl*& c : controls) c = nullptr;
  statusDisplay = nullptr;
  aboutScreen = nullptr;
}

// The power lamp is passed over, so a tag it shares with another control finds that other control.
CControl* CPollardEditor::getControlByTag(VstInt32 tag) const {
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i] && layout.controls[i].tag == tag && layout.controls[i].kind != PollardControlKind::kPowerLamp)
      return controls[i];
  return nullptr;
}

CControl* CPollardEditor::getMeterByIndex(VstInt32 meterIndex) const {
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const PollardControlRow& row = layout.controls[i];
    // A film carries its meter index in its tag, a level meter in meterIndex; other kinds have
    // none.
    const VstInt32 index = row.kind == PollardControlKind::kVuMeter ? row.meterIndex
                           : row.kind == PollardControlKind::kMovie ? row.tag
                                                                    : -1;
    if (controls[i] && index == meterIndex) return controls[i];
  }
  return nullptr;
}

CControl* CPollardEditor::getPowerLamp() const {
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i] && layout.controls[i].kind == PollardControlKind::kPowerLamp) return controls[i];
  return nullptr;
}

// Shown from the redraw that paints it: the idle after the click still
// runs once, so the picture reaches the window before everything stands.
bool CPollardEditor::aboutShown() const { return aboutScreen && aboutScreen->isAboutShown(); }

void CPollardEditor::updateMeters() {
  // Checked here as well as in idle, because the effect also calls this directly when it suspends.
  if (!editorOpen) return;
  if (layout.metersStopWithAbout && aboutShown()) return;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const PollardControlRow& row = layout.controls[i];
    if (!controls[i]) continue;
    VstInt32 index;
    if (row.kind == PollardControlKind::kVuMeter)
      index = row.meterIndex;
    else if (row.kind == PollardControlKind::kMovie)
      index = row.tag;
    else
      continue;
    const float value = tarnwellEffect->getParameter(index);
    // Redraws only meters whose reading moved, which keeps a silent window from repainting on
    // every idle.
    if (value != controls[i]->getValue()) {
      controls[i]->setValue(value);
      controls[i]->setDirty();
    }
  }
}

void CPollardEditor::idle() {
  // While the about overlay shows, even the framework's idle is skipped.
  if (!editorOpen || aboutShown()) return;
  CVSTEditor::idle();
  updateMeters();
  // With a button or modifier held, the display stays on the parameter last set instead of
  // following the mouse.
  if (isMouseOrModifierDown() || !frame) return;
  lastParameter = 0;
  CControl* under = dynamic_cast<CControl*>(frame->getCurrentView());
  float value = 0.f;
  if (under) {
    lastParameter = (VstInt32)under->getTag();
    value = tarnwellEffect->getParameter(lastParameter);
    // Keeps a parameter at exactly 0 distinct from the 0 that stands for no control under the
    // mouse.
    if (value == 0.f) value = 1e-8f;
  }
  if (statusDisplay && value != statusDisplay->getValue()) {
    statusDisplay->setValue(value);
    statusDisplay->setDirty();
  } else if (statusDisplay) {
    // An equal value still needs a redraw: moving between two parameters that both stand at 0.5
    // changes the text but not the number.
    statusDisplay->setDirty();
  }
}

void CPollardEditor::setParameter(VstInt32 index, float value) {
  // An index equal to numParams() passes, but like index 0 it only updates lastParameter and
  // redraws the frame.
  if (!frame || !editorOpen || index > numParams()) return;
  lastParameter = index;
  if (index >= 1 && index < numParams()) {
    // No setDirty is needed on the control or the lamp, since the whole frame is marked at the
    // end.
    if (CControl* control = getParameterControl(index)) control->setValue(value);
    if (statusDisplay) {
      statusDisplay->setValue(value);
      statusDisplay->setDirty();
    }
    if (index == CPollardEffect::kPowerIndex)
      if (CControl* lamp = getPowerLamp()) lamp->setValue(1.f - value);
  }
  frame->setDirty();
}
