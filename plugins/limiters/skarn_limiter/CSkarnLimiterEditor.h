// The editor of Skarn Limiter: its bitmaps and controls, the equaliser
// sliders among them, on the shared Skarn editor design.
#pragma once

#include "CSkarnDynamicsEditor.h"

class CSkarnLimiterEffect;

class CSkarnLimiterEditor : public CSkarnDynamicsEditor {
 public:
  explicit CSkarnLimiterEditor(CSkarnLimiterEffect* effect);
};
