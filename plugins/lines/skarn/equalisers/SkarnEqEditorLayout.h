// The data a Skarn equaliser editor is built from: its bitmaps (number,
// frame size, frame count) and its controls in creation order. The header
// strip (preset menus, arrows, about menu, status display) is the same in
// all but one of them.
#pragma once

#include <cstddef>

#include "CRect.h"
#include "aeffect.h"

struct SkarnEqBitmap {
  long id;
  CCoord width;
  CCoord frameHeight;
  long frames;
};

enum class SkarnEqControlKind {
  kOnOffButton,
  kKnob,              // film strip of 65 images
  kVerticalSwitch,    // one image per position, stacked
  kHorizontalSwitch,  // one image per position, stacked
  kMovieMeter,        // 100-image film driven by a meter index
  kLedMeter,          // 100-LED vertical bar from a lit and an unlit picture
};

struct SkarnEqControlRow {
  VstInt32 tag;  // the parameter index, or the meter index of a meter
  SkarnEqControlKind kind;
  long bitmap;
  CCoord left;
  CCoord top;
  long litBitmap = 0;  // LED meters: the lit picture (bitmap is the unlit one)
};

// Where the header strip's controls sit.
struct SkarnEqHeader {
  CRect saveMenu, programName, previous, next, aboutMenu, statusDisplay;
};

struct SkarnEqEditorLayout {
  const SkarnEqBitmap* bitmaps;
  std::size_t bitmapCount;
  const SkarnEqControlRow* controls;
  std::size_t controlCount;
  // A skin with its header strip elsewhere gives it here; null is the usual.
  const SkarnEqHeader* header = nullptr;
};

// Bitmap numbers the editors share.
enum : long {
  kSkarnEqBackgroundBitmap = 10001,
  kSkarnEqLargeKnobBitmap = 10002,
  kSkarnEqSmallKnobBitmap = 10003,
  kSkarnEqButtonBitmap = 10100,
  kSkarnEqSwitchBitmap = 10101,
  kSkarnEqSecondSwitchBitmap = 10102,
  kSkarnEqBypassBitmap = 10200,
  kSkarnEqLimiterBitmap = 10201,
  kSkarnEqBandSwitchBitmap = 10202,
  kSkarnEqPreviousBitmap = 10300,
  kSkarnEqNextBitmap = 10301,
  kSkarnEqLedUnlitBitmap = 10500,
  kSkarnEqLedLitBitmap = 10501,
  kSkarnEqMeterBitmap = 30000,
};
