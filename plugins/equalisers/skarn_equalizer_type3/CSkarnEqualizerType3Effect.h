// Skarn Equalizer Type 3: a three-band stepped tone stack per channel,
// output level, a shared peak limiter that starts switched on, and two
// output meters.
#pragma once

#include "CBritishTone.h"
#include "CSkarnEqualizerEffect.h"

class CSkarnEqualizerType3Effect : public CSkarnEqualizerEffect {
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

  // Both apply the current rate again, which redesigns every filter.
  void suspend() override;
  void resume() override;

  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  float getParameter(VstInt32 index) override;
  void getStatusText(VstInt32 index, float x, char* text) override;

  CBritishTone& tone(int channel) { return channel == 0 ? leftTone : rightTone; }

 protected:
  AEffEditor* createEditor() override;
  void applySettings() override;
  void resetDsp() override;
  void setDspSampleRate() override;

 private:
  // The filters run a stretch of the block at a time through here.
  static constexpr int kStretch = 256;
  float stretch[2][kStretch] = {};
  CBritishTone leftTone;
  CBritishTone rightTone;
};
