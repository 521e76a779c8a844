// Skarn Equalizer Type 2: a boost-and-attenuate program equaliser per
// channel, output level, a shared peak limiter and one meter following the
// louder output channel.
#pragma once

#include "CQuellCTone.h"
#include "CSkarnEqualizerEffect.h"

class CSkarnEqualizerType2Effect : public CSkarnEqualizerEffect {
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

  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  float getParameter(VstInt32 index) override;
  void getStatusText(VstInt32 index, float x, char* text) override;

  CQuellCTone& tone(int channel) { return channel == 0 ? leftTone : rightTone; }

 protected:
  AEffEditor* createEditor() override;
  void applySettings() override;
  void resetDsp() override;
  void setDspSampleRate() override;

 private:
  // The filters run a stretch of the block at a time through here.
  static constexpr int kStretch = 256;
  float stretch[2][kStretch] = {};
  CQuellCTone leftTone;
  CQuellCTone rightTone;
};
