// The skinned editor of Pollard Leveler: three knobs, the power switch and
// its lamp, peak meters, over lamps, the gain-reduction meter and the
// preset controls.
#pragma once

#include "CPollardEditor.h"

class CPollardLevelerEffect;

class CPollardLevelerEditor : public CPollardEditor {
 public:
  explicit CPollardLevelerEditor(CPollardLevelerEffect* effect);
  void statusText(VstInt32 index, float x, char* text) override;
};
