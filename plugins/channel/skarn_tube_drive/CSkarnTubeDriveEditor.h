// The skinned editor of Skarn Tube Drive: eight knobs, four switches, the
// Crustifier selector, the gate and output meters and the status line.
#pragma once

#include "CSkarnChannelEditor.h"

class CSkarnTubeDriveEffect;

class CSkarnTubeDriveEditor : public CSkarnChannelEditor {
 public:
  explicit CSkarnTubeDriveEditor(CSkarnTubeDriveEffect* effect);
  void statusText(VstInt32 index, float v, char* text) override;
};
