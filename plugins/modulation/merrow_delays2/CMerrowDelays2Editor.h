// The Merrow Delays 2 editor: a 666 x 484 skinned window with the preset row
// (next and previous step on press), on/off buttons, the wave switch, the
// note-value switches, bar sliders with number boxes, the chain-order menu,
// the LFO display and its mirror, and four level meters fed from the
// effect's meter indexes.
#pragma once

#include "CMerrowEditor.h"

class CHorizontalSwitch;
class CNumberBox;
class COnOffButton;
class COptionMenu;
class CVerticalMerrowSlider;
class CVerticalSwitch;

class CMerrowDelays2Editor : public CMerrowEditor {
 public:
  static constexpr CCoord kWidth = 666;
  static constexpr CCoord kHeight = 484;

  explicit CMerrowDelays2Editor(CTarnwellVST* effect);
  ~CMerrowDelays2Editor() override;

  bool open(void* ptr) override;
  void setParameter(VstInt32 index, float value) override;
  void valueChanged(CControl* control) override;

  // For tests, while open.
  CHorizontalSwitch* getTimeSwitch(int channel) const { return timeSwitches[channel & 1]; }
  CVerticalSwitch* getWaveSwitch() const { return waveSwitch; }
  COptionMenu* getOrderMenu() const { return orderMenu; }

 private:
  void applyRateFormat();
  void applyTempoFormat();
  void clearOwnPointers() override;

  CHorizontalSwitch* timeSwitches[2] = {};
  CVerticalSwitch* waveSwitch = nullptr;
  COptionMenu* orderMenu = nullptr;
};
