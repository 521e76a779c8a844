// The editor of Skarn Equalizer Type 3: its bitmaps and controls on the
// shared Skarn equaliser editor design.
#pragma once

#include "CSkarnEqualizerEditor.h"

class CSkarnEqualizerType3Effect;

class CSkarnEqualizerType3Editor : public CSkarnEqualizerEditor {
 public:
  explicit CSkarnEqualizerType3Editor(CSkarnEqualizerType3Effect* effect);
};
