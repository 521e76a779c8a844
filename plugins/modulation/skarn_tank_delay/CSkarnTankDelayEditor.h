// The skinned editor of Skarn Tank Delay: six knobs, the mode and colour
// switches, bypass, the output meter film and the status line.
#pragma once

#include "CSkarnChannelEditor.h"

class CSkarnTankDelayEffect;

class CSkarnTankDelayEditor : public CSkarnChannelEditor {
 public:
  explicit CSkarnTankDelayEditor(CSkarnTankDelayEffect* effect);

  void statusText(VstInt32 index, float v, char* text) override;
};
