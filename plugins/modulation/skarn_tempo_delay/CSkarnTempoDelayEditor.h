// The skinned editor of Skarn Tempo Delay: each tap's switches, note
// selector, pan slider and level knob, the global knobs, the tempo field
// that follows the host's tempo in sync mode, and the status line.
#pragma once

#include "CSkarnChannelEditor.h"

class CSkarnTempoDelayEffect;
class CTextEdit;

class CSkarnTempoDelayEditor : public CSkarnChannelEditor {
 public:
  explicit CSkarnTempoDelayEditor(CSkarnTempoDelayEffect* effect);

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void valueChanged(CControl* control) override;
  void statusText(VstInt32 index, float v, char* text) override;

  CTextEdit* getTempoField() const { return tempoField; }

 private:
  // Shows the effect's current tempo in the field.
  void showTempo();

  CSkarnTempoDelayEffect* delay;
  CTextEdit* tempoField = nullptr;
};
