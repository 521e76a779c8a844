// The editor of Skarn Expander Gate: its bitmaps and controls on the shared Skarn
// dynamics editor design.
#pragma once

#include "CSkarnDynamicsEditor.h"

class CSkarnExpanderGateEffect;

class CSkarnExpanderGateEditor : public CSkarnDynamicsEditor {
 public:
  explicit CSkarnExpanderGateEditor(CSkarnExpanderGateEffect* effect);
};
