// A value shown as text that the user changes by dragging over it: the whole
// range takes dragRange pixels (fineFactor times as many with Shift held),
// and a left click with Control sets the default value.
#pragma once

#include "CColor.h"
#include "CControl.h"
#include "CFontDesc.h"

class CVSTEditor;

class CNumberBox : public CControl {
 public:
  using StringConvert = void (*)(float value, char* string);
  using StringConvertWithData = void (*)(float value, char* string, void* userData);

  static constexpr int kTextSize = 256;
  static constexpr long kDefaultDragRange = 200;
  static constexpr long kDefaultFineFactor = 10;
  // Bits of the drag direction: which pointer movement counts.
  static constexpr long kDragHorizontal = 0x1;
  static constexpr long kDragVertical = 0x2;

  CNumberBox(const CRect& size, CControlListener* listener, long tag, CBitmap* background, const long style,
             long dragDirection);
  ~CNumberBox() override;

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
  bool getTextTransparency() const { return textTransparent; }
  virtual void setFineFactor(long val);
  long getFineFactor() const { return fineFactor; }
  virtual void setDragRange(long val);
  long getDragRange() const { return dragRange; }
  void setBackOffset(const CPoint& offset) override;
  virtual void setDragDirection(long val);
  long getDragDirection() const { return dragDirection; }

  // The text shown for the value: the converter with user data, else the
  // plain one, else "%2.2f".
  void getDisplayString(char* string) const;
  bool getShownText(char* text) const override {
    getDisplayString(text);
    return true;
  }

  void draw(CDrawContext* context) override;
  virtual void drawText(CDrawContext* context, char* string, CBitmap* newBack = nullptr);

  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;

  CVSTEditor* getEditor() const { return editor; }

 protected:
  // Value per pixel of drag for these buttons; no movement when the range
  // of pixels is not positive.
  float stepFor(long buttons) const;
  // Signed drag distance from the start point, in pixels; up counts as positive.
  CCoord dragDistance(const CPoint& where) const;

  CFontRef fontID;
  long txtFace = kNormalFace;
  CColor fontColor = kWhiteCColor;
  CColor backColor = kBlackCColor;
  CColor frameColor = kBlackCColor;
  CColor shadowColor = kRedCColor;
  CHoriTxtAlign horiTxtAlign = kCenterText;
  long style;
  bool textTransparent = true;
  StringConvertWithData stringConvert2 = nullptr;
  void* userData = nullptr;
  StringConvert stringConvert = nullptr;
  long dragDirection;
  long dragRange = kDefaultDragRange;
  long fineFactor = kDefaultFineFactor;

  CPoint startPoint;
  float startValue = 0.f;
  float step = 0.f;
  long lastButtons = 0;
  bool editing = false;
  CVSTEditor* editor;
};
