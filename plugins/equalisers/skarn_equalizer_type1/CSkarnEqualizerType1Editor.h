// The editor of Skarn Equalizer Type 1: its bitmaps and controls on the
// shared Skarn equaliser editor design.
#pragma once

#include "CSkarnEqualizerEditor.h"

class CSkarnEqualizerType1Effect;

class CSkarnEqualizerType1Editor : public CSkarnEqualizerEditor {
 public:
  explicit CSkarnEqualizerType1Editor(CSkarnEqualizerType1Effect* effect);
};
