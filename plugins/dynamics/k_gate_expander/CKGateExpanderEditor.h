// The editor of K-Gate Expander: a 628 x 324 skin with five gate faders, two
// level faders, the three-position meter switch, a bypass button, five bar
// meters, two needle meters and seven readouts.
#pragma once

#include "CVSTEditor.h"

class CHorizontalSwitch;
class CKGateExpanderEffect;
class CMovieBitmap;
class COnOffButton;
class CParamDisplay;
class CTarnwellSlider;
class CVuMeter;

class CKGateExpanderEditor : public CVSTEditor {
 public:
  static constexpr int kFaders = 7;
  static constexpr int kMeters = 5;
  static constexpr int kNeedles = 2;
  static constexpr int kTexts = 7;

  explicit CKGateExpanderEditor(CKGateExpanderEffect* effect);
  ~CKGateExpanderEditor() override;

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;

  // Read access for tests.
  CControl* getControl(VstInt32 tag) const;
  CVuMeter* getMeter(int k) const { return k >= 0 && k < kMeters ? meters[k] : nullptr; }
  CMovieBitmap* getNeedle(int k) const { return k >= 0 && k < kNeedles ? needles[k] : nullptr; }
  CParamDisplay* getText(VstInt32 tag) const;
  bool isOpen() const { return editorOpen; }

 private:
  COnOffButton* bypassButton = nullptr;
  CHorizontalSwitch* meterSwitch = nullptr;
  CTarnwellSlider* faders[kFaders] = {};
  CVuMeter* meters[kMeters] = {};
  CMovieBitmap* needles[kNeedles] = {};
  CParamDisplay* texts[kTexts] = {};
};
