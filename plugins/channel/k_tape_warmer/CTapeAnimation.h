// Turning tape reels: shows one frame of a vertical film strip. The value is
// the pixel offset of the current frame in the strip, not a 0..1 position;
// the editor's idle steps it with nextFrame.
#pragma once

#include "CControl.h"

class CTapeAnimation : public CControl {
 public:
  CTapeAnimation(const CRect& size, CControlListener* listener, long tag, long frameCount, long frameHeight,
                 CBitmap* film, const CPoint& offset = CPoint(0, 0));

  void draw(CDrawContext* context) override;

  virtual void start() { running = true; }
  virtual void stop() { running = false; }
  // Cycles first to last and back to the first.
  virtual void nextFrame();
  virtual void previousFrame();

  bool isRunning() const { return running; }

 private:
  CPoint offset;
  long frameCount;
  long frameHeight;
  long totalHeight;
  bool running = true;
};
