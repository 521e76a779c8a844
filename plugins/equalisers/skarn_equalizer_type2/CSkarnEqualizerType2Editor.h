// The editor of Skarn Equalizer Type 2: its bitmaps and controls on the
// shared Skarn equaliser editor design.
#pragma once

#include "CSkarnEqualizerEditor.h"

class CSkarnEqualizerType2Effect;

class CSkarnEqualizerType2Editor : public CSkarnEqualizerEditor {
 public:
  explicit CSkarnEqualizerType2Editor(CSkarnEqualizerType2Effect* effect);
};
