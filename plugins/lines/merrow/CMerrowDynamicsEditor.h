// The editor design of the Merrow dynamics plug-ins: a 594 x 390 skinned
// window with on/off buttons for the switches, a thin bar slider and a
// numeric box for each continuous setting, four level meters and a gain
// meter fed from the effect's meter indexes, and the framework's preset row.
// Each plug-in's editor supplies only its layout.
#pragma once

#include "CMerrowEditor.h"
#include "MerrowEditorLayout.h"

class CNumberBox;
class COnOffButton;
class CVerticalMerrowSlider;
class CVuMeter;

class CMerrowDynamicsEditor : public CMerrowEditor {
 public:
  enum MeterSlot { kInputLeftMeter, kInputRightMeter, kOutputLeftMeter, kOutputRightMeter, kGainMeter, kMeterSlots };

  static constexpr CCoord kWidth = 594;
  static constexpr CCoord kHeight = 390;
  static constexpr long kMeterSegments = 100;

  CMerrowDynamicsEditor(CTarnwellVST* effect, const MerrowEditorLayout& layout);
  ~CMerrowDynamicsEditor() override;

  bool open(void* ptr) override;
  // The line's idle, then the gain meter from the effect.
  void idle() override;
  void setParameter(VstInt32 index, float value) override;

  // For tests, while open: the controls of a parameter and the meters.
  CVuMeter* getMeter(MeterSlot slot) const {
    return slot == kGainMeter ? gainMeter : CMerrowEditor::getMeter(slot);
  }

 private:
  void clearOwnPointers() override { gainMeter = nullptr; }

  const MerrowEditorLayout& layout;
  CVuMeter* gainMeter = nullptr;
};
