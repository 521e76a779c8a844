// A value shown as text over a background bitmap or colour, through a
// string converter when one is set.
#pragma once

#include "CColor.h"
#include "CControl.h"
#include "CFontDesc.h"

class CDrawContext;

// How a value shown as text looks: CParamDisplay's fields, and those of any
// other control that shows its value as a display does.
struct ValueTextLook {
  CFontRef font;
  long txtFace;
  CColor fontColor;
  CColor backColor;
  CColor frameColor;
  CColor shadowColor;
  CHoriTxtAlign align;
  long style;
  bool textTransparent;
};

// Background, bevel and text over size as the look's style bits ask: the
// background bitmap (drawn with its transparency when backTransparent), or
// with no bitmap and backTransparent off the back colour and its frame.
// kNoDrawStyle draws nothing.
void drawValueText(CDrawContext* context, const CRect& size, CBitmap* back, bool backTransparent,
                   const CPoint& backOffset, const ValueTextLook& look, const char* string);

class CParamDisplay : public CControl {
 public:
  using StringConvert = void (*)(float value, char* string);
  using StringConvertWithData = void (*)(float value, char* string, void* userData);

  CParamDisplay(const CRect& size, CBitmap* background = nullptr, const long style = 0);
  ~CParamDisplay() override;

  virtual void setFont(CFontRef font);
  CFontRef getFont() const { return fontID; }
  virtual void setFontColor(CColor colour);
  CColor getFontColor() const { return fontColor; }
  virtual void setBackColor(CColor colour);
  CColor getBackColor() const { return backColor; }
  virtual void setFrameColor(CColor colour);
  CColor getFrameColor() const { return frameColor; }
  virtual void setShadowColor(CColor colour);
  CColor getShadowColor() const { return shadowColor; }
  virtual void setHoriAlign(CHoriTxtAlign align);
  CHoriTxtAlign getHoriAlign() const { return horiTxtAlign; }
  virtual void setStringConvert(StringConvert convert);
  virtual void setStringConvert(StringConvertWithData convert, void* userData);
  virtual void setStyle(long val);
  long getStyle() const { return style; }
  virtual void setTxtFace(long val);
  long getTxtFace() const { return txtFace; }
  virtual void setTextTransparency(bool val);
  bool getTextTransparency() const { return bTextTransparencyEnabled; }

  // The text the display shows for its value (at most 255 characters).
  void getDisplayString(char* string) const;
  bool getShownText(char* text) const override {
    getDisplayString(text);
    return true;
  }

  void draw(CDrawContext* context) override;
  bool isTypeOf(const char* name) const override;

 protected:
  // Background, bevel and text as the style bits ask; newBack replaces the
  // background bitmap for this one drawing.
  virtual void drawText(CDrawContext* context, char* string, CBitmap* newBack = nullptr);

  StringConvert stringConvert = nullptr;
  StringConvertWithData stringConvert2 = nullptr;
  void* userData = nullptr;
  CHoriTxtAlign horiTxtAlign = kCenterText;
  long style;
  CFontRef fontID;
  long txtFace = kNormalFace;
  CColor fontColor = kWhiteCColor;
  CColor backColor = kBlackCColor;
  CColor frameColor = kBlackCColor;
  CColor shadowColor = kRedCColor;
  bool bTextTransparencyEnabled = true;
};
