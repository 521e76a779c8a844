// Skarn Equalizer Type 1: input level, stepped high- and low-pass filters,
// a five-band shelf and peak equaliser per channel, output level, a shared
// peak limiter, and input or output meters.
#pragma once

#include "CQuellDTone.h"
#include "CSkarnEqualizerEffect.h"
#include "CSteppedPassFilters.h"

class CSkarnEqualizerType1Effect : public CSkarnEqualizerEffect {
 public:
  static constexpr VstInt32 kNumParams = 28;
  enum {
    kInternalUse,
    kBypass,
    kInputLevel,
    kOutputLevel,
    kBand1Gain,  // bands 1..5: gain, freq, Q, in; four parameters each
    kHighPass = 24,
    kLowPass,
    kLimiter,
    kMeterMode,
  };
  static constexpr VstInt32 kLeftMeterIndex = 34;
  static constexpr VstInt32 kRightMeterIndex = 35;
  static constexpr float kLevelSpanDb = 24.f;

  explicit CSkarnEqualizerType1Effect(audioMasterCallback audioMaster);
  ~CSkarnEqualizerType1Effect() override;

  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  float getParameter(VstInt32 index) override;
  void getStatusText(VstInt32 index, float x, char* text) override;

  CQuellDTone& tone(int channel) { return channel == 0 ? leftTone : rightTone; }
  CSteppedPassFilters& passFilters(int channel) { return channel == 0 ? leftPass : rightPass; }

 protected:
  AEffEditor* createEditor() override;
  void applySettings() override;
  void resetDsp() override;
  void setDspSampleRate() override;

 private:
  // The filters run a stretch of the block at a time through here.
  static constexpr int kStretch = 512;
  float stretch[2][kStretch] = {};
  float cleaned[2][kStretch] = {};  // the input the input meters follow
  CQuellDTone leftTone;
  CQuellDTone rightTone;
  CSteppedPassFilters leftPass;
  CSteppedPassFilters rightPass;
};
