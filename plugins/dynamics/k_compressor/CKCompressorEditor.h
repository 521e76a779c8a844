// The editor of K-Compressor: a fixed 628 x 324 skin with five vertical and
// two horizontal faders, four switches, the threshold and ratio markers over
// the transfer display, five bar meters and seven value texts.
#pragma once

#include "CVSTEditor.h"

class CKCompressorEffect;
class COnOffButton;
class CParamDisplay;
class CTarnwellSlider;
class CVuMeter;

class CKCompressorEditor : public CVSTEditor {
 public:
  static constexpr int kFaders = 9;  // seven faders and the two markers
  static constexpr int kSwitches = 4;
  static constexpr int kMeters = 5;
  static constexpr int kTexts = 7;

  explicit CKCompressorEditor(CKCompressorEffect* effect);
  ~CKCompressorEditor() override;

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;

  // Read access for tests: every control bound to tag, in the order open
  // creates them; the meters left to right.
  int controlsOf(VstInt32 tag, CControl** found, int capacity) const;
  CVuMeter* getMeter(int k) const { return k >= 0 && k < kMeters ? meters[k] : nullptr; }
  CParamDisplay* getText(VstInt32 tag) const;
  bool isOpen() const { return editorOpen; }

 private:
  void clearControls();

  CTarnwellSlider* faders[kFaders] = {};
  COnOffButton* switches[kSwitches] = {};
  CVuMeter* meters[kMeters] = {};
  CParamDisplay* texts[kTexts] = {};
};
