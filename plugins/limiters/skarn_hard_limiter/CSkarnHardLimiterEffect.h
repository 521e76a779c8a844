// Skarn Hard Limiter: a two-channel look-ahead limiter driven by its
// threshold into a fixed 0 dB ceiling, with a release time and a switchable
// hard clip, metered per channel on two needles.
#pragma once

#include "CMaximizer.h"
#include "CSkarnDynamicsEffect.h"

class CSkarnHardLimiterEffect : public CSkarnDynamicsEffect {
 public:
  static constexpr VstInt32 kNumParams = 6;
  enum { kInternalUse, kBypass, kThreshold, kRelease, kBrickWall, kMetersMode };
  // The channel needles.
  static constexpr VstInt32 kLeftNeedle = 12;
  static constexpr VstInt32 kRightNeedle = 13;

  explicit CSkarnHardLimiterEffect(audioMasterCallback audioMaster);
  ~CSkarnHardLimiterEffect() override;

  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  float getParameter(VstInt32 index) override;
  void getStatusText(VstInt32 index, float x, char* text) override;

  CMaximizer& maximizer() { return maximizer_; }
  // Meter states of one channel, for tests.
  float inputLevel(int channel) const { return meters[kInputLeft + channel]; }
  float outputLevel(int channel) const { return meters[kOutputLeft + channel]; }
  float gainLevel(int channel) const { return meters[kGainLeft + channel]; }

 protected:
  AEffEditor* createEditor() override;
  void applySettings(VstInt32 index) override;
  void resetDsp() override;
  void setDspSampleRate(double rate) override;

 private:
  enum { kInputLeft, kInputRight, kOutputLeft, kOutputRight, kGainLeft, kGainRight, kMeterCount };

  float needle(int channel);

  CMaximizer maximizer_;
  // Left and right apart; written by the audio thread, read by the editor.
  RelaxedFloat meters[kMeterCount] = {};
};
