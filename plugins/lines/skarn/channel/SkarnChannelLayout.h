// The data a Skarn channel editor is built from: its controls in creation
// order. The header strip (menus, arrows, program name, status line) is the
// same in every one of them and is made by CSkarnChannelEditor itself.
#pragma once

#include <cstddef>

#include "CRect.h"
#include "aeffect.h"

enum class SkarnChannelControlKind {
  kOnOffButton,
  kKnob,              // film strip of 65 images
  kHorizontalSwitch,  // one image per position, stacked
  kVerticalSwitch,    // the same images, dragged up and down
  kHorizontalSlider,  // track and handle
  kMovie,             // display-only film following getParameter(tag) on idle
};

struct SkarnChannelControlRow {
  VstInt32 tag;  // parameter index, or the effect's display index of a film
  SkarnChannelControlKind kind;
  long bitmap;
  CRect rect;
  long frames = 1;        // images in the bitmap
  long secondBitmap = 0;  // sliders: the handle
  long handleFirst = 0;   // sliders: first and last left edge of the handle
  long handleLast = 0;
};

struct SkarnChannelLayout {
  const SkarnChannelControlRow* controls;
  std::size_t controlCount;
};

// Bitmap numbers both editors use.
enum : long {
  kSkarnChannelBackgroundBitmap = 10001,
  kSkarnChannelPreviousBitmap = 10300,
  kSkarnChannelNextBitmap = 10301,
  kSkarnChannelUnusedBitmap = 10302,
};
