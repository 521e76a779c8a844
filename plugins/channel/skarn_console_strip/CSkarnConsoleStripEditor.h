// The skinned editor of Skarn Console Strip: level knobs, step switches,
// insert and mode buttons, the tube, gate, compressor and equaliser knob
// columns, four meter films and the status line.
#pragma once

#include "CSkarnChannelEditor.h"

class CSkarnConsoleStripEffect;

class CSkarnConsoleStripEditor : public CSkarnChannelEditor {
 public:
  explicit CSkarnConsoleStripEditor(CSkarnConsoleStripEffect* effect);
  void statusText(VstInt32 index, float v, char* text) override;
};
