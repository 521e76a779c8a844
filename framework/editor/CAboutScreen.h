// A clickable area that lays the about picture over the editor until the
// next click. While the picture is up, a CAboutScreenView is the frame's
// modal view, so clicks elsewhere reach no other control; its value is 1
// while shown and 0 while hidden.
#pragma once

#include "CControl.h"
#include "CView.h"

class CVSTEditor;

class CAboutScreen : public CControl {
 public:
  CAboutScreen(const CRect& size, CControlListener* listener, long tag, CBitmap* background, const CRect& aboutRect,
               const CPoint& aboutOffset = CPoint(0, 0));
  ~CAboutScreen() override;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  // Hides the picture and tells the listener; nothing while hidden.
  virtual void hideAbout();

  bool isTypeOf(const char* name) const override;
  CView* newCopy() const override;

  void setAlpha(unsigned char value) { alpha = value; }
  unsigned char getAlpha() const { return alpha; }
  const CRect& getAboutRect() const { return aboutRect; }
  const CPoint& getAboutOffset() const { return aboutOffset; }
  bool isAboutShown() const { return aboutShown; }
  CVSTEditor* getEditor() const { return editor; }

  // Draws the about picture into rect by the alpha and transparency rule
  // that the control and its view share.
  void drawPicture(CDrawContext* context, const CRect& rect) const;

 protected:
  CRect aboutRect;
  CPoint aboutOffset;
  unsigned char alpha = 255;
  bool aboutShown = false;
  CVSTEditor* editor;

 private:
  friend class CAboutScreenView;
  class CAboutScreenView* shownView = nullptr;
};

// The picture itself while it is shown; a click on it hides it again.
class CAboutScreenView : public CView {
 public:
  explicit CAboutScreenView(CAboutScreen* owner);
  ~CAboutScreenView() override;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;

  CAboutScreen* getOwner() const { return owner; }

 private:
  friend class CAboutScreen;
  CAboutScreen* owner;
};
