// Skarn Equalizer Type 2: a boost-and-attenuate program equaliser per
// channel, output level, a shared peak limiter and one meter following the
// louder output channel.
#pragma once

#include "CQuellCTone.h"
#include "CSkarnToneEqualizerEffect.h"

class CSkarnEqualizerType2Effect : public CSkarnToneEqualizerEffect<CQuellCTone> {
 public:
  static constexpr VstInt32 kNumParams = 24;
  enum {
    kInternalUse,
    kBypass,
    kFirstToneParameter,  // 2..21 are the tone's settings 0..19 in order
    kOutputLevel = 22,
    kLimiter,
  };
  static constexpr VstInt32 kMeterIndex = 30;
  static constexpr float kLevelSpanDb = 20.f;

  explicit CSkarnEqualizerType2Effect(audioMasterCallback audioMaster);
  ~CSkarnEqualizerType2Effect() override;

  float getParameter(VstInt32 index) override;
  void getStatusText(VstInt32 index, float x, char* text) override;

 protected:
  AEffEditor* createEditor() override;
  void applySettings() override;
};
