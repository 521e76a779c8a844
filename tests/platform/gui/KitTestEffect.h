// A small effect whose only purpose is to carry the kit's test editor:
// six parameters that the editor's controls set and follow.
#pragma once

#include "AudioEffectX.h"

class KitTestEffect : public AudioEffectX {
 public:
  static constexpr VstInt32 kNumParams = 6;
  enum { kKnob = 0, kSwitch, kSelector, kSlider, kKick, kMenu };

  explicit KitTestEffect(audioMasterCallback master);

  void setParameter(VstInt32 index, float value) override;
  float getParameter(VstInt32 index) override;
  void getParameterName(VstInt32 index, char* text) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void getParameterLabel(VstInt32 index, char* text) override;
  bool getEffectName(char* name) override;
  bool getProductString(char* text) override;
  bool getVendorString(char* text) override;
  void processReplacing(float** inputs, float** outputs, VstInt32 frames) override;

 private:
  float values[kNumParams] = {0.5f, 0.f, 0.f, 0.5f, 0.f, 0.f};
};
