// The editor of Skarn Equalizer Type 4: its bitmaps, header strip and
// controls on the shared Skarn equaliser editor design.
#pragma once

#include "CSkarnEqualizerEditor.h"

class CSkarnEqualizerType4Effect;

class CSkarnEqualizerType4Editor : public CSkarnEqualizerEditor {
 public:
  explicit CSkarnEqualizerType4Editor(CSkarnEqualizerType4Effect* effect);
};
