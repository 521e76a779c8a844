// The Merrow Mod 2 editor: a skinned window with the preset row, on/off
// buttons, the X-Delay, wave and mode switches, bar sliders with number
// boxes, the Mix box, the LFO display and its complement, and four level
// meters fed from the effect's meter indexes.
#pragma once

#include "CMerrowEditor.h"

class CHorizontalSwitch;
class CNumberBox;
class COnOffButton;
class CVerticalMerrowSlider;
class CVerticalSwitch;

class CMerrowMod2Editor : public CMerrowEditor {
 public:
  static constexpr CCoord kWidth = 600;
  static constexpr CCoord kHeight = 400;

  explicit CMerrowMod2Editor(CTarnwellVST* effect);
  ~CMerrowMod2Editor() override;

  bool open(void* ptr) override;
  void setParameter(VstInt32 index, float value) override;

  // For tests, while open.
  CControl* getSwitch(VstInt32 tag) const;

 private:
  static constexpr int kButtons = 3, kSliders = 6, kBoxes = 7;
  void applyRateFormat();
  void clearOwnPointers() override;

  CVerticalSwitch* xDelaySwitch = nullptr;
  CVerticalSwitch* waveSwitch = nullptr;
  CHorizontalSwitch* modeSwitch = nullptr;
};
