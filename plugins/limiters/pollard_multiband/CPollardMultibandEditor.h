// The skinned editor of Pollard Multiband: knobs and switches for the
// output leveler, crossovers, band gains and solos, band meters, output
// peak meters, over lamps, the gain-reduction meter and the preset controls.
#pragma once

#include "CPollardEditor.h"

class CPollardMultibandEffect;

class CPollardMultibandEditor : public CPollardEditor {
 public:
  explicit CPollardMultibandEditor(CPollardMultibandEffect* effect);
  void statusText(VstInt32 index, float x, char* text) override;
};
