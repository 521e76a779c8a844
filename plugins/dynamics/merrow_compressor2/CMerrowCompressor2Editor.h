// The editor of Merrow Compressor 2: the Merrow dynamics design with six
// switches, six bar sliders with their boxes and a MakeUp box.
#pragma once

#include "CMerrowDynamicsEditor.h"

class CMerrowCompressor2Effect;

class CMerrowCompressor2Editor : public CMerrowDynamicsEditor {
 public:
  explicit CMerrowCompressor2Editor(CMerrowCompressor2Effect* effect);
};
