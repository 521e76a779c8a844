/*
 * Uses the control's value as the pixel row where the film bitmap is read, so that adding or
 * taking one frame height turns the reels.
 */
#include "CTapeAnimation.h"

#include "CBitmap.h"

CTapeAnimation::CTapeAnimation(const CRect& size, CControlListener* listener, long tag, long frameCount,
                               long frameHeight, CBitmap* film, const CPoint& offset)
    : CControl(size, listener, tag, film),
      offset(offset),
      frameCount(frameCount),
      frameHeight(frameHeight),
      totalHeight(frameCount * frameHeight) {}

void CTapeAnimation::draw(CDrawContext* context) {
  if (!running) return;
  if (pBackground) {
    CPoint where(offset.x, static_cast<CCoord>(static_cast<long>(value)) + offset.y);
    CRect r(size);
    if (bTransparencyEnabled)
      pBackground->drawTransparent(context, r, where);
    else
      pBackground->draw(context, r, where);
  }
  setDirty(false);
}

void CTapeAnimation::nextFrame() {
  value += static_cast<float>(frameHeight);
  if (value >= static_cast<float>(totalHeight)) value = 0.f;
}

void CTapeAnimation::previousFrame() {
  value -= static_cast<float>(frameHeight);
  // Stepping back from the first frame lands on the top of the last: 10 frames of 40 pixels give
  // 400 - 40 = 360.
  if (value < 0.f) value = static_cast<float>(totalHeight - frameHeight);
}
