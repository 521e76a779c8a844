// The editor of Skarn De-Esser: its bitmaps and controls on the shared Skarn
// dynamics editor design.
#pragma once

#include "CSkarnDynamicsEditor.h"

class CSkarnDeEsserEffect;

class CSkarnDeEsserEditor : public CSkarnDynamicsEditor {
 public:
  explicit CSkarnDeEsserEditor(CSkarnDeEsserEffect* effect);
};
