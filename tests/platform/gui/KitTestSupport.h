// Helpers shared by the kit tests: a listener that records what it hears,
// solid-colour film strips, and a frame driven like a window system would.
#pragma once

#include <utility>
#include <vector>

#include "EditorKit.h"

struct RecordingListener : CControlListener {
  std::vector<std::pair<long, float>> changes;  // (tag, value) per valueChanged
  long modifierClicks = 0;
  bool takeModifierClicks = false;

  void valueChanged(CControl* control) override { changes.emplace_back(control->getTag(), control->getValue()); }
  long controlModifierClicked(CControl* control, long button) override {
    ++modifierClicks;
    return takeModifierClicks ? 1 : 0;
  }
  std::vector<float> values() const {
    std::vector<float> v;
    for (auto& c : changes) v.push_back(c.second);
    return v;
  }
};

// A vertical strip of frames, each width x frameHeight and filled with one colour.
inline CBitmap* makeStrip(CCoord width, CCoord frameHeight, const std::vector<CColor>& frames) {
  CSurface s(static_cast<int>(width), static_cast<int>(frameHeight * static_cast<CCoord>(frames.size())));
  for (size_t f = 0; f < frames.size(); ++f)
    for (CCoord y = 0; y < frameHeight; ++y)
      for (CCoord x = 0; x < width; ++x)
        s.at(static_cast<int>(x), static_cast<int>(static_cast<CCoord>(f) * frameHeight + y)) = frames[f].toPixel();
  return new CBitmap(s);
}

inline CBitmap* makeSolid(CCoord width, CCoord height, const CColor& colour) {
  return makeStrip(width, height, {colour});
}

// Mouse gestures in frame coordinates, with the left button unless told.
struct Mouse {
  CFrame* frame;
  CMouseEventResult down(CCoord x, CCoord y, long buttons = kLButton) {
    CPoint p(x, y);
    return frame->onMouseDown(p, buttons);
  }
  CMouseEventResult move(CCoord x, CCoord y, long buttons = kLButton) {
    CPoint p(x, y);
    return frame->onMouseMoved(p, buttons);
  }
  CMouseEventResult up(CCoord x, CCoord y, long buttons = 0) {
    CPoint p(x, y);
    return frame->onMouseUp(p, buttons);
  }
  void drag(CCoord x, CCoord y, CCoord dx, CCoord dy, long buttons = kLButton) {
    down(x, y, buttons);
    move(x + dx, y + dy, buttons);
    up(x + dx, y + dy, 0);
  }
};

inline VstKeyCode key(unsigned char virt, unsigned char modifier = 0, int character = 0) {
  VstKeyCode k;
  k.character = character;
  k.virt = virt;
  k.modifier = modifier;
  return k;
}

inline CColor pixelAt(const CFrame& frame, int x, int y) { return CColor::fromPixel(frame.getWindowSurface().at(x, y)); }
