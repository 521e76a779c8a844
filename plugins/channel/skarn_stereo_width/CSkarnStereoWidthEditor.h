// The skinned editor of Skarn Stereo Width: level knobs, the width slider
// with its picture, the bypass switch and the status line.
#pragma once

#include "CSkarnChannelEditor.h"

class CSkarnStereoWidthEffect;

class CSkarnStereoWidthEditor : public CSkarnChannelEditor {
 public:
  explicit CSkarnStereoWidthEditor(CSkarnStereoWidthEffect* effect);
  void statusText(VstInt32 index, float v, char* text) override;
};
