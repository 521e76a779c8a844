// The editor of Merrow Gate 2: the Merrow dynamics design with four
// switches and seven bar sliders with their boxes.
#pragma once

#include "CMerrowDynamicsEditor.h"

class CMerrowGate2Effect;

class CMerrowGate2Editor : public CMerrowDynamicsEditor {
 public:
  explicit CMerrowGate2Editor(CMerrowGate2Effect* effect);
};
