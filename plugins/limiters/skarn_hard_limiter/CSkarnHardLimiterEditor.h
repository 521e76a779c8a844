// The editor of Skarn Hard Limiter: its bitmaps and controls, with one
// needle per channel, on the shared Skarn editor design.
#pragma once

#include "CSkarnDynamicsEditor.h"

class CSkarnHardLimiterEffect;

class CSkarnHardLimiterEditor : public CSkarnDynamicsEditor {
 public:
  explicit CSkarnHardLimiterEditor(CSkarnHardLimiterEffect* effect);
};
