// Skarn Equalizer Type 3: a three-band stepped tone stack per channel,
// output level, a shared peak limiter that starts switched on, and two
// output meters.
#pragma once

#include "CBritishTone.h"
#include "CSkarnToneEqualizerEffect.h"

class CSkarnEqualizerType3Effect : public CSkarnToneEqualizerEffect<CBritishTone> {
 public:
  static constexpr VstInt32 kNumParams = 13;
  enum {
    kInternalUse,
    kBypass,
    kBass,
    kBassFreq,
    kBassSlope,
    kMiddle,
    kMiddleFreq,
    kMiddleBand,
    kTreble,
    kTrebleFreq,
    kTrebleSlope,
    kOutputLevel,
    kLimiter,
  };
  static constexpr VstInt32 kLeftMeterIndex = 19;
  static constexpr VstInt32 kRightMeterIndex = 20;
  static constexpr float kLevelSpanDb = 10.f;

  explicit CSkarnEqualizerType3Effect(audioMasterCallback audioMaster);
  ~CSkarnEqualizerType3Effect() override;

  float getParameter(VstInt32 index) override;
  void getStatusText(VstInt32 index, float x, char* text) override;

 protected:
  AEffEditor* createEditor() override;
  void applySettings() override;
};
