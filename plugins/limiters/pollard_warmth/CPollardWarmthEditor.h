// The skinned editor of Pollard Warmth: knobs and switches for the leveler
// and the warmth equaliser, peak meters, over lamps, the gain-reduction
// meter and the preset controls.
#pragma once

#include "CPollardEditor.h"

class CPollardWarmthEffect;

class CPollardWarmthEditor : public CPollardEditor {
 public:
  explicit CPollardWarmthEditor(CPollardWarmthEffect* effect);
  void statusText(VstInt32 index, float x, char* text) override;
};
