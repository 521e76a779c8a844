// A text field. A click gives it the keyboard focus; typed characters are
// appended, Backspace removes the last one, Return or Enter (or losing the
// focus) ends the edit and tells the listener, Escape restores the text.
#pragma once

#include <string>

#include "CParamDisplay.h"

class CTextEdit : public CParamDisplay {
 public:
  static constexpr size_t kMaxLength = 255;

  CTextEdit(const CRect& size, CControlListener* listener, long tag, const char* txt = nullptr,
            CBitmap* background = nullptr, const long style = 0);

  virtual void setText(const char* txt);
  // Copies the text (at most 255 characters and the terminator).
  virtual void getText(char* txt) const;
  bool isEditing() const { return editing; }

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  long onKeyDown(VstKeyCode& keyCode) override;
  void takeFocus() override;
  void looseFocus() override;
  bool isTypeOf(const char* name) const override;

 protected:
  void finishEdit(bool keep);

  std::string text;
  std::string textBeforeEdit;
  bool editing = false;
};
