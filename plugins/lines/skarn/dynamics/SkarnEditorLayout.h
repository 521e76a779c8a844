// The data a Skarn dynamics editor is built from: its bitmaps (number, frame
// size, frame count), its controls in creation order and the positions of
// the preset controls and status display along the top edge.
#pragma once

#include <cstddef>

#include "CRect.h"
#include "aeffect.h"

struct SkarnBitmap {
  long id;
  CCoord width;
  CCoord frameHeight;
  long frames;
};

enum class SkarnControlKind {
  kOnOffButton,
  kKnob,
  kHorizontalSwitch,
  kMovie,  // a meter: the needle, a tube glow or the gate LED
  kVerticalSlider,  // the bitmap is the groove; the handle travels its height
};

struct SkarnControlRow {
  VstInt32 tag;  // the parameter index, or the meter index of a movie
  SkarnControlKind kind;
  long bitmap;
  CCoord left;
  CCoord top;
  long handleBitmap = 0;  // vertical sliders only
};

struct SkarnPresetLayout {
  CRect saveMenu;
  CRect programName;  // the preset list lies over it
  CPoint previous;
  CPoint next;
  CRect aboutMenu;
  CRect statusDisplay;
};

struct SkarnEditorLayout {
  const SkarnBitmap* bitmaps;
  std::size_t bitmapCount;
  const SkarnControlRow* controls;
  std::size_t controlCount;
  const SkarnPresetLayout* preset;
};

// The top-edge positions of the 660-pixel editors and of the 800-pixel one.
extern const SkarnPresetLayout kSkarnPresetLayout;
extern const SkarnPresetLayout kSkarnWidePresetLayout;

// Bitmap numbers the editors share.
enum : long {
  kSkarnBackgroundBitmap = 10001,
  kSkarnKnobBitmap = 10002,
  kSkarnTimeConstantBitmap = 10003,
  kSkarnPowerBitmap = 10200,
  kSkarnSecondButtonBitmap = 10201,
  kSkarnMeterModeBitmap = 20000,
  kSkarnThirdButtonBitmap = 20001,
  kSkarnPreviousBitmap = 10300,
  kSkarnNextBitmap = 10301,
  kSkarnNeedleBitmap = 30000,
  kSkarnGlowBitmap = 30001,
};
