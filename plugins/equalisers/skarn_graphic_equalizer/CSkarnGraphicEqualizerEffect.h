// Skarn Graphic Equalizer: a stereo twelve-band graphic equaliser (one
// C12BandTone per channel) with a common bandwidth, an output level and a
// switchable peak limiter shared by both channels.
#pragma once

#include "C12BandTone.h"
#include "CSkarnEqualizerEffect.h"

class CSkarnGraphicEqualizerEffect : public CSkarnEqualizerEffect {
 public:
  static constexpr VstInt32 kNumParams = 17;
  enum {
    kInternalUse,
    kBypass,
    kBand0,  // parameters 2..13: bands 0..11, 30 Hz to 12 kHz
    kQ = 14,
    kOutputLevel,
    kLimiter,
  };
  static constexpr float kLevelSpanDb = 12.f;

  explicit CSkarnGraphicEqualizerEffect(audioMasterCallback audioMaster);
  ~CSkarnGraphicEqualizerEffect() override;

  // The framework's: re-announces the current rate.
  void suspend() override;
  // Clears both filter banks and the limiter, then re-announces the rate.
  void resume() override;
  // Step through the presets read from the folder; nothing without any.
  void nextProgram() override;
  void previousProgram() override;
  float getParameter(VstInt32 index) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  void getStatusText(VstInt32 index, float x, char* text) override;

  C12BandTone& tone(int channel) { return channel == 0 ? eqLeft : eqRight; }

 protected:
  AEffEditor* createEditor() override;
  void parameterChanged(VstInt32 index) override;
  void applySettings() override;
  void resetDsp() override;
  void setDspSampleRate() override;

 private:
  // The equalisers run a stretch of the block at a time through here.
  static constexpr int kStretch = 256;
  float stretch[2][kStretch] = {};
  C12BandTone eqLeft;
  C12BandTone eqRight;
};
