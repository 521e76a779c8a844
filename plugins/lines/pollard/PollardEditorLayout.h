// The data a Pollard editor is built from: its bitmaps (number, frame size,
// frame count), the preset controls along the top, and its own controls in
// creation order.
#pragma once

#include <cstddef>

#include "CRect.h"
#include "aeffect.h"

struct PollardBitmap {
  long id;
  CCoord width;
  CCoord frameHeight;
  long frames;
};

enum class PollardControlKind {
  kKnob,       // film-strip knob of a parameter
  kSwitch,     // on/off button of a parameter
  kPowerLamp,  // shows 1 - "Power"
  kMovie,      // a lamp or film-strip meter fed from its meter index (the tag)
  kVuMeter,    // vertical peak meter, on and off images, fed from meterIndex
  kAbout,      // the about overlay: area from left/top to right/bottom
};

struct PollardControlRow {
  PollardControlKind kind;
  VstInt32 tag;
  long bitmap;
  CCoord left;
  CCoord top;
  long offBitmap = 0;         // meters only
  VstInt32 meterIndex = -1;   // meters only
  CCoord right = 0;           // the about area only
  CCoord bottom = 0;
};

struct PollardTopLayout {
  CRect saveMenu;
  CRect programName;  // the preset menu lies over it
  CPoint previous;
  CPoint next;
  CRect aboutMenu;
  CRect statusDisplay;
};

struct PollardEditorLayout {
  const PollardBitmap* bitmaps;
  std::size_t bitmapCount;
  const PollardControlRow* controls;
  std::size_t controlCount;
  PollardTopLayout top;
  // Whether updateMeters stands still while the about overlay is shown
  // (otherwise only idle checks it).
  bool metersStopWithAbout;
};

// Bitmap numbers the editors share.
enum : long {
  kPollardBackgroundBitmap = 10001,
  kPollardAboutBitmap = 10002,
  kPollardPowerBitmap = 10200,
  kPollardPreviousBitmap = 10300,
  kPollardNextBitmap = 10301,
};
