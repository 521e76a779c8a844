// Paints the picture of one skin table line: every frame of a film strip,
// stacked top to bottom, in a plain house look. Film strips run from the
// control's minimum in the first frame to its maximum in the last.
#pragma once

#include <string>

#include "CSurface.h"
#include "SkinTable.h"

class SkinPainter {
 public:
  // background is the table's last background before the item, which an
  // item painted "on" a place of it takes its surroundings from.
  static CSurface paint(const SkinItem& item, const std::string& product, const SkinItem* background = nullptr);
  // The panel colour of every background, which pictures without a key
  // colour take as their surroundings so they sit on it seamlessly.
  static CPixel panelColour();

  // Knob pointer angle of a frame, in degrees clockwise from straight up:
  // -135 in the first frame, +135 in the last.
  static double knobAngle(int frame, int frames);
  // Needle angle of a frame, in degrees clockwise from straight up.
  static double needleAngle(int frame, int frames);
};
