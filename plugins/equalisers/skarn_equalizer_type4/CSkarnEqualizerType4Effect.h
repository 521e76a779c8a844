// Skarn Equalizer Type 4: a bass and treble tone control per channel, a
// master level, a shared peak limiter that starts switched on, and input and
// output meters.
#pragma once

#include "CBaxandallTone.h"
#include "CSkarnEqualizerEffect.h"

class CSkarnEqualizerType4Effect : public CSkarnEqualizerEffect {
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

  // suspend applies the current rate again; resume clears the tone objects
  // and the limiter first.
  void suspend() override;
  void resume() override;

  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  float getParameter(VstInt32 index) override;
  void getStatusText(VstInt32 index, float x, char* text) override;

  CBaxandallTone& tone(int channel) { return channel == 0 ? leftTone : rightTone; }

 protected:
  AEffEditor* createEditor() override;
  void applySettings() override;
  void resetDsp() override;
  void setDspSampleRate() override;

 private:
  // The filters run a stretch of the block at a time through here.
  static constexpr int kStretch = 256;
  float stretch[2][kStretch] = {};
  CBaxandallTone leftTone;
  CBaxandallTone rightTone;
};
