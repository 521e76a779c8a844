// Skarn Compressor Type 1: input drive, threshold, six attack/release pairs
// in two attack modes and makeup, on the stereo-linked KR550 compressor.
#pragma once

#include "CSkarnDynamicsEffect.h"
#include "CSkarnKR550.h"

class CSkarnCompressorType1Effect : public CSkarnDynamicsEffect {
 public:
  static constexpr VstInt32 kNumParams = 8;
  enum {
    kInternalUse,
    kBypass,
    kInput,
    kThreshold,
    kTimeConstant,
    kAttackMode,
    kMakeup,
    kMetersMode,
  };

  explicit CSkarnCompressorType1Effect(audioMasterCallback audioMaster);
  ~CSkarnCompressorType1Effect() override;

  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  void getStatusText(VstInt32 index, float x, char* text) override;

  // The time-constant step (0..5) and the attack mode of normalised values.
  static int timeConstantStep(float x);
  static bool isAttackModeB(float x) { return x >= 0.5f; }
  static double attackMs(int step, bool modeB);
  static double releaseMs(int step);

  const CSkarnKR550& compressor(int which) const { return which == 0 ? first : second; }

 protected:
  AEffEditor* createEditor() override;
  void applySettings(VstInt32 index) override;
  void resetDsp() override;
  void resetDspObjects() override {
    first.restart();
    second.restart();
  }
  void setDspSampleRate(double rate) override;

 private:
  CSkarnKR550 first;
  CSkarnKR550 second;  // receives every setting, reset and rate but never processes
};
