// The editor of Skarn Compressor Type 1: its bitmaps and controls on the shared Skarn
// dynamics editor design.
#pragma once

#include "CSkarnDynamicsEditor.h"

class CSkarnCompressorType1Effect;

class CSkarnCompressorType1Editor : public CSkarnDynamicsEditor {
 public:
  explicit CSkarnCompressorType1Editor(CSkarnCompressorType1Effect* effect);
};
