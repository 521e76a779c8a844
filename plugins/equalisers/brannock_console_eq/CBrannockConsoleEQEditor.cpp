/*
 * Builds and runs the equaliser's window: menus, preset buttons, five knobs, a status line and an
 * About screen. open creates the views inside the frame and close drops the pointers to them, so
 * the other methods test for null first. The status line draws its text through a callback that
 * reads statusIndex, which idle sets from the focused control and setParameter from the changed
 * parameter. Both therefore set the index before they give the display its value.
 */
#include "CBrannockConsoleEQEditor.h"

#include <cstdio>

#include "CAboutScreen.h"
#include "CBitmap.h"
#include "CBrannockConsoleEQEffect.h"
#include "CButtonMenu.h"
#include "CControl.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CKickButton.h"
#include "CParamDisplay.h"
#include "CStaticText.h"
#include "CTarnwellVST.h"
#include "TextBuffer.h"

namespace {

using E = CBrannockConsoleEQEffect;

const CColor kTextColour = {222, 214, 196, 255};
const long kAboutBitmap = 10002;
const long kPreviousBitmap = 10300;
const long kNextBitmap = 10301;

// One knob: its parameter number, its position, and the frame count and identifier of its bitmap
// strip.
struct KnobRow {
  VstInt32 tag;
  CCoord x, y;
  long frames;
  long bitmap;
};

// Creation order.
const KnobRow kKnobs[] = {
    {E::kLoFreq, 123, 101, 3, 10010},     {E::kLoEqualize, 253, 75, 15, 10011}, {E::kOutLevel, 428, 142, 151, 10012},
    {E::kHiEqualize, 538, 75, 15, 10013}, {E::kHiFreq, 713, 92, 4, 10014},
};

}  // namespace

CBrannockConsoleEQEditor::CBrannockConsoleEQEditor(CTarnwellVST* effect) : CVSTEditor(effect) {}

CBrannockConsoleEQEditor::~CBrannockConsoleEQEditor() {
  // close must run here, while this part of the object still exists: a virtual call from the base
  // destructor would no longer reach this class's version.
  if (frame) close();
}

void CBrannockConsoleEQEditor::statusDisplayText(float value, char* text, VstInt32 index) {
  // Only Out Level has a text; other parameters get a single space, which blanks the line.
  if (index != E::kOutLevel) {
    TextBuffer::copyCut(text, kStatusTextSize, " ");
    return;
  }
  const float v = 36.f * value - 18.f;
  // Values run from -18 to +18 dB: 0.75 gives +9.0. The small margin keeps a rounding residue
  // around 0 from getting a plus sign.
  std::snprintf(text, kStatusTextSize, v > 0.001f ? "Volume : +%.1f dB" : "Volume : %.1f dB", (double)v);
}

void CBrannockConsoleEQEditor::convertStatus(float value, char* text, void* statusIndex) {
  statusDisplayText(value, text, *static_cast<VstInt32*>(statusIndex));
}

bool CBrannockConsoleEQEditor::open(void* ptr) {
  CVSTEditor::open(ptr);
  frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
  frame->setBackground(backgroundBitmap);

  addManageMenu(CRect(303, 3, 350, 18));
  CStaticText* name = addProgramNameText(CRect(371, 1, 551, 20));
  name->setFont(kNormalFont);
  name->setFontColor(kTextColour);
  // Same rectangle as the program name, added after it, so the menu lies over the name.
  addPresetMenu(CRect(371, 1, 551, 20));
  const BitmapHandle previous(kPreviousBitmap);
  // Half the bitmap's height, because a kick button's picture stacks its two states vertically.
  addPreviousButton(CRect(352, 3, 352 + previous->getWidth(), 3 + previous->getHeight() / 2), previous);
  previousButton->setValue(0.f);
  const BitmapHandle next(kNextBitmap);
  addNextButton(CRect(552, 3, 552 + next->getWidth(), 3 + next->getHeight() / 2), next);
  nextButton->setValue(0.f);
  addAboutMenu(CRect(571, 3, 619, 18));

  const CRect statusRect(627, 1, 874, 19);
  statusDisplay = new CParamDisplay(statusRect, backgroundBitmap);
  // Shifts the panel bitmap so that the display paints the part lying under its own rectangle, and
  // old text is covered by matching background.
  statusDisplay->setBackOffset(CPoint(statusRect.left, statusRect.top));
  statusDisplay->setHoriAlign(kLeftText);
  statusDisplay->setFont(kNormalFontSmaller);
  statusDisplay->setFontColor(kTextColour);
  // Passes the address of statusIndex, not its value, so the callback sees later changes without
  // being registered again.
  statusDisplay->setStringConvert(&CBrannockConsoleEQEditor::convertStatus, &statusIndex);
  statusDisplay->setValue(0.f);
  frame->addView(statusDisplay);

  for (const KnobRow& row : kKnobs) {
    const BitmapHandle strip(row.bitmap);
    makeKnob(row.x, row.y, row.tag, row.frames, strip, false, true);
  }

  const BitmapHandle about(kAboutBitmap);
  aboutScreen = new CAboutScreen(CRect(418, 40, 508, 104), this, kAboutTag, about, CRect(0, 0, 923, 234));
  // Added after the knobs and menus, which places it above them.
  frame->addView(aboutScreen);

  finishOpen();
  return true;
}

void CBrannockConsoleEQEditor::close() {
  CVSTEditor::close();
  // The frame owned these views, so after the base close the pointers must not be used; null makes
  // idle, setParameter and aboutShown skip them.
  statusDisplay = nullptr;
  aboutScreen = nullptr;
}

bool CBrannockConsoleEQEditor::aboutShown() const { return aboutScreen && aboutScreen->isAboutShown(); }

void CBrannockConsoleEQEditor::idle() {
  // While the About screen is up, even the base class's idle work is held back.
  if (!editorOpen || aboutShown()) return;
  CVSTEditor::idle();
  if (isMouseOrModifierDown() || !frame || !statusDisplay) return;
  // Null both when nothing has the focus and when the focused view is not a control; index 0 and
  // value 0 are then used.
  CControl* focused = dynamic_cast<CControl*>(frame->getFocusView());
  float value = 0.f;
  statusIndex = 0;
  if (focused) {
    statusIndex = (VstInt32)focused->getTag();
    value = tarnwellEffect->getParameter(statusIndex);
    // An exact 0 would read as no change to the display.
    if (value == 0.f) value = 1e-8f;
  }
  statusDisplay->setValue(value);
  // Marked dirty explicitly because the text also depends on statusIndex: two parameters with the
  // same value may need different texts.
  statusDisplay->setDirty();
}

void CBrannockConsoleEQEditor::setParameter(VstInt32 index, float value) {
  // An index equal to numParams() passes: it updates no control or display value and leads
  // straight to the redraw.
  if (!frame || !editorOpen || index < 0 || index > numParams()) return;
  statusIndex = index;
  if (index < numParams()) {
    // The control may be null, as a parameter need not have one in this window.
    if (CControl* control = getParameterControl(index)) control->setValue(value);
    if (statusDisplay) {
      statusDisplay->setValue(value);
      statusDisplay->setDirty();
    }
  }
  redrawFrame();
}

void CBrannockConsoleEQEditor::valueChanged(CControl* control) {
  // Lo Freq goes directly to the effect and the host, and the return keeps the base class from
  // handling the same change as well.
  if (control && control->getTag() == E::kLoFreq) {
    tarnwellEffect->setParameterAutomated(E::kLoFreq, control->getValue());
    return;
  }
  CVSTEditor::valueChanged(control);
}
