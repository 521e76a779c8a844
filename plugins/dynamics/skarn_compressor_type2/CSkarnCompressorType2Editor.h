// The editor of Skarn Compressor Type 2: its bitmaps and controls on the shared Skarn
// dynamics editor design.
#pragma once

#include "CSkarnDynamicsEditor.h"

class CSkarnCompressorType2Effect;

class CSkarnCompressorType2Editor : public CSkarnDynamicsEditor {
 public:
  explicit CSkarnCompressorType2Editor(CSkarnCompressorType2Effect* effect);
};
