// Skarn Compressor Type 2: threshold, ratio, attack, release, makeup and an
// RMS or peak detector on the shared stereo-linked RMS compressor.
#pragma once

#include "CSkarnCompressor.h"
#include "CSkarnDynamicsEffect.h"

class CSkarnCompressorType2Effect : public CSkarnDynamicsEffect {
 public:
  static constexpr VstInt32 kNumParams = 9;
  enum {
    kInternalUse,
    kBypass,
    kThreshold,
    kRatio,
    kAttack,
    kRelease,
    kMakeup,
    kMode,
    kMetersMode,
  };

  explicit CSkarnCompressorType2Effect(audioMasterCallback audioMaster);
  ~CSkarnCompressorType2Effect() override;

  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  void getStatusText(VstInt32 index, float x, char* text) override;

  CSkarnCompressor& compressor(int which) { return which == 0 ? first : second; }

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
  CSkarnCompressor first;
  CSkarnCompressor second;  // receives every setting, reset and rate but never processes
};
