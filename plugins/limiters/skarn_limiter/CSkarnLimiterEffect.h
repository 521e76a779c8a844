// Skarn Limiter: a stereo-linked RMS compressor, a five-band equaliser before
// or after it, and a look-ahead maximiser at the end whose input gain is the
// output gain.
#pragma once

#include "CFiveBandEQ.h"
#include "CMaximizer.h"
#include "CSkarnCompressor.h"
#include "CSkarnDynamicsEffect.h"

class CSkarnLimiterEffect : public CSkarnDynamicsEffect {
 public:
  static constexpr VstInt32 kNumParams = 13;
  enum {
    kInternalUse,
    kBypass,
    kThreshold,
    kAttack,
    kRelease,
    kOutputGain,
    kEqPre,
    kBand100,
    kBand300,
    kBand1k,
    kBand3k,
    kBand10k,
    kMetersMode,
  };

  explicit CSkarnLimiterEffect(audioMasterCallback audioMaster);
  ~CSkarnLimiterEffect() override;

  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  bool getOutputProperties(VstInt32 index, VstPinProperties* properties) override;
  void getStatusText(VstInt32 index, float x, char* text) override;

  CSkarnCompressor& compressor() { return compressor_; }
  CFiveBandEQ& equaliser() { return equaliser_; }
  CMaximizer& maximizer() { return maximizer_; }
  bool equaliserBeforeCompressor() const { return eqPosition != 0.f; }

 protected:
  AEffEditor* createEditor() override;
  void applySettings(VstInt32 index) override;
  void resetDsp() override;
  void resetDspObjects() override {
    compressor_.restart();
    equaliser_.clear();
    maximizer_.reset();
  }
  void setDspSampleRate(double rate) override;

 private:
  CSkarnCompressor compressor_;
  CFiveBandEQ equaliser_;
  CMaximizer maximizer_;
  float eqPosition = 0.f;  // the normalised "EQ Pre CP"
};
