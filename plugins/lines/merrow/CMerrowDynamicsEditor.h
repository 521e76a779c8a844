// The editor design of the Merrow dynamics plug-ins: a 594 x 390 skinned
// window with on/off buttons for the switches, a thin bar slider and a
// numeric box for each continuous setting, four level meters and a gain
// meter fed from the effect's meter indexes, and the framework's preset row.
// Each plug-in's editor supplies only its layout.
#pragma once

#include <vector>

#include "CVSTEditor.h"
#include "MerrowEditorLayout.h"

class CNumberBox;
class CVerticalMerrowSlider;
class CVuMeter;

class CMerrowDynamicsEditor : public CVSTEditor {
 public:
  enum MeterSlot { kInputLeftMeter, kInputRightMeter, kOutputLeftMeter, kOutputRightMeter, kGainMeter, kMeterSlots };

  static constexpr CCoord kWidth = 594;
  static constexpr CCoord kHeight = 390;
  static constexpr long kMeterSegments = 100;
  static const CColor kProgramNameColour;

  CMerrowDynamicsEditor(CTarnwellVST* effect, const MerrowEditorLayout& layout);
  ~CMerrowDynamicsEditor() override;

  bool open(void* ptr) override;
  void close() override;
  // The framework's idle, then the meters from the effect.
  void idle() override;
  void setParameter(VstInt32 index, float value) override;

  // For tests, while open: the controls of a parameter and the meters.
  COnOffButton* getButton(VstInt32 tag) const;
  CVerticalMerrowSlider* getSlider(VstInt32 tag) const;
  CNumberBox* getBox(VstInt32 tag) const;
  CVuMeter* getMeter(MeterSlot slot) const { return meters[slot]; }

 private:
  void clearPointers();

  const MerrowEditorLayout& layout;
  std::vector<COnOffButton*> buttons;
  std::vector<CVerticalMerrowSlider*> sliders;
  std::vector<CNumberBox*> boxes;
  CVuMeter* meters[kMeterSlots] = {};
};
