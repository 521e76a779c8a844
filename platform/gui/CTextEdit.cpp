/*
 * Edits a string of at most kMaxLength bytes in place. takeFocus opens the edit and saves a copy
 * of the text, onKeyDown changes the text, and finishEdit closes the edit by keeping the text or
 * putting the copy back. The editing flag makes repeated calls harmless, so each beginEdit here is
 * matched by one endEdit.
 */
#include "CTextEdit.h"

#include <cstring>

#include "CFrame.h"

CTextEdit::CTextEdit(const CRect& size, CControlListener* listener, long tag, const char* txt, CBitmap* background,
                     const long style)
    : CParamDisplay(size, background, style) {
  this->listener = listener;
  this->tag = tag;
  setText(txt);
  setWantsFocus(true);
}

void CTextEdit::setText(const char* txt) {
  text = txt ? std::string(txt).substr(0, kMaxLength) : std::string();
  setDirty(true);
}

// The caller's buffer must hold kMaxLength + 1 bytes, as strncpy fills the unused rest with zeros
// even for a short text.
void CTextEdit::getText(char* txt) const {
  if (!txt) return;
  std::strncpy(txt, text.c_str(), kMaxLength);
  txt[kMaxLength] = 0;
}

void CTextEdit::draw(CDrawContext* context) {
  char string[kMaxLength + 1];
  getText(string);
  drawText(context, string);
}

CMouseEventResult CTextEdit::onMouseDown(CPoint& where, const long& buttons) {
  if (!bMouseEnabled || !(buttons & kLButton)) return kMouseEventNotHandled;
  if (listener && (buttons & (kAlt | kShift | kControl | kApple)) && listener->controlModifierClicked(this, buttons))
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  if (pParentFrame) pParentFrame->setFocusView(this);
  if (!editing) takeFocus();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CTextEdit::takeFocus() {
  if (editing) return;
  editing = true;
  textBeforeEdit = text;
  beginEdit();
}

void CTextEdit::looseFocus() { finishEdit(true); }

void CTextEdit::finishEdit(bool keep) {
  if (!editing) return;
  // Cleared before the listener is called, so a focus loss caused by that call returns early
  // instead of ending the edit twice.
  editing = false;
  if (!keep) text = textBeforeEdit;
  setDirty(true);
  // A cancelled edit sends no valueChanged, yet still reaches endEdit.
  if (keep && listener) listener->valueChanged(this);
  endEdit();
}

long CTextEdit::onKeyDown(VstKeyCode& keyCode) {
  if (!editing) return -1;
  switch (keyCode.virt) {
    case VKEY_RETURN:
    case VKEY_ENTER:
      finishEdit(true);
      return 1;
    case VKEY_ESCAPE:
      finishEdit(false);
      return 1;
    case VKEY_BACK:
      if (!text.empty()) text.pop_back();
      setDirty(true);
      return 1;
    default: break;
  }
  if (keyCode.virt == 0 && keyCode.character >= 32 && keyCode.character < 256) {
    // At full length the character is dropped, but the key still counts as used.
    if (text.size() < kMaxLength) text.push_back(static_cast<char>(keyCode.character));
    setDirty(true);
    return 1;
  }
  return -1;
}

bool CTextEdit::isTypeOf(const char* name) const {
  return (name && std::strcmp(name, "CTextEdit") == 0) || CParamDisplay::isTypeOf(name);
}
