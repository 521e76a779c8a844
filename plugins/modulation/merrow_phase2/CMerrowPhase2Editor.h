// The Merrow Phase 2 editor: a 640 x 418 skinned window with the preset row
// (next and previous step on press), on/off buttons, the wave switch, bar
// sliders with number boxes, the LFO display and its mirror, and four level
// meters fed from the effect's meter indexes.
#pragma once

#include <vector>

#include "CVSTEditor.h"

class CLFOMeter;
class CNumberBox;
class COnOffButton;
class CVerticalMerrowSlider;
class CVerticalSwitch;
class CVuMeter;

class CMerrowPhase2Editor : public CVSTEditor {
 public:
  static constexpr CCoord kWidth = 640;
  static constexpr CCoord kHeight = 418;

  explicit CMerrowPhase2Editor(CTarnwellVST* effect);
  ~CMerrowPhase2Editor() override;

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;

  // For tests, while open.
  COnOffButton* getButton(VstInt32 tag) const;
  CVerticalMerrowSlider* getSlider(VstInt32 tag) const;
  CNumberBox* getBox(VstInt32 tag) const;
  CVerticalSwitch* getWaveSwitch() const { return waveSwitch; }
  CVuMeter* getMeter(int k) const { return meters[k]; }
  CLFOMeter* getLfoDisplay(int k) const { return lfoDisplays[k]; }

 private:
  void applyRateFormat();
  void clearPointers();

  std::vector<COnOffButton*> buttons;
  std::vector<CVerticalMerrowSlider*> sliders;
  std::vector<CNumberBox*> boxes;
  CVerticalSwitch* waveSwitch = nullptr;
  CVuMeter* meters[4] = {};
  CLFOMeter* lfoDisplays[2] = {};
};
