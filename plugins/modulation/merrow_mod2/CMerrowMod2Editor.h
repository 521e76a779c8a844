// The Merrow Mod 2 editor: a skinned window with the preset row, on/off
// buttons, the X-Delay, wave and mode switches, bar sliders with number
// boxes, the Mix box, the LFO display and its complement, and four level
// meters fed from the effect's meter indexes.
#pragma once

#include "CVSTEditor.h"

class CHorizontalSwitch;
class CLFOMeter;
class CNumberBox;
class COnOffButton;
class CVerticalMerrowSlider;
class CVerticalSwitch;
class CVuMeter;

class CMerrowMod2Editor : public CVSTEditor {
 public:
  static constexpr CCoord kWidth = 600;
  static constexpr CCoord kHeight = 400;

  explicit CMerrowMod2Editor(CTarnwellVST* effect);
  ~CMerrowMod2Editor() override;

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;

  // For tests, while open.
  COnOffButton* getButton(VstInt32 tag) const;
  CVerticalMerrowSlider* getSlider(VstInt32 tag) const;
  CNumberBox* getBox(VstInt32 tag) const;
  CControl* getSwitch(VstInt32 tag) const;
  CVuMeter* getMeter(int k) const { return meters[k]; }
  CLFOMeter* getLfoDisplay(int k) const { return lfoDisplays[k]; }

 private:
  static constexpr int kButtons = 3, kSliders = 6, kBoxes = 7;
  void applyRateFormat();
  void clearPointers();

  COnOffButton* buttons[kButtons] = {};
  CVerticalMerrowSlider* sliders[kSliders] = {};
  CNumberBox* boxes[kBoxes] = {};
  CVerticalSwitch* xDelaySwitch = nullptr;
  CVerticalSwitch* waveSwitch = nullptr;
  CHorizontalSwitch* modeSwitch = nullptr;
  CVuMeter* meters[4] = {};
  CLFOMeter* lfoDisplays[2] = {};
};
