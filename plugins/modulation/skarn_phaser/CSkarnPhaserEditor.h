// The skinned editor of Skarn Phaser: seven knobs, the switches, the wave
// button, the stage switch, the moving LFO indicator and the status line.
#pragma once

#include "CSkarnChannelEditor.h"

class CMultiButton;
class CSkarnPhaserEffect;
class CVerticalSlider;

class CSkarnPhaserEditor : public CSkarnChannelEditor {
 public:
  explicit CSkarnPhaserEditor(CSkarnPhaserEffect* effect);

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;
  void statusText(VstInt32 index, float v, char* text) override;

  CMultiButton* getWaveButton() const { return waveButton; }
  CVerticalSlider* getLfoIndicator() const { return lfoIndicator; }

 private:
  CSkarnPhaserEffect* phaser;
  CMultiButton* waveButton = nullptr;
  CVerticalSlider* lfoIndicator = nullptr;
};
