// Skarn Equalizer Type 4: a bass and treble tone control per channel, a
// master level, a shared peak limiter that starts switched on, and input and
// output meters.
#pragma once

#include "CBaxandallTone.h"
#include "CSkarnToneEqualizerEffect.h"

class CSkarnEqualizerType4Effect : public CSkarnToneEqualizerEffect<CBaxandallTone> {
 public:
  static constexpr VstInt32 kNumParams = 6;
  enum { kInternalUse, kBypass, kBass, kTreble, kMasterLevel, kLimiter };
  static constexpr VstInt32 kOutputLeftMeterIndex = 12;
  static constexpr VstInt32 kOutputRightMeterIndex = 13;
  static constexpr VstInt32 kInputLeftMeterIndex = 14;
  static constexpr VstInt32 kInputRightMeterIndex = 15;
  static constexpr float kLevelSpanDb = 20.f;

  explicit CSkarnEqualizerType4Effect(audioMasterCallback audioMaster);
  ~CSkarnEqualizerType4Effect() override;

  float getParameter(VstInt32 index) override;
  void getStatusText(VstInt32 index, float x, char* text) override;

 protected:
  AEffEditor* createEditor() override;
  void applySettings() override;
};
