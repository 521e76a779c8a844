// A display whose text the editor sets (the program name), drawn over a
// white-backed box in the display's font, colour and alignment.
#pragma once

#include "CParamDisplay.h"

class CStaticText : public CParamDisplay {
 public:
  static constexpr int kTextSize = 256;

  CStaticText(const CRect& size, CBitmap* background = nullptr, const long style = 0);

  // Keeps at most kTextSize - 1 characters.
  virtual void setText(const char* newText);
  const char* getText() const { return text; }

  void draw(CDrawContext* context) override;

 protected:
  void drawText(CDrawContext* context, char* string, CBitmap* newBack = nullptr) override;

  char text[kTextSize];
};
