// The Merrow Phase 2 editor: a 640 x 418 skinned window with the preset row
// (next and previous step on press), on/off buttons, the wave switch, bar
// sliders with number boxes, the LFO display and its mirror, and four level
// meters fed from the effect's meter indexes.
#pragma once

#include "CMerrowEditor.h"

class CNumberBox;
class COnOffButton;
class CVerticalMerrowSlider;
class CVerticalSwitch;

class CMerrowPhase2Editor : public CMerrowEditor {
 public:
  static constexpr CCoord kWidth = 640;
  static constexpr CCoord kHeight = 418;

  explicit CMerrowPhase2Editor(CTarnwellVST* effect);
  ~CMerrowPhase2Editor() override;

  bool open(void* ptr) override;
  void setParameter(VstInt32 index, float value) override;

  // For tests, while open.
  CVerticalSwitch* getWaveSwitch() const { return waveSwitch; }

 private:
  void applyRateFormat();
  void clearOwnPointers() override { waveSwitch = nullptr; }

  CVerticalSwitch* waveSwitch = nullptr;
};
